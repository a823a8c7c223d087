// The flat button's arithmetic: images in a glyph strip, where glyph,
// caption and arrow go for each layout, margin and spacing of -1, and the
// slot map of a shared glyph list.
#include <gtest/gtest.h>

#include <climits>

#include "widgets/flatbtns/FlatBtnLayout.h"

namespace {

TEST(FlatBtnLayout, ImagesInAGlyphStrip) {
  struct TCase {
    int32_t W, H;
    int N;
  } cases[] = {{64, 16, 4}, {100, 16, 1}, {16, 16, 1}, {80, 16, 5}, {96, 16, 1}, {32, 16, 2},
               {0, 0, 1},   {16, 0, 1},   {8, 16, 1}};
  for (const TCase& c : cases) EXPECT_EQ(NumGlyphsOfStrip(c.W, c.H), c.N) << c.W << "x" << c.H;
}

TEST(FlatBtnLayout, PlacesGlyphCaptionAndArrow) {
  struct TCase {
    const char* Name;
    TButtonLayoutInput In;
    int32_t TextW, TextH;
    TPointI Glyph;
    TRectI Text;
  } cases[] = {
      // A glyph alone, centred: no spacing without a caption.
      {"glyph only", {{0, 0, 22, 23}, {}, 16, 16, TButtonLayout::blGlyphLeft, -1, 4, false, true, true, false, false},
       0, 0, {3, 4}, {19, 12, 19, 12}},
      {"caption only", {{0, 0, 40, 23}, {}, 0, 0, TButtonLayout::blGlyphLeft, -1, 4}, 20, 13, {10, 12}, {10, 5, 30, 18}},
      // Margin and spacing each a third of the free space.
      {"margin and spacing -1", {{0, 0, 100, 23}, {}, 16, 16, TButtonLayout::blGlyphLeft, -1, -1}, 30, 13, {18, 4},
       {52, 5, 82, 18}},
      {"spacing -1", {{0, 0, 100, 23}, {}, 16, 16, TButtonLayout::blGlyphLeft, 2, -1}, 30, 13, {2, 4}, {44, 5, 74, 18}},
      {"glyph right", {{0, 0, 100, 23}, {}, 16, 16, TButtonLayout::blGlyphRight, 4, 4}, 30, 13, {80, 4}, {46, 5, 76, 18}},
      {"glyph top", {{0, 0, 40, 40}, {}, 16, 16, TButtonLayout::blGlyphTop, -1, 4}, 20, 13, {12, 4}, {10, 24, 30, 37}},
      {"glyph bottom", {{0, 0, 40, 40}, {}, 16, 16, TButtonLayout::blGlyphBottom, -1, 4}, 20, 13, {12, 20},
       {10, 3, 30, 16}},
      // Above nothing is beside nothing.
      {"top without glyph", {{0, 0, 40, 23}, {}, 0, 0, TButtonLayout::blGlyphTop, -1, 4}, 20, 13, {10, 12},
       {10, 5, 30, 18}},
      // The client's origin moves all; the pushed offset the caption.
      {"origin and offset", {{2, 3, 102, 26}, {1, 1}, 16, 16, TButtonLayout::blGlyphLeft, 4, 4}, 30, 13, {6, 7},
       {27, 9, 57, 22}},
      {"glyph not drawn", {{0, 0, 40, 23}, {}, 16, 16, TButtonLayout::blGlyphLeft, -1, 4, false, false}, 20, 13,
       {10, 12}, {10, 5, 30, 18}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TButtonLayoutResult r = CalcButtonLayout(c.In, c.TextW, c.TextH);
    EXPECT_EQ(r.Glyph, c.Glyph) << r.Glyph.X << "," << r.Glyph.Y;
    EXPECT_EQ(r.Text, c.Text) << RectText(r.Text);
  }
}

TEST(FlatBtnLayout, ArrowFollowsTheCaption) {
  TButtonLayoutInput in{{0, 0, 60, 23}, {}, 0, 0, TButtonLayout::blGlyphLeft, -1, 4, true};
  const TButtonLayoutResult r = CalcButtonLayout(in, 20, 13);
  // Caption and arrow (9 across) centred together.
  EXPECT_EQ(r.Text, (TRectI{16, 5, 36, 18})) << RectText(r.Text);
  EXPECT_EQ(r.Arrow, (TPointI{36, 10}));
  // An arrow alone.
  in.HasCaption = false;
  const TButtonLayoutResult a = CalcButtonLayout(in, 0, 0);
  EXPECT_EQ(a.Arrow, (TPointI{26, 10}));
}

TEST(FlatBtnLayout, CaptionWidthAndHugeSizes) {
  TButtonLayoutInput in{{0, 0, 100, 23}, {}, 16, 16, TButtonLayout::blGlyphLeft, -1, -1, true};
  EXPECT_EQ(CaptionMeasureWidth(in), 91) << "the arrow's 9 pixels";
  in.Arrow = false;
  in.WordWrap = true;
  EXPECT_EQ(CaptionMeasureWidth(in), 100 - 16 - 4 - 8) << "wrapping beside a glyph: margin 4, twice spacing 4";
  in.Margin = 2;
  in.Spacing = 3;
  EXPECT_EQ(CaptionMeasureWidth(in), 100 - 16 - 2 - 6);
  in.Client = {0, 0, 10, 10};
  EXPECT_EQ(CaptionMeasureWidth(in), 0) << "never below 0";
  // Sums that would wrap 32 bits are held at the ends instead.
  TButtonLayoutInput big{{INT32_MIN / 2, 0, INT32_MAX / 2, 23}, {1, 1}, 16, 16, TButtonLayout::blGlyphRight, -1, -1};
  const TButtonLayoutResult r = CalcButtonLayout(big, INT32_MAX, INT32_MAX);
  EXPECT_LE(r.Text.Left, r.Text.Right);
}

TEST(FlatBtnLayout, FreedSlotsAreTakenFirst) {
  TGlyphSlots slots;
  bool grown = false;
  EXPECT_EQ(slots.Allocate(grown), 0);
  EXPECT_TRUE(grown);
  EXPECT_EQ(slots.Allocate(grown), 1);
  EXPECT_EQ(slots.Allocate(grown), 2);
  slots.Release(1);
  slots.Release(1);  // twice: counted once
  slots.Release(7);  // never used
  EXPECT_EQ(slots.Count(), 2);
  EXPECT_EQ(slots.Allocate(grown), 1);
  EXPECT_FALSE(grown) << "the freed slot, not a new image";
  EXPECT_EQ(slots.Capacity(), 3);
  EXPECT_EQ(slots.Count(), 3);
}

}  // namespace
