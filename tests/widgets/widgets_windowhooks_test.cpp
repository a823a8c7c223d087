// The shared window hooks under Wine: counted registrations keep the hooks
// while any user is left, a registration that installs none releases
// none, and a raising callback stops neither the others nor the chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rtl/Errors.h"
#include "tests/support/UITestSupport.h"
#include "ui/Forms.h"
#include "widgets/base/WindowHooks.h"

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

TEST(WindowHooksTest, CountedRegistrationsKeepTheirHooks) {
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

TEST(WindowHooksTest, RaisingCallbackStopsNoOther) {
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

}  // namespace
