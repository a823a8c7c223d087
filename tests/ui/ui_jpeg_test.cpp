// The JPEG codec over libjpeg: round trips at each scale, and damaged
// files refused with the picture error instead of ending the process.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ui/JpegFormat.h"

namespace {

// Left half red, right half blue, smooth enough to survive compression.
TBmpImage Halves(int32_t w, int32_t h) {
  TBmpImage img;
  img.Width = w;
  img.Height = h;
  img.BitCount = 24;
  const size_t stride = TBmpImage::Stride(w, 24);
  img.Bits.assign(stride * static_cast<size_t>(h), 0);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* p = img.Bits.data() + static_cast<size_t>(y) * stride + 3 * static_cast<size_t>(x);
      if (x < w / 2) p[2] = 255;  // red (BGR order)
      else p[0] = 255;
    }
  return img;
}

const uint8_t* Pixel(const TBmpImage& img, int32_t x, int32_t yFromTop) {
  return img.Bits.data() + static_cast<size_t>(img.Height - 1 - yFromTop) * TBmpImage::Stride(img.Width, 24) +
         3 * static_cast<size_t>(x);
}

TEST(JpegFormat, RoundTripAtEachScaleKeepsSizeAndColours) {
  const std::vector<uint8_t> file = EncodeJpeg(Halves(160, 96), 90);
  ASSERT_GT(file.size(), 4u);
  EXPECT_EQ(file[0], 0xFF);
  EXPECT_EQ(file[1], 0xD8);
  TJpegInfo info = ReadJpegInfo(file.data(), file.size());
  EXPECT_EQ(info.Width, 160);
  EXPECT_EQ(info.Height, 96);
  EXPECT_EQ(info.Components, 3);
  struct {
    int Denom;
    int32_t W, H;
  } cases[] = {{1, 160, 96}, {2, 80, 48}, {4, 40, 24}, {8, 20, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Denom);
    TBmpImage img = DecodeJpeg(file.data(), file.size(), c.Denom);
    ASSERT_EQ(img.Width, c.W);
    ASSERT_EQ(img.Height, c.H);
    EXPECT_EQ(img.BitCount, 24);
    EXPECT_EQ(img.Bits.size(), TBmpImage::Stride(c.W, 24) * static_cast<size_t>(c.H));
    // Top-left is red, bottom-right blue: rows are bottom-up and BGR.
    const uint8_t* tl = Pixel(img, 1, 1);
    const uint8_t* br = Pixel(img, c.W - 2, c.H - 2);
    EXPECT_GT(tl[2], 200);
    EXPECT_LT(tl[0], 60);
    EXPECT_GT(br[0], 200);
    EXPECT_LT(br[2], 60);
  }
}

TEST(JpegFormat, QualityChangesTheSize) {
  TBmpImage img = Halves(64, 64);
  for (size_t i = 0; i < img.Bits.size(); ++i) img.Bits[i] = static_cast<uint8_t>((i * 7919) >> 3);
  EXPECT_LT(EncodeJpeg(img, 10).size(), EncodeJpeg(img, 95).size());
}

std::vector<uint8_t> Truncated(size_t keep) {
  std::vector<uint8_t> f = EncodeJpeg(Halves(64, 64), 80);
  f.resize(keep);
  return f;
}

// A baseline header claiming 60000 x 60000: a handful of bytes.
std::vector<uint8_t> Huge() {
  std::vector<uint8_t> f = EncodeJpeg(Halves(16, 16), 80);
  for (size_t i = 2; i + 8 < f.size(); ++i)
    if (f[i] == 0xFF && f[i + 1] == 0xC0) {
      f[i + 5] = 0xEA, f[i + 6] = 0x60, f[i + 7] = 0xEA, f[i + 8] = 0x60;
      break;
    }
  return f;
}

TEST(JpegFormat, DamagedFilesRaiseThePictureError) {
  const std::vector<uint8_t> full = EncodeJpeg(Halves(64, 64), 80);
  struct {
    const char* Name;
    std::vector<uint8_t> Bytes;
  } cases[] = {
      {"empty", {}},
      {"not a JPEG", {'B', 'M', 0, 0, 0, 0, 0, 0}},
      {"start marker only", {0xFF, 0xD8}},
      {"header cut", Truncated(40)},
      {"data cut", Truncated(full.size() - 200)},
      {"huge dimensions", Huge()},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(DecodeJpeg(c.Bytes.data(), c.Bytes.size(), 8), EInvalidGraphic) << c.Name;
  }
  EXPECT_THROW(ReadJpegInfo(nullptr, 0), EInvalidGraphic);
  // The process goes on decoding after all of them.
  EXPECT_EQ(DecodeJpeg(full.data(), full.size()).Width, 64);
}

TEST(JpegFormat, BadRequestsAreRefused) {
  const std::vector<uint8_t> file = EncodeJpeg(Halves(16, 16), 80);
  EXPECT_THROW(DecodeJpeg(file.data(), file.size(), 3), EInvalidGraphicOperation);
  EXPECT_THROW(EncodeJpeg(Halves(16, 16), 0), EInvalidGraphicOperation);
  TBmpImage eight = Halves(16, 16);
  eight.BitCount = 8;
  EXPECT_THROW(EncodeJpeg(eight, 80), EInvalidGraphicOperation);
  TBmpImage cut = Halves(16, 16);
  cut.Bits.resize(10);
  EXPECT_THROW(EncodeJpeg(cut, 80), EInvalidGraphicOperation);
}

}  // namespace
