#include "nettools/HTMLParser.h"

#include <array>

#include "rtl/Strings.h"

namespace {

bool Contains(std::string_view S, std::string_view Part) { return S.find(Part) != std::string_view::npos; }

// The extension of a file name with its dot, as the system's path rules
// take it: after the last "." that no "\" or ":" follows.
std::string_view FileExtension(std::string_view Name) {
  const size_t p = Name.find_last_of(".\\:");
  if (p == std::string_view::npos || Name[p] != '.') return {};
  return Name.substr(p);
}

// The file name part of an upper-cased link: after the scheme and the last
// "/", up to a "?"; none when that part has no "." (a folder).
std::string_view LinkFileName(std::string_view U) {
  std::string_view rest = U;
  if (const size_t p = U.find("://"); p != std::string_view::npos) rest = U.substr(p + 3);
  else if (Contains(U, "MAILTO:")) rest = U.substr(7);
  if (const size_t slash = rest.rfind('/'); slash != std::string_view::npos) rest = rest.substr(slash + 1);
  if (!Contains(rest, ".")) return {};
  if (const size_t q = rest.find('?'); q != std::string_view::npos) return rest.substr(0, q);
  return rest;
}

bool OneOf(std::string_view E, std::initializer_list<std::string_view> Set) {
  for (std::string_view s : Set)
    if (E == s) return true;
  return false;
}

TLocalRemote* LinkGroup(TParsed& P, std::string_view E) {
  if (Contains(E, "HTM")) return &P.HTML;
  if (OneOf(E, {".JPG", ".JPEG", ".GIF", ".TIF", ".PCX", ".PNG", ".BMP"})) return &P.Image;
  if (OneOf(E, {".AVI", ".MP3", ".AU", ".MOV", ".MPG", ".MPEG"})) return &P.Media;
  if (OneOf(E, {".JS", ".CLASS", ".JAVA"})) return &P.Java;
  if (E == ".ASP") return &P.ASP;
  if (OneOf(E, {".PL", ".CGI"})) return &P.PERL;
  if (Contains(E, "PHP")) return &P.PHP;
  if (E == ".CAB") return &P.ActiveX;
  return nullptr;
}

}  // namespace

std::string HTMLTagAttribute(std::string_view Tag, std::string_view UpperTag, std::string_view Name, bool* Found) {
  const size_t start = UpperTag.find(Name);
  if (Found) *Found = start != std::string_view::npos;
  if (start == std::string_view::npos) return {};
  size_t end = start;
  bool quoted = false;
  for (; end < Tag.size(); ++end) {
    if (Tag[end] == '"') quoted = !quoted;
    else if (Tag[end] == ' ' && !quoted) break;
  }
  const std::string_view text = Tag.substr(start, end - start);
  const size_t eq = text.find('=');
  if (eq == std::string_view::npos) return {};
  std::string_view value = text.substr(eq + 1);
  if (const size_t q = value.find('"'); q != std::string_view::npos) {
    value = value.substr(q + 1);
    value = value.substr(0, value.find('"'));
  }
  return std::string(value);
}

THTMLParser::THTMLParser(TComponent* AOwner) : TComponent(AOwner) {}

void THTMLParser::SetHTML(const TStrings& Lines) {
  FHTML.Clear();
  FHTML.AddStrings(Lines);
}

