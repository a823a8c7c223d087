// The graphics viewer's picture: loading, flipping, printing and saving by
// extension. The files it saves are left in PRBW_VIEWER_OUT (and the
// printout in the PDF queue) for check_viewer_files.sh to open with the
// real readers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "graphics/ExIcon.h"
#include "graphics/GifPicture.h"
#include "graphics/PictureViewer.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "tests/support/TestFiles.h"
#include "ui/JPEGImage.h"

namespace {

const std::string Data = std::string(PRBW_TEST_DATA) + "\\graphics\\";

std::string OutFolder() {
  const char* out = std::getenv("PRBW_VIEWER_OUT");
  std::string f = out && *out ? out : GetTempPath() + "prbw-viewer-" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(f.c_str(), nullptr);
  return f + "\\";
}

std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

bool Near(TColor a, TColor b) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(GetRValue(a), GetRValue(b)) < 48 && d(GetGValue(a), GetGValue(b)) < 48 && d(GetBValue(a), GetBValue(b)) < 48;
}

// A 6 x 4 picture of four colours, one a quadrant, 8 bits with its own palette.
void WriteQuadrants(const std::string& Path) {
  TBitmap b;
  b.SetPixelFormat(TPixelFormat::pf8bit);
  std::vector<RGBQUAD> pal(256, RGBQUAD{0, 0, 0, 0});
  pal[1] = {0, 0, 255, 0};    // red
  pal[2] = {0, 255, 0, 0};    // green
  pal[3] = {255, 0, 0, 0};    // blue
  pal[4] = {255, 255, 255, 0};
  b.SetSize(6, 4);
  b.SetPaletteEntries(pal);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) b.ScanLine(y)[x] = static_cast<uint8_t>(1 + (y >= 2) * 2 + (x >= 3));
  b.SaveToFile(Path);
}

// One 1-bit image of an icon or cursor file: Pixel(x, y) is 0 or 1 (the
// palette entry) or -1 (see-through).
struct TOneBitImage {
  int Size;
  RGBQUAD Colours[2];
  std::function<int(int, int)> Pixel;
  uint16_t HotX = 0, HotY = 0;
};

// The bytes of an .ico (or, with Cursor, a .cur) file of Images.
std::string IconFileBytes(bool Cursor, const std::vector<TOneBitImage>& Images) {
  auto u16 = [](std::string& s, uint32_t v) { s += static_cast<char>(v & 255), s += static_cast<char>((v >> 8) & 255); };
  auto u32 = [&](std::string& s, uint32_t v) { u16(s, v & 0xFFFF), u16(s, v >> 16); };
  std::vector<std::string> dibs;
  for (const TOneBitImage& im : Images) {
    std::string d;
    u32(d, 40), u32(d, im.Size), u32(d, im.Size * 2), u16(d, 1), u16(d, 1);
    for (int i = 0; i < 6; ++i) u32(d, 0);
    for (const RGBQUAD& q : im.Colours) d += std::string{char(q.rgbBlue), char(q.rgbGreen), char(q.rgbRed), 0};
    const size_t row = static_cast<size_t>((im.Size + 31) / 32 * 4);
    for (bool mask : {false, true})
      for (int y = im.Size - 1; y >= 0; --y) {
        std::string bits(row, '\0');
        for (int x = 0; x < im.Size; ++x)
          if (mask ? im.Pixel(x, y) < 0 : im.Pixel(x, y) == 1) bits[static_cast<size_t>(x / 8)] |= char(0x80 >> (x % 8));
        d += bits;
      }
    dibs.push_back(d);
  }
  std::string file;
  u16(file, 0), u16(file, Cursor ? 2 : 1), u16(file, static_cast<uint32_t>(Images.size()));
  uint32_t offset = static_cast<uint32_t>(6 + 16 * Images.size());
  for (size_t i = 0; i < Images.size(); ++i) {
    const TOneBitImage& im = Images[i];
    file += std::string{char(im.Size), char(im.Size), 2, 0};
    u16(file, Cursor ? im.HotX : 1), u16(file, Cursor ? im.HotY : 1);
    u32(file, static_cast<uint32_t>(dibs[i].size())), u32(file, offset);
    offset += static_cast<uint32_t>(dibs[i].size());
  }
  for (const std::string& d : dibs) file += d;
  return file;
}

