// Icons and cursors over GDI: icotool's files through the picture
// registry, damaged files keeping the old images, streams, .cur files,
// pictures converted into every depth (left in PRBW_ICONS_OUT for the
// script to open with icotool), the clipboard form, drawing, sharing, and
// the 24-bit turns and inversion.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "../support/UITestSupport.h"
#include "graphics/BitmapRotate.h"
#include "graphics/ExIcon.h"
#include "rtl/Streams.h"

namespace {

const std::string Fixtures = ICON_FIXTURES;

std::string Fixture(const std::string& Name) { return Fixtures + "\\" + Name; }

std::vector<uint8_t> Saved(TGraphic& G) {
  TMemoryStream s;
  G.SaveToStream(s);
  std::vector<uint8_t> b(static_cast<size_t>(s.Size()));
  s.SetPosition(0);
  s.ReadBuffer(b.data(), s.Size());
  return b;
}

void LoadBytes(TGraphic& G, const std::vector<uint8_t>& B) {
  TMemoryStream s;
  if (!B.empty()) s.WriteBuffer(B.data(), static_cast<int64_t>(B.size()));
  s.SetPosition(0);
  G.LoadFromStream(s);
}

std::vector<uint8_t> FileBytes(const std::string& Path) {
  std::ifstream f(Path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

class ExIconTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterIconCursorFormats(); }
};

TEST_F(ExIconTest, IcotoolFilesOpenThroughThePictureRegistry) {
  struct Img {
    int32_t W, H;
    TIconPixelFormat F;
    uint32_t Hot;
  };
  struct Case {
    const char* File;
    bool Cursor;
    std::vector<Img> Images;
  } cases[] = {
      {"i1.ico", false, {{16, 16, ipf1bit, 0}}},
      {"i32.ico", false, {{24, 20, ipf32bit, 0}}},
      {"multi.ico", false, {{16, 16, ipf4bit, 0}, {32, 32, ipf8bit, 0}, {24, 20, ipf32bit, 0}}},
      {"c.cur", true, {{16, 16, ipf1bit, 3 | 5u << 16}, {32, 32, ipf8bit, 7 | 2u << 16}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    TPicture p;
    p.LoadFromFile(Fixture(c.File));
    auto* g = dynamic_cast<TExIconCursor*>(p.Graphic());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(dynamic_cast<TExCursor*>(g) != nullptr, c.Cursor);
    ASSERT_EQ(g->ImageCount(), static_cast<int32_t>(c.Images.size()));
    for (int32_t i = 0; i < g->ImageCount(); ++i) {
      g->SetCurrentImage(i);
      EXPECT_EQ(g->Width(), c.Images[i].W) << i;
      EXPECT_EQ(g->Height(), c.Images[i].H) << i;
      EXPECT_EQ(g->PixelFormat(), c.Images[i].F) << i;
      EXPECT_EQ(g->HotSpot(), c.Images[i].Hot) << i;
    }
  }
}

TEST_F(ExIconTest, DrawingKeepsTransparentPixelsOut) {
  // p4.png: the top-left 4 x 3 transparent, else colour (x + y) mod 5 of
  // red, green, blue, yellow, near-black.
  TExIcon icon;
  icon.LoadFromFile(Fixture("i4.ico"));
  TBitmap b;
  b.SetPixelFormat(TPixelFormat::pf24bit);
  b.SetSize(16, 16);
  b.Canvas().Brush().SetColor(clWhite);
  b.Canvas().FillRect({0, 0, 16, 16});
  b.Canvas().Draw(0, 0, icon);
  EXPECT_EQ(b.Canvas().Pixel(1, 1), clWhite);
  EXPECT_EQ(b.Canvas().Pixel(5, 5), static_cast<TColor>(RGB(255, 0, 0)));
  EXPECT_EQ(b.Canvas().Pixel(6, 5), static_cast<TColor>(RGB(0, 128, 0)));
  // Stretched to twice the size.
  TBitmap big;
  big.SetPixelFormat(TPixelFormat::pf24bit);
  big.SetSize(32, 32);
  big.Canvas().Brush().SetColor(clWhite);
  big.Canvas().FillRect({0, 0, 32, 32});
  big.Canvas().StretchDraw({0, 0, 32, 32}, icon);
  EXPECT_EQ(big.Canvas().Pixel(3, 3), clWhite);
  EXPECT_EQ(big.Canvas().Pixel(11, 11), static_cast<TColor>(RGB(255, 0, 0)));
}

TEST_F(ExIconTest, DamagedFilesRaiseAndKeepTheOldImages) {
  TExIcon icon;
  icon.LoadFromFile(Fixture("multi.ico"));
  std::vector<uint8_t> before = Saved(icon);
  std::vector<uint8_t> good = FileBytes(Fixture("multi.ico"));
  ASSERT_FALSE(good.empty());
  auto truncated = good;
  truncated.resize(good.size() - 10);
  auto bigColours = good;
  // The second entry's offset, then colours used of its header.
  uint32_t at = good[22 + 12] | good[22 + 13] << 8;
  bigColours[at + 32] = 0xFF;
  bigColours[at + 33] = 0xFF;
  auto count0 = good;
  count0[4] = 0;
  const char* invalid = "Invalid Icon or Cursor";
  struct Case {
    const char* Name;
    std::vector<uint8_t> Bytes;
    const char* Says;
  } cases[] = {{"truncated", truncated, invalid},
               {"huge colour count", bigColours, invalid},
               {"count 0", count0, invalid},
               {"PNG only", FileBytes(Fixture("pngonly.ico")),
                "It holds a PNG-compressed icon image, which this viewer does not read."}};
  for (const Case& c : cases) {
    try {
      LoadBytes(icon, c.Bytes);
      ADD_FAILURE() << c.Name << ": accepted";
    } catch (const EInvalidGraphic& e) {
      EXPECT_STREQ(e.what(), c.Says) << c.Name;
    }
    EXPECT_EQ(icon.ImageCount(), 3) << c.Name;
    EXPECT_EQ(Saved(icon), before) << c.Name;
  }
  // An icon stream into a cursor is refused too.
  TExCursor cursor;
  EXPECT_THROW(LoadBytes(cursor, good), EInvalidGraphic);
  EXPECT_EQ(cursor.ImageCount(), 1);
}

TEST_F(ExIconTest, StreamsAndCursorFilesRoundTrip) {
  TExIcon icon;
  icon.LoadFromFile(Fixture("multi.ico"));
  std::vector<uint8_t> once = Saved(icon);
  TExIcon again;
  LoadBytes(again, once);
  EXPECT_EQ(Saved(again), once);

  TExCursor cursor;
  cursor.LoadFromFile(Fixture("c.cur"));
  std::string path = std::string(getenv("TEMP") ? getenv("TEMP") : ".") + "\\prbw_exicon_test.cur";
  cursor.SaveToFile(path);
  TExCursor back;
  back.LoadFromFile(path);
  ASSERT_EQ(back.ImageCount(), 2);
  back.SetCurrentImage(1);
  EXPECT_EQ(back.HotSpot(), 7 | 2u << 16);
  std::vector<uint8_t> first = FileBytes(path);
  back.SaveToFile(path);
  EXPECT_EQ(FileBytes(path), first);
  // An icon file is not a cursor file.
  try {
    back.LoadFromFile(Fixture("i4.ico"));
    ADD_FAILURE();
  } catch (const EInvalidGraphic& e) {
    EXPECT_STREQ(e.what(), "Invalid cursor");
  }
  EXPECT_EQ(back.ImageCount(), 2);
  DeleteFileA(path.c_str());
}

// 16 x 12: black, white and the VGA primaries on fuchsia, the colour taken
// as transparent.
void Paint(TBitmap& B, bool TwoColours) {
  B.SetPixelFormat(TPixelFormat::pf24bit);
  B.SetSize(16, 12);
  const TColor colours[] = {clBlack, clWhite, static_cast<TColor>(RGB(255, 0, 0)), static_cast<TColor>(RGB(0, 255, 0)),
                            static_cast<TColor>(RGB(0, 0, 255)), static_cast<TColor>(RGB(255, 255, 0))};
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) {
      TColor c = (x < 3 && y < 2) || x == 15 ? static_cast<TColor>(RGB(255, 0, 255)) : colours[(x / 2 + y) % (TwoColours ? 2 : 6)];
      B.Canvas().SetPixel(x, y, c);
    }
  B.TransparentColor = static_cast<TColor>(RGB(255, 0, 255));
}

TEST_F(ExIconTest, PicturesConvertIntoEveryDepth) {
  const char* out = getenv("PRBW_ICONS_OUT");
  struct Case {
    TIconPixelFormat Format;
    int Bits;
  } cases[] = {{ipf1bit, 1}, {ipf4bit, 4}, {ipf8bit, 8}, {ipf16bit, 16}, {ipf24bit, 24}, {ipf32bit, 32}};
  for (const Case& c : cases) try {
    SCOPED_TRACE(c.Bits);
    TBitmap source;
    Paint(source, c.Format == ipf1bit);
    TExIcon icon;
    icon.SetWidth(16);
    icon.SetHeight(12);
    icon.SetPixelFormat(c.Format);
    icon.Assign(source);
    EXPECT_EQ(icon.PixelFormat(), c.Format);
    EXPECT_EQ(icon.Width(), 16);
    EXPECT_EQ(icon.Height(), 12);
    // Drawn back on white: transparent pixels white, the others the picture's.
    TBitmap shown;
    shown.SetPixelFormat(TPixelFormat::pf24bit);
    shown.SetSize(16, 12);
    shown.Canvas().Brush().SetColor(clWhite);
    shown.Canvas().FillRect({0, 0, 16, 12});
    shown.Canvas().Draw(0, 0, icon);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x) {
        TColor want = source.Canvas().Pixel(x, y);
        if (want == static_cast<TColor>(RGB(255, 0, 255))) want = clWhite;
        ASSERT_EQ(shown.Canvas().Pixel(x, y), want) << x << "," << y;
      }
    if (out) {
      std::string base = std::string(out) + "\\conv" + std::to_string(c.Bits);
      icon.SaveToFile(base + ".ico");
      // What the picture must extract to: RGBA rows, top down.
      std::ofstream f(base + ".rgba", std::ios::binary);
      for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
          COLORREF p = static_cast<COLORREF>(source.Canvas().Pixel(x, y));
          bool clear = p == RGB(255, 0, 255);
          char px[4] = {static_cast<char>(clear ? 0 : GetRValue(p)), static_cast<char>(clear ? 0 : GetGValue(p)),
                        static_cast<char>(clear ? 0 : GetBValue(p)), static_cast<char>(clear ? 0 : 255)};
          f.write(px, 4);
        }
    }
  } catch (const Exception& e) {
    ADD_FAILURE() << c.Bits << " bits: " << e.what();
  }
  if (out) {
    // A cursor of two depths with its hot spots.
    TBitmap source;
    Paint(source, false);
    TExCursor cursor;
    cursor.SetWidth(16);
    cursor.SetHeight(12);
    cursor.SetPixelFormat(ipf8bit);
    cursor.Assign(source);
    cursor.SetHotSpot(9, 4);
    cursor.SaveToFile(std::string(out) + "\\conv.cur");
  }
}

