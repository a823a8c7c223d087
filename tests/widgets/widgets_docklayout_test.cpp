// The docking toolbars' arithmetic: a dock's rows and bar positions, the
// row a drag lands in, the toolbar's line layout with wraps and dividers,
// the sizes a floating toolbar snaps to, and the hit tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/Errors.h"
#include "rtl/Lists.h"
#include "widgets/dock/DockLayout.h"

namespace {

TDockBar Bar(int32_t Row, int32_t Pos, int32_t Length, int32_t BarSize = 22, bool FullSize = false) {
  TDockBar b;
  b.Row = Row;
  b.Pos = Pos;
  b.Length = Length;
  b.BarSize = BarSize;
  b.FullSize = FullSize;
  return b;
}

TDockArrangeResult Arrange(std::vector<TDockBar>& Bars, int32_t ClientLength, bool Commit = true) {
  TDockArrange o;
  o.ClientLength = ClientLength;
  o.Commit = Commit;
  return ArrangeDockBars(Bars, o);
}

TEST(DockArrangeTest, EmptyDockThickness) {
  struct {
    const char* Name;
    bool FixAlign, Designing;
    int32_t Thickness;
  } cases[] = {{"run time", false, false, 0}, {"FixAlign", true, false, 1}, {"designed", false, true, 9}};
  for (auto& c : cases) {
    std::vector<TDockBar> bars{Bar(0, 0, 50)};
    bars[0].Shown = false;  // a floating bar that keeps its place
    TDockArrange o;
    o.FixAlign = c.FixAlign;
    o.Designing = c.Designing;
    EXPECT_EQ(ArrangeDockBars(bars, o).Thickness, c.Thickness) << c.Name;
  }
}

TEST(DockArrangeTest, RowsAndPositions) {
  // A small bar's row is 8 + 4 thick; rows stack; equal positions are pushed apart.
  std::vector<TDockBar> bars{Bar(1, 10, 40, 22), Bar(0, 5, 30, 3), Bar(1, 10, 60, 22)};
  bars[0].Tag = reinterpret_cast<void*>(1);
  TDockArrangeResult r = Arrange(bars, 400);
  EXPECT_EQ(r.RowSizes, (std::vector<int32_t>{8, 22}));
  EXPECT_EQ(r.Thickness, 12 + 26);
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_EQ(bars[0].Bounds, (TRectI{5, 0, 35, 12}));
  EXPECT_EQ(bars[1].Pos, 10);
  EXPECT_EQ(bars[2].Pos, 10 + bars[1].Length) << "the later one goes right by the first one's width";
  EXPECT_EQ(bars[2].Bounds.Top, 12);
  EXPECT_EQ(bars[2].Bounds.Bottom, 38);

  // Vertical docks turn the same layout.
  std::vector<TDockBar> v{Bar(0, 0, 100, 30)};
  TDockArrange o;
  o.Vertical = true;
  o.ClientLength = 300;
  EXPECT_EQ(ArrangeDockBars(v, o).Thickness, 34);
  EXPECT_EQ(v[0].Bounds, (TRectI{0, 0, 34, 100}));
}

TEST(DockArrangeTest, FullSizeAndOneRow) {
  std::vector<TDockBar> bars{Bar(0, 0, 50), Bar(0, 60, 80, 22, true), Bar(1, 0, 50)};
  Arrange(bars, 300);
  // Sorted: row 0 pos 0, the full-size bar, then the old row 1.
  EXPECT_EQ(bars[1].FullSize, true);
  EXPECT_EQ(bars[1].Row, 0);
  EXPECT_EQ(bars[1].Bounds, (TRectI{0, 0, 300, 26})) << "the dock's whole length";
  EXPECT_EQ(bars[0].Row, 1);
  EXPECT_EQ(bars[2].Row, 2);

  std::vector<TDockBar> one{Bar(3, 0, 50), Bar(1, 0, 50), Bar(0, 200, 50)};
  TDockArrange o;
  o.ClientLength = 400;
  o.LimitToOneRow = true;
  o.Commit = true;
  EXPECT_EQ(ArrangeDockBars(one, o).RowSizes.size(), 1u);
  for (const TDockBar& b : one) EXPECT_EQ(b.Row, 0);
}

TEST(DockArrangeTest, PushedBackWithinTheRow) {
  // 100 + 60 bars in a 120-pixel row: the second comes back to 60, the
  // first stays at 0 and never below it.
  for (bool commit : {false, true}) {
    std::vector<TDockBar> bars{Bar(0, 0, 100), Bar(0, 150, 60)};
    Arrange(bars, 120, commit);
    EXPECT_EQ(bars[1].Bounds.Left, 100) << "pushed back, then the first's end holds it";
    EXPECT_EQ(bars[0].Bounds.Left, 0);
    EXPECT_EQ(bars[1].Pos, commit ? 100 : 150) << "without commit the wished place is kept";
  }
  std::vector<TDockBar> wide{Bar(0, 30, 200)};
  Arrange(wide, 120);
  EXPECT_EQ(wide[0].Bounds.Left, 0);
}

TEST(DockArrangeTest, EmptyRowsCloseAndSumsDoNotWrap) {
  std::vector<TDockBar> bars{Bar(0, 0, 10), Bar(3, 0, 10), Bar(5, 0, 10)};
  RemoveEmptyRows(bars);
  // One walk: the row that moved into place is not looked at again, and
  // the empty row left over takes no room.
  EXPECT_EQ(bars[1].Row, 2);
  EXPECT_EQ(bars[2].Row, 3);
  EXPECT_EQ(BuildRowSizes(bars), (std::vector<int32_t>{22, 0, 22, 22}));
  std::vector<TDockBar> huge{Bar(0, INT32_MAX - 5, 100)};
  EXPECT_THROW(Arrange(huge, 400), EIntOverflow);
}

TEST(DockArrangeTest, DragRowAt) {
  const std::vector<int32_t> sizes{22, 0, 26};  // rows 0..26, (empty), 26..56
  struct {
    int32_t Pos;
    TDragRow Row;
  } cases[] = {{-3, {0, true}}, {4, {0, true}},  {5, {0, false}},  {20, {0, false}}, {21, {2, true}},
               {30, {2, true}}, {31, {2, false}}, {50, {2, false}}, {51, {3, true}},  {1000, {3, false}}};
  for (auto& c : cases) EXPECT_EQ(DragRowAt(sizes, c.Pos), c.Row) << c.Pos;
  EXPECT_EQ(DragRowAt({}, 0), (TDragRow{0, true}));
  EXPECT_EQ(DragRowAt({}, 10), (TDragRow{0, false}));
  EXPECT_EQ(RowAtPosition(sizes, 25), 0);
  EXPECT_EQ(RowAtPosition(sizes, 26), 2);
  EXPECT_EQ(RowAtPosition(sizes, 56), 3);
}

TEST(DockLayoutTest, SortWithDataAndFrames) {
  std::vector<int> values{5, 3, 9, 1, 7, 3};
  TList list;
  for (int& v : values) list.Add(&v);
  int calls = 0;
  SortListWithData(
      list,
      [](void* a, void* b, void* data) {
        ++*static_cast<int*>(data);
        return *static_cast<int*>(a) - *static_cast<int*>(b);
      },
      &calls);
  std::vector<int> sorted;
  for (int i = 0; i < list.Count(); ++i) sorted.push_back(*static_cast<int*>(list[i]));
  EXPECT_EQ(sorted, (std::vector<int>{1, 3, 3, 5, 7, 9}));
  EXPECT_GT(calls, 0) << "the caller's data reaches the comparison";

  EXPECT_EQ(DockedFrameSize(false, TDragHandleStyle::dhDouble), (TFrameSize{11, 2, 2, 2}));
  EXPECT_EQ(DockedFrameSize(true, TDragHandleStyle::dhSingle), (TFrameSize{2, 8, 2, 2}));
  EXPECT_EQ(DockedFrameSize(true, TDragHandleStyle::dhNone), (TFrameSize{2, 2, 2, 2}));
}

TToolItem Button(int32_t W, int32_t H = 22) {
  TToolItem i;
  i.Width = W;
  i.Height = H;
  return i;
}
TToolItem Sep(bool Blank = false) {
  TToolItem i;
  i.Separator = true;
  i.Blank = Blank;
  return i;
}

TEST(ToolbarLayoutTest, EmptyAndDocked) {
  std::vector<TToolItem> none;
  TToolLayout f = LayOutControls(none, TBarOrientation::boFloating, 0, -1, true);
  EXPECT_EQ(f.Width, 4 + 8 + 4);
  EXPECT_EQ(f.Height, 2 + 8 + 1);
  TToolLayout d = LayOutControls(none, TBarOrientation::boHorizontal, 0, -1, true);
  EXPECT_EQ(d.Width, 8);
  EXPECT_EQ(d.Height, 8);

  // Docked bars never wrap, whatever the wrap width; buttons centred across the row.
  std::vector<TToolItem> items{Button(23, 22), Button(23, 16), Sep(), Button(100, 21)};
  TToolLayout h = LayOutControls(items, TBarOrientation::boHorizontal, 30, 26, true);
  EXPECT_EQ(h.Width, 23 + 23 + 6 + 100);
  EXPECT_EQ(h.Height, 22);
  EXPECT_EQ(items[0].Bounds, (TRectI{0, 2, 23, 24}));
  EXPECT_EQ(items[1].Bounds, (TRectI{23, 5, 46, 21}));
  EXPECT_EQ(items[2].Bounds, (TRectI{46, 0, 52, 26})) << "a separator is as thick as the row";
  EXPECT_EQ(items[3].Bounds.Top, 2) << "(26 - 21) div 2";
  TToolLayout v = LayOutControls(items, TBarOrientation::boVertical, 0, -1, true);
  EXPECT_EQ(v.Width, 100);
  EXPECT_EQ(v.Height, 22 + 16 + 6 + 21);
  EXPECT_EQ(items[1].Bounds, (TRectI{38, 22, 61, 38}));
}

TEST(ToolbarLayoutTest, FloatingWraps) {
  // Group 1: two 23-pixel buttons; separator; group 2: one 40-pixel button.
  std::vector<TToolItem> items{Button(23), Button(23), Sep(), Button(40)};
  TToolLayout one = LayOutControls(items, TBarOrientation::boFloating, 0, -1, true);
  EXPECT_EQ(one.Width, 4 + 23 + 23 + 6 + 40 + 4);
  EXPECT_TRUE(one.Dividers.empty());
  // Wrapped at the separator: the divider, the next line 6 pixels further.
  TToolLayout two = LayOutControls(items, TBarOrientation::boFloating, 60, -1, true);
  EXPECT_EQ(two.Dividers, (std::vector<TToolDivider>{{2 + 22 + 6, false}}));
  EXPECT_EQ(items[3].Bounds, (TRectI{4, 30, 44, 52}));
  EXPECT_EQ(items[2].Bounds.Width(), 0) << "the wrapped separator takes no room";
  EXPECT_EQ(two.Width, 4 + 46 + 4) << "the extent before the separator";
  EXPECT_EQ(two.Height, 30 + 22 + 1);
  // A blank separator wraps the same, its divider draws nothing.
  items[2] = Sep(true);
  EXPECT_EQ(LayOutControls(items, TBarOrientation::boFloating, 60, -1, true).Dividers,
            (std::vector<TToolDivider>{{30, true}}));
  // Inside a group: no gap and no divider; the next group starts a new line.
  std::vector<TToolItem> group{Button(23), Button(23), Button(23), Sep(), Button(10)};
  TToolLayout g = LayOutControls(group, TBarOrientation::boFloating, 60, -1, true);
  EXPECT_EQ(group[2].Bounds, (TRectI{4, 24, 27, 46}));
  EXPECT_EQ(g.Dividers, (std::vector<TToolDivider>{{24 + 22 + 6, false}}));
  EXPECT_EQ(group[4].Bounds.Top, 52);
  // A wrap width below the widest control is raised to it plus 8.
  std::vector<TToolItem> wide{Button(100), Button(100)};
  TToolLayout w = LayOutControls(wide, TBarOrientation::boFloating, 20, -1, true);
  EXPECT_EQ(w.Width, 108);
  EXPECT_EQ(wide[1].Bounds.Top, 24);
}

TEST(ToolbarLayoutTest, ResizeCandidates) {
  std::vector<TToolItem> items{Button(23), Sep(), Button(23), Sep(), Button(23)};
  const TDockPoint frame{6, 6 + 15};
  TToolbarResizer r;
  r.Begin(htRight, items, {4 + 23 * 3 + 12 + 4 + 6, 2 + 22 + 1 + 21}, frame, 3);
  // Unwrapped, two lines (2 + 1), three lines: each height once, widest first.
  std::vector<TDockPoint> want{{4 + 69 + 12 + 4 + 6, 25 + 21}, {4 + 46 + 6 + 4 + 6, 25 + 28 + 21}, {31 + 6, 25 + 56 + 21}};
  EXPECT_EQ(r.Candidates(), want);
  EXPECT_EQ(r.WrapWidth(), 0);
  EXPECT_EQ(r.DeadZone(), 12);
  const TRectI start{100, 100, 100 + want[0].X, 100 + want[0].Y};
  // Within the dead zone nothing moves; past it the next size down.
  EXPECT_EQ(r.Track({100, 100, start.Right - 10, start.Bottom}, start), start);
  TRectI two = r.Track({100, 100, start.Right - 29, start.Bottom}, start);
  EXPECT_EQ(two, (TRectI{100, 100, 100 + want[1].X, 100 + want[1].Y}));
  EXPECT_EQ(r.WrapWidth(), want[1].X - 6);
  // Growing past it picks the smallest size that exceeds the cursor.
  EXPECT_EQ(r.Track({100, 100, 100 + want[1].X + 13, 0}, start).Right, start.Right);
  EXPECT_EQ(r.WrapWidth(), 0);
  // Shrinking picks the largest size not above the cursor.
  EXPECT_EQ(r.Track({100, 100, start.Right - 30, start.Bottom}, start).Right, 100 + want[2].X);
  EXPECT_EQ(r.WrapWidth(), 31);
}

TEST(DockHitTestTest, FramesAndDocks) {
  TFloatingFrame f;
  f.Size = {100, 60};
  f.Frame = {3, 3 + 15, 3, 3};
  f.CaptionHeight = 15;
  struct {
    TDockPoint Pt;
    int Code;
  } cases[] = {{{1, 30}, htLeft}, {{98, 30}, htRight}, {{50, 1}, htTop}, {{50, 58}, htBottom}, {{1, 1}, htLeft},
               {{20, 8}, htClient}, {{90, 8}, htClose}, {{50, 30}, htClient}};
  for (auto& c : cases) EXPECT_EQ(FloatingHitTest(f, c.Pt), c.Code) << c.Pt.X << "," << c.Pt.Y;
  f.Corners = true;
  EXPECT_EQ(FloatingHitTest(f, {1, 1}), htTopLeft);
  f.Resizable = false;
  EXPECT_EQ(FloatingHitTest(f, {1, 30}), htClient);

  // A 0-pixel top dock along y 50 counts 1 thick, widened by 20 shared as
  // the grab point lies (10 of 29: 7 below, 13 above).
  const TRectI dock{0, 50, 600, 50};
  const TDockPoint grab{20, 10}, scale{99, 29};
  TRectI outline = PlaceOutline({300, 37}, grab, scale, {100, 30});
  EXPECT_EQ(outline, (TRectI{280, 27, 380, 57}));
  EXPECT_TRUE(DockHitTest(dock, TDockPosition::dpTop, {300, 37}, grab, scale, outline));
  for (int32_t y : {36, 58})
    EXPECT_FALSE(DockHitTest(dock, TDockPosition::dpTop, {300, y}, grab, scale, PlaceOutline({300, y}, grab, scale, {100, 30})))
        << y;
  EXPECT_TRUE(DockHitTest(dock, TDockPosition::dpTop, {300, 57}, grab, scale, PlaceOutline({300, 57}, grab, scale, {100, 30})));
  // Across x: 32 more, 6 after the right edge for a grab at 20 of 99.
  EXPECT_TRUE(DockHitTest(dock, TDockPosition::dpTop, {605, 50}, grab, scale, PlaceOutline({605, 50}, grab, scale, {100, 30})));
  EXPECT_FALSE(DockHitTest(dock, TDockPosition::dpTop, {606, 50}, grab, scale, PlaceOutline({606, 50}, grab, scale, {100, 30})));
  EXPECT_FALSE(DockHitTest(dock, TDockPosition::dpTop, {300, 80}, grab, scale, PlaceOutline({300, 80}, grab, scale, {100, 30})));
  // A left dock also needs the cursor within its height.
  const TRectI left{0, 50, 0, 400};
  EXPECT_FALSE(DockHitTest(left, TDockPosition::dpLeft, {5, 420}, grab, scale, PlaceOutline({5, 420}, grab, scale, {30, 100})));

  EXPECT_EQ(MoveIntoWorkArea({-10, 990, 90, 1040}, {0, 0, 1280, 1000}), (TRectI{0, 950, 100, 1000}));
  EXPECT_EQ(KeepFloatingOutline({2000, -500, 2100, -450}, {0, 0, 1280, 1000}, {3, 3}, 21).Left, 1280 - 7);
}

}  // namespace