void WriteBytes(const std::string& Path, const std::string& Bytes) {
  std::ofstream(Path, std::ios::binary) << Bytes;
}

constexpr RGBQUAD Black{0, 0, 0, 0}, White{255, 255, 255, 0}, Red{0, 0, 255, 0};
// A red circle on a see-through ground; black and white squares with the
// top-left corner see-through.
int Circle(int x, int y) { return (x - 16) * (x - 16) + (y - 16) * (y - 16) <= 100 ? 1 : -1; }
int Squares(int x, int y) { return x < 4 && y < 3 ? -1 : (x / 4 + y / 4) % 2; }

class ViewerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterJPEGFileFormat();
    RegisterIconCursorFormats();
    GifCodecStartup();
  }
  TPicture Picture;
  TPictureViewer Viewer{Picture};
};

TEST_F(ViewerTest, GraphicForExtensionFollowsTheExtension) {
  struct {
    const char* Ext;
    const char* Class;
  } cases[] = {{".bmp", "TBitmap"},  {".BMP", "TBitmap"},   {".jpg", "TJPEGImage"}, {".JpEg", "TJPEGImage"},
               {".ico", "TExIcon"},  {".CUR", "TExCursor"}, {".png", nullptr},      {"", nullptr},
               {".jp", nullptr}};
  for (const auto& c : cases) {
    std::unique_ptr<TGraphic> g = TPictureViewer::GraphicForExtension(c.Ext);
    EXPECT_STREQ(g ? g->ClassName() : nullptr, c.Class) << c.Ext;
  }
}

TEST_F(ViewerTest, LoadKeepsWhatTheFileWasAndShowsItAt24Bits) {
  const std::string quad = OutFolder() + "quadrants-in.bmp";
  WriteQuadrants(quad);
  Viewer.LoadPictureFile(quad);
  EXPECT_EQ(Viewer.PixelFormatCode, TPictureViewer::Code8Bit);
  EXPECT_EQ(Viewer.Palette.size(), 256u);
  EXPECT_EQ(Viewer.GraphicClass, "TBitmap");
  EXPECT_EQ(Viewer.CurrentFile, quad);
  EXPECT_EQ(Viewer.Bitmap().PixelFormat(), TPixelFormat::pf24bit);
  EXPECT_EQ(Viewer.Bitmap().Canvas().Pixel(0, 0), clRed);

  Viewer.LoadPictureFile(Data + "halves.jpg");
  EXPECT_EQ(Viewer.GraphicClass, "TJPEGImage");
  EXPECT_EQ(Viewer.PixelFormatCode, TPictureViewer::CodeDevice);
  EXPECT_TRUE(Viewer.Palette.empty());
  EXPECT_EQ(Viewer.Bitmap().Width(), 96);
  EXPECT_TRUE(Near(Viewer.Bitmap().Canvas().Pixel(2, 2), clRed));
}

TEST_F(ViewerTest, UnreadableFileRaisesAndKeepsThePicture) {
  Viewer.LoadPictureFile(Data + "halves.jpg");
  const std::string bad = OutFolder() + "broken.bmp";
  MakeTestFile(bad, 60);
  for (const std::string& f : {bad, OutFolder() + "missing.jpg", OutFolder() + "notes.txt"}) {
    EXPECT_ANY_THROW(Viewer.LoadPictureFile(f)) << f;
    EXPECT_EQ(Viewer.CurrentFile, Data + "halves.jpg");
    EXPECT_EQ(Viewer.Bitmap().Width(), 96);
  }
  TPicture none;
  TPictureViewer empty(none);
  EXPECT_FALSE(empty.HasPicture());
  EXPECT_THROW(empty.SaveImageAs(OutFolder() + "nothing.bmp"), EInvalidGraphicOperation);
}

