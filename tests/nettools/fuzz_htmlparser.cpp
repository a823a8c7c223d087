// libFuzzer target: the link parser and the title reader over any bytes.
// Every link found is a slice of the input (lines joined without their
// breaks); each link lands in exactly one of the address lists or the
// event; a second parse of the same page finds the same links; a title is
// a slice of the head or "Untitled".
#include <cstddef>
#include <cstdint>
#include <string>

#include "nettools/HTMLParser.h"
#include "nettools/PageTitle.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string input(reinterpret_cast<const char*>(Data), Size);
  std::string joined;
  for (char c : input)
    if (c != '\r' && c != '\n') joined.push_back(c);

  const std::string title = HTMLTitleOfText(input);
  FUZZ_CHECK(title == "Untitled" || input.find(title) != std::string::npos);

  THTMLParser parser(nullptr);
  int others = 0;
  parser.OnFoundHyperlink = [&](TObject*, const std::string&) { ++others; };
  parser.OnFoundComment = [&](TObject*, const std::string& C) { FUZZ_CHECK(joined.find(C) != std::string::npos); };
  parser.HTML().SetText(input);
  parser.Parse();
  TParsed& p = parser.Parsed();
  FUZZ_CHECK(p.Hyperlinks.Count() ==
             p.EMails.Count() + p.FTPlinks.Count() + p.HTTPlinks.Count() + p.Locallinks.Count() + others);
  for (const TStringList* list : {&p.Hyperlinks, &p.Images, &p.EMails, &p.FramePages})
    for (int i = 0; i < list->Count(); ++i) FUZZ_CHECK(joined.find((*list)[i]) != std::string::npos);

  TStringList first;
  first.Assign(p.Hyperlinks);
  const int grouped = p.HTML.Local().Count() + p.HTML.Remote().Count();
  parser.Parse();
  FUZZ_CHECK(p.Hyperlinks.Equals(first));
  FUZZ_CHECK(p.HTML.Local().Count() + p.HTML.Remote().Count() == 2 * grouped);
  return 0;
}
