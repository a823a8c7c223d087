// The shared window hooks under Wine: counted registrations keep the hooks
// while any user is left, a raising callback stops neither the others nor
// the chain, and the helpers' answers on this one-monitor display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/Errors.h"
#include "tests/support/UITestSupport.h"
#include "ui/Forms.h"
#include "widgets/dock/DockHooks.h"
#include "widgets/dock/FloatingWindowParent.h"

namespace {

std::vector<int> Calls;

void First(THookKind Kind, HWND, WPARAM, LPARAM) {
  if (Kind == hkWindowPosChanged) Calls.push_back(1);
}
void Raising(THookKind Kind, HWND, WPARAM, LPARAM) {
  if (Kind != hkWindowPosChanged) return;
  Calls.push_back(2);
  throw EInvalidOperation("callback failed");
}
void Last(THookKind Kind, HWND, WPARAM, LPARAM) {
  if (Kind == hkWindowPosChanged) Calls.push_back(3);
}
void Destroyed(THookKind Kind, HWND, WPARAM, LPARAM) {
  if (Kind == hkDestroyWindow) Calls.push_back(4);
}

TEST(DockHooksTest, CountedRegistrationsKeepTheirHooks) {
  ASSERT_FALSE(HookInstalled(hkActivateApp));
  RegisterHookCallback(First, HookKindBit(hkActivateApp) | HookKindBit(hkWindowPosChanged));
  RegisterHookCallback(First, HookKindBit(hkActivateApp) | HookKindBit(hkWindowPosChanged));
  EXPECT_TRUE(HookInstalled(hkWindowPosChanged));
  EXPECT_FALSE(HookInstalled(hkDestroyWindow)) << "only the hooks its kinds need";
  UnregisterHookCallback(First);
  EXPECT_TRUE(HookInstalled(hkActivateApp)) << "one registration is left";
  UnregisterHookCallback(First);
  EXPECT_FALSE(HookInstalled(hkActivateApp));

  // A registration made without installing does not release another's hook.
  RegisterHookCallback(Last, HookKindBit(hkDestroyWindow));
  RegisterHookCallback(Destroyed, HookKindBit(hkDestroyWindow), true);
  UnregisterHookCallback(Destroyed);
  EXPECT_TRUE(HookInstalled(hkDestroyWindow));
  UnregisterHookCallback(Last);
  EXPECT_FALSE(HookInstalled(hkDestroyWindow));
}

TEST(DockHooksTest, RaisingCallbackStopsNoOther) {
  // What the raising callback raises is shown: answered here.
  TBoxRecorder boxes;
  RegisterHookCallback(First, HookKindBit(hkWindowPosChanged));
  RegisterHookCallback(Raising, HookKindBit(hkWindowPosChanged));
  RegisterHookCallback(Last, HookKindBit(hkWindowPosChanged));
  RegisterHookCallback(Destroyed, HookKindBit(hkDestroyWindow));
  auto* form = new TForm(Application);
  form->SetBounds(10, 10, 100, 80);
  form->Show();
  Pump();
  Calls.clear();
  boxes.Boxes.clear();
  form->SetLeft(30);
  EXPECT_EQ(Calls, (std::vector<int>{1, 2, 3}));
  // The failure is shown, not lost.
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"callback failed."});
  Calls.clear();
  form->Free();
  EXPECT_NE(std::find(Calls.begin(), Calls.end(), 4), Calls.end()) << "the destroy kind was told";
  for (THookCallback cb : {First, Raising, Last, Destroyed}) UnregisterHookCallback(cb);
  EXPECT_FALSE(HookInstalled(hkWindowPosChanged));
}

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