TEST_F(ViewerTest, FlipsMirrorThePicture) {
  const std::string quad = OutFolder() + "quadrants-in.bmp";
  WriteQuadrants(quad);
  Viewer.LoadPictureFile(quad);
  Viewer.FlipHorizontally();
  EXPECT_TRUE(Viewer.Modified);
  TCanvas& c = Viewer.Bitmap().Canvas();
  EXPECT_EQ(c.Pixel(0, 0), clLime);  // was top-right
  EXPECT_EQ(c.Pixel(5, 0), clRed);
  EXPECT_EQ(c.Pixel(0, 3), clWhite);
  Viewer.FlipVertically();
  EXPECT_EQ(Viewer.Bitmap().Canvas().Pixel(0, 0), clWhite);
  EXPECT_EQ(Viewer.Bitmap().Canvas().Pixel(5, 3), clRed);
}

// Left for the readers; each also read back here.
TEST_F(ViewerTest, SavesInTheFormatTheExtensionNames) {
  const std::string out = OutFolder();
  Viewer.LoadPictureFile(Data + "halves.jpg");
  Viewer.FlipHorizontally();  // blue now on the left
  for (const char* name : {"saved.bmp", "saved.jpg", "saved.JPEG", "saved.png", "saved.gif", "saved.ico", "saved.cur"}) {
    SCOPED_TRACE(name);
    Viewer.SaveImageAs(out + name);
    EXPECT_FALSE(Viewer.Modified);
    EXPECT_EQ(Viewer.CurrentFile, out + name);
  }
  EXPECT_EQ(ReadAll(out + "saved.bmp").substr(0, 2), "BM");
  EXPECT_EQ(ReadAll(out + "saved.png"), ReadAll(out + "saved.bmp"));  // the picture's own format
  EXPECT_EQ(ReadAll(out + "saved.JPEG").substr(0, 2), "\xFF\xD8");
  EXPECT_EQ(ReadAll(out + "saved.gif").substr(0, 4), "GIF8");
  TPictureViewer again(Picture);
  again.LoadPictureFile(out + "saved.JPEG");
  EXPECT_TRUE(Near(again.Bitmap().Canvas().Pixel(2, 2), clBlue));

  TPicture icon;
  icon.LoadFromFile(out + "saved.ico");
  EXPECT_STREQ(icon.Graphic()->ClassName(), "TExIcon");
  icon.LoadFromFile(out + "saved.cur");
  EXPECT_STREQ(icon.Graphic()->ClassName(), "TExCursor");

  // A picture loaded at 8 bits is saved at 8 bits with its palette.
  const std::string quad = out + "quadrants-in.bmp";
  WriteQuadrants(quad);
  Viewer.LoadPictureFile(quad);
  Viewer.SaveImageAs(out + "quadrants.bmp");
  const std::string bytes = ReadAll(out + "quadrants.bmp");
  ASSERT_GT(bytes.size(), 30u);
  EXPECT_EQ(static_cast<uint8_t>(bytes[28]), 8);
  TBitmap back;
  back.LoadFromFile(out + "quadrants.bmp");
  EXPECT_EQ(back.Canvas().Pixel(5, 3), clWhite);
  EXPECT_EQ(back.Canvas().Pixel(0, 3), clBlue);
}

// Pictures of every format and depth, written by other programs, opened
// and saved again in every format; check_viewer_files.sh reads what was
// saved with the real readers and compares the pixels.
TEST_F(ViewerTest, ResavesPicturesOfOtherProgramsInEveryFormat) {
  const char* in = std::getenv("PRBW_VIEWER_IN");
  if (!in || !*in) GTEST_SKIP() << "the pictures come from check_viewer_files.sh";
  const std::string from = std::string(in) + "\\";
  const std::string to = OutFolder() + "resaved\\";
  CreateDirectoryA(to.c_str(), nullptr);
  int pictures = 0;
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((from + "*.*").c_str(), &found);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::string name = found.cFileName;
    SCOPED_TRACE(name);
    ++pictures;
    for (const char* ext : {"bmp", "ico", "cur", "gif", "jpg"}) {
      SCOPED_TRACE(ext);
      // Each save from the picture as loaded.
      Viewer.LoadPictureFile(from + name);
      EXPECT_NO_THROW(Viewer.SaveImageAs(to + name + "." + ext));
    }
  } while (FindNextFileA(h, &found));
  FindClose(h);
  EXPECT_GE(pictures, 12);
}

