// The BMP reader and writer: round trips at every depth, and malformed
// files (truncated, forged sizes and offsets, bad counts) refused cleanly.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "ui/BmpFormat.h"

namespace {

void Put16(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  v[at] = static_cast<uint8_t>(x);
  v[at + 1] = static_cast<uint8_t>(x >> 8);
}
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  Put16(v, at, x & 0xFFFF);
  Put16(v, at + 2, x >> 16);
}

TBmpImage Sample(int bits) {
  TBmpImage img;
  img.Width = 5;
  img.Height = 3;
  img.BitCount = bits;
  if (bits <= 8)
    for (uint32_t i = 0; i < (1u << bits); ++i) img.Palette.push_back(i * 0x010101u);
  img.Bits.resize(TBmpImage::Stride(5, bits) * 3);
  for (size_t i = 0; i < img.Bits.size(); ++i) img.Bits[i] = static_cast<uint8_t>(i * 37);
  return img;
}

TEST(Bmp, RoundTripAtEveryDepth) {
  for (int bits : {1, 4, 8, 24, 32}) {
    SCOPED_TRACE(std::to_string(bits) + " bits");
    TBmpImage img = Sample(bits);
    std::vector<uint8_t> file = EncodeBmp(img);
    TBmpImage back = DecodeBmp(file.data(), file.size());
    EXPECT_EQ(back.Width, 5);
    EXPECT_EQ(back.Height, 3);
    EXPECT_EQ(back.BitCount, bits);
    EXPECT_EQ(back.Bits, img.Bits);
    EXPECT_EQ(back.Palette, img.Palette);
  }
}

TEST(Bmp, TopDownAndSixteenBitAndRle8) {
  // A top-down 24-bit file comes back bottom-up.
  TBmpImage img = Sample(24);
  std::vector<uint8_t> file = EncodeBmp(img);
  Put32(file, 22, static_cast<uint32_t>(-3));
  TBmpImage back = DecodeBmp(file.data(), file.size());
  size_t stride = TBmpImage::Stride(5, 24);
  EXPECT_TRUE(std::equal(back.Bits.begin(), back.Bits.begin() + static_cast<long>(stride), img.Bits.begin() + static_cast<long>(2 * stride)));

  // 16 bits (5-5-5) become 24: pure red 0x7C00.
  std::vector<uint8_t> f16(14 + 40 + 4, 0);
  f16[0] = 'B';
  f16[1] = 'M';
  Put32(f16, 10, 54);
  Put32(f16, 14, 40);
  Put32(f16, 18, 1);
  Put32(f16, 22, 1);
  Put16(f16, 26, 1);
  Put16(f16, 28, 16);
  Put16(f16, 54, 0x7C00);
  TBmpImage red = DecodeBmp(f16.data(), f16.size());
  EXPECT_EQ(red.BitCount, 24);
  EXPECT_EQ(red.Bits[2], 255);
  EXPECT_EQ(red.Bits[0], 0);

  // RLE8: a run of 3 pixels of index 7, end of bitmap.
  TBmpImage pal = Sample(8);
  std::vector<uint8_t> rle = EncodeBmp(pal);
  Put32(rle, 30, 1);  // BI_RLE8
  size_t offset = 14 + 40 + 1024;
  rle.resize(offset);
  uint8_t data[] = {3, 7, 0, 1};
  rle.insert(rle.end(), data, data + 4);
  TBmpImage r = DecodeBmp(rle.data(), rle.size());
  EXPECT_EQ(r.Bits[0], 7);
  EXPECT_EQ(r.Bits[2], 7);
  EXPECT_EQ(r.Bits[3], 0);
}

