#include "maintenance/DesktopControl.h"

#include <commctrl.h>
#include <shellapi.h>

void TShellWindowPart::Find(HWND SearchRoot, const std::vector<const char*>& Classes, const char* FirstName) {
  HWND h = SearchRoot;
  for (size_t i = 0; i < Classes.size(); ++i) {
    h = FindWindowExA(h, nullptr, Classes[i], i == 0 ? FirstName : nullptr);
    if (!h) break;
  }
  FHandle = h;
  FEnabled = FHandle && IsWindowEnabled(FHandle);
  FVisible = FHandle && IsWindowVisible(FHandle);
}

bool TShellWindowPart::Enabled() {
  FEnabled = FHandle && IsWindowEnabled(FHandle);
  return FEnabled;
}

void TShellWindowPart::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  if (FHandle) EnableWindow(FHandle, Value);
}

bool TShellWindowPart::Visible() {
  FVisible = FHandle && IsWindowVisible(FHandle);
  return FVisible;
}

void TShellWindowPart::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  if (FHandle) ShowWindow(FHandle, Value ? SW_RESTORE : SW_HIDE);
}

TTrayClock::TTrayClock(HWND Root) { Find(Root, {"Shell_TrayWnd", "TrayNotifyWnd", "TrayClockWClass"}); }

std::string TTrayClock::Text() const {
  if (!FHandle) return {};
  char buf[256] = {};
  const LRESULT n = SendMessageA(FHandle, WM_GETTEXT, sizeof(buf), reinterpret_cast<LPARAM>(buf));
  return std::string(buf, n > 0 && n < static_cast<LRESULT>(sizeof(buf)) ? static_cast<size_t>(n) : 0);
}

void TTrayClock::SetText(const std::string& Value) {
  if (FHandle) SendMessageA(FHandle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Value.c_str()));
}

TTrayNotify::TTrayNotify(HWND Root) : TrayClock(std::make_unique<TTrayClock>(Root)) {
  Find(Root, {"Shell_TrayWnd", "TrayNotifyWnd"});
}

TQuickLaunch::TQuickLaunch(HWND Root) { Find(Root, {"Shell_TrayWnd", "ReBarWindow32", "ToolbarWindow32"}); }

TAppSwitchBar::TAppSwitchBar(HWND Root) {
  Find(Root, {"Shell_TrayWnd", "ReBarWindow32", "MSTaskSwWClass", "SysTabControl32"});
}

TStartButton::TStartButton(HWND Root) { Find(Root, {"Shell_TrayWnd", "Button"}); }

TTaskBar::TTaskBar(HWND Root)
    : TrayNotify(std::make_unique<TTrayNotify>(Root)),
      QuickLaunch(std::make_unique<TQuickLaunch>(Root)),
      AppSwitchBar(std::make_unique<TAppSwitchBar>(Root)),
      StartButton(std::make_unique<TStartButton>(Root)) {
  Find(Root, {"Shell_TrayWnd"});
}

namespace {

UINT_PTR AppBarState(HWND Taskbar) {
  if (!Taskbar) return 0;
  APPBARDATA abd{};
  abd.cbSize = sizeof(abd);
  abd.hWnd = Taskbar;
  return SHAppBarMessage(ABM_GETSTATE, &abd);
}

}  // namespace

bool TTaskBar::AutoHide() const { return (AppBarState(FHandle) & ABS_AUTOHIDE) != 0; }
bool TTaskBar::AlwaysOnTop() const { return (AppBarState(FHandle) & ABS_ALWAYSONTOP) != 0; }

TDesktop::TDesktop(HWND Root) {
  Find(Root, {"Progman"}, "Program Manager");
  if (!FHandle) return;
  HWND view = FindWindowExA(FHandle, nullptr, "SHELLDLL_DefView", "");
  FIconList = view ? FindWindowExA(view, nullptr, "SysListView32", "") : nullptr;
  ReadIconTextBG();
  ReadIconText();
  ReadIconVisible();
}

void TDesktop::SetIconTextBG(TColor Value) {
  if (Value == FIconTextBG) return;
  FIconTextBG = Value;
  if (!FIconList) return;
  SendMessageA(FIconList, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(static_cast<uint32_t>(Value)));
  // The list repaints with the new colour at once.
  InvalidateRect(FIconList, nullptr, TRUE);
}

void TDesktop::SetIconText(TColor Value) {
  if (Value == FIconText) return;
  FIconText = Value;
  if (!FIconList) return;
  SendMessageA(FIconList, LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(static_cast<uint32_t>(Value)));
  const LRESULT count = SendMessageA(FIconList, LVM_GETITEMCOUNT, 0, 0);
  SendMessageA(FIconList, LVM_REDRAWITEMS, 0, count);
}

void TDesktop::SetIconVisible(bool Value) {
  if (Value == FIconVisible) return;
  FIconVisible = Value;
  if (FIconList) ShowWindow(FIconList, Value ? SW_RESTORE : SW_HIDE);
}

TColor TDesktop::ReadIconTextBG() {
  FIconTextBG = FIconList ? static_cast<TColor>(SendMessageA(FIconList, LVM_GETTEXTBKCOLOR, 0, 0)) : 0;
  return FIconTextBG;
}

TColor TDesktop::ReadIconText() {
  FIconText = FIconList ? static_cast<TColor>(SendMessageA(FIconList, LVM_GETTEXTCOLOR, 0, 0)) : 0;
  return FIconText;
}

bool TDesktop::ReadIconVisible() {
  FIconVisible = FIconList && IsWindowVisible(FIconList);
  return FIconVisible;
}

TDesktopControl::TDesktopControl(TComponent* AOwner, HWND Root)
    : TComponent(AOwner), Taskbar(std::make_unique<TTaskBar>(Root)), Desktop(std::make_unique<TDesktop>(Root)) {}

TDesktopControl::~TDesktopControl() = default;