// The save dialog offers the loaded picture's own type.
TEST_F(ViewerTest, DefaultExtensionIsThePicturesOwn) {
  const std::string out = OutFolder();
  Viewer.LoadPictureFile(Data + "halves.jpg");
  EXPECT_EQ(Viewer.DefaultExtension(), "jpg");
  struct {
    const char* File;
    const char* Ext;
  } cases[] = {{"own.gif", "gif"}, {"own.ico", "ico"}, {"own.cur", "cur"}, {"own.bmp", "bmp"}, {"own.JPEG", "jpg"}};
  for (const auto& c : cases) {
    Viewer.LoadPictureFile(Data + "halves.jpg");
    Viewer.SaveImageAs(out + c.File);
    Viewer.LoadPictureFile(out + c.File);
    EXPECT_EQ(Viewer.DefaultExtension(), c.Ext) << c.File;
  }
}

// The colour buttons dither into their palettes; a see-through area stays
// one colour, and a save keeps the depth they gave.
TEST_F(ViewerTest, ColourReductionsDitherIntoTheirPalettes) {
  const TColor key = RGB(255, 0, 255), flat = RGB(100, 150, 200);
  struct {
    const char* Name;
    int Code, WantCode;
    size_t WantColors;
    int SavedBits;
  } cases[] = {{"16 colours", TPictureViewer::Code4Bit, TPictureViewer::Code4Bit, 16, 4},
               {"256 colours", TPictureViewer::Code8Bit, TPictureViewer::Code8Bit, 256, 8},
               {"monochrome: 256 greys", TPictureViewer::Code1Bit, TPictureViewer::Code8Bit, 256, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Viewer.LoadPictureFile(Data + "halves.jpg");
    TBitmap& b = Viewer.Bitmap();
    b.Canvas().Brush().SetColor(flat);
    b.Canvas().FillRect({0, 0, 48, 64});
    b.Canvas().Brush().SetColor(key);
    b.Canvas().FillRect({48, 0, 96, 64});
    b.FreeCanvas();
    b.Transparent = true;
    b.TransparentColor = key;
    Viewer.ReduceColors(c.Code);
    EXPECT_TRUE(Viewer.Modified);
    EXPECT_EQ(Viewer.PixelFormatCode, c.WantCode);
    ASSERT_EQ(Viewer.Palette.size(), c.WantColors);
    std::set<COLORREF> inPalette, shown, keyArea;
    for (const RGBQUAD& q : Viewer.Palette) inPalette.insert(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 96; ++x) (x < 48 ? shown : keyArea).insert(b.Canvas().Pixel(x, y));
    EXPECT_EQ(keyArea, std::set<COLORREF>{static_cast<COLORREF>(key)});
    // A colour the palette lacks becomes a mix of palette colours (the
    // greys hold every level: one).
    if (c.Code != TPictureViewer::Code1Bit) {
      EXPECT_GE(shown.size(), 2u);
    }
    for (COLORREF color : shown) EXPECT_TRUE(inPalette.count(color)) << std::hex << color;
    if (c.Code == TPictureViewer::Code1Bit) {
      for (COLORREF color : shown) EXPECT_TRUE(GetRValue(color) == GetGValue(color) && GetGValue(color) == GetBValue(color));
    }
    b.FreeCanvas();
    const std::string file = OutFolder() + "reduced.bmp";
    Viewer.SaveImageAs(file);
    const std::string bytes = ReadAll(file);
    ASSERT_GT(bytes.size(), 30u);
    EXPECT_EQ(static_cast<uint8_t>(bytes[28]), c.SavedBits);
  }
}

// A see-through ground saved as a bitmap stays apart from the picture: it
// keeps the icon's transparent colour, in an entry of the palette no pixel
// used, else in one more (a deeper bitmap).
TEST_F(ViewerTest, SeeThroughIconsAndCursorsSavedAsBitmapsKeepTheirGround) {
  struct {
    const char* Name;
    bool Cursor;
    RGBQUAD Colours[2];
    int (*Pixel)(int, int);
    int Bits;
  } cases[] = {
      {"red circle icon", false, {Black, Red}, Circle, 1},
      {"red circle cursor", true, {Black, Red}, Circle, 1},
      {"squares icon, both colours shown", false, {Black, White}, Squares, 4},
  };
  const COLORREF ground = RGB(254, 230, 248);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string in = OutFolder() + "onebit" + (c.Cursor ? ".cur" : ".ico");
    WriteBytes(in, IconFileBytes(c.Cursor, {{32, {c.Colours[0], c.Colours[1]}, c.Pixel}}));
    Viewer.LoadPictureFile(in);
    ASSERT_EQ(Viewer.PixelFormatCode, TPictureViewer::Code1Bit);
    const std::string out = OutFolder() + "onebit-saved.bmp";
    Viewer.SaveImageAs(out);
    const std::string bytes = ReadAll(out);
    ASSERT_GT(bytes.size(), 30u);
    EXPECT_EQ(static_cast<uint8_t>(bytes[28]), c.Bits);
    TBitmap back;
    back.LoadFromFile(out);
    ASSERT_EQ(back.Width(), 32);
    int wrong = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const int p = c.Pixel(x, y);
        const RGBQUAD q = p < 0 ? RGBQUAD{} : c.Colours[p];
        const COLORREF want = p < 0 ? ground : RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
        if (static_cast<COLORREF>(back.Canvas().Pixel(x, y)) != want && wrong++ == 0)
          ADD_FAILURE() << "(" << x << ", " << y << ") is " << std::hex << back.Canvas().Pixel(x, y) << ", not " << want;
      }
    EXPECT_EQ(wrong, 0);
  }
}

