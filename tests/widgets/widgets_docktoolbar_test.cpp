// Docking toolbars under Wine, worked with the mouse through SendInput in
// the virtual desktop: dragged between docks, floated with Ctrl, toggled by
// a double click, dropped between rows, narrowed until they wrap, closed by
// their caption button; and their dock's layout and visibility rules.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "rtl/Errors.h"
#include "tests/support/UITestSupport.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"
#include "widgets/base/WindowHooks.h"
#include "widgets/dock/DockHooks.h"
#include "widgets/dock/DockToolbar.h"
#include "widgets/dock/EdgeDock.h"
#include "widgets/dock/FloatingWindowParent.h"

namespace {

TRectI WindowRect(TWinControl* C) {
  RECT r;
  GetWindowRect(C->Handle(), &r);
  return {r.left, r.top, r.right, r.bottom};
}

// The user's mouse: moves, presses and releases, queued in one go.
class TMouse {
 public:
  // Twice: under Wine the X server echoes each pointer warp a moment
  // later, which may put the cursor back where an earlier move left it;
  // the second warp to the same point comes back unchanged.
  TMouse& Move(int32_t X, int32_t Y) { return MoveOnce(X, Y).MoveOnce(X, Y); }
  TMouse& MoveOnce(int32_t X, int32_t Y) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = static_cast<LONG>((X * 65536 + 32768) / GetSystemMetrics(SM_CXSCREEN));
    in.mi.dy = static_cast<LONG>((Y * 65536 + 32768) / GetSystemMetrics(SM_CYSCREEN));
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    FInputs.push_back(in);
    return *this;
  }
  TMouse& Button(bool Down) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = Down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    FInputs.push_back(in);
    return *this;
  }
  // A key as the window with the focus gets it. Posted rather than sent
  // through the X server: Wine resets Ctrl and Shift from the modifier
  // state of the X server's next pointer event.
  TMouse& Key(HWND To, WORD Vk, bool Down) {
    INPUT in{};
    in.type = INPUT_HARDWARE;
    in.hi.uMsg = Down ? WM_KEYDOWN : WM_KEYUP;
    in.hi.wParamL = Vk;
    FInputs.push_back(in);
    FKeyTargets.push_back(To);
    return *this;
  }
  // Press at From, move through To in steps, release there.
  TMouse& Drag(POINT From, POINT To) {
    Move(From.x, From.y).Button(true);
    for (int i = 1; i <= 4; ++i) MoveOnce(From.x + (To.x - From.x) * i / 4, From.y + (To.y - From.y) * i / 4);
    Move(To.x, To.y);
    return Button(false);
  }
  // One event at a time from another thread, a little apart, as a hand
  // would: the cursor has reached each point before the next event is
  // made (queued at once, a button takes the position of a move not yet
  // done). The drag loops run modally in this thread meanwhile.
  void Send() {
    std::atomic<bool> done{false};
    std::thread hand([&] {
      size_t key = 0;
      for (INPUT& in : FInputs) {
        if (in.type == INPUT_HARDWARE) PostMessageA(FKeyTargets[key++], in.hi.uMsg, in.hi.wParamL, 1);
        else SendInput(1, &in, sizeof(INPUT));
        Sleep(60);
      }
      done = true;
    });
    while (!done) PumpFor(10);
    hand.join();
    FInputs.clear();
    FKeyTargets.clear();
    PumpFor(200);
  }

 private:
  std::vector<INPUT> FInputs;
  std::vector<HWND> FKeyTargets;
};

class DockToolbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = new TForm(Application);
    Form->SetBounds(100, 100, 600, 400);
    for (TDockPosition p : {TDockPosition::dpTop, TDockPosition::dpBottom, TDockPosition::dpLeft, TDockPosition::dpRight}) {
      auto* d = new TEdgeDock(Form);
      d->SetPosition(p);
      d->SetParent(Form);
      Docks.push_back(d);
    }
    Top = Docks[0];
    Left = Docks[2];
    Bar = MakeBar("Bar1", {23, 23, 0, 40});
    Bar->SetDockedTo(Top);
    Form->Show();
    SetForegroundWindow(Form->Handle());
    Pump();
  }
  void TearDown() override {
    Form->Free();
    Pump();
  }
  // A toolbar of buttons of those widths (0: a separator).
  TDockToolbar* MakeBar(const char* Name, std::vector<int32_t> Widths) {
    auto* bar = new TDockToolbar(Form);
    bar->SetName(Name);
    bar->SetCaption(Name);
    for (int32_t w : Widths) {
      if (w == 0) {
        auto* sep = new TDockToolbarSep(Form);
        sep->SetParent(bar);
      } else {
        auto* p = new TPanel(Form);
        p->SetBounds(0, 0, w, 22);
        p->SetParent(bar);
      }
    }
    return bar;
  }
  // A point on the bar's drag handle (docked) or caption (floating).
  POINT Grip(TCustomDockWindow* B) {
    TRectI r = WindowRect(B);
    if (B->Docked()) {
      bool vertical = B->DockedTo()->Orientation() == TBarOrientation::boVertical;
      return vertical ? POINT{r.Left + r.Width() / 2, r.Top + 6} : POINT{r.Left + 6, r.Top + r.Height() / 2};
    }
    return {r.Left + 10, r.Top + 3 + SmallCaptionHeight() / 2};
  }
  TForm* Form = nullptr;
  std::vector<TEdgeDock*> Docks;
  TEdgeDock* Top = nullptr;
  TEdgeDock* Left = nullptr;
  TDockToolbar* Bar = nullptr;
  TMouse Mouse;
};

TEST_F(DockToolbarTest, DockedLayoutAndStates) {
  // Handle 2 + 9, frame 2; buttons 23 + 23, separator 6, 40; row 22 + 4.
  EXPECT_EQ(Bar->Width(), 11 + 92 + 2);
  EXPECT_EQ(Bar->Height(), 26);
  EXPECT_EQ(Top->Height(), 26);
  EXPECT_EQ(Docks[1]->Height(), 0) << "an empty dock collapses";
  Docks[1]->SetFixAlign(true);
  EXPECT_EQ(Docks[1]->Height(), 1);
  EXPECT_THROW(Top->SetPosition(TDockPosition::dpLeft), EInvalidOperation);

  // Floated by code: over the form, in its own floating parent.
  std::vector<std::string> events;
  Bar->OnDockChanging = [&](TObject*) { events.push_back("changing"); };
  Bar->OnRecreating = [&](TObject*) { events.push_back("recreating"); };
  Bar->OnRecreated = [&](TObject*) { events.push_back("recreated"); };
  Bar->OnDockChanged = [&](TObject*) { events.push_back("changed"); };
  Bar->SetDockedTo(nullptr);
  Pump();
  EXPECT_FALSE(Bar->Docked());
  EXPECT_EQ(Bar->LastDock(), Top) << "it keeps its place in its dock";
  EXPECT_EQ(FindOwnerForm(Bar), Form);
  EXPECT_TRUE(IsWindowVisible(Bar->Handle()));
  EXPECT_EQ(Top->Height(), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"changing", "recreating", "recreated", "changed"}));
  // Docked on the left: the buttons go down.
  Bar->SetDockedTo(Left);
  Pump();
  EXPECT_EQ(Left->Width(), 40 + 4);
  EXPECT_EQ(Bar->Height(), 11 + 22 * 3 + 6 + 2);
  // A dock for a bar's parent is all a bar takes.
  EXPECT_THROW(Bar->SetParent(Bar->Controls(0)->Parent() == Bar ? static_cast<TWinControl*>(new TPanel(Form)) : nullptr),
               EInvalidOperation);
  EXPECT_THROW((new TDockToolbarSep(Form))->SetParent(Form), EInvalidOperation);
}

TEST_F(DockToolbarTest, DockRowsAndPositions) {
  auto* second = MakeBar("Bar2", {30});
  second->SetDockedTo(Top);
  Pump();
  EXPECT_EQ(second->DockRow(), 0);
  EXPECT_EQ(second->Left(), Bar->Width()) << "pushed past the first bar";
  second->SetDockRow(1);
  EXPECT_EQ(second->Top(), 26);
  EXPECT_EQ(Top->Height(), 52);
  second->SetDockPos(100);
  EXPECT_EQ(second->Left(), 100);
}

