// The two-pane splitter's geometry as tables: the clamp with and without
// pane frames, the centre, the arrangement in both orientations and with
// one pane hidden, the bar hit, the position a resize leaves, the column
// beside a splitter, and proportional resizing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "widgets/splitter/SplitterLayout.h"

namespace {

using O = TSplitterOrientation;
using F = TSplitFrameStyle;

TSplitterGeometry Split(O Orientation, int32_t W, int32_t H) {
  TSplitterGeometry g;
  g.Orientation = Orientation;
  g.ClientWidth = W;
  g.ClientHeight = H;
  return g;
}

TEST(SplitterLayout, ClampHoldsBothMinimums) {
  struct TCase {
    const char* Name;
    F Frame1, Frame2;
    int32_t Bevel1, Bevel2, Wanted, Expected;
  };
  // 420 wide, bar 2, minimums 10: unframed bounds 10 and 420-2-10-1 = 407.
  const TCase cases[] = {
      {"inside stays", F::ftNone, F::ftNone, 1, 1, 210, 210},
      {"below pane 1's minimum", F::ftNone, F::ftNone, 1, 1, 3, 10},
      {"negative", F::ftNone, F::ftNone, 1, 1, -50, 10},
      {"past pane 2's minimum", F::ftNone, F::ftNone, 1, 1, 500, 407},
      {"at the upper bound", F::ftNone, F::ftNone, 1, 1, 407, 407},
      {"framed pane 1 grows by 4 x bevel", F::ftLowered, F::ftNone, 3, 1, 0, 22},
      {"framed pane 2 shrinks by 4 x bevel - 1", F::ftNone, F::ftBump, 1, 3, 999, 396},
      {"both framed, one-pixel bevels", F::ftRaised, F::ftCarved, 1, 1, 999, 404},
  };
  for (const TCase& c : cases) {
    TSplitterGeometry g = Split(O::soVertical, 420, 300);
    g.Pane1.FrameStyle = c.Frame1;
    g.Pane2.FrameStyle = c.Frame2;
    g.Pane1.BevelWidth = c.Bevel1;
    g.Pane2.BevelWidth = c.Bevel2;
    EXPECT_EQ(ClampSplitPosition(g, c.Wanted), c.Expected) << c.Name;
  }
  // A horizontal bar is held by the height.
  TSplitterGeometry h = Split(O::soHorizontal, 420, 100);
  h.Pane1.FrameStyle = h.Pane2.FrameStyle = F::ftNone;
  EXPECT_EQ(ClampSplitPosition(h, 1000), 100 - 2 - 10 - 1);
  // Too small for both minimums: never a negative position.
  TSplitterGeometry tiny = Split(O::soVertical, 5, 5);
  EXPECT_EQ(ClampSplitPosition(tiny, 3), 0);
}

TEST(SplitterLayout, CenterLeavesEqualPanes) {
  EXPECT_EQ(CenterSplitPosition(Split(O::soVertical, 420, 300)), 209);
  EXPECT_EQ(CenterSplitPosition(Split(O::soHorizontal, 420, 301)), 149);
  TSplitterGeometry thick = Split(O::soVertical, 100, 10);
  thick.Thickness = 6;
  EXPECT_EQ(CenterSplitPosition(thick), 47);
  const TSplitArrangement a = ArrangeSplitPanes(thick, CenterSplitPosition(thick));
  EXPECT_EQ(a.Pane1.Width(), a.Pane2.Width());
}

TEST(SplitterLayout, ArrangesPanesAroundTheBar) {
  struct TCase {
    const char* Name;
    O Orientation;
    bool Visible1, Visible2;
    int32_t Position;
    TRectI Pane1, Bar, Pane2;
  };
  const TCase cases[] = {
      {"vertical", O::soVertical, true, true, 50, {0, 0, 50, 80}, {50, 0, 52, 80}, {52, 0, 200, 80}},
      {"horizontal", O::soHorizontal, true, true, 30, {0, 0, 200, 30}, {0, 30, 200, 32}, {0, 32, 200, 80}},
      {"only pane 1", O::soVertical, true, false, 50, {0, 0, 200, 80}, {}, {}},
      {"only pane 2", O::soHorizontal, false, true, 50, {}, {}, {0, 0, 200, 80}},
      {"position past the end", O::soVertical, true, true, 500, {0, 0, 200, 80}, {200, 0, 200, 80}, {200, 0, 200, 80}},
  };
  for (const TCase& c : cases) {
    TSplitterGeometry g = Split(c.Orientation, 200, 80);
    g.Pane1.Visible = c.Visible1;
    g.Pane2.Visible = c.Visible2;
    const TSplitArrangement a = ArrangeSplitPanes(g, c.Position);
    EXPECT_EQ(a.Pane1, c.Pane1) << c.Name << " " << RectText(a.Pane1);
    EXPECT_EQ(a.Bar, c.Bar) << c.Name << " " << RectText(a.Bar);
    EXPECT_EQ(a.Pane2, c.Pane2) << c.Name << " " << RectText(a.Pane2);
  }
}

TEST(SplitterLayout, BarHitAndDragLimits) {
  TSplitterGeometry g = Split(O::soVertical, 200, 80);
  EXPECT_TRUE(OnSplitBar(g, 100, 102, 40));
  EXPECT_TRUE(OnSplitBar(g, 100, 98, 0));
  EXPECT_FALSE(OnSplitBar(g, 100, 103, 40));
  EXPECT_FALSE(OnSplitBar(g, 100, 40, 100)) << "the other axis does not count";
  g.Pane2.Visible = false;
  EXPECT_FALSE(OnSplitBar(g, 100, 100, 40)) << "one pane hidden: no bar";

  TSplitterGeometry d = Split(O::soHorizontal, 80, 200);
  EXPECT_FALSE(SplitDragMoves(d, 100, 9)) << "into pane 1's minimum";
  EXPECT_TRUE(SplitDragMoves(d, 100, 10));
  EXPECT_TRUE(SplitDragMoves(d, 100, 190));
  EXPECT_FALSE(SplitDragMoves(d, 100, 191)) << "into pane 2's minimum";
  EXPECT_FALSE(SplitDragMoves(d, 100, 100)) << "no move";
}

// A resize never squeezes a pane below its minimum while the area holds
// both, and in an area too small for both the panes share it: the right
// pane of a shrunk window keeps a width.
TEST(SplitterLayout, ResizeKeepsBothPanesUsable) {
  struct TCase {
    const char* Name;
    int32_t Width, Position, Expected;
  };
  // Minimums 150, lowered frames of 1: bounds 154 and Width - 156.
  const TCase cases[] = {
      {"fits: kept", 600, 300, 300},
      {"shrunk under the bar: held for pane 2", 400, 300, 244},
      {"pane 1 too narrow: held for pane 1", 600, 40, 154},
      {"exactly both minimums", 310, 300, 154},
      {"too small for both: shared", 200, 150, 99},
      {"far too small: shared", 20, 150, 9},
      {"no width at all", 0, 150, 0},
  };
  for (const TCase& c : cases) {
    TSplitterGeometry g = Split(O::soVertical, c.Width, 300);
    g.Pane1.MinSize = g.Pane2.MinSize = 150;
    EXPECT_EQ(FitSplitPosition(g, c.Position), c.Expected) << c.Name;
    const TSplitArrangement a = ArrangeSplitPanes(g, FitSplitPosition(g, c.Position));
    if (c.Width >= SplitMinimumExtent(g)) {
      EXPECT_GE(a.Pane1.Width(), 150) << c.Name;
      EXPECT_GE(a.Pane2.Width(), 150) << c.Name;
    } else {
      EXPECT_LE(std::abs(a.Pane1.Width() - a.Pane2.Width()), 1) << c.Name;
    }
  }
  TSplitterGeometry g = Split(O::soVertical, 400, 300);
  g.Pane1.MinSize = g.Pane2.MinSize = 150;
  EXPECT_EQ(SplitMinimumExtent(g), 154 + 2 + 150 + 1 + 3);
  g.Pane1.FrameStyle = g.Pane2.FrameStyle = F::ftNone;
  EXPECT_EQ(SplitMinimumExtent(g), 150 + 2 + 150 + 1);
  // One pane alone fills the area: the position does not matter.
  g.Pane2.Visible = false;
  EXPECT_EQ(FitSplitPosition(g, 999), 999);
}

TEST(SplitterLayout, ColumnBesideTheSplitterGivesWayFirst) {
  struct TCase {
    const char* Name;
    int32_t Total, Expected;
  };
  // Preferred 310, least 150, the splitter needs 310.
  const TCase cases[] = {
      {"room for both", 900, 310},
      {"exactly both", 620, 310},
      {"narrower: the column gives", 465, 155},
      {"the column at its least", 460, 150},
      {"below both: the column keeps its least", 300, 150},
      {"nothing", 0, 150},
  };
  for (const TCase& c : cases) EXPECT_EQ(YieldingColumnWidth(c.Total, 310, 150, 310), c.Expected) << c.Name;
  EXPECT_EQ(YieldingColumnWidth(500, 100, 200, 0), 200) << "a least above the preferred wins";
}

TEST(SplitterLayout, ProportionalResizeKeepsTheRatio) {
  EXPECT_EQ(ProportionalSplitPosition(600, SplitRatio(210, 420)), 300);
  EXPECT_EQ(ProportionalSplitPosition(333, SplitRatio(100, 300)), 111);
  // No size yet: the middle, never a multiple of the extent.
  EXPECT_EQ(ProportionalSplitPosition(400, SplitRatio(50, 0)), 200);
}

}  // namespace