TEST_F(ExIconTest, WhiteAsTransparentLandsOnTheIndexNearestBlack) {
  TBitmap source;
  source.SetPixelFormat(TPixelFormat::pf24bit);
  source.SetSize(4, 4);
  source.Canvas().Brush().SetColor(clWhite);
  source.Canvas().FillRect({0, 0, 4, 4});
  source.Canvas().SetPixel(1, 1, static_cast<TColor>(RGB(255, 0, 0)));
  source.TransparentColor = clWhite;
  TExIcon icon;
  icon.SetWidth(4);
  icon.SetHeight(4);
  icon.SetPixelFormat(ipf8bit);
  icon.Assign(source);
  const TIconImageData& d = icon.Image(0).Data();
  TDibHeader h = ImageHeader(d);
  size_t table = static_cast<size_t>(DibHeaderAndTableSize(h));
  std::vector<TRgb> colours;
  for (size_t i = 40; i < table; i += 4) colours.push_back({d.Data[i + 2], d.Data[i + 1], d.Data[i]});
  uint32_t black = NearestBlackIndex(colours);
  const uint8_t* rows = d.Data.data() + table;  // bottom-up, 4 bytes a row
  const uint8_t* mask = rows + 16;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      bool red = x == 1 && y == 1;
      uint8_t index = rows[(3 - y) * 4 + x];
      bool masked = mask[(3 - y) * 4] & (0x80 >> x);
      EXPECT_EQ(masked, !red) << x << "," << y;
      if (red) {
        EXPECT_EQ(colours[index], (TRgb{255, 0, 0}));
      } else {
        EXPECT_EQ(index, black) << x << "," << y;
      }
    }
}

