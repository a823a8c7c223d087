// Excel 97-2003 workbooks (BIFF8 records in a compound file) holding text
// cells: what the spreadsheet automation server saves.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "rtl/Errors.h"

PRBW_EXCEPTION(EXlsError, Exception);

// The limits of the format, and of the application that reads it.
constexpr uint32_t XlsMaxRows = 65536;
constexpr uint32_t XlsMaxColumns = 256;
constexpr size_t XlsMaxTextLength = 32767;
constexpr size_t XlsMaxSheetNameLength = 31;

struct TXlsSheet {
  std::u16string Name;
  // Text by (row, column), both 0-based. Empty texts are empty cells and
  // are not written.
  std::map<std::pair<uint32_t, uint32_t>, std::u16string> Cells;
};

// Raises EXlsError when Name is not a valid sheet name (1 to 31
// characters, none of : \ / ? * [ ]).
void CheckXlsSheetName(const std::u16string& Name);

// The "Workbook" stream: the globals, then one substream per sheet in
// order. ActiveSheet is selected and shown when the file opens. Raises
// EXlsError for no sheets, a bad sheet name, a cell outside the sheet or a
// text over XlsMaxTextLength characters.
std::vector<uint8_t> BuildXlsWorkbookStream(const std::vector<const TXlsSheet*>& Sheets, size_t ActiveSheet);

// The whole .xls file: that stream in a compound file.
std::vector<uint8_t> BuildXlsFile(const std::vector<const TXlsSheet*>& Sheets, size_t ActiveSheet);

