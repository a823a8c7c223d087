// The spreadsheet output: the report list written cell by cell into a new
// workbook of the spreadsheet application, driven by automation (late
// binding by member name) under its ProgID, and saved under a file name.
#pragma once

#include <string>

#include "rtl/Errors.h"

class TStrings;

inline constexpr const char* SpreadsheetProgID = "Excel.Application";

// The workbook the application was asked to save is not there.
PRBW_EXCEPTION(EExcelReportError, Exception);

// Starts the application (CLSIDFromProgID, CoCreateInstance), calls
// WorkBooks.Add, WorkSheets.Add, Cells(row, col).Value for every cell of
// SpreadsheetCells, saveas with the full path of FileName and close, then
// quits the application and releases every object it was given, on every
// path. An empty report starts nothing and writes no file.
// Raises EOleSysError when no application is registered under ProgID (tests
// pass a name nobody registers), EOleError or EOleException when a call
// fails, and EExcelReportError when the file is missing afterwards.
void WriteExcelReport(const TStrings& Report, const std::string& FileName,
                      const std::string& ProgID = SpreadsheetProgID);