TEST(Bmp, MalformedFilesAreRefused) {
  std::vector<uint8_t> good = EncodeBmp(Sample(8));
  struct {
    const char* Name;
    std::function<void(std::vector<uint8_t>&)> Break;
  } cases[] = {
      {"empty", [](auto& f) { f.clear(); }},
      {"truncated header", [](auto& f) { f.resize(20); }},
      {"no signature", [](auto& f) { f[0] = 'X'; }},
      {"header size huge", [](auto& f) { Put32(f, 14, 0x7FFFFFFF); }},
      {"header size odd", [](auto& f) { Put32(f, 14, 30); }},
      {"zero width", [](auto& f) { Put32(f, 18, 0); }},
      {"negative width", [](auto& f) { Put32(f, 18, static_cast<uint32_t>(-5)); }},
      {"giant image", [](auto& f) { Put32(f, 18, 60000); Put32(f, 22, 60000); }},
      {"bad bit count", [](auto& f) { Put16(f, 28, 7); }},
      {"bad compression", [](auto& f) { Put32(f, 30, 9); }},
      {"rle8 with 24 bits", [](auto& f) { Put16(f, 28, 24); Put32(f, 30, 1); }},
      {"palette too large", [](auto& f) { Put32(f, 46, 300); }},
      {"pixels past the end", [](auto& f) { f.resize(f.size() - 3); }},
      {"offset past the end", [](auto& f) { Put32(f, 10, 0xFFFFFF00); }},
      {"palette past the end", [](auto& f) { f.resize(14 + 40 + 100); }},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> f = good;
    c.Break(f);
    EXPECT_THROW(DecodeBmp(f.data(), f.size()), EInvalidGraphic) << c.Name;
  }
  EXPECT_THROW(DecodeBmp(nullptr, 0), EInvalidGraphic);
  // RLE runs that point outside the picture are clipped, not written.
  TBmpImage pal = Sample(8);
  std::vector<uint8_t> rle = EncodeBmp(pal);
  Put32(rle, 30, 1);
  rle.resize(14 + 40 + 1024);
  uint8_t data[] = {0, 2, 200, 200, 255, 1, 0, 3, 1, 2, 3, 0};
  rle.insert(rle.end(), data, data + sizeof data);
  EXPECT_NO_THROW(DecodeBmp(rle.data(), rle.size()));
  uint8_t cut[] = {0, 9, 1, 2};  // absolute run longer than the data
  std::vector<uint8_t> rle2 = EncodeBmp(pal);
  Put32(rle2, 30, 1);
  rle2.resize(14 + 40 + 1024);
  rle2.insert(rle2.end(), cut, cut + sizeof cut);
  EXPECT_THROW(DecodeBmp(rle2.data(), rle2.size()), EInvalidGraphic);
}

// A Width x 2 RLE file (8 or 4 bits) with the given run data.
std::vector<uint8_t> RleFile(int32_t Width, int Bits, const std::vector<uint8_t>& Runs) {
  TBmpImage img;
  img.Width = Width;
  img.Height = 2;
  img.BitCount = Bits;
  img.Palette.assign(size_t{1} << Bits, 0);
  img.Bits.assign(TBmpImage::Stride(Width, Bits) * 2, 0);
  std::vector<uint8_t> f = EncodeBmp(img);
  Put32(f, 30, Bits == 8 ? 1 : 2);
  f.resize(14 + 40 + 4 * (size_t{1} << Bits));
  f.insert(f.end(), Runs.begin(), Runs.end());
  return f;
}

TEST(Bmp, RleRunsPastTheRightEdgeAreClipped) {
  // Row 0 gets runs far past its end; the next row still starts at column 0.
  std::vector<uint8_t> runs;
  // 8.5 million runs of 255 pixels: the column counter used to overflow.
  for (int i = 0; i < 8500000; ++i) {
    runs.push_back(0xFF);
    runs.push_back(1);
  }
  for (uint8_t b : {0, 2, 255, 0, 0, 0, 2, 9}) runs.push_back(b);  // delta right, end of line, row 1
  std::vector<uint8_t> f = RleFile(2, 8, runs);
  TBmpImage img = DecodeBmp(f.data(), f.size());
  const size_t stride = TBmpImage::Stride(2, 8);
  EXPECT_EQ(img.Bits[0], 1);
  EXPECT_EQ(img.Bits[1], 1);
  EXPECT_EQ(img.Bits[stride], 9);
  EXPECT_EQ(img.Bits[stride + 1], 9);

  struct {
    const char* Name;
    int32_t Width;
    int Bits;
    std::vector<uint8_t> Runs;
    std::vector<uint8_t> Row0, Row1;
  } cases[] = {
      {"rle8 encoded run clipped", 3, 8, {5, 4, 0, 0, 1, 6}, {4, 4, 4}, {6, 0, 0}},
      {"rle8 absolute run clipped", 3, 8, {0, 4, 1, 2, 3, 4, 0, 0, 1, 6}, {1, 2, 3}, {6, 0, 0}},
      {"rle8 delta past the edge", 3, 8, {0, 2, 200, 0, 1, 5, 0, 0, 1, 6}, {0, 0, 0}, {6, 0, 0}},
      {"rle8 delta up a row", 3, 8, {1, 3, 0, 2, 1, 1, 1, 7}, {3, 0, 0}, {0, 0, 7}},
      {"rle4 encoded run clipped", 3, 4, {7, 0x12, 0, 0, 1, 0x30}, {0x12, 0x10}, {0x30, 0}},
      {"rle4 absolute run clipped", 3, 4, {0, 5, 0x45, 0x67, 0x80, 0, 0, 0, 1, 0x30}, {0x45, 0x60}, {0x30, 0}},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> file = RleFile(c.Width, c.Bits, c.Runs);
    TBmpImage got = DecodeBmp(file.data(), file.size());
    const size_t row = TBmpImage::Stride(c.Width, c.Bits);
    EXPECT_TRUE(std::equal(c.Row0.begin(), c.Row0.end(), got.Bits.begin())) << c.Name;
    EXPECT_TRUE(std::equal(c.Row1.begin(), c.Row1.end(), got.Bits.begin() + static_cast<long>(row))) << c.Name;
  }
}

}  // namespace