TEST_F(ExIconTest, ClipboardFormAndBitmaps) {
  TExIcon icon;
  icon.LoadFromFile(Fixture("i4.ico"));
  UINT format = 0;
  HANDLE data = nullptr;
  HPALETTE palette = nullptr;
  icon.SaveToClipboardFormat(format, data, palette);
  EXPECT_EQ(format, static_cast<UINT>(CF_DIB));
  // 40 + 64 table + 128 colour rows + 64 mask rows (16 rows of 4 bytes).
  EXPECT_EQ(GlobalSize(data), 40u + 64 + 128 + 64);
  TExIcon copy;
  copy.LoadFromClipboardFormat(CF_DIB, data, nullptr);
  EXPECT_EQ(copy.Image(0).Data().Data, icon.Image(0).Data().Data);
  GlobalFree(data);

  // A bitmap's CF_DIB has no mask: every pixel is drawn.
  TBitmap b;
  Paint(b, false);
  b.SaveToClipboardFormat(format, data, palette);  // CF_BITMAP
  DeleteObject(data);
  TMemoryStream bmp;
  b.SaveToStream(bmp);
  std::vector<uint8_t> file(static_cast<size_t>(bmp.Size()));
  bmp.SetPosition(0);
  bmp.ReadBuffer(file.data(), bmp.Size());
  HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE, file.size() - 14);
  memcpy(GlobalLock(dib), file.data() + 14, file.size() - 14);
  GlobalUnlock(dib);
  TExIcon opaque;
  opaque.LoadFromClipboardFormat(CF_DIB, dib, nullptr);
  GlobalFree(dib);
  EXPECT_EQ(opaque.Width(), 16);
  EXPECT_EQ(opaque.Height(), 12);
  TBitmap shown;
  opaque.TransparentColor = clWhite;
  shown.Assign(opaque);
  EXPECT_EQ(shown.Width(), 16);
  EXPECT_EQ(shown.PixelFormat(), TPixelFormat::pf24bit);
  EXPECT_EQ(shown.Canvas().Pixel(0, 0), static_cast<TColor>(RGB(255, 0, 255)));  // not transparent
  EXPECT_EQ(shown.Canvas().Pixel(4, 0), static_cast<TColor>(RGB(255, 0, 0)));
  // Any other format is ignored.
  opaque.LoadFromClipboardFormat(CF_TEXT, dib, nullptr);
  EXPECT_EQ(opaque.Width(), 16);
}

