// The parser's set of link addresses on five pages of our own equals the
// one libxml2's HTML parser finds (xmllint --html --xpath '//a/@href').
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "nettools/HTMLParser.h"

namespace {

std::set<std::string> XmllintHrefs(const std::string& Path) {
  const std::string command = "xmllint --html --xpath '//a/@href' '" + Path + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string out;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  pclose(pipe);
  // One ' href="value"' a line.
  std::set<std::string> hrefs;
  size_t pos = 0;
  const std::string open = "href=\"";
  while ((pos = out.find(open, pos)) != std::string::npos) {
    const size_t start = pos + open.size();
    const size_t end = out.find('"', start);
    hrefs.insert(out.substr(start, end - start));
    pos = end;
  }
  return hrefs;
}

std::string ManyLinks() {
  std::string s = "<html><body><ul>\n";
  for (int i = 0; i < 200; ++i)
    s += "<li><a href=\"http://example.com/p" + std::to_string(i) + ".htm\">" + std::to_string(i) + "</a>" +
         (i % 3 ? "" : "<A HREF=local" + std::to_string(i) + ".gif>pic</A>") + "\n";
  return s + "</ul></body></html>\n";
}

TEST(HTMLParserAgainstLibxml2, SameHrefSets) {
  const struct {
    const char* Name;
    std::string Text;
  } pages[] = {
      {"plain", "<html><head><title>Plain</title></head><body>\n"
                "<p>See <a href=\"a.htm\">a</a>, <a href=\"sub/b.html\">b</a> and "
                "<a href=\"http://example.com/c.htm\">c</a>.</p>\n"
                "<p><a href=\"mailto:someone@example.com\">mail</a> <a href=\"ftp://example.com/f.zip\">f</a></p>\n"
                "</body></html>\n"},
      {"upper", "<HTML><BODY><A HREF=\"UP.HTM\">x</A><A HREF=unquoted.php?id=1>y</A>"
                "<a target=\"_top\" href=\"page.php?id=2\">z</a></BODY></HTML>\n"},
      {"spread", "<html><body>\n<a class=\"nav\"\n href=\"next.htm\"\n>next</a>\n"
                 "<a\n href=\"prev.htm\">prev</a>\n<img src=\"x.gif\"><a href=\"http://example.com/\">home</a>\n"
                 "</body></html>\n"},
      {"mixed", "<html><head><meta name=\"keyword\" content=\"k\"><title>Mixed <b>t</b></title></head>\n"
                "<body><!-- a comment --><table><tr><td><a href=\"t1.asp\">1</a></td>"
                "<td><a href=\"/cgi-bin/t2.cgi\">2</a></td></tr></table>"
                "<a href=\"#top\">top</a><a href=\"script.js\">s</a><a href=\"https://example.com/s.htm\">s</a>"
                "</body></html>\n"},
      {"many", ManyLinks()},
  };
  const std::string dir = "/tmp/prbw-htmllint-" + std::to_string(getpid());
  std::system(("mkdir -p " + dir).c_str());
  for (const auto& page : pages) {
    SCOPED_TRACE(page.Name);
    const std::string path = dir + "/" + page.Name + ".htm";
    std::ofstream(path, std::ios::binary) << page.Text;
    THTMLParser parser(nullptr);
    parser.HTML().LoadFromFile(path);
    parser.Parse();
    std::set<std::string> ours;
    for (int i = 0; i < parser.Parsed().Hyperlinks.Count(); ++i) ours.insert(parser.Parsed().Hyperlinks[i]);
    const std::set<std::string> theirs = XmllintHrefs(path);
    EXPECT_FALSE(theirs.empty());
    EXPECT_EQ(ours, theirs);
  }
  std::system(("rm -rf " + dir).c_str());
}

}  // namespace
