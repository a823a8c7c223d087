#include "reports/ExcelReport.h"

#include "reports/OleAuto.h"
#include "reports/ReportFormats.h"
#include "rtl/AtomicFile.h"
#include "rtl/Files.h"
#include "rtl/Scope.h"
#include "rtl/StringList.h"

void WriteExcelReport(const TStrings& Report, const std::string& FileName, const std::string& ProgID) {
  const std::vector<TSheetCell> cells = SpreadsheetCells(Report);
  if (cells.empty()) return;
  // The application saves relative to its own folder, not ours.
  const std::string path = ExpandFileName(FileName);
  // Refused as our own writers refuse it: the application would take it.
  CheckFileNameValid(path);
  if (FileIsReadOnly(path)) throw EFCreateError(ReadOnlySaveMessage(path, path));

  TComScope com;
  TOleObject app = CreateOleObject(ProgID);
  TOleObject books, book, sheets, sheet;
  // An application left running holds the workbook and its memory for as
  // long as it lives: it is told to quit on every path, and each object is
  // released before COM is.
  TScopeGuard quit([&] {
    sheet.Release();
    sheets.Release();
    book.Release();
    books.Release();
    try {
      app.Call(L"Quit");
    } catch (const std::exception&) {
      // Quitting is the clean-up; the error that brought us here counts.
    }
    app.Release();
  });

  books = app.GetObject(L"WorkBooks");
  book = books.GetObject(L"Add");
  sheets = book.GetObject(L"WorkSheets");
  sheet = sheets.GetObject(L"Add");
  for (const TSheetCell& cell : cells) sheet.GetObject(L"Cells", {cell.Row, cell.Col}).Put(L"Value", cell.Text);
  sheet.Call(L"saveas", {path});
  book.Call(L"close");

  if (!FileExists(path))
    throw EExcelReportError("The spreadsheet application did not write the file \"" + path + "\"");
}
