#include "reports/ReportFormats.h"

#include "rtl/AtomicFile.h"
#include "rtl/StringList.h"

TReportLine SplitReportLine(const std::string& Line) {
  TReportLine r;
  if (Line.empty()) return r;
  if (Line[0] == '[') {
    r.Kind = TReportLineKind::Title;
    if (Line.size() > 2) r.Title = Line.substr(1, Line.size() - 2);
    return r;
  }
  r.Kind = TReportLineKind::Entry;
  const size_t eq = Line.find('=');
  if (eq == std::string::npos) {
    r.Value = Line;
  } else {
    r.Key = Line.substr(0, eq);
    r.Value = Line.substr(eq + 1);
  }
  return r;
}

// ---- HTML page ----

std::string HTMLEscape(const std::string& Text) {
  std::string out;
  out.reserve(Text.size());
  for (const char c : Text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') out += '?';
        else out += c;
    }
  }
  return out;
}

std::string HTMLReportRow(const std::string& Line) {
  const TReportLine l = SplitReportLine(Line);
  switch (l.Kind) {
    case TReportLineKind::Empty: return "<tr><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>";
    case TReportLineKind::Title: return "<tr><td>" + HTMLEscape(l.Title) + "</td><td>&nbsp;</td><td>&nbsp;</td></tr>";
    case TReportLineKind::Entry: break;
  }
  return "<tr><td>&nbsp;</td><td>" + HTMLEscape(l.Key) + "</td><td>" + HTMLEscape(l.Value) + "</td></tr>";
}

std::vector<std::string> HTMLReportPage(const TStrings& Report, const THTMLPageInfo& Info) {
  std::vector<std::string> page;
  page.reserve(static_cast<size_t>(Report.Count()) + 16);
  page.push_back("<html>");
  // The text is ANSI: without the charset a reader guesses it.
  page.push_back("<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + HTMLEscape(Info.Charset) +
                 "\"><title>Probewise XP</title></head>");
  page.push_back("<body bgcolor=\"#C0C0C0\" link=\"#0000FF\" alink=\"#008000\"");
  page.push_back("bgproperties=\"fixed\">");
  page.push_back("<p align=\"center\"><font color=\"#000000\" size=\"4\">Probewise XP</font><br>");
  if (!Info.IdText.empty())
    page.push_back("<font color=\"#000000\" size=\"3\">" + HTMLEscape(Info.IdText) + "</font><br>");
  // A table cannot stand inside a paragraph: each part is closed where it
  // ends, so every reader sees the same page.
  page.push_back("</p>");
  page.push_back("<table border=\"1\">");
  for (int i = 0; i < Report.Count(); ++i) page.push_back(HTMLReportRow(Report[i]));
  page.push_back("</table>");
  page.push_back("<p align=\"center\"><font color=\"#000000\" size=\"2\">");
  page.push_back(HTMLEscape(Info.DateTimeText) + "<br>");
  page.push_back("Probewise XP system report by Brel Software</font></p>");
  page.push_back("</body>");
  page.push_back("</html>");
  return page;
}

void WriteHTMLPage(const TStrings& Report, const std::string& FileName, const THTMLPageInfo& Info) {
  if (Report.Count() == 0) return;
  const std::vector<std::string> page = HTMLReportPage(Report, Info);
  std::string bytes;
  for (const std::string& line : page) {
    bytes += line;
    bytes += "\r\n";
  }
  WriteFileAtomic(FileName, [&bytes](TStream& Stream) {
    Stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  });
}

std::string CodePageCharset(uint32_t CodePage) {
  switch (CodePage) {
    case 874: return "windows-874";
    case 932: return "shift_jis";
    case 936: return "gb2312";
    case 949: return "ks_c_5601-1987";
    case 950: return "big5";
    case 65001: return "utf-8";
    default: return "windows-" + std::to_string(CodePage);
  }
}

// ---- XML document ----

namespace {

bool AsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool AsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string XMLElementName(const std::string& Title) {
  std::string name;
  name.reserve(Title.size() + 1);
  for (const char c : Title) {
    if (c == ' ') continue;
    name += AsciiLetter(c) || AsciiDigit(c) || c == '_' || c == '-' || c == '.' ? c : '_';
  }
  if (name.empty() || !(AsciiLetter(name[0]) || name[0] == '_')) name.insert(name.begin(), '_');
  return name;
}

std::string XMLSafeText(const std::string& Text) {
  std::string out = Text;
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') c = '?';
  return out;
}

std::string XMLDeclarationValue(const std::string& Data, const std::string& Name) {
  size_t at = 0;
  while (at < Data.size()) {
    // name S? = S? quote value quote
    while (at < Data.size() && (Data[at] == ' ' || Data[at] == '\t' || Data[at] == '\r' || Data[at] == '\n')) ++at;
    const size_t nameStart = at;
    while (at < Data.size() && Data[at] != '=' && Data[at] != ' ' && Data[at] != '\t' && Data[at] != '\r' &&
           Data[at] != '\n')
      ++at;
    const std::string name = Data.substr(nameStart, at - nameStart);
    while (at < Data.size() && Data[at] != '=') {
      if (Data[at] != ' ' && Data[at] != '\t' && Data[at] != '\r' && Data[at] != '\n') return {};
      ++at;
    }
    if (at >= Data.size()) return {};
    ++at;  // "="
    while (at < Data.size() && (Data[at] == ' ' || Data[at] == '\t' || Data[at] == '\r' || Data[at] == '\n')) ++at;
    if (at >= Data.size() || (Data[at] != '"' && Data[at] != '\'')) return {};
    const char quote = Data[at++];
    const size_t end = Data.find(quote, at);
    if (end == std::string::npos) return {};
    if (name == Name) return Data.substr(at, end - at);
    at = end + 1;
  }
  return {};
}

// ---- Spreadsheet ----

std::vector<TSheetCell> SpreadsheetCells(const TStrings& Report) {
  std::vector<TSheetCell> cells;
  if (Report.Count() == 0) return cells;
  cells.push_back({1, 1, "Subject"});
  cells.push_back({1, 2, "Category"});
  cells.push_back({1, 3, "Value"});
  int32_t row = 3;
  for (int i = 0; i < Report.Count(); ++i) {
    TReportLine l = SplitReportLine(Report[i]);
    switch (l.Kind) {
      case TReportLineKind::Empty: continue;
      case TReportLineKind::Title: cells.push_back({row, 1, std::move(l.Title)}); break;
      case TReportLineKind::Entry:
        cells.push_back({row, 2, std::move(l.Key)});
        cells.push_back({row, 3, std::move(l.Value)});
        break;
    }
    ++row;
  }
  return cells;
}
