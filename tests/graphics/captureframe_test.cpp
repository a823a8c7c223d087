// The rectangle capture's drag rectangle and its marching frame pattern.
#include <gtest/gtest.h>

#include <string>

#include "graphics/CaptureFrame.h"

TEST(CaptureFrame, DragRectIsTheSameWhicheverWayTheDragWent) {
  const struct {
    const char* Name;
    int32_t X0, Y0, X1, Y1;
  } cases[] = {
      {"down right", 10, 20, 50, 80},
      {"up left", 50, 80, 10, 20},
      {"down left", 50, 20, 10, 80},
      {"up right", 10, 80, 50, 20},
  };
  for (const auto& c : cases) {
    const TDragRect r = DragRect(c.X0, c.Y0, c.X1, c.Y1);
    EXPECT_EQ(r, (TDragRect{10, 20, 50, 80})) << c.Name;
    EXPECT_EQ(r.Width(), 40) << c.Name;
    EXPECT_EQ(r.Height(), 60) << c.Name;
  }
  EXPECT_TRUE(DragRect(5, 5, 5, 5).Empty());
  EXPECT_TRUE(DragRect(5, 5, 9, 5).Empty());
  EXPECT_FALSE(DragRect(5, 5, 6, 6).Empty());
}

TEST(CaptureFrame, FramePatternRunsFiveWhiteThreeRed) {
  // From the start pattern 128, point by point.
  std::string colours;
  uint8_t p = 128;
  for (int i = 0; i < 16; ++i) {
    p = NextFramePattern(p);
    colours += FramePointWhite(p) ? 'W' : 'R';
  }
  EXPECT_EQ(colours, "WWWWWRRRWWWWWRRR");
  // Each tick the frame starts two places further on, and comes round.
  std::string starts;
  uint8_t s = 128;
  for (int i = 0; i < 5; ++i) {
    s = NextFrameStart(s);
    starts += std::to_string(s) + " ";
  }
  EXPECT_EQ(starts, "32 8 2 128 32 ");
  EXPECT_EQ(NextFrameStart(0), 128);
}
