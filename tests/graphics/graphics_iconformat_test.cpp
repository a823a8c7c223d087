// Icon and cursor bytes: files made by icoutils' icotool load with their
// sizes, depths and hot spots; what we write lists and extracts alike in
// icotool; damaged files are refused whole. The clipboard form, blanking
// and the 24-bit turns.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/IconFormat.h"
#include "rtl/Errors.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put32(Bytes& B, size_t At, uint32_t V) {
  for (int i = 0; i < 4; ++i) B[At + i] = static_cast<uint8_t>(V >> (8 * i));
}

// A DIB of W x H with its table, colour rows and (optionally) mask rows.
Bytes MakeDib(int32_t W, int32_t H, uint16_t Bits, uint32_t Used, bool Doubled, bool Mask, uint8_t Fill = 0x5A) {
  TDibHeader h;
  h.Width = W;
  h.Height = Doubled ? H * 2 : H;
  h.BitCount = Bits;
  h.ClrUsed = Used;
  Bytes b(static_cast<size_t>(DibHeaderAndTableSize(h)));
  h.Write(b.data());
  for (size_t i = 40; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i);
  b.insert(b.end(), static_cast<size_t>(DibRowBytes(W, Bits) * H), Fill);
  if (Mask) b.insert(b.end(), static_cast<size_t>(DibMaskRowsSize(W, H)), 0xC3);
  return b;
}

// An icon stream of one entry holding Dib.
Bytes IconFile(const Bytes& Dib, uint16_t Type = 1, uint8_t W = 16, uint8_t H = 16) {
  Bytes f = {0, 0, static_cast<uint8_t>(Type), 0, 1, 0, W, H, 0, 0, 1, 0, 0, 0};
  f.resize(22);
  Put32(f, 14, static_cast<uint32_t>(Dib.size()));
  Put32(f, 18, 22);
  f.insert(f.end(), Dib.begin(), Dib.end());
  return f;
}

#ifdef ICON_FIXTURES
std::vector<const TIconImageData*> Pointers(const std::vector<TIconImageData>& Images) {
  std::vector<const TIconImageData*> p;
  for (const auto& i : Images) p.push_back(&i);
  return p;
}

