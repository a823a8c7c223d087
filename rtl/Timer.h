// TTimer: a window-message timer (Windows only). OnTimer runs on the
// thread that created the timer, and only while that thread pumps messages.
#pragma once

#include <cstdint>

#include "rtl/Component.h"
#include "rtl/Events.h"
#include "rtl/win32.h"

class TTimer : public TComponent {
 public:
  // Enabled, Interval 1000 ms; it ticks once OnTimer is set.
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;
  PRBW_CLASS(TTimer)

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  uint32_t Interval() const { return FInterval; }
  // Restarts the count; 0 stops the timer.
  void SetInterval(uint32_t Value);
  // Assign through SetOnTimer so the timer starts or stops with it.
  const TNotifyEvent& OnTimer() const { return FOnTimer; }
  void SetOnTimer(TNotifyEvent Value);

 protected:
  virtual void Timer();

 private:
  void UpdateTimer();
  HWND FWindow = nullptr;
  bool FEnabled = true;
  bool FRunning = false;
  uint32_t FInterval = 1000;
  TNotifyEvent FOnTimer;
};