TEST_F(ExIconTest, AssignedIconsShareImagesUntilOneChanges) {
  TExIcon a, b;
  a.LoadFromFile(Fixture("multi.ico"));
  b.Assign(a);
  ASSERT_EQ(b.ImageCount(), 3);
  EXPECT_EQ(&b.Image(2), &a.Image(2));
  std::vector<uint8_t> before = a.Image(0).Data().Data;
  b.SetPixelFormat(ipf8bit);
  EXPECT_EQ(b.PixelFormat(), ipf8bit);
  EXPECT_EQ(a.PixelFormat(), ipf4bit);
  EXPECT_EQ(a.Image(0).Data().Data, before);
  EXPECT_NE(&b.Image(0), &a.Image(0));
  b.SetWidth(8);
  EXPECT_EQ(b.Width(), 8);
  EXPECT_EQ(a.Width(), 16);
}

TEST_F(ExIconTest, EightBitsWithTwoColoursUsedHaveATwoEntryPalette) {
  TDibHeader h;
  h.Width = 8;
  h.Height = 16;
  h.BitCount = 8;
  h.ClrUsed = 2;
  std::vector<uint8_t> file = {0, 0, 1, 0, 1, 0, 8, 8, 0, 0, 1, 0, 8, 0};
  std::vector<uint8_t> dib(40 + 8 + 8 * 8 + 4 * 8, 0);
  h.Write(dib.data());
  dib[40 + 4] = dib[40 + 5] = dib[40 + 6] = 255;  // entry 1 white
  for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(dib.size() >> (8 * i)));
  file.insert(file.end(), {22, 0, 0, 0});
  file.insert(file.end(), dib.begin(), dib.end());
  TExIcon icon;
  LoadBytes(icon, file);
  EXPECT_EQ(icon.PixelFormat(), ipf8bit);
  WORD entries = 0;
  ASSERT_TRUE(GetObjectA(icon.Palette(), sizeof entries, &entries));
  EXPECT_EQ(entries, 2);
}

