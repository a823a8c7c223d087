#include "maintenance/DirChanges.h"

namespace {

uint32_t ReadLE32(const uint8_t* P) {
  return static_cast<uint32_t>(P[0]) | static_cast<uint32_t>(P[1]) << 8 | static_cast<uint32_t>(P[2]) << 16 |
         static_cast<uint32_t>(P[3]) << 24;
}

}  // namespace

uint32_t WatchNotifyFlags(TWatchFilters Filters) {
  static const struct {
    TWatchFilter Filter;
    uint32_t Flag;
  } kFlags[] = {{nfFILE_NAME, 0x1},   {nfDIR_NAME, 0x2},     {nfATTRIBUTES, 0x4}, {nfSIZE, 0x8},
                {nfLAST_WRITE, 0x10}, {nfLAST_ACCESS, 0x20}, {nfCREATION, 0x40},  {nfSECURITY, 0x100}};
  uint32_t flags = 0;
  for (const auto& f : kFlags)
    if (Filters.Contains(f.Filter)) flags |= f.Flag;
  return flags;
}

void ForEachDirChange(const uint8_t* Buffer, size_t Size, const TDirChangeVisitor& Visit) {
  constexpr size_t kHeader = 12;
  size_t offset = 0;
  while (Size >= kHeader && offset <= Size - kHeader) {
    const uint8_t* record = Buffer + offset;
    const uint32_t next = ReadLE32(record);
    const uint32_t action = ReadLE32(record + 4);
    const size_t nameBytes = ReadLE32(record + 8);
    if (nameBytes > Size - offset - kHeader) return;
    Visit(action, record + kHeader, nameBytes & ~size_t{1});
    if (next == 0) return;
    offset += next;
  }
}
