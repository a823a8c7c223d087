// The docking code's helpers under Wine: their answers on this one-monitor
// display and with monitors injected, owner forms, the other top window.
#include <gtest/gtest.h>

#include "rtl/Errors.h"
#include "tests/support/UITestSupport.h"
#include "ui/Forms.h"
#include "widgets/dock/DockHooks.h"
#include "widgets/dock/FloatingWindowParent.h"

namespace {

TEST(DockHooksTest, Helpers) {
  // One monitor: the desktop work area, wherever asked.
  RECT work;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_FALSE(MultipleMonitors());
  EXPECT_EQ(WorkAreaOfPoint({5000, 5000}), (TRectI{work.left, work.top, work.right, work.bottom}));
  // Two monitors (injected): the nearest one's work area.
  TMonitorTable two{{{{0, 0, 800, 600}, {0, 0, 800, 570}}, {{800, 0, 1600, 600}, {800, 30, 1600, 600}}}, {0, 0, 1, 1}};
  SetMonitorTableForTest(&two);
  EXPECT_TRUE(MultipleMonitors());
  EXPECT_EQ(WorkAreaOfRect({700, 10, 1000, 50}), (TRectI{800, 30, 1600, 600})) << "the larger overlap";
  EXPECT_EQ(WorkAreaOfPoint({-50, 10}), (TRectI{0, 0, 800, 570})) << "off every monitor: the closest";
  SetMonitorTableForTest(nullptr);

  auto* form = new TForm(Application);
  auto* floating = new TFloatingWindowParent(Application);
  floating->SetParentForm(form);
  auto* panel = new TWinControl(floating);
  panel->SetParent(floating);
  EXPECT_EQ(FindOwnerForm(panel), form) << "a floating parent's own form";
  auto* loose = new TWinControl(nullptr);
  loose->SetName("Loose");
  EXPECT_EQ(FindOwnerForm(loose), nullptr);
  try {
    FindOwnerFormOrFail(loose);
    ADD_FAILURE() << "no error";
  } catch (const EInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "Control 'Loose' has no parent window");
  }
  loose->Free();
  EXPECT_EQ(MDIParentOf(form), form);

  // The other top window: never the one excepted.
  form->SetBounds(0, 0, 100, 100);
  form->Show();
  Pump();
  HWND other = FindOtherTopWindow(nullptr);
  EXPECT_NE(other, nullptr);
  EXPECT_NE(FindOtherTopWindow(form->Handle()), form->Handle());
  floating->Free();
  form->Free();
}

}  // namespace
