// The progress form and the cancel convention: Cancel sets the flag and
// closes the window, the flag stays set until a job clears it, the other
// windows take no input while it shows, the gauge restarts at 0 on every
// showing while the animation counter goes on, and AbortRequested latches
// once the application terminates.
#include <gtest/gtest.h>

#include "rtl/win32.h"
#include "framework/Progress.h"
#include "tests/support/UITestSupport.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Gauges.h"
#include "ui/StdCtrls.h"

namespace {

class ProgressTest : public TUIClassesTest {
 protected:
  void SetUp() override { ProgressForm = new TProgressForm(Application); }
  void TearDown() override {
    ProgressForm->Free();
    EXPECT_EQ(ProgressForm, nullptr);
  }
};

TEST_F(ProgressTest, Description) {
  TProgressForm& f = *ProgressForm;
  EXPECT_EQ(f.Name(), "ProgressForm");
  EXPECT_FALSE(f.Visible());
  EXPECT_EQ(f.ClientWidth(), 388);
  EXPECT_EQ(f.ClientHeight(), 133);
  EXPECT_EQ(f.FormStyle(), TFormStyle::fsStayOnTop);
  EXPECT_EQ(f.BitBtn1->Caption(), "&Cancel");
  EXPECT_EQ(f.ProductLabel->Caption(), "Probewise XP");
  EXPECT_EQ(f.Progressbar1->ForeColor(), clBlue);
  EXPECT_FALSE(f.Progressbar1->ShowText());
  EXPECT_FALSE(f.Timer1->Enabled());
  EXPECT_FALSE(f.Cancelled);
}

TEST_F(ProgressTest, TitleAndTextShowAtOnce) {
  TProgressForm& f = *ProgressForm;
  f.Show();
  f.SetTitleText("System Snapshot");
  f.SetProgressText("Scanning Directories");
  EXPECT_EQ(f.TitleText->Caption(), "System Snapshot");
  EXPECT_EQ(f.ProgressText->Caption(), "Scanning Directories");
  f.Hide();
}

TEST_F(ProgressTest, CancelSetsTheFlagAndClosesTheWindow) {
  TProgressForm& f = *ProgressForm;
  f.Show();
  Pump();
  EXPECT_TRUE(f.Timer1->Enabled());
  // A real click on the button, as the user makes it.
  PostMessageA(f.BitBtn1->Handle(), BM_CLICK, 0, 0);
  Pump();
  EXPECT_TRUE(f.Cancelled);
  EXPECT_FALSE(f.Visible());
  EXPECT_FALSE(f.Timer1->Enabled());
  // The flag stays set until the next job clears it.
  f.Show();
  Pump();
  EXPECT_TRUE(f.Cancelled);
  f.Cancelled = false;
  f.Hide();
}

// While it shows, the other windows take no input and it stays above the
// main window, which owns it; a window the program had disabled itself
// stays so afterwards; closing it from the system is Cancel.
TEST_F(ProgressTest, ShownItHoldsTheOtherWindowsAndClosingIsCancel) {
  auto* main = new TForm(Application);
  main->SetBounds(0, 0, 400, 300);
  main->Show();
  Application->SetMainForm(main);
  auto* other = new TForm(Application);
  other->SetBounds(420, 0, 200, 100);
  other->Show();
  EnableWindow(other->Handle(), FALSE);
  Pump();
  TProgressForm& f = *ProgressForm;
  f.Show();
  Pump();
  EXPECT_FALSE(IsWindowEnabled(main->Handle()));
  EXPECT_TRUE(IsWindowEnabled(f.Handle()));
  EXPECT_EQ(GetWindow(f.Handle(), GW_OWNER), main->Handle());
  EXPECT_NE(GetWindowLongA(f.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  f.Hide();
  EXPECT_TRUE(IsWindowEnabled(main->Handle()));
  EXPECT_FALSE(IsWindowEnabled(other->Handle())) << "disabled before: left so";

  f.Show();
  Pump();
  PostMessageA(f.Handle(), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_TRUE(f.Cancelled);
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(IsWindowEnabled(main->Handle()));
  f.Cancelled = false;

  // Freed while shown, as when the program closes mid-job.
  f.Show();
  Pump();
  f.Free();
  ProgressForm = new TProgressForm(Application);
  EXPECT_TRUE(IsWindowEnabled(main->Handle()));
  other->Free();
  main->Free();
}

TEST_F(ProgressTest, GaugeRestartsWhileTheCounterGoesOn) {
  TProgressForm& f = *ProgressForm;
  f.Show();
  int16_t start = ProgressGaugeCounter();
  f.Timer1Timer(nullptr);
  f.Timer1Timer(nullptr);
  EXPECT_EQ(ProgressGaugeCounter(), start + 10 > 100 ? (start + 5 > 100 ? 5 : 0) : start + 10);
  EXPECT_EQ(f.Progressbar1->Progress(), ProgressGaugeCounter());
  f.Hide();
  f.Show();
  EXPECT_EQ(f.Progressbar1->Progress(), 0);
  int16_t before = ProgressGaugeCounter();
  f.Timer1Timer(nullptr);
  EXPECT_EQ(ProgressGaugeCounter(), before + 5 > 100 ? 0 : before + 5);
  // Past 100 the counter starts again at 0.
  for (int i = 0; i < 25; ++i) f.Timer1Timer(nullptr);
  EXPECT_LE(ProgressGaugeCounter(), 100);
  EXPECT_GE(ProgressGaugeCounter(), 0);
  f.Hide();
}

TEST_F(ProgressTest, GaugeMovesOnItsOwnWhileShown) {
  TProgressForm& f = *ProgressForm;
  f.Show();
  int16_t before = ProgressGaugeCounter();
  DWORD end = GetTickCount() + 2500;
  while (ProgressGaugeCounter() == before && GetTickCount() < end) Pump(1);
  EXPECT_NE(ProgressGaugeCounter(), before);
  f.Hide();
}

// Last: it ends the application's loop for good.
TEST(AbortRequestedTest, FalseInANormalRunThenLatched) {
  EXPECT_FALSE(AbortRequested());
  EXPECT_FALSE(AbortRequested());
  EXPECT_EQ(Application->Tag(), 0);
  Application->Terminate();
  EXPECT_TRUE(AbortRequested());
  EXPECT_EQ(Application->Tag(), -1);
  EXPECT_TRUE(AbortRequested());
}

}  // namespace
