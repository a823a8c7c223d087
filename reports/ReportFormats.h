// The report list as the outputs read it, and the portable rules of the
// outputs: the HTML page, the names and texts of the XML document and the
// cells of the spreadsheet.
//
// Report lines come from the machine (software names, window titles,
// URLs, raw CMOS bytes): every output escapes or replaces what its format
// cannot hold, so a written file always opens in its readers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TStrings;

enum class TReportLineKind { Empty, Title, Entry };

struct TReportLine {
  TReportLineKind Kind = TReportLineKind::Empty;
  std::string Title;  // Title lines
  std::string Key, Value;  // Entries
};

// "[CPU]" is the title "CPU": the first and the last character dropped,
// whatever the last one is. Any other non-empty line is an entry split at
// its first "="; a line without "=" has an empty key and the whole line as
// its value.
TReportLine SplitReportLine(const std::string& Line);

// ---- HTML page ----

// & < > " as entities; control characters other than tab become "?"
// (an HTML page cannot hold them).
std::string HTMLEscape(const std::string& Text);

// One table row per report line: an empty line three blank cells, a title
// in the first cell, an entry's key and value in the second and third.
std::string HTMLReportRow(const std::string& Line);

struct THTMLPageInfo {
  std::string IdText;        // the subtitle line, left out when empty
  std::string DateTimeText;  // the date and time the page was made
  std::string Charset = "windows-1252";  // of the ANSI text
};

// The page's lines: header, one row per report line, footer.
std::vector<std::string> HTMLReportPage(const TStrings& Report, const THTMLPageInfo& Info);

// Writes the page to FileName (lines ended by CR LF), replacing an earlier
// file only once the new one is whole. An empty report writes no file.
// Raises EFCreateError or EWriteError naming the file.
void WriteHTMLPage(const TStrings& Report, const std::string& FileName, const THTMLPageInfo& Info);

// The charset name of a Windows ANSI code page ("windows-1252").
std::string CodePageCharset(uint32_t CodePage);

// ---- XML document ----

// A valid element name for a section title: blanks removed, every
// character other than an ASCII letter, digit, "_", "-" or "." made "_",
// and "_" put before a name that does not start with a letter or "_"
// ("Std(PS/2)" gives "Std_PS_2_", "1394 Bus" "_1394Bus", "" "_").
std::string XMLElementName(const std::string& Title);

// The text with every control character that XML 1.0 cannot hold (all
// below 0x20 but tab, line feed and carriage return) replaced by "?".
std::string XMLSafeText(const std::string& Text);

// The value of the pseudo-attribute Name ("encoding") in the data of an
// XML declaration ("version=\"1.0\" encoding='ISO-8859-1'"); empty when it
// is not there.
std::string XMLDeclarationValue(const std::string& Data, const std::string& Name);

// ---- Spreadsheet ----

struct TSheetCell {
  int32_t Row = 0, Col = 0;  // from 1
  std::string Text;
  bool operator==(const TSheetCell&) const = default;
};

// The cells in the order they are written: the headings "Subject",
// "Category" and "Value" in row 1, then from row 3 one row per non-empty
// report line: a title in column 1, an entry's key in column 2 and its
// value in column 3. An empty report gives no cells at all.
std::vector<TSheetCell> SpreadsheetCells(const TStrings& Report);