// Where GetGuiResources counts nothing (Wine), the free places of the
// handle tables tell the same: make objects until the system refuses,
// count them and free them again.
template <class Make, class Free>
size_t FreeHandleSlots(Make make, Free free) {
  std::vector<decltype(make())> made;
  made.reserve(70000);
  while (made.size() < 200000) {
    auto h = make();
    if (!h) break;
    made.push_back(h);
  }
  for (auto h : made) free(h);
  return made.size();
}
size_t FreeGdiSlots() {
  return FreeHandleSlots([] { return CreateSolidBrush(RGB(1, 2, 3)); }, [](HBRUSH b) { DeleteObject(b); });
}
size_t FreeUserSlots() {
  return FreeHandleSlots([] { return CreateMenu(); }, [](HMENU m) { DestroyMenu(m); });
}

TEST_F(ExIconTest, SystemIconsConversionsAndDrawingLeaveNoHandlesBehind) {
  std::vector<uint8_t> file = FileBytes(Fixture("i4.ico"));
  ASSERT_GT(file.size(), 22u);
  auto cycle = [&] {
    HICON h = CreateIconFromResourceEx(file.data() + 22, static_cast<DWORD>(file.size() - 22), TRUE, 0x00030000, 16, 16, 0);
    ASSERT_NE(h, nullptr);
    TExIcon icon;
    icon.SetHandle(h);
    EXPECT_EQ(icon.Width(), 16);
    TBitmap b;
    b.SetPixelFormat(TPixelFormat::pf24bit);
    b.SetSize(16, 16);
    b.Canvas().Draw(0, 0, icon);  // through the handle
    // The bytes made from the handle read back as a 16 x 16 icon.
    TExIcon copy;
    LoadBytes(copy, Saved(icon));
    EXPECT_EQ(copy.Width(), 16);
    EXPECT_EQ(copy.Height(), 16);
    EXPECT_EQ(copy.PixelFormat(), ipf4bit);
    icon.SetPixelFormat(ipf8bit);
    icon.Palette();
    b.Canvas().Draw(0, 0, icon);  // through the mask
    UINT format;
    HANDLE data;
    HPALETTE palette;
    icon.SaveToClipboardFormat(format, data, palette);
    GlobalFree(data);
    TBitmap shown;
    shown.Assign(icon);
  };
  cycle();  // caches made once are not counted
  size_t gdi = FreeGdiSlots(), user = FreeUserSlots();
  for (int i = 0; i < 200; ++i) cycle();
  EXPECT_EQ(FreeGdiSlots(), gdi) << "GDI objects left behind";
  EXPECT_EQ(FreeUserSlots(), user) << "USER objects left behind";
}

TColor At(TBitmap& B, int X, int Y) { return B.Canvas().Pixel(X, Y); }

TEST_F(ExIconTest, QuarterTurnsAndInversion) {
  TBitmap src;
  src.SetPixelFormat(TPixelFormat::pf24bit);
  src.SetSize(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) src.Canvas().SetPixel(x, y, static_cast<TColor>(RGB(x * 80, y * 200, 7)));
  auto cw = RotateBitmapClockwise(src);
  ASSERT_EQ(cw->Width(), 2);
  ASSERT_EQ(cw->Height(), 3);
  EXPECT_EQ(At(*cw, 0, 0), At(src, 0, 1));  // the former bottom-left
  EXPECT_EQ(At(*cw, 1, 0), At(src, 0, 0));
  auto acw = RotateBitmapAntiClockwise(src);
  EXPECT_EQ(At(*acw, 0, 0), At(src, 2, 0));
  auto back = RotateBitmapAntiClockwise(*cw);
  auto inv = InvertBitmap(src);
  auto twice = InvertBitmap(*inv);
  EXPECT_EQ(At(*inv, 1, 1), static_cast<TColor>(RGB(255 - 80, 255 - 200, 255 - 7)));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(At(*back, x, y), At(src, x, y)) << x << "," << y;
      EXPECT_EQ(At(*twice, x, y), At(src, x, y)) << x << "," << y;
    }

  TBitmap eight;
  eight.SetPixelFormat(TPixelFormat::pf8bit);
  eight.SetSize(2, 2);
  try {
    RotateBitmapClockwise(eight);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Invalid pixel format");
  }
  TBoxRecorder boxes;
  EXPECT_EQ(InvertBitmap(eight), nullptr);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Operation invalid for this image.."});
}

}  // namespace