// The docks stay above the form's other windows, and arranging them in
// turn does not reorder them among themselves (each reordering costs a
// round of invalidation, at every resize).
TEST_F(DockToolbarTest, DocksStayAboveOtherWindowsWithoutReordering) {
  auto* panel = new TPanel(Form);
  panel->SetParent(Form);
  panel->SetAlign(TAlign::alClient);
  panel->BringToFront();
  auto order = [&] {
    std::vector<HWND> z;
    for (HWND w = GetWindow(Form->Handle(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) z.push_back(w);
    return z;
  };
  for (TEdgeDock* d : Docks) d->ArrangeToolbars(false);
  const std::vector<HWND> arranged = order();
  ASSERT_EQ(arranged.size(), 5u);
  EXPECT_EQ(arranged.back(), panel->Handle()) << "every dock above the panel";
  for (int round = 0; round < 2; ++round)
    for (TEdgeDock* d : Docks) d->ArrangeToolbars(false);
  EXPECT_EQ(order(), arranged);
}

TEST_F(DockToolbarTest, DragToTheLeftDockAndBack) {
  // The empty left dock is caught a pixel or two either side of its line.
  TRectI left = WindowRect(Left);
  Mouse.Drag(Grip(Bar), {left.Left, left.Top + 150}).Send();
  ASSERT_EQ(Bar->DockedTo(), Left);
  EXPECT_GT(Left->Width(), 0);
  TRectI top = WindowRect(Top);
  Mouse.Drag(Grip(Bar), {top.Left + 150, top.Top - 10}).Send();
  EXPECT_EQ(Bar->DockedTo(), Top);
  EXPECT_EQ(Left->Width(), 0);

  // Ctrl pressed during the drag: it floats wherever it is dropped.
  const TRectI docked = WindowRect(Bar);
  POINT g = Grip(Bar);
  Mouse.Move(g.x, g.y).Button(true).Move(g.x + 40, g.y).Key(Bar->Handle(), VK_CONTROL, true).Move(g.x + 60, g.y + 2);
  Mouse.Button(false).Key(Bar->Handle(), VK_CONTROL, false).Send();
  EXPECT_FALSE(Bar->Docked());
  EXPECT_EQ(WindowRect(Bar).Left, docked.Left + 60) << "where the outline was dropped";
  EXPECT_TRUE(IsWindowVisible(Bar->Handle()));
}

TEST_F(DockToolbarTest, DoubleClickFloatsAndDocksBack) {
  auto* second = MakeBar("Bar2", {30});
  second->SetDockedTo(Top);
  second->SetDockRow(1);
  Pump();
  POINT p = Grip(second);
  Mouse.Move(p.x, p.y).Button(true).Button(false).Button(true).Button(false).Send();
  ASSERT_FALSE(second->Docked());
  p = Grip(second);
  Mouse.Move(p.x, p.y).Button(true).Button(false).Button(true).Button(false).Send();
  EXPECT_EQ(second->DockedTo(), Top) << "back to its LastDock";
  EXPECT_EQ(second->DockRow(), 1);
}

TEST_F(DockToolbarTest, DropAtARowEdgeOpensARow) {
  auto* second = MakeBar("Bar2", {30});
  second->SetDockedTo(Top);
  Pump();
  ASSERT_EQ(second->DockRow(), 0);
  // Dropped so the outline's centre lies within 5 pixels of row 0's top.
  TRectI bar = WindowRect(second);
  POINT g = Grip(second);
  Mouse.Drag(g, {g.x + 200, g.y - bar.Height() / 2 + 2}).Send();
  ASSERT_EQ(second->DockedTo(), Top);
  EXPECT_EQ(second->DockRow(), 0);
  EXPECT_EQ(Bar->DockRow(), 1) << "a new row opened before row 0";
  EXPECT_EQ(Top->Height(), 52);
}

TEST_F(DockToolbarTest, CannotFloatStaysAwayFromDocks) {
  Bar->SetDockMode(TToolWindowDockMode::dmCannotFloat);
  TRectI before = WindowRect(Bar);
  TRectI form = WindowRect(Form);
  Mouse.Drag(Grip(Bar), {form.Left + 300, form.Top + 250}).Send();
  EXPECT_EQ(Bar->DockedTo(), Top);
  EXPECT_EQ(WindowRect(Bar), before) << "released away from docks, it stays";
  // A double click does not float it either.
  POINT p = Grip(Bar);
  Mouse.Move(p.x, p.y).Button(true).Button(false).Button(true).Button(false).Send();
  EXPECT_TRUE(Bar->Docked());
}

TEST_F(DockToolbarTest, FloatingNarrowsWrapsAndCloses) {
  Bar->SetDockedTo(nullptr);
  Bar->SetFloatingPosition({300, 300});
  Pump();
  const int32_t wide = Bar->Width();
  TRectI r = WindowRect(Bar);
  // Narrowed by its right edge to about half: it wraps at the separator.
  Mouse.Drag({r.Right - 1, r.Top + r.Height() / 2}, {r.Left + r.Width() / 2, r.Top + r.Height() / 2}).Send();
  EXPECT_LT(Bar->Width(), wide);
  EXPECT_GT(Bar->FloatingRightX(), 0);
  ASSERT_EQ(Bar->Dividers().size(), 1u);
  EXPECT_GT(Bar->Height(), r.Height());

  // The close button hides it and fires OnClose.
  int closed = 0;
  Bar->OnClose = [&](TObject*) { ++closed; };
  r = WindowRect(Bar);
  const int32_t cap = SmallCaptionHeight();
  POINT close{r.Right - 3 - cap / 2, r.Top + 3 + cap / 2};
  Mouse.Move(close.x, close.y).Button(true).Button(false).Send();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Bar->Visible());
  EXPECT_FALSE(IsWindowVisible(Bar->Handle()));
}

// The form's top-level windows owned by it.
int OwnedWindows(HWND Owner) {
  struct TCount {
    HWND Owner;
    int N;
  } count{Owner, 0};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND W, LPARAM P) -> BOOL {
        auto* c = reinterpret_cast<TCount*>(P);
        if (GetWindow(W, GW_OWNER) == c->Owner) ++c->N;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count.N;
}

// Whether Upper lies above Lower in the stacking order.
bool Above(HWND Upper, HWND Lower) {
  for (HWND w = GetWindow(Lower, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
    if (w == Upper) return true;
  return false;
}

// A floating bar is owned by its form, so a click in the form or its
// activation never buries it; and each float leaves nothing behind once
// the bar docks again.
TEST_F(DockToolbarTest, FloatingBarStaysWithItsFormAndDockingFreesItsParent) {
  const int owned = OwnedWindows(Form->Handle());
  const int components = Application->ComponentCount();
  for (int cycle = 1; cycle <= 5; ++cycle) {
    SCOPED_TRACE(cycle);
    Bar->SetDockedTo(nullptr);
    Bar->SetFloatingPosition({300, 300});
    Pump();
    ASSERT_TRUE(IsWindowVisible(Bar->Handle()));
    EXPECT_EQ(GetWindow(Bar->Handle(), GW_OWNER), Form->Handle());
    // The form raised and activated, as a click in it does.
    SetWindowPos(Form->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetActiveWindow(Form->Handle());
    Pump();
    EXPECT_TRUE(Above(Bar->Handle(), Form->Handle())) << "the bar stays in front of its form";
    Bar->SetDockedTo(Top);
    Pump();
    EXPECT_EQ(OwnedWindows(Form->Handle()), owned) << "no floating parent is left";
    EXPECT_EQ(Application->ComponentCount(), components);
  }
}

TEST_F(DockToolbarTest, HideWhenInactiveAndEscape) {
  // The hook on every message sent in the thread is there only while a
  // bar floats.
  EXPECT_FALSE(HookInstalled(hkActivateApp));
  Bar->SetDockedTo(nullptr);
  Pump();
  EXPECT_TRUE(HookInstalled(hkActivateApp));
  ASSERT_TRUE(IsWindowVisible(Bar->Handle()));
  // The system tells the program it lost the activation to another one.
  SendMessageA(Form->Handle(), WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_FALSE(IsWindowVisible(Bar->Handle()));
  SendMessageA(Form->Handle(), WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_TRUE(IsWindowVisible(Bar->Handle()));
  Bar->SetHideWhenInactive(false);
  SendMessageA(Form->Handle(), WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_TRUE(IsWindowVisible(Bar->Handle()));
  SendMessageA(Form->Handle(), WM_ACTIVATEAPP, TRUE, 0);

  // Escape in the floating bar gives the focus back to the form.
  ::SetFocus(Bar->Handle());
  Mouse.Key(Bar->Handle(), VK_ESCAPE, true).Key(Bar->Handle(), VK_ESCAPE, false).Send();
  EXPECT_EQ(GetFocus(), Form->Handle());
  Bar->SetDockedTo(Top);
  EXPECT_FALSE(HookInstalled(hkActivateApp)) << "docked again";
}

}  // namespace
