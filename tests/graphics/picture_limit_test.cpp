// The program's one picture size limit in every decoder: a header that
// claims more pixels than the limit is refused with the picture error
// naming its size before anything is allocated for it, a picture at the
// limit still decodes, and decoding goes on after a refusal.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics/IconFormat.h"
#include "graphics/gif/GifCompose.h"
#include "graphics/gif/GifImage.h"
#include "ui/BmpFormat.h"
#include "ui/JpegFormat.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& b, size_t at, uint32_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
void Put32(Bytes& b, size_t at, uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}
void Add16(Bytes& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}

// The picture error's text, or "" when none was raised.
std::string ErrorOf(const std::function<void()>& Decode) {
  try {
    Decode();
  } catch (const EInvalidGraphic& e) {
    return e.Message;
  }
  return "";
}

std::string SizeText(int W, int H) { return std::to_string(W) + " x " + std::to_string(H); }

// A GIF: screen, two global colours, one frame at (Left, Top) of W x H, and
// DataBlocks sub-blocks of 255 bytes of LZW data (code size 2) ending in a
// clear and end code when there are none.
Bytes Gif(int ScreenW, int ScreenH, int Left, int Top, int W, int H, int DataBlocks = 0) {
  Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
  Add16(b, ScreenW);
  Add16(b, ScreenH);
  b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255});
  b.push_back(',');
  Add16(b, Left);
  Add16(b, Top);
  Add16(b, W);
  Add16(b, H);
  b.push_back(0);
  b.push_back(2);
  if (DataBlocks == 0) {
    b.insert(b.end(), {2, 0x44, 0x01});  // clear, 0 ... end
  } else {
    for (int i = 0; i < DataBlocks; ++i) {
      b.push_back(255);
      b.insert(b.end(), 255, 0x00);
    }
  }
  b.push_back(0);
  b.push_back(';');
  return b;
}

std::string LoadGif(const Bytes& File, TGifImage& Image) {
  return ErrorOf([&] {
    TStringStream s(std::string(File.begin(), File.end()));
    Image.LoadFromStream(s);
  });
}

TEST(PictureLimit, GifScreensAndFramesPastTheLimitAreRefusedWithTheirSize) {
  const Bytes tiny = Gif(65535, 65535, 0, 0, 65535, 65535);
  ASSERT_EQ(tiny.size(), 35u);
  struct {
    const char* Name;
    Bytes File;
    std::string Size;  // "" : loads
    int ScreenW, ScreenH;
  } cases[] = {
      {"35-byte file, screen and frame 65535 x 65535", tiny, SizeText(65535, 65535), 0, 0},
      // About 100 KB of pixel data for a frame of 4.27 GB.
      {"frame of 65308 x 65386 on a small screen", Gif(16, 16, 0, 0, 65308, 65386, 400), SizeText(65308, 65386), 16, 16},
      {"a small frame far out grows the screen", Gif(16, 16, 65000, 65000, 1, 1), SizeText(65001, 65001), 16, 16},
      {"frame one row past the limit", Gif(8192, 4096, 0, 0, 8192, 4097), SizeText(8192, 4097), 8192, 4096},
      {"screen one row past the limit", Gif(8192, 4097, 0, 0, 1, 1), SizeText(8192, 4097), 0, 0},
      {"frame and screen at the limit", Gif(8192, 4096, 0, 0, 8192, 4096), "", 8192, 4096},
  };
  for (const auto& c : cases) {
    TGifImage image;
    const std::string error = LoadGif(c.File, image);
    if (c.Size.empty()) {
      EXPECT_EQ(error, "") << c.Name;
      EXPECT_EQ(image.Frames().Count(), 1) << c.Name;
    } else {
      EXPECT_NE(error.find("Picture of " + c.Size + " pixels is too large"), std::string::npos)
          << c.Name << ": " << error;
      EXPECT_EQ(image.Frames().Count(), 0) << c.Name;
    }
    // Nothing past the limit is kept for a later draw to allocate.
    EXPECT_EQ(image.Width(), c.ScreenW) << c.Name;
    EXPECT_EQ(image.Height(), c.ScreenH) << c.Name;
  }
  TGifImage after;
  EXPECT_EQ(LoadGif(Gif(4, 4, 0, 0, 4, 4), after), "");
  EXPECT_EQ(after.Width(), 4);
}

