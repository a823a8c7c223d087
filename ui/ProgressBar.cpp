#include "ui/ProgressBar.h"

#include <algorithm>

#include "ui/WinUtil.h"

// ---- TProgressBar ----

const TPropertyTable& TProgressBar::ClassProperties() {
  static const TPropertyTableOf<TProgressBar> t("TProgressBar", &TWinControl::ClassProperties(), [](auto& p) {
    p.Integer("Min", [](TProgressBar& c) { return c.Min(); }, [](TProgressBar& c, int32_t v) { c.SetMin(v); });
    p.Integer("Max", [](TProgressBar& c) { return c.Max(); }, [](TProgressBar& c, int32_t v) { c.SetMax(v); });
    p.Integer("Position", [](TProgressBar& c) { return c.Position(); }, [](TProgressBar& c, int32_t v) { c.SetPosition(v); });
    p.Integer("Step", [](TProgressBar& c) { return c.Step(); }, [](TProgressBar& c, int32_t v) { c.SetStep(v); });
    p.Boolean("Smooth", [](TProgressBar& c) { return c.Smooth(); }, [](TProgressBar& c, bool v) { c.SetSmooth(v); });
    p.Boolean("Vertical", [](TProgressBar& c) { return c.Vertical(); }, [](TProgressBar& c, bool v) { c.SetVertical(v); });
  });
  return t;
}

TProgressBar::TProgressBar(TComponent* AOwner) : TWinControl(AOwner) {
  FWidth = 150;
  FHeight = 16;
}

void TProgressBar::CreateParams(TCreateParams& P) {
  TWinControl::CreateParams(P);
  InitCommonControlsOnce();
  P.WinClassName = PROGRESS_CLASSA;
  P.Style &= ~static_cast<DWORD>(WS_CLIPCHILDREN | WS_TABSTOP);
  P.Style |= (FSmooth ? PBS_SMOOTH : 0) | (FVertical ? PBS_VERTICAL : 0);
  P.ExStyle = 0;
}

void TProgressBar::InitWnd() {
  SendMessageA(FHandle, PBM_SETRANGE32, static_cast<WPARAM>(FMin), FMax);
  SendMessageA(FHandle, PBM_SETSTEP, static_cast<WPARAM>(FStep), 0);
  SendMessageA(FHandle, PBM_SETPOS, static_cast<WPARAM>(FPosition), 0);
}

void TProgressBar::SaveWndState() { FPosition = Position(); }

int32_t TProgressBar::Position() const {
  return FHandle ? static_cast<int32_t>(SendMessageA(FHandle, PBM_GETPOS, 0, 0)) : FPosition;
}

void TProgressBar::SetMin(int32_t Value) {
  FMin = Value;
  if (FHandle) SendMessageA(FHandle, PBM_SETRANGE32, static_cast<WPARAM>(FMin), FMax);
}
void TProgressBar::SetMax(int32_t Value) {
  FMax = Value;
  if (FHandle) SendMessageA(FHandle, PBM_SETRANGE32, static_cast<WPARAM>(FMin), FMax);
}
void TProgressBar::SetPosition(int32_t Value) {
  FPosition = std::clamp(Value, std::min(FMin, FMax), std::max(FMin, FMax));
  if (FHandle) SendMessageA(FHandle, PBM_SETPOS, static_cast<WPARAM>(FPosition), 0);
}
void TProgressBar::SetStep(int32_t Value) {
  FStep = Value;
  if (FHandle) SendMessageA(FHandle, PBM_SETSTEP, static_cast<WPARAM>(Value), 0);
}
void TProgressBar::StepIt() {
  // Past the end the bar starts again from Min, as the control does.
  int32_t next = Position() + FStep;
  if (next > FMax) next = FMin + (next - FMax);
  SetPosition(next);
}
void TProgressBar::StepBy(int32_t Delta) { SetPosition(Position() + Delta); }
void TProgressBar::SetSmooth(bool Value) {
  FSmooth = Value;
  UpdateStyle(Value ? PBS_SMOOTH : 0, PBS_SMOOTH);
}
void TProgressBar::SetVertical(bool Value) {
  FVertical = Value;
  UpdateStyle(Value ? PBS_VERTICAL : 0, PBS_VERTICAL);
}
