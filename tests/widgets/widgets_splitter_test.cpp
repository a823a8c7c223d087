// TTwoPaneSplitter under Wine, worked with the mouse: a drag stops at the
// panes' minimums (farther in with a framed pane), the bar is centred, one
// hidden pane gives the other the whole area and no drag, and a
// proportional splitter keeps its fraction when resized, and a shrunk one
// keeps both panes.
#include <gtest/gtest.h>

#include "rtl/win32.h"
#include "tests/support/UITestSupport.h"
#include "ui/Forms.h"
#include "widgets/splitter/TwoPaneSplitter.h"

namespace {

class SplitterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = new TForm(Application);
    Form->SetBounds(10, 10, 500, 300);
    Split = new TTwoPaneSplitter(Form);
    Split->SetBounds(0, 0, 420, 200);
    Split->SetParent(Form);
    Form->Show();
    Pump();
  }
  void TearDown() override { Form->Free(); }
  void Mouse(UINT Msg, int32_t X, int32_t Y) {
    SendMessageA(Split->Handle(), Msg, Msg == WM_MOUSEMOVE ? 0 : MK_LBUTTON, MAKELPARAM(X, Y));
  }
  // Presses on the bar, moves through the points and lets go.
  void Drag(std::initializer_list<int32_t> Xs) {
    Mouse(WM_LBUTTONDOWN, Split->Position(), 50);
    for (int32_t x : Xs) Mouse(WM_MOUSEMOVE, x, 50);
    Mouse(WM_LBUTTONUP, Xs.size() ? *(Xs.end() - 1) : Split->Position(), 50);
    Pump();
  }
  TForm* Form = nullptr;
  TTwoPaneSplitter* Split = nullptr;
};

TEST_F(SplitterTest, DragStopsAtTheMinimums) {
  Split->SetPosition(210);
  // Pane 1: minimum 10, lowered frame of 1: the bar stops at 14.
  Drag({150, 12, 3});
  EXPECT_EQ(Split->Position(), 14);
  EXPECT_FALSE(Split->Dragging());
  EXPECT_EQ(Split->Pane1()->Width(), 14);
  EXPECT_EQ(Split->Pane2()->Left(), 16);
  // A wider frame holds it farther in.
  Split->Pane1Setting().SetFrameWidth(3);
  EXPECT_EQ(Split->Position(), 22) << "a frame change re-clamps";
  Drag({100, 15});
  EXPECT_EQ(Split->Position(), 22);
  // Pane 2: 420 - 2 - 10 - 1 - (4 - 1) = 404.
  Drag({300, 409});
  EXPECT_EQ(Split->Position(), 404);
  EXPECT_EQ(Split->Pane2()->Width(), 420 - 406);
  // Without a frame the bound is the minimum itself.
  Split->Pane2Setting().SetFrameStyle(TSplitFrameStyle::ftNone);
  Split->Pane2Setting().SetMinSize(50);
  EXPECT_EQ(Split->Position(), 420 - 2 - 50 - 1);
  // Away from the bar nothing drags.
  Split->SetPosition(200);
  Mouse(WM_LBUTTONDOWN, 150, 50);
  EXPECT_FALSE(Split->Dragging());
  Mouse(WM_MOUSEMOVE, 100, 50);
  Mouse(WM_LBUTTONUP, 100, 50);
  EXPECT_EQ(Split->Position(), 200);
  // AllowResize off: the bar stays.
  Split->AllowResize = false;
  Drag({100});
  EXPECT_EQ(Split->Position(), 200);
}

TEST_F(SplitterTest, CenterSplitsTheClientEvenly) {
  Split->Center();
  EXPECT_EQ(Split->Position(), 209);
  EXPECT_EQ(Split->Pane1()->Width(), 209);
  EXPECT_EQ(Split->Pane2()->Left(), 211);
  EXPECT_EQ(Split->Pane2()->Width(), 209);
  EXPECT_EQ(Split->Pane1()->Height(), 200);
  Split->SetOrientation(TSplitterOrientation::soHorizontal);
  Split->SetThickness(4);
  Split->Center();
  EXPECT_EQ(Split->Position(), 98);
  EXPECT_EQ(Split->Pane1()->Height(), 98);
  EXPECT_EQ(Split->Pane2()->Top(), 102);
  EXPECT_EQ(Split->Pane2()->Height(), 98);
  EXPECT_EQ(Split->Pane2()->Width(), 420);
}

TEST_F(SplitterTest, OneHiddenPaneTakesNoBar) {
  Split->SetPosition(100);
  Split->Pane2()->Hide();
  Split->ArrangePanes();
  EXPECT_EQ(Split->Pane1()->BoundsRect(), (TRectI{0, 0, 420, 200}));
  EXPECT_FALSE(OnSplitBar(Split->Geometry(), Split->Position(), 100, 50)) << "no split cursor";
  Mouse(WM_LBUTTONDOWN, 100, 50);
  EXPECT_FALSE(Split->Dragging());
  Mouse(WM_LBUTTONUP, 100, 50);
  Split->Pane2()->Show();
  Split->Pane1()->Hide();
  Split->ArrangePanes();
  EXPECT_EQ(Split->Pane2()->BoundsRect(), (TRectI{0, 0, 420, 200}));
}

TEST_F(SplitterTest, ProportionalResizeKeepsTheMiddle) {
  Split->ProportionalResize = true;
  Split->SetPosition(210);
  Split->SetWidth(600);
  Pump();
  EXPECT_EQ(Split->Position(), 300);
  EXPECT_EQ(Split->Pane2()->Left(), 302);
  Split->ProportionalResize = false;
  Split->SetWidth(420);
  Pump();
  EXPECT_EQ(Split->Position(), 300) << "a plain splitter keeps its pixels";
}

// Shrunk under its bar, the splitter keeps both panes: held to the second
// pane's minimum while that fits, shared when not; grown again, the bar is
// back where it was set.
TEST_F(SplitterTest, ShrinkingKeepsBothPanes) {
  Split->SetPosition(300);
  Split->SetWidth(250);
  Pump();
  EXPECT_EQ(Split->Position(), 250 - 2 - 10 - 1 - 3);
  EXPECT_GE(Split->Pane2()->Width(), 10);
  Split->SetWidth(20);
  Pump();
  EXPECT_EQ(Split->Pane1()->Width(), 9);
  EXPECT_EQ(Split->Pane2()->Width(), 9);
  Split->SetWidth(420);
  Pump();
  EXPECT_EQ(Split->Position(), 300);
  EXPECT_EQ(Split->Pane2()->Left(), 302);
}

TEST_F(SplitterTest, PositionSetBeforeTheWindowIsKept) {
  auto* late = new TTwoPaneSplitter(Form);
  late->SetBounds(0, 0, 300, 100);
  late->SetPosition(120);
  late->SetParent(Form);
  late->HandleNeeded();
  Pump();
  EXPECT_EQ(late->Position(), 120);
  EXPECT_EQ(late->Pane1()->Width(), 120);
  EXPECT_EQ(late->Pane2()->Left(), 122);
}

}  // namespace
