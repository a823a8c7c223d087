// Text helpers of the workbook tests: Windows-1252 as the system converts
// the program's strings, and the expected-cells file of check_xls.py.
#pragma once

#include <string>
#include <vector>

// Windows-1252 bytes as UTF-16 (the five unassigned bytes keep their code).
std::u16string Cp1252(const std::string& Bytes);

struct TExpectedSheet {
  std::u16string Name;
  std::vector<std::vector<std::u16string>> Rows;  // row 1 first, column A first
};

// JSON for check_xls.py.
std::string ExpectedJson(const std::vector<TExpectedSheet>& Sheets);
