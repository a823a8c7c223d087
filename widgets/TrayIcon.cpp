#include "widgets/TrayIcon.h"

#include <cstring>

#include "ui/Forms.h"
#include "ui/Menus.h"

namespace {

const char kWindowClass[] = "PrbwTrayIconWindow";

constexpr UINT kAllFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
// The first version of the record (up to and with a 64-character tip) is
// what every shell of the Windows 95 to XP line takes; the headers' record
// is a later, longer one.
constexpr DWORD kNotifyDataSize = NOTIFYICONDATAA_V1_SIZE;

}  // namespace

const TPropertyTable& TTrayIcon::ClassProperties() {
  static const TPropertyTableOf<TTrayIcon> t("TTrayIcon", &TComponent::ClassProperties(), [](auto& p) {
    p.Boolean("Enabled", [](TTrayIcon& c) { return c.Enabled(); }, [](TTrayIcon& c, bool v) { c.SetEnabled(v); });
    p.String("Hint", [](TTrayIcon& c) { return c.Hint(); }, [](TTrayIcon& c, const std::string& v) { c.SetHint(v); });
    p.Boolean("AutoShow", [](TTrayIcon& c) { return c.AutoShow(); }, [](TTrayIcon& c, bool v) { c.SetAutoShow(v); });
    p.template Component<TPopupMenu>("PopupMenu", [](TTrayIcon& c, TPopupMenu* v) { c.SetPopupMenu(v); });
    p.Event("OnLeftBtnClick", &TTrayIcon::OnLeftBtnClick);
    p.Event("OnLeftBtnDblClick", &TTrayIcon::OnLeftBtnDblClick);
    p.Event("OnRightBtnClick", &TTrayIcon::OnRightBtnClick);
    p.Event("OnMouseMove", &TTrayIcon::OnMouseMove);
  });
  return t;
}

TTrayIcon::TTrayIcon(TComponent* AOwner) : TComponent(AOwner) {
  if (Application) FIcon.Assign(Application->Icon());
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &TTrayIcon::WindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kWindowClass;
    return RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  // A hidden top-level window, not a message-only one: it must be able to
  // come to the foreground so the tray menu closes on a click elsewhere.
  if (registered)
    FWindow = CreateWindowExA(WS_EX_TOOLWINDOW, kWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  if (FWindow) SetWindowLongPtrA(FWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TTrayIcon::~TTrayIcon() {
  FDestroying = true;
  FIcon.SetHandle(nullptr);
  UpdateIcon(kAllFlags);
  SetPopupMenu(nullptr);
  if (FWindow) {
    SetWindowLongPtrA(FWindow, GWLP_USERDATA, 0);
    DestroyWindow(FWindow);
  }
}

void TTrayIcon::SetIcon(const TIcon& Value) {
  if (&Value == &FIcon) return;
  FIcon.Assign(Value);
  UpdateIcon(NIF_ICON);
}

void TTrayIcon::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  UpdateIcon(kAllFlags);
}

void TTrayIcon::SetHint(const std::string& Value) {
  if (Value == FHint) return;
  FHint = Value;
  UpdateIcon(NIF_TIP);
}

void TTrayIcon::SetPopupMenu(TPopupMenu* Value) {
  if (Value == FPopupMenu) return;
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = Value;
  if (FPopupMenu) FPopupMenu->FreeNotification(this);
}

void TTrayIcon::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

BOOL(WINAPI* TTrayIcon::ShellNotifyIcon)(DWORD Message, PNOTIFYICONDATAA Data) = Shell_NotifyIconA;

void TTrayIcon::UpdateIcon(UINT Flags) {
  NOTIFYICONDATAA data;
  std::memset(&data, 0, sizeof data);
  data.cbSize = kNotifyDataSize;
  data.hWnd = FWindow;
  data.uID = static_cast<UINT>(Tag());
  data.uCallbackMessage = CallbackMessage;
  data.hIcon = FIcon.Handle();
  std::strncpy(data.szTip, FHint.c_str(), 63);
  if (!FIcon.Empty() && FEnabled && FWindow) {
    if (FShown) {
      data.uFlags = Flags;
      ShellNotifyIcon(NIM_MODIFY, &data);
    } else {
      data.uFlags = kAllFlags;
      // Shown only once the shell took it; the next update tries again.
      FShown = ShellNotifyIcon(NIM_ADD, &data) != FALSE;
    }
  } else if (FShown) {
    data.uFlags = kAllFlags;
    ShellNotifyIcon(NIM_DELETE, &data);
    FShown = false;
  }
}

LRESULT CALLBACK TTrayIcon::WindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  auto* self = reinterpret_cast<TTrayIcon*>(GetWindowLongPtrA(Wnd, GWLP_USERDATA));
  if (self) return self->WndProc(Msg, WParam, LParam);
  return DefWindowProcA(Wnd, Msg, WParam, LParam);
}

LRESULT TTrayIcon::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  // The menu is ours while it is up: owner-drawn items ask us.
  if (MenuOwnerMessage(Msg, WParam, LParam)) return TRUE;
  if (Msg != CallbackMessage) return DefWindowProcA(FWindow, Msg, WParam, LParam);
  if (!FDestroying) MouseMessage(LOWORD(LParam));
  return 0;
}

void TTrayIcon::MouseMessage(UINT Msg) {
  switch (Msg) {
    case WM_MOUSEMOVE:
      FireEvent(OnMouseMove, this);
      break;
    case WM_LBUTTONDOWN:
      FireEvent(OnLeftBtnClick, this);
      break;
    case WM_LBUTTONDBLCLK:
      FireEvent(OnLeftBtnDblClick, this);
      if (FPopupMenu && FAutoShow && FPopupMenu->Items().Count() > 0) FPopupMenu->Items().Items(0)->Click();
      break;
    case WM_RBUTTONDOWN: {
      FireEvent(OnRightBtnClick, this);
      if (!FPopupMenu) break;
      POINT pt{};
      GetCursorPos(&pt);
      if (FAutoShow && FPopupMenu->Items().Count() > 0) FPopupMenu->Items().Items(0)->SetDefault(true);
      // As the shell's own tray menus: our window is the menu's owner and in
      // the foreground, so Escape and a click elsewhere close the menu; it
      // opens above and left of the pointer, so no item lies under it and a
      // second click on the icon cannot choose one.
      SetForegroundWindow(FWindow);
      FPopupMenu->PopupFor(FWindow, pt.x, pt.y, TPM_RIGHTALIGN | TPM_BOTTOMALIGN);
      // Lets the menu close properly when it was dismissed by a click elsewhere.
      PostMessageA(FWindow, WM_NULL, 0, 0);
      break;
    }
    default:
      break;
  }
}
