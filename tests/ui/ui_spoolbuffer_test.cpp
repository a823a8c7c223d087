// The spool buffer: small writes reach the sink as few blocks, in order,
// nothing held is lost at the flush, and a refused block is reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/SpoolBuffer.h"

namespace {

struct TSinkLog {
  std::vector<std::string> Blocks;
  int FailCall = -1;  // the call (from 0) the sink refuses
  TSpoolBuffer::TSink Sink() {
    return [this](const char* Data, size_t Size) {
      const bool ok = static_cast<int>(Blocks.size()) != FailCall;
      Blocks.emplace_back(Data, Size);
      return ok;
    };
  }
};

TEST(SpoolBuffer, BlocksInOrder) {
  struct TCase {
    const char* Name;
    size_t Capacity;
    std::vector<std::string> Writes;
    std::vector<std::string> BeforeFlush, AfterFlush;
  } cases[] = {
      {"small writes gather", 8, {"ab", "cd", "ef"}, {}, {"abcdef"}},
      {"a block filled exactly is held", 4, {"ab", "cd"}, {}, {"abcd"}},
      {"the next write that does not fit sends the block", 4, {"abc", "de"}, {"abc"}, {"abc", "de"}},
      {"a long write follows what is held", 4, {"ab", "0123456"}, {"ab", "0123456"}, {"ab", "0123456"}},
      {"a long write alone goes on at once", 4, {"01234"}, {"01234"}, {"01234"}},
      {"empty writes are nothing", 4, {"", "a", ""}, {}, {"a"}},
      {"nothing written, nothing flushed", 4, {}, {}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSinkLog log;
    TSpoolBuffer buffer(c.Capacity, log.Sink());
    for (const std::string& w : c.Writes) EXPECT_TRUE(buffer.Write(w.data(), w.size()));
    EXPECT_EQ(log.Blocks, c.BeforeFlush);
    EXPECT_TRUE(buffer.Flush());
    EXPECT_EQ(log.Blocks, c.AfterFlush);
    EXPECT_EQ(buffer.Pending(), 0u);
  }
}

// A driver's stream: two hex digits, a newline every 16 bytes, now and then
// a long line; the sink sees the same bytes in blocks no longer than the
// capacity (but for the long writes themselves).
TEST(SpoolBuffer, StreamComesThroughWhole) {
  TSinkLog log;
  const size_t capacity = 64;
  TSpoolBuffer buffer(capacity, log.Sink());
  std::string written;
  uint32_t seed = 12345;
  for (int i = 0; i < 5000; ++i) {
    seed = seed * 1103515245u + 12345u;
    std::string piece = (seed >> 16) % 50 == 0 ? std::string(100 + (seed >> 8) % 50, 'L') : i % 17 == 16 ? "\n" : "3f";
    ASSERT_TRUE(buffer.Write(piece.data(), piece.size()));
    written += piece;
  }
  ASSERT_TRUE(buffer.Flush());
  std::string received;
  for (const std::string& b : log.Blocks) {
    received += b;
    if (b.find_first_not_of('L') != std::string::npos) {
      EXPECT_LE(b.size(), capacity);
    }
  }
  EXPECT_EQ(received, written);
  EXPECT_LT(log.Blocks.size(), written.size() / capacity * 3);
}

TEST(SpoolBuffer, RefusedBlockIsReported) {
  struct TCase {
    const char* Name;
    int FailCall;
    std::vector<std::string> Writes;
    bool WritesOk, FlushOk;
  } cases[] = {
      {"refused while writing", 0, {"abc", "de"}, false, true},
      {"a long write refused", 1, {"ab", "0123456"}, false, true},
      {"refused at the flush", 0, {"ab"}, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSinkLog log;
    log.FailCall = c.FailCall;
    TSpoolBuffer buffer(4, log.Sink());
    bool ok = true;
    for (const std::string& w : c.Writes) ok = buffer.Write(w.data(), w.size()) && ok;
    EXPECT_EQ(ok, c.WritesOk);
    EXPECT_EQ(buffer.Flush(), c.FlushOk);
    // What was held when the sink refused is gone, not sent again later.
    EXPECT_EQ(buffer.Pending(), 0u);
    EXPECT_TRUE(buffer.Write("z", 1));
    EXPECT_TRUE(buffer.Flush());
    EXPECT_EQ(log.Blocks.back(), "z");
  }
}

}  // namespace
