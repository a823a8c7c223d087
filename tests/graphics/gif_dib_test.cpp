#include <gtest/gtest.h>

#include "graphics/GifDib.h"
#include "graphics/GifPicture.h"

namespace {

// A 32-bit bitmap whose pixel (x, 0) is Colors[x].
std::unique_ptr<TBitmap> Strip(const std::vector<COLORREF>& Colors) {
  auto B = std::make_unique<TBitmap>();
  B->SetPixelFormat(TPixelFormat::pf32bit);
  B->SetSize(int(Colors.size()), 1);
  for (size_t X = 0; X < Colors.size(); ++X) {
    uint8_t* P = B->ScanLine(0) + X * 4;
    P[0] = GetBValue(Colors[X]);
    P[1] = GetGValue(Colors[X]);
    P[2] = GetRValue(Colors[X]);
  }
  return B;
}

TEST(DIBWriterTest, RowsFormatsAndErrors) {
  TBitmap Target;
  TPaletteEntries Sixteen(16);
  for (int I = 0; I < 16; ++I) Sixteen[I] = {uint8_t(I * 16), 0, 0, 0};
  {
    TDIBWriter W(Target, Sixteen, 2, 3, TPixelFormat::pf8bit);
    W.GetScanline(0)[0] = 15;
    W.GetScanline(1)[2] = 1;
    EXPECT_THROW(W.GetScanline(2), EInvalidGraphicOperation);
    EXPECT_THROW(W.GetScanline(-1), EInvalidGraphicOperation);
    W.Commit();
  }
  ASSERT_EQ(Target.Width(), 3);
  ASSERT_EQ(Target.Height(), 2);
  EXPECT_EQ(Target.BitCount(), 8);
  EXPECT_EQ(Target.ScanLine(0)[0], 15) << "row 0 at the top";
  EXPECT_EQ(Target.ScanLine(1)[2], 1);
  std::vector<RGBQUAD> Table = Target.PaletteEntries();
  ASSERT_EQ(Table.size(), 256u);
  EXPECT_EQ(Table[15].rgbRed, 240);
  EXPECT_EQ(Table[16].rgbRed, 0) << "past the palette: black";

  struct {
    const char* Name;
    int32_t H, W;
    TPixelFormat Format;
    const char* Message;
  } Bad[] = {
      {"4 bits", 1, 1, TPixelFormat::pf4bit, "Unsupported PixelFormat"},
      {"32 bits", 1, 1, TPixelFormat::pf32bit, "Unsupported PixelFormat"},
      {"no height", 0, 1, TPixelFormat::pf24bit, "Invalid image dimensions"},
      {"no width", 1, 0, TPixelFormat::pf8bit, "Invalid image dimensions"},
  };
  for (auto& C : Bad) {
    try {
      TDIBWriter W(Target, {}, C.H, C.W, C.Format);
      ADD_FAILURE() << C.Name;
    } catch (const EGifError& E) {
      EXPECT_EQ(E.Message, C.Message) << C.Name;
    }
  }
  { TDIBWriter Unused(Target, {}, 5, 5, TPixelFormat::pf24bit); }
  EXPECT_EQ(Target.Width(), 3) << "a writer asked for no row leaves the target";
}

TEST(ReduceBitmapColorsTest, Methods) {
  const COLORREF Gray127 = RGB(127, 127, 127), Gray128 = RGB(128, 128, 128);
  std::vector<COLORREF> Colors = {RGB(0, 0, 0), RGB(255, 255, 255), Gray127, Gray128, RGB(200, 30, 60), RGB(47, 48, 0)};
  TPaletteEntries System = SystemPaletteEntries();
  ASSERT_EQ(System.size(), 20u);
  HPALETTE Caller = CreatePaletteOf({{0, 0, 0, 0}, {200, 30, 60, 0}, {255, 255, 255, 0}});
  struct {
    const char* Name;
    TReductionMethod Method;
    std::vector<int> Indexes;  // -1: not checked
  } Cases[] = {
      {"black and white", rdBlackWhite, {0, 1, 0, 1, -1, -1}},
      {"256 grays", rdGray256, {0, 255, 127, 128, -1, -1}},
      {"web colours", rdNetscape216, {0, 215, -1, -1, 3 * 36 + 0 * 6 + 1, 0 * 36 + 1 * 6 + 0}},
      {"four grays", rdGray4, {0, 3, 1, 1, -1, -1}},
      {"caller palette", rdCallerPalette, {0, 2, -1, -1, 1, 0}},
      {"system colours", rdSystem20, {0, 19, -1, -1, -1, -1}},
  };
  for (auto& C : Cases) {
    auto Source = Strip(Colors);
    std::unique_ptr<TBitmap> R = ReduceBitmapColors(*Source, C.Method, dkNearest, Caller, 8);
    ASSERT_FALSE(R->Empty()) << C.Name;
    EXPECT_EQ(R->BitCount(), 8) << C.Name;
    EXPECT_EQ(Source->BitCount(), 24) << C.Name << ": the source is converted";
    for (size_t X = 0; X < C.Indexes.size(); ++X)
      if (C.Indexes[X] >= 0) {
        EXPECT_EQ(R->ScanLine(0)[X], C.Indexes[X]) << C.Name << " pixel " << X;
      }
  }
  DeleteObject(Caller);

  // Optimised with a reserve: the system colours at both ends.
  auto Source = Strip(Colors);
  std::vector<RGBQUAD> Table = ReduceBitmapColors(*Source, rdOptimizedSystem, dkFloydSteinberg, nullptr, 8)->PaletteEntries();
  ASSERT_EQ(Table.size(), 256u);
  for (int I = 0; I < 10; ++I) {
    EXPECT_EQ(Table[I].rgbRed, System[I].Red) << I;
    EXPECT_EQ(Table[246 + I].rgbGreen, System[10 + I].Green) << I;
  }
  // Optimised to 4 bits: the six colours fit 16 entries exactly.
  auto Few = Strip(Colors);
  std::unique_ptr<TBitmap> Sixteen = ReduceBitmapColors(*Few, rdOptimized, dkStucki, nullptr, 4);
  std::vector<RGBQUAD> P16 = Sixteen->PaletteEntries();
  const uint8_t* Row = Sixteen->ScanLine(0);
  for (size_t X = 0; X < Colors.size(); ++X) {
    ASSERT_LT(Row[X], 16) << X;
    EXPECT_EQ(RGB(P16[Row[X]].rgbRed, P16[Row[X]].rgbGreen, P16[Row[X]].rgbBlue), Colors[X]) << X;
  }

  // No reduction: a 24-bit copy, the source untouched; past 9: nothing.
  auto Kept = Strip(Colors);
  std::unique_ptr<TBitmap> Copy = ReduceBitmapColors(*Kept, rdNone, dkNearest, nullptr, 8);
  EXPECT_EQ(Copy->BitCount(), 24);
  EXPECT_EQ(Kept->BitCount(), 32);
  EXPECT_TRUE(ReduceBitmapColors(*Kept, TReductionMethod(10), dkNearest, nullptr, 8)->Empty());
  EXPECT_TRUE(ReduceBitmapColors(*Kept, rdGray256, TDitherKind(7), nullptr, 8)->Empty());
}

}  // namespace
