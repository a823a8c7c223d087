// libFuzzer target: any report lines through the outputs' rules. Every
// HTML cell holds only escaped text, every element name is a valid XML
// name, safe texts hold no byte XML refuses, and the spreadsheet's cells
// stay in their columns and rows.
#include <cstddef>
#include <cstdint>
#include <string>

#include "reports/ReportFormats.h"
#include "rtl/StringList.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

bool NameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool NameChar(char c) { return NameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Escaped text: no markup characters, entities only of the known kinds.
void RequireEscaped(const std::string& Cell) {
  for (size_t i = 0; i < Cell.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(Cell[i]);
    FUZZ_CHECK(c != '<' && c != '>' && c != '"' && (c >= 0x20 || c == '\t'));
    if (c == '&') {
      bool known = false;
      for (const char* e : {"&amp;", "&lt;", "&gt;", "&quot;", "&nbsp;"})
        if (Cell.compare(i, std::char_traits<char>::length(e), e) == 0) known = true;
      FUZZ_CHECK(known);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string input(reinterpret_cast<const char*>(Data), Size);
  TStringList report;
  size_t start = 0;
  while (start <= input.size()) {
    const size_t end = input.find('\n', start);
    report.Add(input.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }

  for (int i = 0; i < report.Count(); ++i) {
    std::string row = HTMLReportRow(report[i]);
    FUZZ_CHECK(row.rfind("<tr><td>", 0) == 0 && row.size() >= 18 && row.compare(row.size() - 10, 10, "</td></tr>") == 0);
    row = row.substr(8, row.size() - 18);
    size_t at = 0;
    int cells = 0;
    while (true) {
      const size_t next = row.find("</td><td>", at);
      RequireEscaped(row.substr(at, next == std::string::npos ? std::string::npos : next - at));
      ++cells;
      if (next == std::string::npos) break;
      at = next + 9;
    }
    FUZZ_CHECK(cells == 3);

    const std::string name = XMLElementName(report[i]);
    FUZZ_CHECK(!name.empty() && NameStart(name[0]));
    for (char c : name) FUZZ_CHECK(NameChar(c));
    const std::string safe = XMLSafeText(report[i]);
    FUZZ_CHECK(safe.size() == report[i].size());
    for (char c : safe) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r');
    XMLDeclarationValue(report[i], "encoding");
  }

  int32_t lastRow = 1;
  for (const TSheetCell& cell : SpreadsheetCells(report)) {
    FUZZ_CHECK(cell.Col >= 1 && cell.Col <= 3 && cell.Row >= lastRow && cell.Row != 2);
    lastRow = cell.Row;
  }
  FUZZ_CHECK(lastRow <= report.Count() + 2);
  return 0;
}
