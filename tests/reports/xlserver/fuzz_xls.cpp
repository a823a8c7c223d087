// libFuzzer entry: cells made of the input are written and read back by
// the strict reader; the writer raises EXlsError or writes a sound file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "XlsCheckReader.h"
#include "reports/xlserver/XlsWorkbook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // Each cell: row (2 bytes), column, length (2 bytes), wide flag, then
  // the characters, repeated to the length.
  TXlsSheet Sheet{u"Fuzz", {}};
  size_t At = 0;
  while (At + 6 <= Size) {
    const uint32_t Row = Data[At] | (Data[At + 1] << 8);
    const uint32_t Col = Data[At + 2];
    const size_t Length = (Data[At + 3] | (Data[At + 4] << 8)) % 12000;
    const bool Wide = Data[At + 5] & 1;
    At += 6;
    std::u16string Text;
    for (size_t i = 0; i < Length; ++i) {
      const size_t k = At + (i % 8);
      const uint8_t B = k < Size ? Data[k] : 0;
      Text += Wide ? static_cast<char16_t>(0x100 + B * 97) : static_cast<char16_t>(B);
    }
    At += 8;
    Sheet.Cells[{Row, Col}] = Text;
  }
  std::vector<uint8_t> File;
  try {
    File = BuildXlsFile({&Sheet}, 0);
  } catch (const EXlsError&) {
    return 0;
  }
  TXlsReadBook Book;
  std::string Error;
  if (!ReadXlsFile(File, Book, Error) || Book.Sheets.size() != 1) abort();
  size_t NonEmpty = 0;
  for (const auto& [Cell, Text] : Sheet.Cells) {
    if (Text.empty()) continue;
    ++NonEmpty;
    auto It = Book.Sheets[0].Cells.find(Cell);
    if (It == Book.Sheets[0].Cells.end() || It->second != Text) abort();
  }
  if (NonEmpty != Book.Sheets[0].Cells.size()) abort();
  return 0;
}
