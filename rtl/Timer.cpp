#include "rtl/Timer.h"

#include "rtl/Component.h"
#include "rtl/UtilWindow.h"

namespace {
constexpr UINT_PTR kTimerID = 1;
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
  FWindow = AllocateHWnd([this](HWND w, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg == WM_TIMER) {
      try {
        Timer();
      } catch (...) {
        // A failing handler must not unwind through the system's dispatcher.
        if (ApplicationHandleException) ApplicationHandleException();
      }
      return 0;
    }
    return DefWindowProcA(w, msg, wp, lp);
  });
}

TTimer::~TTimer() {
  FEnabled = false;
  UpdateTimer();
  DeallocateHWnd(FWindow);
}

void TTimer::UpdateTimer() {
  if (!FWindow) return;
  if (FRunning) {
    KillTimer(FWindow, kTimerID);
    FRunning = false;
  }
  if (FEnabled && FInterval != 0 && FOnTimer) FRunning = SetTimer(FWindow, kTimerID, FInterval, nullptr) != 0;
}

void TTimer::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  UpdateTimer();
}

void TTimer::SetInterval(uint32_t Value) {
  if (Value == FInterval) return;
  FInterval = Value;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent Value) {
  FOnTimer = std::move(Value);
  UpdateTimer();
}

void TTimer::Timer() {
  // A copy: the handler may replace OnTimer or disable the timer.
  if (FEnabled && FOnTimer) {
    TNotifyEvent handler = FOnTimer;
    handler(this);
  }
}
