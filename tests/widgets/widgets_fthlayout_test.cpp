// The shortcut bar's layout and hit testing as tables: tabs above and
// below the open panel's button area, small and large buttons, scroll
// position and arrows, and what each point hits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "widgets/fthsbar/FthSBarLayout.h"

namespace {

TRectI R(int32_t l, int32_t t, int32_t r, int32_t b) { return {l, t, r, b}; }

// A bar 136 x 300 with three panels of 22-pixel tabs: 232 pixels remain
// for the open panel.
TFthLayoutInput Bar(int Panels, int Open) {
  TFthLayoutInput in;
  in.Width = 136;
  in.Height = 300;
  in.TabHeight = 22;
  in.PanelCount = Panels;
  in.PanelIndex = Open;
  return in;
}

TFthLayoutInput Small(int Buttons, int First = 0) {
  TFthLayoutInput in = Bar(3, 0);
  in.ButtonCount = Buttons;
  in.SmallImages = true;
  in.HasImages = true;
  in.ImageWidth = in.ImageHeight = 16;
  in.TextHeight = 13;
  in.FirstVisible = First;
  return in;
}

TEST(FthLayout, TabsAroundTheOpenPanel) {
  struct TCase {
    const char* Name;
    TFthLayoutInput In;
    std::vector<TRectI> Tabs;
    int Open;
    TRectI Area;
  } cases[] = {
      {"no panels", Bar(0, 0), {}, -1, {}},
      {"first open: the others at the bottom",
       Bar(3, 0),
       {R(1, 1, 135, 23), R(1, 255, 135, 277), R(1, 277, 135, 299)},
       0,
       R(2, 24, 133, 254)},
      {"middle open",
       Bar(3, 1),
       {R(1, 1, 135, 23), R(1, 23, 135, 45), R(1, 277, 135, 299)},
       1,
       R(2, 46, 133, 276)},
      {"last open", Bar(3, 2), {R(1, 1, 135, 23), R(1, 23, 135, 45), R(1, 45, 135, 67)}, 2, R(2, 68, 133, 298)},
      {"none open: tabs stacked", Bar(3, 3), {R(1, 1, 135, 23), R(1, 23, 135, 45), R(1, 45, 135, 67)}, -1, {}},
      {"negative index", Bar(2, -1), {R(1, 1, 135, 23), R(1, 23, 135, 45)}, -1, {}},
      {"one panel", Bar(1, 0), {R(1, 1, 135, 23)}, 0, R(2, 24, 133, 298)},
  };
  for (const TCase& c : cases) {
    TFthLayout l = LayoutShortcutBar(c.In);
    ASSERT_EQ(l.Tabs.size(), c.Tabs.size()) << c.Name;
    for (size_t i = 0; i < c.Tabs.size(); ++i) EXPECT_EQ(RectText(l.Tabs[i]), RectText(c.Tabs[i])) << c.Name << " tab " << i;
    EXPECT_EQ(l.OpenPanel, c.Open) << c.Name;
    if (c.Open >= 0) {
      EXPECT_EQ(RectText(l.ButtonArea), RectText(c.Area)) << c.Name;
    }
    EXPECT_TRUE(l.Buttons.empty()) << c.Name;
    EXPECT_FALSE(l.ShowUp || l.ShowDown) << c.Name;
  }
}

TEST(FthLayout, AtMost128PanelsGetTabs) {
  TFthLayoutInput in = Bar(130, 129);
  in.Height = 4000;
  TFthLayout l = LayoutShortcutBar(in);
  EXPECT_EQ(l.Tabs.size(), 128u);
  EXPECT_EQ(l.OpenPanel, -1);
  in.PanelIndex = 127;
  l = LayoutShortcutBar(in);
  EXPECT_EQ(l.OpenPanel, 127);
  // 4000 - 128 * 22 - 2 pixels for the last panel's buttons.
  EXPECT_EQ(l.ButtonArea.Top, 1 + 128 * 22 + 1);
  EXPECT_EQ(l.ButtonArea.Height(), 4000 - 128 * 22 - 2 - 2);
}

TEST(FthLayout, TooShortForItsTabs) {
  TFthLayoutInput in = Small(5);
  in.Height = 40;
  TFthLayout l = LayoutShortcutBar(in);
  EXPECT_EQ(l.Tabs.size(), 3u);
  EXPECT_EQ(l.ButtonArea.Height(), 0);
  EXPECT_TRUE(l.Buttons.empty());
  EXPECT_TRUE(l.ShowDown);  // nothing visible, all below
}

TEST(FthLayout, SmallAndLargeButtons) {
  // Small 16 x 16: items 25 high from the area top + 2; 9 would fit, but
  // with more below the down arrow takes the last one's place: 8 visible.
  TFthLayout s = LayoutShortcutBar(Small(13));
  EXPECT_EQ(s.ItemHeight, 25);
  EXPECT_EQ(s.FirstVisible, 0);
  EXPECT_EQ(s.LastVisible, 7);
  ASSERT_EQ(s.Buttons.size(), 8u);
  EXPECT_EQ(RectText(s.Buttons[0].Item), RectText(R(4, 26, 131, 51)));
  EXPECT_EQ(RectText(s.Buttons[0].Image), RectText(R(6, 28, 26, 48)));
  EXPECT_EQ(RectText(s.Buttons[1].Item), RectText(R(4, 51, 131, 76)));
  EXPECT_EQ(s.Buttons[7].Index, 7);
  EXPECT_EQ(RectText(s.Buttons[7].Item), RectText(R(4, 201, 131, 226)));
  EXPECT_FALSE(s.ShowUp);
  EXPECT_TRUE(s.ShowDown);
  EXPECT_EQ(RectText(s.UpArrow), RectText(R(108, 29, 127, 48)));
  EXPECT_EQ(RectText(s.DownArrow), RectText(R(108, 229, 127, 248)));

  // Large 32 x 32 with a 13-pixel font: 13 + 32 + 25 = 70 high, the image
  // 38 x 34 centred in the 127-pixel item, 4 below its top.
  TFthLayoutInput in = Small(3);
  in.SmallImages = false;
  in.ImageWidth = in.ImageHeight = 32;
  TFthLayout l = LayoutShortcutBar(in);
  EXPECT_EQ(l.ItemHeight, 70);
  EXPECT_EQ(l.LastVisible, 2);
  EXPECT_EQ(RectText(l.Buttons[0].Item), RectText(R(4, 26, 131, 96)));
  EXPECT_EQ(RectText(l.Buttons[0].Image), RectText(R(48, 30, 86, 64)));
  EXPECT_FALSE(l.ShowUp || l.ShowDown);
}

TEST(FthLayout, ButtonsNeedAnImageList) {
  TFthLayoutInput in = Small(5);
  in.HasImages = false;
  TFthLayout l = LayoutShortcutBar(in);
  EXPECT_TRUE(l.Buttons.empty());
  EXPECT_FALSE(l.ShowUp || l.ShowDown);
  EXPECT_EQ(l.ButtonArea.Height(), 230);
}

TEST(FthLayout, ScrollPositionAndArrows) {
  struct TCase {
    int Buttons, First;
    int ExpFirst, ExpLast;
    bool Up, Down;
  } cases[] = {
      // 9 fit alone; with the down arrow 8; with the up arrow 8; with both 7.
      {9, 0, 0, 8, false, false},  {10, 0, 0, 7, false, true}, {13, 4, 4, 10, true, true},
      {13, 5, 5, 12, true, false}, {13, 2, 2, 8, true, true},  {13, 12, 12, 12, true, false},
      {13, 40, 12, 12, true, false}, {13, -3, 0, 7, false, true}, {1, 0, 0, 0, false, false},
  };
  for (const auto& c : cases) {
    TFthLayout l = LayoutShortcutBar(Small(c.Buttons, c.First));
    EXPECT_EQ(l.FirstVisible, c.ExpFirst) << c.Buttons << "/" << c.First;
    EXPECT_EQ(l.LastVisible, c.ExpLast) << c.Buttons << "/" << c.First;
    EXPECT_EQ(l.ShowUp, c.Up) << c.Buttons << "/" << c.First;
    EXPECT_EQ(l.ShowDown, c.Down) << c.Buttons << "/" << c.First;
    EXPECT_EQ(l.Buttons.size(), static_cast<size_t>(c.ExpLast - c.ExpFirst + 1)) << c.Buttons << "/" << c.First;
  }
}

TEST(FthLayout, HoldingDownScrollsUntilTheLastButtonShows) {
  std::vector<int> positions;
  int first = 0;
  for (int tick = 0; tick < 8; ++tick) {
    TFthLayout l = LayoutShortcutBar(Small(13, first));
    first = FthScroll(l, TFthArrow::Down);
    positions.push_back(first);
  }
  EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 4, 5, 5, 5, 5}));
  TFthLayout l = LayoutShortcutBar(Small(13, first));
  EXPECT_FALSE(l.ShowDown);
  EXPECT_EQ(l.LastVisible, 12);
  EXPECT_EQ(FthScroll(l, TFthArrow::Up), 4);
  EXPECT_EQ(FthScroll(LayoutShortcutBar(Small(13, 0)), TFthArrow::Up), 0);
}

