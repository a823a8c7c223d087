// A strict reader of the workbooks the writer makes, for tests and the
// fuzz target: it reads them back and fails on every structural rule the
// real readers may forgive (FAT chains, mini stream, record sizes, string
// table splits, sheet offsets, the string index, cell order, used range).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct TXlsReadSheet {
  std::u16string Name;
  std::map<std::pair<uint32_t, uint32_t>, std::u16string> Cells;
};

struct TXlsReadBook {
  std::vector<TXlsReadSheet> Sheets;
  size_t ActiveSheet = 0;
  uint32_t SstTotal = 0, SstUnique = 0;
  size_t ContinueRecords = 0;  // CONTINUE records after the string table
  bool MiniStream = false;     // the workbook stream lies in the mini stream
  uint32_t DifatSectors = 0;
};

// The stream named Name of a compound file; false with Error set when the
// container breaks a rule.
bool ReadCompoundStream(const std::vector<uint8_t>& File, const std::u16string& Name, std::vector<uint8_t>& Stream,
                        TXlsReadBook& Info, std::string& Error);

// The whole file; false with Error set.
bool ReadXlsFile(const std::vector<uint8_t>& File, TXlsReadBook& Book, std::string& Error);
