// The link parser and the title reader: where each kind of link lands, the
// title with tags inside it, the meta texts, events, malformed input, and
// what a second parse keeps.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "nettools/HTMLParser.h"
#include "nettools/PageTitle.h"

namespace {

std::vector<std::string> Lines(const TStrings& L) {
  std::vector<std::string> v;
  for (int i = 0; i < L.Count(); ++i) v.push_back(L[i]);
  return v;
}

using V = std::vector<std::string>;

// A scratch folder of the test's own, removed with what it holds.
struct TTempDir {
  std::filesystem::path Root;
  TTempDir() {
    Root = std::filesystem::temp_directory_path() /
           ("prbw-htmlparser-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(Root);
  }
  ~TTempDir() {
    std::error_code ec;
    std::filesystem::remove_all(Root, ec);
  }
  std::string Path(const char* Name) const { return (Root / Name).string(); }
};

struct TParserFixture {
  THTMLParser P{nullptr};
  void Run(const std::string& Text) {
    P.HTML().SetText(Text);
    P.Parse();
  }
};

// Which group (and side) a link joined, by name; "" for none.
std::string GroupOf(TParsed& P, const std::string& Link) {
  const std::pair<const char*, TLocalRemote*> groups[] = {{"HTML", &P.HTML}, {"Image", &P.Image}, {"Media", &P.Media},
                                                         {"Java", &P.Java}, {"ActiveX", &P.ActiveX}, {"ASP", &P.ASP},
                                                         {"PHP", &P.PHP}, {"PERL", &P.PERL}};
  std::string found;
  for (auto& [name, g] : groups) {
    if (g->Local().IndexOf(Link) >= 0) found += std::string(found.empty() ? "" : ",") + name + " local";
    if (g->Remote().IndexOf(Link) >= 0) found += std::string(found.empty() ? "" : ",") + name + " remote";
  }
  return found;
}

TEST(HTMLParser, LinksLandInTheirGroupAndList) {
  struct TCase {
    const char* Href;
    const char* Group;
    const char* List;  // EMails, FTP, HTTP, Local, or "other" (the event)
    const char* Entry;
  } cases[] = {
      {"mailto:joe@example.com", "", "EMails", "joe@example.com"},
      {"MAILTO:Ann@Example.com", "", "EMails", "Ann@Example.com"},
      {"page.php?id=1", "PHP local", "Local", "page.php?id=1"},
      {"http://example.com/a/index.HTML", "HTML remote", "HTTP", "http://example.com/a/index.HTML"},
      {"ftp://files.example.com/pub/setup.cab", "ActiveX local", "FTP", "ftp://files.example.com/pub/setup.cab"},
      {"https://example.com/x.htm", "HTML local", "other", "https://example.com/x.htm"},
      {"pics/cat.jpeg", "Image local", "Local", "pics/cat.jpeg"},
      {"http://example.com/dir/", "", "HTTP", "http://example.com/dir/"},
      {"http://example.com/dir.v2/", "", "HTTP", "http://example.com/dir.v2/"},
      {"http://example.com/clip.mpeg?t=1", "Media remote", "HTTP", "http://example.com/clip.mpeg?t=1"},
      {"js/app.js", "Java local", "Local", "js/app.js"},
      {"Applet.class", "Java local", "Local", "Applet.class"},
      {"/cgi-bin/form.cgi", "PERL local", "Local", "/cgi-bin/form.cgi"},
      {"default.asp", "ASP local", "Local", "default.asp"},
      {"x.php3", "PHP local", "Local", "x.php3"},
      {"readme.txt", "", "Local", "readme.txt"},
      {"news:comp.lang", "", "Local", "news:comp.lang"},
      {"#top", "", "Local", "#top"},
      {"C:\\pages\\a.htm", "HTML local", "Local", "C:\\pages\\a.htm"},
      {"?q=a.b", "", "Local", "?q=a.b"},
      {"", "", "Local", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Href);
    TParserFixture f;
    std::vector<std::string> other;
    f.P.OnFoundHyperlink = [&](TObject*, const std::string& L) { other.push_back(L); };
    f.Run(std::string("<a href=\"") + c.Href + "\">x</a>");
    TParsed& p = f.P.Parsed();
    EXPECT_EQ(Lines(p.Hyperlinks), V{c.Href});
    EXPECT_EQ(GroupOf(p, c.Href), c.Group);
    const std::string list = c.List;
    EXPECT_EQ(Lines(p.EMails), list == "EMails" ? V{c.Entry} : V{});
    EXPECT_EQ(Lines(p.FTPlinks), list == "FTP" ? V{c.Entry} : V{});
    EXPECT_EQ(Lines(p.HTTPlinks), list == "HTTP" ? V{c.Entry} : V{});
    EXPECT_EQ(Lines(p.Locallinks), list == "Local" ? V{c.Entry} : V{});
    EXPECT_EQ(other, list == "other" ? V{c.Entry} : V{});
  }
}

TEST(HTMLParser, AttributeValues) {
  struct TCase {
    const char* Tag;
    const char* Href;
  } cases[] = {
      {"a href=plain.htm", "plain.htm"},
      {"A HREF=\"Upper.htm\" target=_top", "Upper.htm"},
      {"a title=\"x y\" href=\"with blank.htm\"", "with blank.htm"},
      {"a href=\"unclosed.htm", "unclosed.htm"},
      {"a href", ""},
      {"a href=", ""},
      // Found first inside another value, the attribute runs on to the
      // real one's "=".
      {"a title=\"see href\" href=b.htm", "b.htm"},
      {"a href=a\"b c\"d", "b c"},
  };
  for (const auto& c : cases) {
    TParserFixture f;
    f.Run(std::string("<") + c.Tag + ">");
    EXPECT_EQ(Lines(f.P.Parsed().Hyperlinks), V{c.Href}) << c.Tag;
  }
}

TEST(HTMLParser, AnchorWithoutAddressIsNoLink) {
  TParserFixture f;
  f.Run("<a name=\"top\"></a><a href=\"b.htm\">b</a>");
  EXPECT_EQ(Lines(f.P.Parsed().Hyperlinks), V{"b.htm"});
  EXPECT_EQ(Lines(f.P.Parsed().Locallinks), V{"b.htm"});
}

TEST(HTMLParser, ImagesFramesAndMeta) {
  TParserFixture f;
  f.Run("<img src=\"a.gif\"><IMG alt=\"none\"><frame src=left.htm><FRAME name=x>"
        "<meta name=\"keyword\" content=\"one two\"><meta name=\"KEYWORDS\" content=\"not this\">"
        "<META NAME=Description CONTENT=\"About it\">");
  TParsed& p = f.P.Parsed();
  EXPECT_EQ(Lines(p.Images), (V{"a.gif", ""}));
  EXPECT_EQ(Lines(p.FramePages), (V{"left.htm", ""}));
  EXPECT_EQ(p.Keyword, "one two");
  EXPECT_EQ(p.Description, "About it");
  EXPECT_TRUE(p.Hyperlinks.Count() == 0 && p.Image.Local().Count() == 0);
}

TEST(HTMLParser, Title) {
  struct TCase {
    const char* Text;
    const char* Title;
  } cases[] = {
      {"<title>Plain</title>", "Plain"},
      {"<TITLE>A<b>B</b></TITLE>", "B</b>"},
      {"<title>\nSplit\nover lines\n</title>", "Splitover lines"},
      {"<title>no end<p>more", ""},
      {"<title></title>", ""},
      {"<title>x</title> <title>second</title>", "second"},
  };
  for (const auto& c : cases) {
    TParserFixture f;
    f.Run(c.Text);
    EXPECT_EQ(f.P.Parsed().Title, c.Title) << c.Text;
  }
}

TEST(HTMLParser, EventsAndMalformedInput) {
  TParserFixture f;
  V tags, texts, comments;
  int32_t calls = 0, lastLine = 0, total = 0;
  f.P.OnFoundTag = [&](TObject*, const std::string& T) { tags.push_back(T); };
  f.P.OnFoundText = [&](TObject*, const std::string& T) { texts.push_back(T); };
  f.P.OnFoundComment = [&](TObject*, const std::string& T) { comments.push_back(T); };
  f.P.OnParsing = [&](TObject*, int32_t Line, int32_t Lines) {
    ++calls;
    lastLine = Line;
    total = Lines;
  };
  const std::string text = "a > b<p><!-- note --><!--><b<i>\nc<<br>d";
  f.Run(text);
  // A "<" inside a tag starts it again; the text and tag left open at the
  // end are dropped; lines join without a break.
  EXPECT_EQ(tags, (V{"p", "i", "br"}));
  EXPECT_EQ(texts, (V{"a > b", "c"}));
  EXPECT_EQ(comments, (V{"note", ""}));
  EXPECT_EQ(calls, static_cast<int32_t>(text.size()) - 1);
  EXPECT_EQ(lastLine, 2);
  EXPECT_EQ(total, 2);
  tags.clear();
  f.Run("<p>x<a href=\"open.htm\"");
  EXPECT_EQ(tags, V{"p"});
  EXPECT_EQ(f.P.Parsed().Hyperlinks.Count(), 0);
}

TEST(HTMLParser, SecondParseKeepsGroupsAndRestartsLists) {
  TParserFixture f;
  f.Run("<title>First</title><meta name=keyword content=k1><a href=\"one.htm\">");
  f.Run("<a href=\"two.htm\"><a href=\"http://h/three.htm\">");
  TParsed& p = f.P.Parsed();
  EXPECT_EQ(Lines(p.HTML.Local()), (V{"one.htm", "two.htm"}));
  EXPECT_EQ(Lines(p.HTML.Remote()), V{"http://h/three.htm"});
  EXPECT_EQ(Lines(p.Hyperlinks), (V{"two.htm", "http://h/three.htm"}));
  EXPECT_EQ(Lines(p.Locallinks), V{"two.htm"});
  EXPECT_EQ(p.Title, "First");
  EXPECT_EQ(p.Keyword, "k1");
}

TEST(HTMLParser, TitleLeftOpenEndsWithItsPage) {
  TParserFixture f;
  f.Run("<title>Kept</title><title>never closed");
  f.Run("<a href=\"next.htm\">n</a><title>Second</title>");
  EXPECT_EQ(Lines(f.P.Parsed().Hyperlinks), V{"next.htm"});
  EXPECT_EQ(f.P.Parsed().Title, "Second");
  f.Run("<p>no title here</p>");
  EXPECT_EQ(f.P.Parsed().Title, "Second");
}

TEST(HTMLParser, SetHTMLReplacesTheInput) {
  THTMLParser p(nullptr);
  p.HTML().Add("old");
  TStringList lines;
  lines.Add("<a href=x.htm>");
  p.SetHTML(lines);
  EXPECT_EQ(Lines(p.HTML()), V{"<a href=x.htm>"});
}

TEST(PageTitle, TitleOfText) {
  struct TCase {
    const char* Text;
    const char* Title;
  } cases[] = {
      {"<html><TITLE>My Page</TITLE>", "My Page"},
      {"<title>  padded  </title>", "  padded  "},
      {"<title>   </title>", "Untitled"},
      {"no title here", "Untitled"},
      {"<title>an unclosed title running on and on", "an unclosed title "},
      {"<title>short", "short"},
      {"</title><title>after the end", "Untitled"},
      {"<title>", "Untitled"},
      {"", "Untitled"},
  };
  for (const auto& c : cases) EXPECT_EQ(HTMLTitleOfText(c.Text), c.Title) << c.Text;
}

TEST(PageTitle, ReadsTheFirstNineLinesOfAFile) {
  TTempDir dir;
  struct TCase {
    const char* Name;
    std::string Content;
    const char* Title;
  } cases[] = {
      {"crlf.htm", "<html>\r\n<head>\r\n<title>Over\r\nlines</title>", "Overlines"},
      {"cr.htm", "<title>\rA\r</title>", "A"},
      {"late.htm", std::string(9, '\n') + "<title>line ten</title>", "Untitled"},
      {"ninth.htm", std::string(8, '\n') + "<title>line nine</title>", "line nine"},
      {"unclosed.htm", "<head><title>Eighteen characters and more\n", "Eighteen character"},
  };
  for (const auto& c : cases) {
    const std::string path = dir.Path(c.Name);
    std::ofstream(path, std::ios::binary) << c.Content;
    EXPECT_EQ(GetHTMLTitle(path), c.Title) << c.Name;
  }
  EXPECT_EQ(GetHTMLTitle(dir.Path("missing.htm")), "File Not Found");
}

}  // namespace

namespace {

TEST(PageTitle, WebPageNames) {
  struct TCase {
    const char* Short;
    const char* Long;
    bool Page;
  } cases[] = {
      {"PAGE~1.HTM", "page.html", true}, {"", "Index.HTM", true}, {"", "a.b.html", true},
      {"README~1.TXT", "readme.htm.txt", false}, {"", "htm", false}, {"", "x.shtml", false},
      {"X~1.HTM", "x.htmx", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsWebPageName(c.Short, c.Long), c.Page) << c.Long;
  EXPECT_EQ(WebPagePath("C:\\pages", "a.htm"), "C:\\pages\\a.htm");
  EXPECT_EQ(WebPagePath("C:\\pages\\", "a.htm"), "C:\\pages\\a.htm");
}

}  // namespace
