// libFuzzer target: comma and delimited text. Any text splits into items;
// the items written back as text split into the same items again.
#include <cstddef>
#include <cstdint>

#include "rtl/StringList.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

bool SameItems(const TStrings& A, const TStrings& B) {
  if (A.Count() != B.Count()) return false;
  for (int i = 0; i < A.Count(); ++i)
    if (A[i] != B[i]) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzInput In(Data, Size);
  const char Delimiter = In.Take<char>(), Quote = In.Take<char>();
  const std::string_view Text = In.Rest();

  TStringList Comma, Again;
  Comma.SetCommaText(Text);
  Again.SetCommaText(Comma.CommaText());
  FUZZ_CHECK(SameItems(Comma, Again));

  TStringList Delimited;
  Delimited.SetDelimiter(Delimiter);
  Delimited.SetQuoteChar(Quote);
  Delimited.SetDelimitedText(Text);
  // Blanks separate items as well, so a blank delimiter or quote cannot
  // carry an empty item through.
  const auto Printable = [](char c) { return static_cast<unsigned char>(c) > ' '; };
  if (Printable(Delimiter) && Printable(Quote) && Delimiter != Quote) {
    Again.SetDelimiter(Delimiter);
    Again.SetQuoteChar(Quote);
    Again.SetDelimitedText(Delimited.DelimitedText());
    FUZZ_CHECK(SameItems(Delimited, Again));
  }
  // Lines of the list's text read back as the same lines when none holds
  // a line break.
  bool Breaks = false;
  for (int i = 0; i < Comma.Count(); ++i) Breaks |= Comma[i].find_first_of("\r\n") != std::string::npos;
  if (!Breaks) {
    TStringList Lines;
    Lines.SetText(Comma.Text());
    FUZZ_CHECK(SameItems(Comma, Lines));
  }
  return 0;
}