void THTMLParser::Parse() {
  for (TStringList* list : {&FParsed.Hyperlinks, &FParsed.Images, &FParsed.EMails, &FParsed.HTTPlinks,
                            &FParsed.FTPlinks, &FParsed.Locallinks, &FParsed.FramePages})
    list->Clear();
  FLineCount = FHTML.Count();
  // A title left open by the last page would swallow this one's tags.
  FInTitle = false;
  FAwaitedEnd.clear();
  FTitleText.clear();
  // Only the text after the last "<" of an open tag is ever the tag's: a
  // "<" inside a tag starts it again.
  std::string tag, text;
  bool inTag = false;
  for (int32_t i = 0; i < FLineCount; ++i) {
    FLineNumber = i + 1;
    const std::string line = FHTML[i];
    const size_t n = line.size();
    size_t pos = 0;
    while (pos < n) {
      // A run of plain characters, then the one that ends it.
      const size_t stop = inTag ? line.find_first_of("<>", pos) : line.find('<', pos);
      const size_t runEnd = stop == std::string::npos ? n : stop;
      if (OnParsing)
        for (size_t k = pos; k < runEnd; ++k) OnParsing(this, FLineNumber, FLineCount);
      (inTag ? tag : text).append(line, pos, runEnd - pos);
      if (runEnd == n) break;
      if (OnParsing) OnParsing(this, FLineNumber, FLineCount);
      if (line[runEnd] == '<') {
        if (!inTag && !text.empty()) {
          HandleText(text);
          text.clear();
        }
        inTag = true;
        tag.clear();
      } else {
        inTag = false;
        ParseTag(tag);
        tag.clear();
      }
      pos = runEnd + 1;
    }
    FLastLine = FLineNumber;
  }
}

void THTMLParser::HandleText(const std::string& Text) {
  if (FInTitle) FTitleText = Text;
  else if (OnFoundText) OnFoundText(this, Text);
}

void THTMLParser::ParseTag(const std::string& Tag) {
  const std::string upper = UpperCase(Tag);
  if (FInTitle && !Contains(upper, FAwaitedEnd)) {
    FTitleText += "<" + Tag + ">";
    return;
  }
  if (!Contains(Tag, "!--") && OnFoundTag) OnFoundTag(this, Tag);
  const std::string_view name = std::string_view(upper).substr(0, upper.find(' '));
  if (name == "A") AddLink(Tag, upper);
  else if (name == "IMG") FParsed.Images.Add(HTMLTagAttribute(Tag, upper, "SRC"));
  else if (name == "FRAME") FParsed.FramePages.Add(HTMLTagAttribute(Tag, upper, "SRC"));
  else if (name == "META") {
    const std::string metaName = UpperCase(HTMLTagAttribute(Tag, upper, "NAME"));
    const std::string content = HTMLTagAttribute(Tag, upper, "CONTENT");
    if (metaName == "KEYWORD") FParsed.Keyword = content;
    else if (metaName == "DESCRIPTION") FParsed.Description = content;
  } else if (name == "TITLE") {
    FInTitle = true;
    FAwaitedEnd = "/TITLE";
  } else if (name == "/TITLE") {
    FInTitle = false;
    FAwaitedEnd.clear();
    FParsed.Title = FTitleText;
    FTitleText.clear();
  } else if (name == "!--") {
    // The text between "!-- " and the closing "--"; "<!-->" has none.
    if (OnFoundComment) OnFoundComment(this, Tag.size() > 7 ? Tag.substr(4, Tag.size() - 7) : std::string());
  }
}

void THTMLParser::AddLink(const std::string& Tag, const std::string& UpperTag) {
  bool found = false;
  const std::string v = HTMLTagAttribute(Tag, UpperTag, "HREF", &found);
  // An anchor without an address (<a name="top">) is no link.
  if (!found) return;
  const std::string u = UpperCase(v);
  if (TLocalRemote* group = LinkGroup(FParsed, FileExtension(LinkFileName(u))))
    (Contains(u, "HTTP://") ? group->Remote() : group->Local()).Add(v);
  if (Contains(u, "MAILTO:")) FParsed.EMails.Add(v.substr(7));
  else if (Contains(u, "FTP://")) FParsed.FTPlinks.Add(v);
  else if (Contains(u, "HTTP://")) FParsed.HTTPlinks.Add(v);
  else if (!Contains(u, "://")) FParsed.Locallinks.Add(v);
  else if (OnFoundHyperlink) OnFoundHyperlink(this, v);
  FParsed.Hyperlinks.Add(v);
}