TEST(FthLayout, HitTesting) {
  // Up and down arrows both shown: buttons 1 to 7 between them, from 49.
  TFthLayout l = LayoutShortcutBar(Small(13, 1));
  struct TCase {
    int32_t X, Y;
    int Tab;
    TFthArrow Arrow;
    int Button, Image;
  } cases[] = {
      {1, 1, 0, TFthArrow::None, -1, -1},        // first tab's corner
      {134, 22, 0, TFthArrow::None, -1, -1},     // its last pixel
      {135, 5, -1, TFthArrow::None, -1, -1},     // right edge is outside
      {0, 5, -1, TFthArrow::None, -1, -1},       // the frame
      {60, 23, -1, TFthArrow::None, -1, -1},     // between tab and area
      {60, 260, 1, TFthArrow::None, -1, -1},     // second tab, at the bottom
      {60, 298, 2, TFthArrow::None, -1, -1},
      {10, 30, -1, TFthArrow::None, -1, -1},     // the up arrow's band holds no item
      {10, 53, -1, TFthArrow::None, 1, 1},       // first visible button's image
      {100, 53, -1, TFthArrow::None, 1, -1},     // its text: item only
      {3, 53, -1, TFthArrow::None, -1, -1},      // left of the items
      {10, 74, -1, TFthArrow::None, 2, -1},      // next item starts at 74,
      {10, 76, -1, TFthArrow::None, 2, 2},       // its image 2 lower
      {110, 30, -1, TFthArrow::Up, -1, -1},      // up arrow: over no item
      {126, 47, -1, TFthArrow::Up, -1, -1},
      {127, 47, -1, TFthArrow::None, -1, -1},
      {110, 49, -1, TFthArrow::None, 1, -1},     // the first item, just below it
      {110, 240, -1, TFthArrow::Down, -1, -1},   // down arrow: over no item
      {10, 223, -1, TFthArrow::None, 7, -1},     // last visible item
      {10, 226, -1, TFthArrow::None, -1, -1},    // below it, the down arrow's band
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FthTabAt(l, c.X, c.Y), c.Tab) << c.X << "," << c.Y;
    EXPECT_EQ(FthArrowAt(l, c.X, c.Y), c.Arrow) << c.X << "," << c.Y;
    EXPECT_EQ(FthButtonAt(l, c.X, c.Y), c.Button) << c.X << "," << c.Y;
    EXPECT_EQ(FthButtonImageAt(l, c.X, c.Y), c.Image) << c.X << "," << c.Y;
  }
  // Arrows that are not shown are not hit.
  TFthLayout top = LayoutShortcutBar(Small(13, 0));
  EXPECT_EQ(FthArrowAt(top, 110, 30), TFthArrow::None);
  EXPECT_EQ(FthArrowAt(top, 110, 240), TFthArrow::Down);
  // A bar with no panels: nothing anywhere.
  TFthLayout none = LayoutShortcutBar(Bar(0, 0));
  EXPECT_EQ(FthTabAt(none, 5, 5), -1);
  EXPECT_EQ(FthButtonAt(none, 5, 5), -1);
  EXPECT_EQ(FthArrowAt(none, 110, 30), TFthArrow::None);
}

