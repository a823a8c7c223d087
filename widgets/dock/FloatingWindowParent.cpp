#include "widgets/dock/FloatingWindowParent.h"

TFloatingWindowParent::TFloatingWindowParent(TComponent* AOwner) : TForm(AOwner) {
  FBorderStyle = TFormBorderStyle::bsNone;
  FBorderIcons = 0;
  FShowHint = true;
  // Visible as a control, so that the tool window on it counts as showing;
  // its window is shown only without activation, by UpdateShowing.
  FVisible = true;
  FShouldShow = true;
}

void TFloatingWindowParent::CreateParams(TCreateParams& Params) {
  TForm::CreateParams(Params);
  Params.ExStyle |= WS_EX_TOOLWINDOW;
  Params.ExStyle &= ~static_cast<DWORD>(WS_EX_APPWINDOW);
  Params.Style &= ~static_cast<DWORD>(WS_VISIBLE);
}

void TFloatingWindowParent::SetShouldShow(bool Value) {
  FShouldShow = Value;
  UpdateShowing();
}

void TFloatingWindowParent::UpdateShowing() {
  if (!HandleAllocated()) return;
  const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
  bool show = FVisible && FShouldShow;
  if (show != (IsWindowVisible(FHandle) != 0))
    SetWindowPos(FHandle, nullptr, 0, 0, 0, 0, flags | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void TFloatingWindowParent::VisibleChanged() {
  // The tool window decides when this form is seen; never activate it.
  if (HandleAllocated()) UpdateShowing();
}

bool TFloatingWindowParent::EscapeToParent() {
  if (!FParentForm || GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0)
    return false;
  if (FParentForm->HandleAllocated()) {
    TWinControl* active = FParentForm->ActiveControl();
    if (active && active->CanFocus()) active->SetFocus();
    else ::SetFocus(FParentForm->Handle());
  }
  return true;
}

LRESULT TFloatingWindowParent::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_COMMAND:
      // The dialog manager turns Escape into IDCANCEL from no control.
      if (LOWORD(WParam) == IDCANCEL && LParam == 0 && HIWORD(WParam) == 0 && EscapeToParent()) return 0;
      break;
    case WM_KEYDOWN:
      if (WParam == VK_ESCAPE && EscapeToParent()) return 0;
      break;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    default:
      break;
  }
  return TForm::WndProc(Msg, WParam, LParam);
}
