// The link parser over one page, as the catalogue's "Parse HTML" runs it:
// the file's lines loaded into the parser, one parse, and every link found
// written one a line to standard output. The count and the seconds inside
// the process go to standard error.
//   htmlparse_tool PAGE > links.txt
#include <cstdio>
#include <string>

#include "nettools/HTMLParser.h"
#include "perf/BenchClock.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: htmlparse_tool PAGE\n");
    return 2;
  }
  const double start = Seconds();
  THTMLParser parser(nullptr);
  parser.HTML().LoadFromFile(argv[1]);
  parser.Parse();
  const TStringList& links = parser.Parsed().Hyperlinks;
  std::string out;
  for (int i = 0; i < links.Count(); ++i) out.append(links[i]).push_back('\n');
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  std::fprintf(stderr, "%d %.4f\n", links.Count(), Seconds() - start);
  return 0;
}