// Whatever the height, the scroll position and the button size: only
// whole items, inside the button area, and none under a shown arrow.
TEST(FthLayout, ItemsNeverUnderAnArrowNorPastTheArea) {
  auto overlap = [](const TRectI& A, const TRectI& B) {
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
  };
  for (bool small : {true, false})
    for (int32_t height = 40; height <= 420; height += 7)
      for (int first = 0; first < 14; ++first) {
        TFthLayoutInput in = Small(13, first);
        in.Height = height;
        if (!small) {
          in.SmallImages = false;
          in.ImageWidth = in.ImageHeight = 32;
        }
        const TFthLayout l = LayoutShortcutBar(in);
        const std::string name = std::string(small ? "small" : "large") + " height " + std::to_string(height) +
                                 " first " + std::to_string(first);
        EXPECT_EQ(l.Buttons.size(), static_cast<size_t>(std::max(l.LastVisible - l.FirstVisible + 1, 0))) << name;
        for (const TFthButtonRects& b : l.Buttons) {
          EXPECT_GE(b.Item.Top, l.ButtonArea.Top) << name << " button " << b.Index;
          EXPECT_LE(b.Item.Bottom, l.ButtonArea.Bottom) << name << " button " << b.Index;
          EXPECT_FALSE(l.ShowUp && overlap(b.Item, l.UpArrow)) << name << " button " << b.Index;
          EXPECT_FALSE(l.ShowDown && overlap(b.Item, l.DownArrow)) << name << " button " << b.Index;
        }
        // An arrow shows exactly when buttons are hidden on its side.
        EXPECT_EQ(l.ShowUp, l.FirstVisible > 0) << name;
        EXPECT_EQ(l.ShowDown, l.LastVisible < 12) << name;
      }
}