TEST(PictureLimit, ComposingAScreenPastTheLimitIsRefusedBeforeItIsAllocated) {
  TGifImage image;
  image.Header().SetWidth(65535);
  image.Header().SetHeight(65535);
  int shown = 0;
  EXPECT_THROW(ComposeFrames(image, [&](int, const std::vector<uint8_t>&) { ++shown; }), EGifError);
  EXPECT_EQ(shown, 0);
  // Setting a frame's bounds by hand: refused alike, the frame unchanged.
  TGifImage small;
  auto* frame = new TGifFrame(&small);
  small.Add(frame);
  frame->SetBounds(0, 0, 2, 2);
  EXPECT_THROW(frame->SetBounds(0, 0, 65535, 65535), EGifError);
  EXPECT_EQ(frame->Width(), 2);
  EXPECT_EQ(frame->DataSize(), 4);
}

// A BMP of W x H at 8 bits, RLE8, whose data ends the bitmap at once: a
// few bytes for any size.
Bytes Rle8Bmp(int W, int H) {
  Bytes f(14 + 40 + 256 * 4 + 2, 0);
  f[0] = 'B';
  f[1] = 'M';
  Put32(f, 10, 14 + 40 + 256 * 4);
  Put32(f, 14, 40);
  Put32(f, 18, uint32_t(W));
  Put32(f, 22, uint32_t(H));
  Put16(f, 26, 1);
  Put16(f, 28, 8);
  Put32(f, 30, 1);  // BI_RLE8
  f[f.size() - 1] = 1;  // 0, 1: end of bitmap
  return f;
}

// A 16 x 16 JPEG whose frame header claims W x H.
Bytes JpegClaiming(int W, int H) {
  TBmpImage img;
  img.Width = img.Height = 16;
  img.Bits.assign(TBmpImage::Stride(16, 24) * 16, 0x80);
  Bytes f = EncodeJpeg(img, 80);
  for (size_t i = 2; i + 8 < f.size(); ++i)
    if (f[i] == 0xFF && f[i + 1] == 0xC0) {
      f[i + 5] = uint8_t(H >> 8), f[i + 6] = uint8_t(H), f[i + 7] = uint8_t(W >> 8), f[i + 8] = uint8_t(W);
      break;
    }
  return f;
}

// An icon file of one 1-bit entry of W x H with all its rows.
Bytes OneBitIcon(int W, int H) {
  const size_t row = (size_t(W) + 31) / 32 * 4;
  const size_t dib = 40 + 8 + 2 * row * size_t(H);
  Bytes f(6 + 16 + dib, 0);
  Put16(f, 2, 1);
  Put16(f, 4, 1);
  Put32(f, 6 + 8, uint32_t(dib));
  Put32(f, 6 + 12, 22);
  Put32(f, 22, 40);
  Put32(f, 22 + 4, uint32_t(W));
  Put32(f, 22 + 8, uint32_t(2 * H));
  Put16(f, 22 + 12, 1);
  Put16(f, 22 + 14, 1);
  return f;
}

TEST(PictureLimit, BmpJpegAndIconsPastTheLimitAreRefusedWithTheirSize) {
  struct {
    const char* Name;
    std::function<void()> Decode;
    std::string Size;  // "" : decodes
  } cases[] = {
      // 256 MiB of 8-bit pixels from 1,000 bytes, 768 MiB once shown at 24 bits.
      {"RLE8 bitmap of 16384 x 16384", [] { auto f = Rle8Bmp(16384, 16384); DecodeBmp(f.data(), f.size()); },
       SizeText(16384, 16384)},
      {"RLE8 bitmap one row past", [] { auto f = Rle8Bmp(8192, 4097); DecodeBmp(f.data(), f.size()); },
       SizeText(8192, 4097)},
      {"RLE8 bitmap at the limit", [] { auto f = Rle8Bmp(8192, 4096); DecodeBmp(f.data(), f.size()); }, ""},
      {"JPEG one row past", [] { auto f = JpegClaiming(8192, 4097); DecodeJpeg(f.data(), f.size(), 8); },
       SizeText(8192, 4097)},
      {"JPEG header one row past", [] { auto f = JpegClaiming(8192, 4097); ReadJpegInfo(f.data(), f.size()); },
       SizeText(8192, 4097)},
      {"JPEG header at the limit", [] { auto f = JpegClaiming(8192, 4096); ReadJpegInfo(f.data(), f.size()); }, ""},
      {"icon one row past", [] { auto f = OneBitIcon(8192, 4097); ReadIconStream(f.data(), f.size(), true); },
       SizeText(8192, 4097)},
      {"icon at the limit", [] { auto f = OneBitIcon(8192, 4096); ReadIconStream(f.data(), f.size(), true); }, ""},
  };
  for (const auto& c : cases) {
    const std::string error = ErrorOf(c.Decode);
    if (c.Size.empty()) {
      EXPECT_EQ(error, "") << c.Name;
    } else {
      EXPECT_NE(error.find("Picture of " + c.Size + " pixels is too large"), std::string::npos)
          << c.Name << ": " << error;
    }
  }
}

}  // namespace