// A cursor saved as a cursor clicks where it did: its hot spot is kept, and
// turns and flips with the picture.
TEST_F(ViewerTest, ACursorKeepsItsHotSpot) {
  struct {
    const char* Name;
    uint16_t X, Y;
    void (*Edit)(TPictureViewer&);
    uint16_t WantX, WantY;
  } cases[] = {
      {"(1, 1)", 1, 1, nullptr, 1, 1},
      {"(3, 4)", 3, 4, nullptr, 3, 4},
      {"flipped horizontally", 3, 4, [](TPictureViewer& V) { V.FlipHorizontally(); }, 12, 4},
      {"flipped vertically", 3, 4, [](TPictureViewer& V) { V.FlipVertically(); }, 3, 11},
      {"turned clockwise", 3, 4, [](TPictureViewer& V) { V.Rotate(true); }, 11, 3},
      {"turned anticlockwise", 3, 4, [](TPictureViewer& V) { V.Rotate(false); }, 4, 12},
  };
  const std::string in = OutFolder() + "hot.cur", out = OutFolder() + "hot-saved.cur";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TOneBitImage image{16, {Black, White}, Squares, c.X, c.Y};
    WriteBytes(in, IconFileBytes(true, {image}));
    Viewer.LoadPictureFile(in);
    if (c.Edit) c.Edit(Viewer);
    Viewer.SaveImageAs(out);
    TExCursor back;
    back.LoadFromFile(out);
    EXPECT_EQ(back.HotSpot(), c.WantX | (uint32_t{c.WantY} << 16)) << std::hex << back.HotSpot();
  }
}