TEST(FthLayout, LightFaceColour) {
  struct TCase {
    uint32_t In, Out;
  } cases[] = {
      {0xC8D0D4, 0xD1D8DB},  // XP's button face: B D4+9, G D0+8, R C8+7
      {0x000000, 0x090807},
      {0xFFFFFF, 0xFFFFFF},  // kept at 255
      {0xF7F8F9, 0xFFFFFF},  // exactly 255 each
      {0xF8F9FA, 0xFFFFFF},
      {0xFF00F0, 0xFF08F7},
  };
  for (const auto& c : cases) EXPECT_EQ(FthLightColor(c.In), c.Out) << std::hex << c.In;
}

TEST(FthLayout, OutlandishInputStaysInRange) {
  TFthLayoutInput in = Small(1000000, 999999);
  in.Height = INT32_MAX;
  in.TabHeight = INT32_MAX;
  in.ImageHeight = INT32_MAX;
  in.TextHeight = INT32_MAX;
  in.SmallImages = false;
  TFthLayout l = LayoutShortcutBar(in);
  EXPECT_EQ(l.Tabs.size(), 3u);
  in = Small(5);
  in.Width = -50;
  in.Height = -50;
  in.TabHeight = -4;
  l = LayoutShortcutBar(in);
  EXPECT_EQ(l.Tabs.size(), 3u);
}

}  // namespace