Bytes ReadAll(const std::string& Path) {
  std::ifstream f(Path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

void WriteAll(const std::string& Path, const Bytes& B) {
  std::ofstream f(Path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(B.data()), static_cast<std::streamsize>(B.size()));
}

std::string Fixture(const std::string& Name) { return std::string(ICON_FIXTURES) + "/" + Name; }

std::string Shell(const std::string& Command) {
  std::string out;
  FILE* p = popen(Command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  EXPECT_EQ(pclose(p), 0) << Command;
  return out;
}

struct TExpect {
  int32_t Width, Height;
  TIconPixelFormat Format;
  uint32_t HotSpot;
};

TEST(IconFixtures, LoadWithSizesDepthsAndHotSpots) {
  struct Case {
    const char* File;
    bool CursorFile;
    std::vector<TExpect> Images;
  } cases[] = {
      {"i1.ico", false, {{16, 16, ipf1bit, 0}}},
      {"i4.ico", false, {{16, 16, ipf4bit, 0}}},
      {"i8.ico", false, {{32, 32, ipf8bit, 0}}},
      {"i32.ico", false, {{24, 20, ipf32bit, 0}}},
      {"multi.ico", false, {{16, 16, ipf4bit, 0}, {32, 32, ipf8bit, 0}, {24, 20, ipf32bit, 0}}},
      {"c.cur", true, {{16, 16, ipf1bit, 3 | 5u << 16}, {32, 32, ipf8bit, 7 | 2u << 16}}},
      // PNG entries are skipped, the others kept.
      {"withpng.ico", false, {{16, 16, ipf4bit, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    Bytes b = ReadAll(Fixture(c.File));
    ASSERT_FALSE(b.empty());
    std::vector<TIconImageData> images = c.CursorFile ? ReadCursorFile(b.data(), b.size()) : ReadIconStream(b.data(), b.size(), true);
    ASSERT_EQ(images.size(), c.Images.size());
    for (size_t i = 0; i < images.size(); ++i) {
      EXPECT_EQ(images[i].Width, c.Images[i].Width) << i;
      EXPECT_EQ(images[i].Height, c.Images[i].Height) << i;
      EXPECT_EQ(images[i].PixelFormat, c.Images[i].Format) << i;
      EXPECT_EQ(ImageHotSpot(images[i]), c.Images[i].HotSpot) << i;
      TDibHeader h = ImageHeader(images[i]);
      EXPECT_EQ(h.Height, 2 * c.Images[i].Height) << i;
      EXPECT_EQ(h.SizeImage, 0u) << i;
    }
  }
}

// What we write lists alike in icotool, extracts to the same pixels, and
// reads back to the same bytes.
TEST(IconFixtures, WrittenFilesReadAlikeInIcotool) {
  std::string dir = Fixture("out");
  Shell("rm -rf '" + dir + "' && mkdir -p '" + dir + "/a' '" + dir + "/b'");
  for (const char* name : {"i1.ico", "i4.ico", "i8.ico", "i32.ico", "multi.ico", "c.cur"}) {
    SCOPED_TRACE(name);
    bool cursor = std::string(name).ends_with(".cur");
    Bytes b = ReadAll(Fixture(name));
    std::vector<TIconImageData> images = cursor ? ReadCursorFile(b.data(), b.size()) : ReadIconStream(b.data(), b.size(), true);
    Bytes ours = cursor ? WriteCursorFile(Pointers(images)) : WriteIconStream(Pointers(images), 1);
    std::string copy = dir + "/ours-" + name;
    WriteAll(copy, ours);
    EXPECT_EQ(Shell("icotool -l '" + Fixture(name) + "'"), Shell("icotool -l '" + copy + "'"));
    Shell("rm -f '" + dir + "'/a/* '" + dir + "'/b/*");
    Shell("icotool -x -o '" + dir + "/a' '" + Fixture(name) + "' && cd '" + dir + "/a' && for f in *.png; do mv \"$f\" \"${f#*_}\"; done");
    Shell("icotool -x -o '" + dir + "/b' '" + copy + "' && cd '" + dir + "/b' && for f in *.png; do mv \"$f\" \"${f#*_}\"; done");
    EXPECT_EQ(Shell("cd '" + dir + "/a' && ls && cat *.png | md5sum"), Shell("cd '" + dir + "/b' && ls && cat *.png | md5sum"));
    std::vector<TIconImageData> again = cursor ? ReadCursorFile(ours.data(), ours.size()) : ReadIconStream(ours.data(), ours.size(), true);
    EXPECT_EQ(cursor ? WriteCursorFile(Pointers(again)) : WriteIconStream(Pointers(again), 1), ours);
  }
}

TEST(IconFixtures, CursorStreamKeepsHotSpotsInTheData) {
  Bytes b = ReadAll(Fixture("c.cur"));
  std::vector<TIconImageData> images = ReadCursorFile(b.data(), b.size());
  Bytes stream = WriteIconStream(Pointers(images), 2);
  std::vector<TIconImageData> back = ReadIconStream(stream.data(), stream.size(), false);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(ImageHotSpot(back[1]), 7 | 2u << 16);
  EXPECT_EQ(back[1].Data, images[1].Data);
  // Its entry's byte count holds the 4 hot spot bytes.
  EXPECT_EQ(stream[2], 2);
  uint32_t bytes0 = stream[14] | stream[15] << 8 | stream[16] << 16 | static_cast<uint32_t>(stream[17]) << 24;
  EXPECT_EQ(bytes0, images[0].Data.size());
}
#endif

TEST(IconStream, DamagedFilesAreRefusedWhole) {
  Bytes good = IconFile(MakeDib(16, 16, 4, 0, true, true));
  ASSERT_EQ(ReadIconStream(good.data(), good.size(), true).size(), 1u);
  auto with = [&](auto Change) {
    Bytes b = good;
    Change(b);
    return b;
  };
  struct Case {
    const char* Name;
    Bytes File;
  } cases[] = {
      {"truncated in the rows", Bytes(good.begin(), good.end() - 1)},
      {"truncated in the directory", Bytes(good.begin(), good.begin() + 12)},
      {"offset past the end", with([](Bytes& b) { Put32(b, 18, 0xFFFFFFF0u); })},
      {"byte count past the end", with([](Bytes& b) { Put32(b, 14, 0x7FFFFFFFu); })},
      {"count 0", with([](Bytes& b) { b[4] = 0; })},
      {"count beyond the entries", with([](Bytes& b) { b[4] = 3; })},
      {"colours used above 2^bits", with([](Bytes& b) { Put32(b, 22 + 32, 17); })},
      {"huge colours used", with([](Bytes& b) { Put32(b, 22 + 32, 0x40000000u); })},
      {"header under 40 bytes", with([](Bytes& b) { Put32(b, 22, 12); })},
      {"unknown bit count", with([](Bytes& b) { b[22 + 14] = 7; })},
      {"run-length compression", with([](Bytes& b) { b[22 + 16] = 2; })},
      {"width 0 in the header", with([](Bytes& b) { Put32(b, 22 + 4, 0); })},
      {"huge width", with([](Bytes& b) { Put32(b, 22 + 4, 0x7FFFFFFFu); })},
      {"negative height", with([](Bytes& b) { Put32(b, 22 + 8, 0xFFFFFFE0u); })},
      {"reserved field set", with([](Bytes& b) { b[0] = 1; })},
      {"type 2 for an icon", with([](Bytes& b) { b[2] = 2; })},
      {"empty", Bytes{}},
  };
  for (const Case& c : cases) {
    try {
      ReadIconStream(c.File.data(), c.File.size(), true);
      ADD_FAILURE() << c.Name << ": accepted";
    } catch (const EInvalidGraphic& e) {
      EXPECT_STREQ(e.what(), "Invalid Icon or Cursor") << c.Name;
    }
  }
  // A good entry beside a bad one: nothing is returned.
  Bytes two = {0, 0, 1, 0, 2, 0};
  Bytes dib = MakeDib(16, 16, 4, 0, true, true);
  two.resize(6 + 32);
  for (int i = 0; i < 2; ++i) {
    two[6 + 16 * i] = 16;
    Put32(two, 6 + 16 * i + 8, static_cast<uint32_t>(i == 0 ? dib.size() : dib.size() + 100));
    Put32(two, 6 + 16 * i + 12, 38);
  }
  two.insert(two.end(), dib.begin(), dib.end());
  EXPECT_THROW(ReadIconStream(two.data(), two.size(), true), EInvalidGraphic);
}

TEST(IconStream, ThirtyTwoBitEntryWithoutMaskRowsIsOpaque) {
  // Favicons of 32 bits often leave the mask out; other readers open them.
  Bytes noMask = MakeDib(16, 16, 32, 0, true, false);
  Bytes opaque = MakeDib(16, 16, 32, 0, true, false);
  opaque.insert(opaque.end(), static_cast<size_t>(DibMaskRowsSize(16, 16)), 0);
  Bytes icon = IconFile(noMask);
  std::vector<TIconImageData> images = ReadIconStream(icon.data(), icon.size(), true);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].Data, opaque);
  EXPECT_EQ(images[0].PixelFormat, ipf32bit);
  // The same in a real cursor file (hot spot in the entry).
  Bytes cursor = IconFile(noMask, 2);
  std::vector<TIconImageData> cursors = ReadCursorFile(cursor.data(), cursor.size());
  ASSERT_EQ(cursors.size(), 1u);
  EXPECT_EQ(Bytes(cursors[0].Data.begin() + 4, cursors[0].Data.end()), opaque);
  // Below 32 bits the mask is what makes the picture see-through: still
  // refused without it.
  for (uint16_t bits : {1, 8, 24}) {
    Bytes cut = IconFile(MakeDib(16, 16, bits, 0, true, false));
    EXPECT_THROW(ReadIconStream(cut.data(), cut.size(), true), EInvalidGraphic) << bits;
  }
}

TEST(IconStream, TypesDecideTheClass) {
  Bytes icon = IconFile(MakeDib(16, 16, 4, 0, true, true));
  EXPECT_THROW(ReadIconStream(icon.data(), icon.size(), false), EInvalidGraphic);
  // A cursor stream of any type but 1: hot spot, then the DIB.
  Bytes dib = MakeDib(16, 16, 1, 0, true, true);
  Bytes withHot = {3, 0, 4, 0};
  withHot.insert(withHot.end(), dib.begin(), dib.end());
  for (uint16_t type : {2, 5}) {
    Bytes cur = IconFile(withHot, type);
    std::vector<TIconImageData> images = ReadIconStream(cur.data(), cur.size(), false);
    ASSERT_EQ(images.size(), 1u) << type;
    EXPECT_EQ(ImageHotSpot(images[0]), 3u | 4u << 16) << type;
    EXPECT_THROW(ReadIconStream(cur.data(), cur.size(), true), EInvalidGraphic) << type;
  }
  // A real .cur file needs type 2, and says so in its own words.
  try {
    ReadCursorFile(icon.data(), icon.size());
    ADD_FAILURE() << "icon read as a cursor file";
  } catch (const EInvalidGraphic& e) {
    EXPECT_STREQ(e.what(), "Invalid cursor");
  }
}

TEST(IconStream, EntriesAndTables) {
  // Width byte 0 stays 0; 8 bits with 2 colours used keeps a table of 2.
  Bytes f = IconFile(MakeDib(16, 16, 8, 2, true, true), 1, 0, 0);
  std::vector<TIconImageData> images = ReadIconStream(f.data(), f.size(), true);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].Width, 0);
  EXPECT_EQ(images[0].Height, 0);
  TDibHeader h = ImageHeader(images[0]);
  EXPECT_EQ(DibColorCount(h), 2u);
  EXPECT_EQ(DibHeaderAndTableSize(h), 48u);
  EXPECT_EQ(images[0].Data.size(), 48u + 16 * 16 + 4 * 16);

  // A PNG-only file has nothing these images can hold.
  Bytes png = IconFile({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
  try {
    ReadIconStream(png.data(), png.size(), true);
    ADD_FAILURE() << "a PNG-only icon read";
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(e.Message, "It holds a PNG-compressed icon image, which this viewer does not read.");
  }

  // A longer header is cut to 40 bytes; a table above 8 bits is dropped.
  Bytes v5 = MakeDib(8, 8, 24, 0, true, true);
  v5.insert(v5.begin() + 40, 84, 0);
  Put32(v5, 0, 124);
  Bytes t24 = MakeDib(8, 8, 24, 0, true, true);
  Put32(t24, 32, 3);
  t24.insert(t24.begin() + 40, 12, 0xEE);
  for (const Bytes& dib : {v5, t24}) {
    Bytes file = IconFile(dib);
    std::vector<TIconImageData> read = ReadIconStream(file.data(), file.size(), true);
    EXPECT_EQ(read[0].Data, MakeDib(8, 8, 24, 0, true, true));
  }
}

TEST(IconStream, WritingRefusesWhatEntriesCannotHold) {
  Bytes dib = MakeDib(16, 16, 4, 0, true, true);
  TIconImageData image{true, 16, 16, ipf4bit, dib};
  struct Case {
    const char* Name;
    int32_t Width, Height;
    TIconPixelFormat Format;
    bool Range;
  } cases[] = {
      {"width 256", 256, 16, ipf4bit, true},
      {"height 300", 16, 300, ipf4bit, true},
      {"negative width", -1, 16, ipf4bit, true},
      {"15 bits", 16, 16, ipf15bit, false},
      {"no format", 16, 16, ipfNone, false},
      {"format 9", 16, 16, 9, false},
  };
  for (const Case& c : cases) {
    TIconImageData bad = image;
    bad.Width = c.Width;
    bad.Height = c.Height;
    bad.PixelFormat = c.Format;
    if (c.Range) {
      EXPECT_THROW(WriteIconStream({&bad}, 1), ERangeError) << c.Name;
    } else {
      EXPECT_THROW(WriteIconStream({&bad}, 1), EInvalidGraphic) << c.Name;
    }
  }
  // The entry as written: colour count 16 and bit count 0 for 4 bits,
  // offsets from 6 + 16 x count.
  TIconImageData eight{true, 32, 32, ipf8bit, MakeDib(32, 32, 8, 0, true, true)};
  Bytes out = WriteIconStream({&image, &eight}, 1);
  EXPECT_EQ(out[6 + 2], 16);
  EXPECT_EQ(out[6 + 6], 0);
  EXPECT_EQ(out[22 + 2], 0);
  EXPECT_EQ(out[22 + 6], 8);
  EXPECT_EQ(out[6 + 12], 38);
  EXPECT_EQ(out[22 + 12] | out[22 + 13] << 8, static_cast<int>(38 + dib.size()));
}

TEST(PixelFormats, FromHeaderAndBack) {
  struct Case {
    uint16_t Bits;
    uint32_t Compression;
    TIconPixelFormat Format;
  } cases[] = {{1, 0, ipf1bit}, {4, 0, ipf4bit}, {8, 0, ipf8bit}, {16, 0, ipf15bit},
               {16, 3, ipf16bit}, {24, 0, ipf24bit}, {32, 0, ipf32bit}};
  for (const Case& c : cases) {
    TDibHeader h;
    h.BitCount = c.Bits;
    h.Compression = c.Compression;
    EXPECT_EQ(PixelFormatFromHeader(h), c.Format) << c.Bits;
    EXPECT_EQ(BitsFromPixelFormat(c.Format), c.Bits);
  }
  TDibHeader bad;
  bad.BitCount = 16;
  bad.Compression = 1;
  EXPECT_THROW(PixelFormatFromHeader(bad), EInvalidGraphic);
  bad.BitCount = 2;
  bad.Compression = 0;
  try {
    PixelFormatFromHeader(bad);
    ADD_FAILURE();
  } catch (const EInvalidGraphic& e) {
    EXPECT_STREQ(e.what(), "Pixel Format Not Valid for Icons or Cursors");
  }
  EXPECT_EQ(ColorCountFromPixelFormat(ipf4bit), 16u);
  EXPECT_EQ(ColorCountFromPixelFormat(ipf24bit), 0u);
  TDibHeader fields;
  fields.BitCount = 16;
  fields.Compression = 3;
  EXPECT_EQ(DibHeaderAndTableSize(fields), 52u);
}

TEST(ClipboardDib, MaskRowsArePadded) {
  // 16 x 16 needs a mask of 64 bytes (4 a row), not 32.
  Bytes withMask = MakeDib(16, 16, 24, 0, false, true);
  TIconImageData image = ImageFromClipboardDib(withMask.data(), withMask.size(), true);
  EXPECT_EQ(image.Width, 16);
  EXPECT_EQ(image.Height, 16);
  EXPECT_EQ(image.PixelFormat, ipf24bit);
  EXPECT_EQ(ImageHeader(image).Height, 32);
  ASSERT_EQ(image.Data.size(), withMask.size());
  EXPECT_EQ(image.Data.back(), 0xC3);
  EXPECT_EQ(ClipboardDibFromImage(image), withMask);

  // Without a mask: fully opaque, and no read past the block.
  Bytes plain = MakeDib(16, 16, 24, 0, false, false);
  TIconImageData opaque = ImageFromClipboardDib(plain.data(), plain.size(), false);
  ASSERT_EQ(opaque.Data.size(), 4 + plain.size() + 64);
  EXPECT_EQ(ImageHotSpot(opaque), 0u);
  for (size_t i = opaque.Data.size() - 64; i < opaque.Data.size(); ++i) ASSERT_EQ(opaque.Data[i], 0) << i;

  // Top-down rows come out bottom-up.
  Bytes topDown = MakeDib(1, 2, 24, 0, false, true);
  Put32(topDown, 8, static_cast<uint32_t>(-2));
  topDown[40] = 1;  // the top row's first byte
  TIconImageData flipped = ImageFromClipboardDib(topDown.data(), topDown.size(), true);
  EXPECT_EQ(flipped.Data[44], 1);
  EXPECT_EQ(flipped.Data[40], 0x5A);

  Bytes short_ = Bytes(plain.begin(), plain.end() - 1);
  EXPECT_THROW(ImageFromClipboardDib(short_.data(), short_.size(), true), EInvalidGraphic);
}

TEST(Blanking, TransparentPixelsTakeTheFormatsValue) {
  // 3 x 1 picture, the middle pixel transparent.
  Bytes mask = {0x40, 0, 0, 0};
  struct Case {
    TIconPixelFormat Format;
    Bytes Before, After;
  } cases[] = {
      {ipf1bit, {0xA0, 0, 0, 0}, {0xE0, 0, 0, 0}},
      {ipf4bit, {0x12, 0x30, 0, 0}, {0x15, 0x30, 0, 0}},
      {ipf8bit, {1, 2, 3, 0}, {1, 5, 3, 0}},
      {ipf16bit, {1, 1, 2, 2, 3, 3, 0, 0}, {1, 1, 0, 0, 3, 3, 0, 0}},
      {ipf24bit, {1, 1, 1, 2, 2, 2, 3, 3, 3, 0, 0, 0}, {1, 1, 1, 0, 0, 0, 3, 3, 3, 0, 0, 0}},
      {ipf32bit, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}, {1, 1, 1, 0xFF, 0, 0, 0, 0, 3, 3, 3, 0xFF}},
  };
  for (const Case& c : cases) {
    Bytes rows = c.Before;
    BlankTransparentPixels(rows, c.Format, mask, 5, 1, 3);
    EXPECT_EQ(rows, c.After) << int(c.Format);
  }
  Bytes rows(4);
  EXPECT_THROW(BlankTransparentPixels(rows, ipfNone, mask, 0, 1, 3), EInvalidGraphic);
  EXPECT_THROW(BlankTransparentPixels(rows, ipf8bit, mask, 0, 2, 3), ERangeError);

  EXPECT_EQ(NearestBlackIndex({{255, 255, 255}, {10, 0, 0}, {0, 0, 12}, {0, 9, 0}}), 3u);
  EXPECT_EQ(NearestBlackIndex({}), 0u);
  std::vector<TRgb> cube = IconCubeAndGreys();
  ASSERT_EQ(cube.size(), 240u);
  EXPECT_EQ(cube[1 * 36 + 2 * 6 + 3], (TRgb{51, 102, 153}));
  EXPECT_EQ(cube[216], (TRgb{10, 10, 10}));
  EXPECT_EQ(cube[239], (TRgb{240, 240, 240}));
}

// Bottom-up 24-bit rows of W x H, pixel (x, y) from the top left = Px(x, y).
Bytes Picture(int32_t W, int32_t H) {
  uint32_t stride = BytesPerScanline24(W);
  Bytes b(stride * H, 0xEE);
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x)
      for (int k = 0; k < 3; ++k) b[(H - 1 - y) * stride + x * 3 + k] = static_cast<uint8_t>(x * 16 + y + k * 64);
  return b;
}
const uint8_t* PixelAt(const Bytes& B, int32_t W, int32_t H, int32_t X, int32_t Y) {
  return B.data() + (H - 1 - Y) * BytesPerScanline24(W) + X * 3;
}

TEST(Rotation, QuarterTurnsAndInversion) {
  Bytes src = Picture(3, 2);
  Bytes cw(BytesPerScanline24(2) * 3, 0), acw(cw.size(), 0);
  RotateRows24(src.data(), 3, 2, cw.data(), true);
  // The former bottom-left pixel at the top left, the top-left at the top right.
  EXPECT_EQ(std::memcmp(PixelAt(cw, 2, 3, 0, 0), PixelAt(src, 3, 2, 0, 1), 3), 0);
  EXPECT_EQ(std::memcmp(PixelAt(cw, 2, 3, 1, 0), PixelAt(src, 3, 2, 0, 0), 3), 0);
  EXPECT_EQ(std::memcmp(PixelAt(cw, 2, 3, 1, 2), PixelAt(src, 3, 2, 2, 0), 3), 0);
  RotateRows24(src.data(), 3, 2, acw.data(), false);
  EXPECT_EQ(std::memcmp(PixelAt(acw, 2, 3, 0, 0), PixelAt(src, 3, 2, 2, 0), 3), 0);
  EXPECT_EQ(std::memcmp(PixelAt(acw, 2, 3, 0, 2), PixelAt(src, 3, 2, 0, 0), 3), 0);

  // Both turns give back the same pixels.
  Bytes back(src.size(), 0);
  RotateRows24(cw.data(), 2, 3, back.data(), false);
  for (int32_t y = 0; y < 2; ++y) EXPECT_EQ(std::memcmp(PixelAt(back, 3, 2, 0, y), PixelAt(src, 3, 2, 0, y), 9), 0) << y;

  // One pixel wide: rows of 4 bytes, the pad kept out of the picture.
  EXPECT_EQ(BytesPerScanline24(1), 4u);
  EXPECT_EQ(BytesPerScanline24(4), 12u);
  Bytes column = Picture(1, 3);
  Bytes row(BytesPerScanline24(3) * 1, 0);
  RotateRows24(column.data(), 1, 3, row.data(), true);
  EXPECT_EQ(std::memcmp(PixelAt(row, 3, 1, 0, 0), PixelAt(column, 1, 3, 0, 2), 3), 0);

  Bytes inv(src.size(), 0), twice(src.size(), 0);
  InvertRows24(src.data(), 3, 2, inv.data());
  EXPECT_EQ(inv[0], static_cast<uint8_t>(~src[0]));
  InvertRows24(inv.data(), 3, 2, twice.data());
  for (int32_t y = 0; y < 2; ++y) EXPECT_EQ(std::memcmp(PixelAt(twice, 3, 2, 0, y), PixelAt(src, 3, 2, 0, y), 9), 0) << y;

  EXPECT_THROW(BytesPerScanline24(0x7FFFFFFF), EIntOverflow);
  EXPECT_THROW(RotateRows24(src.data(), 60000, 60000, cw.data(), true), EIntOverflow);
}

}  // namespace
