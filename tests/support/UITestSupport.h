// Helpers of the tests that make windows: a message pump, a stand-in for
// the user in front of message boxes, and the base of suites that load
// form descriptions.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "rtl/Timer.h"
#include "rtl/win32.h"
#include "ui/Forms.h"
#include "ui/WinUtil.h"

// Lets the windows handle what is queued: Times rounds of ProcessMessages,
// a millisecond apart.
void Pump(int Times = 5);
// Keeps handling messages for Ms milliseconds, for timers to fire.
void PumpFor(DWORD Ms);
// A picture of the screen as Name.bmp in the folder PRBW_SHOT_DIR names,
// when it is set; nothing otherwise.
void Shot(const std::string& Name);

// The arrows beside a spin edit's window Edit: the up-down window right of
// it in the same parent; null when there is none.
HWND SpinArrows(HWND Edit);
// A click on one arrow of an up-down window, as the mouse gives it:
// pressed and let go over the arrow's half.
void ClickUpDownArrow(HWND UpDown, bool Up);
// A key pressed and let go in Wnd (a window of this thread).
void PressKey(HWND Wnd, WPARAM Key);

// While alive, answers every message box in place of the user and keeps
// what each said.
class TBoxRecorder {
 public:
  struct TBox {
    HWND Owner = nullptr;
    std::string Text, Caption;
    UINT Flags = 0;
  };

  explicit TBoxRecorder(int QuestionAnswer = IDNO);
  ~TBoxRecorder();
  TBoxRecorder(const TBoxRecorder&) = delete;
  TBoxRecorder& operator=(const TBoxRecorder&) = delete;

  // The answer to a question (Yes and No buttons): No unless the test
  // agrees. Every other box gets IDOK.
  int Answer;
  std::vector<TBox> Boxes;
  // The texts of Boxes, in order.
  std::vector<std::string> Texts() const;
  // The first box whose text starts with Text; nullptr when none.
  const TBox* Find(const std::string& Text) const;

 private:
  TMessageBoxSink FOld;
};

// Runs Action once, from the message loop of whatever modal form shows then.
class TWhileModal {
 public:
  explicit TWhileModal(std::function<void()> Action) : FAction(std::move(Action)) {
    FTimer.SetInterval(30);
    FTimer.SetOnTimer([this](TObject*) {
      FTimer.SetEnabled(false);
      FAction();
    });
  }

 private:
  std::function<void()> FAction;
  TTimer FTimer{nullptr};
};

// The visible form of class T, nullptr when none shows.
template <class T>
T* ShowingForm() {
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* f = dynamic_cast<T*>(Screen->Forms(i)); f && f->Visible()) return f;
  return nullptr;
}

// Suites whose descriptions name only the class library's classes derive
// from this (or alias it); others register their libraries' classes in
// their own SetUpTestSuite.
class TUIClassesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
};
