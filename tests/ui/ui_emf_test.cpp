// The enhanced metafile check: the records the system would walk, and
// the frame's size in pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ui/EmfFormat.h"

namespace {

void Put32(std::vector<uint8_t>& B, size_t At, uint32_t V) {
  for (int i = 0; i < 4; ++i) B[At + i] = static_cast<uint8_t>(V >> (8 * i));
}

// A metafile of three records: the header (88 bytes, frame 0,0 to
// 2540,1270: an inch by half an inch), a SETBKMODE record and the
// end-of-file record.
std::vector<uint8_t> Sound() {
  std::vector<uint8_t> B(88 + 12 + 20, 0);
  Put32(B, 0, 1);
  Put32(B, 4, 88);
  Put32(B, 32, 2540);
  Put32(B, 36, 1270);
  Put32(B, 40, 0x464D4520);
  Put32(B, 44, 0x10000);
  Put32(B, 48, static_cast<uint32_t>(B.size()));
  Put32(B, 52, 3);
  Put32(B, 88, 18);  // SETBKMODE
  Put32(B, 92, 12);
  Put32(B, 96, 1);
  Put32(B, 100, 14);  // EOF
  Put32(B, 104, 20);
  Put32(B, 112, 16);
  Put32(B, 116, 20);
  return B;
}

std::vector<uint8_t> With(size_t At, uint32_t Value) {
  std::vector<uint8_t> B = Sound();
  Put32(B, At, Value);
  return B;
}

TEST(EmfFormat, ASoundMetafilePassesWithItsFrame) {
  const std::vector<uint8_t> B = Sound();
  const TEmfInfo Info = CheckEnhMetafile(B.data(), B.size());
  EXPECT_EQ(Info.Bytes, B.size());
  EXPECT_EQ(Info.Records, 3u);
  int32_t W = -1, H = -1;
  EmfFrameSize(Info, 96, W, H);
  EXPECT_EQ(W, 96);
  EXPECT_EQ(H, 48);
  EmfFrameSize(Info, 120, W, H);
  EXPECT_EQ(W, 120);
  EXPECT_EQ(H, 60);
  // Bytes past the metafile's stated size are not its own.
  std::vector<uint8_t> Longer = B;
  Longer.resize(B.size() + 7, 0xFF);
  EXPECT_EQ(CheckEnhMetafile(Longer.data(), Longer.size()).Bytes, B.size());
}

// Each way a record chain can keep the system's playback from its end, or
// send it past the metafile's bytes.
TEST(EmfFormat, RecordsTheSystemCouldNotWalkAreRefusedByName) {
  std::vector<uint8_t> NoEof = Sound();
  Put32(NoEof, 100, 18);  // the last record is no end-of-file record
  std::vector<uint8_t> Short = Sound();
  Short.resize(60);
  std::vector<uint8_t> Cut = Sound();
  Cut.resize(Cut.size() - 4);
  const struct {
    const char* Name;
    std::vector<uint8_t> Bytes;
    const char* Fault;
  } cases[] = {
      {"a record of size 0", With(92, 0), "record 2 at offset 88 has size 0 (at least 8 and a multiple of 4)"},
      {"a record of size 4", With(92, 4), "record 2 at offset 88 has size 4"},
      {"a size not a multiple of 4", With(92, 13), "record 2 at offset 88 has size 13"},
      {"the end-of-file record of size 0", With(104, 0), "record 3 at offset 100 has size 0"},
      {"a record past the end", With(92, 0x7FFFFFF0), "record 2 at offset 88 of 2147483632 bytes runs past"},
      {"a record one step past the end", With(104, 24), "record 3 at offset 100 of 24 bytes runs past the metafile's end (120 bytes)"},
      {"no end-of-file record", NoEof, "its records end at offset 120 without the end-of-file record"},
      {"a stated size that ends inside a record", With(48, 112), "record 3 at offset 100 of 20 bytes runs past the metafile's end (112 bytes)"},
      {"a stated size before the second record", With(48, 88), "its records end at offset 88 without the end-of-file record"},
      {"a stated size past the file", With(48, 200), "its header claims 200 bytes, the file holds 120"},
      {"a file cut short", Cut, "its header claims 120 bytes, the file holds 116"},
      {"a header record of 84 bytes", With(4, 84), "its header record claims 84 bytes"},
      {"a header record of size 0", With(4, 0), "its header record claims 0 bytes"},
      {"a header record past the stated size", With(4, 124), "its header record claims 124 bytes"},
      {"another signature", With(40, 0x464D4521), "it has no enhanced metafile header"},
      {"another first record", With(0, 14), "it has no enhanced metafile header"},
      {"too few bytes for a header", Short, "60 bytes are too few for its header"},
      {"a stated size past the limit", With(48, 0xFFFFFFFF), "Metafile of 4294967295 bytes is too large (more than 67108864)"},
  };
  for (const auto& c : cases) {
    try {
      CheckEnhMetafile(c.Bytes.data(), c.Bytes.size());
      ADD_FAILURE() << c.Name << ": passed";
    } catch (const EInvalidGraphic& E) {
      EXPECT_NE(E.Message.find(c.Fault), std::string::npos) << c.Name << ": " << E.Message;
    }
  }
  EXPECT_THROW(CheckEnhMetafile(nullptr, 0), EInvalidGraphic);
}

// The frame's size is computed in 64 bits: a reversed frame or one across
// the whole range of 32 bits is refused naming the frame, not read as a
// negative or a wrapped size.
TEST(EmfFormat, FramesReversedOrTooLargeAreRefused) {
  constexpr int32_t Min = std::numeric_limits<int32_t>::min(), Max = std::numeric_limits<int32_t>::max();
  const struct {
    const char* Name;
    int32_t Left, Top, Right, Bottom;
    int32_t Width, Height;  // -1: refused
    const char* Fault;
  } cases[] = {
      {"an inch square", 0, 0, 2540, 2540, 96, 96, ""},
      {"an inch square away from the origin", -5080, -5080, -2540, -2540, 96, 96, ""},
      {"an empty frame", 100, 100, 100, 100, 0, 0, ""},
      {"rounded to the nearest pixel", 0, 0, 40, 13, 2, 0, ""},
      {"reversed", 2540, 2540, 0, 0, -1, -1, "its frame is reversed (left 2540, top 2540, right 0, bottom 0)"},
      {"reversed across", 0, 0, -2540, 2540, -1, -1, "its frame is reversed"},
      {"reversed down", 0, 0, 2540, -1, -1, -1, "its frame is reversed"},
      {"the whole range of 32 bits", Min, Min, Max, Max, -1, -1,
       "its frame of 162329473 x 162329473 pixels is too large (more than 33554432)"},
      {"reversed over the whole range", Max, Max, Min, Min, -1, -1, "its frame is reversed"},
      {"as wide as the range, no height", Min, 0, Max, 0, -1, -1, "its frame of 162329473 x 0 pixels is too large"},
      {"just past the picture limit", 0, 0, 8193 * 2540 / 96 + 27, 4096 * 2540 / 96, -1, -1, "is too large"},
      {"at the picture limit", 0, 0, 8192 * 2540 / 96, 4096 * 2540 / 96, 8192, 4096, ""},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> B = Sound();
    Put32(B, 24, static_cast<uint32_t>(c.Left));
    Put32(B, 28, static_cast<uint32_t>(c.Top));
    Put32(B, 32, static_cast<uint32_t>(c.Right));
    Put32(B, 36, static_cast<uint32_t>(c.Bottom));
    const TEmfInfo Info = CheckEnhMetafile(B.data(), B.size());
    int32_t W = -1, H = -1;
    try {
      EmfFrameSize(Info, 96, W, H);
      EXPECT_EQ(W, c.Width) << c.Name;
      EXPECT_EQ(H, c.Height) << c.Name;
    } catch (const EInvalidGraphic& E) {
      EXPECT_EQ(c.Width, -1) << c.Name << ": " << E.Message;
      EXPECT_NE(E.Message.find(c.Fault), std::string::npos) << c.Name << ": " << E.Message;
      EXPECT_EQ(E.Message.rfind("Metafile is not valid: ", 0), 0u) << E.Message;
    }
  }
}

}  // namespace
