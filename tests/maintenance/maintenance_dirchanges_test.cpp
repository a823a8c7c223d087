// The change records of a directory watch: packed records walked by their
// offsets, names taken at their stated length, and buffers that end early.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maintenance/DirChanges.h"

namespace {

struct TRecord {
  uint32_t Action;
  std::u16string Name;
};

void PutLE32(std::vector<uint8_t>& B, size_t At, uint32_t V) {
  for (int i = 0; i < 4; ++i) B[At + i] = static_cast<uint8_t>(V >> (8 * i));
}

// Records as the system packs them: each at a DWORD boundary, the last with
// next offset 0. Pad 0 leaves no room after a name whose length is a
// multiple of 4 bytes.
std::vector<uint8_t> Pack(const std::vector<TRecord>& Records) {
  std::vector<uint8_t> b;
  for (size_t r = 0; r < Records.size(); ++r) {
    const size_t at = b.size();
    const size_t nameBytes = Records[r].Name.size() * 2;
    const size_t length = (12 + nameBytes + 3) / 4 * 4;
    b.resize(at + length);
    PutLE32(b, at, r + 1 < Records.size() ? static_cast<uint32_t>(length) : 0);
    PutLE32(b, at + 4, Records[r].Action);
    PutLE32(b, at + 8, static_cast<uint32_t>(nameBytes));
    for (size_t i = 0; i < Records[r].Name.size(); ++i) {
      b[at + 12 + 2 * i] = static_cast<uint8_t>(Records[r].Name[i]);
      b[at + 12 + 2 * i + 1] = static_cast<uint8_t>(Records[r].Name[i] >> 8);
    }
  }
  return b;
}

std::vector<TRecord> Walk(const std::vector<uint8_t>& Buffer, size_t Size) {
  std::vector<TRecord> seen;
  ForEachDirChange(Buffer.data(), Size, [&](uint32_t Action, const uint8_t* Name, size_t Bytes) {
    std::u16string name;
    for (size_t i = 0; i + 1 < Bytes + 1 && i < Bytes; i += 2)
      name += static_cast<char16_t>(Name[i] | Name[i + 1] << 8);
    seen.push_back({Action, name});
  });
  return seen;
}

}  // namespace

TEST(DirChanges, RecordsInOrderWithExactNames) {
  // "ab" is 4 bytes: its record is exactly 16 bytes, the next one follows
  // with no padding between.
  const std::vector<TRecord> records = {{DirChangeRenamedOld, u"ab"},
                                        {DirChangeRenamedNew, u"b.txt"},
                                        {DirChangeAdded, u"sub\\\u00e9.txt"},
                                        {99, u"x"}};
  const std::vector<uint8_t> buffer = Pack(records);
  const std::vector<TRecord> seen = Walk(buffer, buffer.size());
  ASSERT_EQ(seen.size(), records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(seen[i].Action, records[i].Action) << i;
    EXPECT_TRUE(seen[i].Name == records[i].Name) << i;
  }
}

TEST(DirChanges, BuffersThatEndEarly) {
  const std::vector<uint8_t> two = Pack({{DirChangeAdded, u"first"}, {DirChangeRemoved, u"second"}});
  const size_t firstLength = (12 + 10 + 3) / 4 * 4;
  const struct {
    const char* Case;
    std::vector<uint8_t> Buffer;
    size_t Size;
    size_t Visited;
  } cases[] = {
      {"no data: an overflow", two, 0, 0},
      {"shorter than a header", two, 11, 0},
      {"first name cut", two, 20, 0},
      {"second record cut", two, firstLength + 14, 1},
      {"all", two, two.size(), 2},
  };
  for (const auto& c : cases) EXPECT_EQ(Walk(c.Buffer, c.Size).size(), c.Visited) << c.Case;

  // A name length beyond the buffer, and one that wraps 32 bits, stop the walk.
  std::vector<uint8_t> lying = Pack({{DirChangeAdded, u"a"}});
  PutLE32(lying, 8, 0xFFFFFFFE);
  EXPECT_TRUE(Walk(lying, lying.size()).empty());
}

TEST(DirChanges, NotifyFlags) {
  EXPECT_EQ(WatchNotifyFlags({}), 0u);
  EXPECT_EQ(WatchNotifyFlags({nfFILE_NAME, nfDIR_NAME, nfLAST_WRITE, nfCREATION}), 0x53u);
  EXPECT_EQ(WatchNotifyFlags({nfFILE_NAME, nfDIR_NAME, nfATTRIBUTES, nfSIZE, nfLAST_WRITE, nfLAST_ACCESS, nfCREATION,
                              nfSECURITY}),
            0x17Fu);
}