// The viewer shows and saves one picture: of a file of several images or
// frames it says how much a save keeps, and asks before that replaces the
// file itself.
TEST_F(ViewerTest, ASaveKeepingLessThanTheFileHoldsSaysSo) {
  const std::string out = OutFolder();
  // Four frames of a GIF.
  {
    TGifPicture gif;
    for (TColor colour : {clRed, clLime, clBlue, clWhite}) {
      TBitmap frame;
      frame.SetPixelFormat(TPixelFormat::pf8bit);
      frame.SetSize(8, 8);
      frame.Canvas().Brush().SetColor(colour);
      frame.Canvas().FillRect({0, 0, 8, 8});
      gif.Add(frame);
    }
    gif.SaveToFile(out + "four.gif");
  }
  TOneBitImage square{16, {Black, White}, Squares};
  TOneBitImage circle{32, {Black, Red}, Circle};
  WriteBytes(out + "three.ico", IconFileBytes(false, {square, circle, square}));
  WriteBytes(out + "two.cur", IconFileBytes(true, {square, circle}));
  WriteBytes(out + "one.ico", IconFileBytes(false, {circle}));
  struct {
    const char* File;
    const char* Kept;
  } cases[] = {{"four.gif", "1 of 4 frames saved"},
               {"three.ico", "1 of 3 images saved"},
               {"two.cur", "1 of 2 images saved"},
               {"one.ico", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    Viewer.LoadPictureFile(out + c.File);
    EXPECT_EQ(Viewer.KeptText(), c.Kept);
    const std::string ext = ExtractFileExt(c.File);
    EXPECT_EQ(Viewer.LossQuestion(out + "other" + ext), "");
    const std::string question = Viewer.LossQuestion(out + UpperCase(c.File));
    if (*c.Kept) {
      EXPECT_NE(question.find("Only 1 of the"), std::string::npos) << question;
      EXPECT_NE(question.find(out + c.File), std::string::npos) << question;
    } else {
      EXPECT_EQ(question, "");
    }
    // Saved elsewhere, the file still holds them all; over itself, one.
    Viewer.SaveImageAs(out + "other" + ext);
    EXPECT_EQ(Viewer.KeptText(), c.Kept);
    Viewer.SaveImageAs(out + c.File);
    EXPECT_EQ(Viewer.KeptText(), "");
    EXPECT_EQ(Viewer.LossQuestion(out + c.File), "");
  }
}

// The script reads the page back: the red square whole on the page,
// across its width, centred.
TEST_F(ViewerTest, SquarePicturePrintsOnOnePage) {
  if (!std::getenv("PRBW_VIEWER_PRINT")) GTEST_SKIP() << "prints only through check_viewer_files.sh";
  TBitmap b;
  b.SetPixelFormat(TPixelFormat::pf24bit);
  b.SetSize(300, 300);
  b.Canvas().Brush().SetColor(clRed);
  b.Canvas().FillRect({0, 0, 300, 300});
  const std::string square = OutFolder() + "square.bmp";
  b.SaveToFile(square);
  Viewer.LoadPictureFile(square);
  Viewer.Print();
}

TEST(ViewerPrint, PictureFillsThePageOneWayCentredTheOther) {
  struct {
    const char* Name;
    int32_t W, H, PW, PH;
    TRectI Want;
  } cases[] = {
      {"square on portrait: full width, none of it off the page", 100, 100, 2479, 3508, {0, 514, 2479, 2993}},
      {"wide: full width", 200, 100, 2479, 3508, {0, 1134, 2479, 2373}},
      {"tall: full height", 100, 300, 2479, 3508, {655, 0, 1824, 3508}},
      {"square on landscape: full height", 10, 10, 3508, 2479, {514, 0, 2993, 2479}},
      {"wide on landscape, wider than the page", 400, 100, 3508, 2479, {0, 801, 3508, 1678}},
      {"nearly square on landscape: full height", 110, 100, 3508, 2479, {391, 0, 3117, 2479}},
      {"empty", 0, 0, 2479, 3508, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    TRectI r = PrintRect(c.W, c.H, c.PW, c.PH);
    EXPECT_TRUE(r.Left == c.Want.Left && r.Top == c.Want.Top && r.Right == c.Want.Right && r.Bottom == c.Want.Bottom)
        << c.Name << ": " << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
  }
}

}  // namespace
