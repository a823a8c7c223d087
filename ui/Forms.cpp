#include "ui/Forms.h"

#include <algorithm>

#include "rtl/Scope.h"
#include "rtl/Thread.h"
#include "rtl/WinScope.h"
#include "ui/FormLoader.h"
#include "ui/Internal.h"
#include "ui/Menus.h"
#include "ui/WinUtil.h"

TApplication* Application = new TApplication(nullptr);
TScreen* Screen = new TScreen(nullptr);

namespace {

// Posted to a form by Release: free it once the current messages are done.
constexpr UINT CM_RELEASE = WM_APP + 0x3F01;

const TIdentMap BorderStyleIdents = {"TFormBorderStyle",
                                     {{"bsNone", 0}, {"bsSingle", 1}, {"bsSizeable", 2}, {"bsDialog", 3}, {"bsToolWindow", 4}, {"bsSizeToolWin", 5}}};
const TIdentMap BorderIconIdents = {"TBorderIcons", {{"biSystemMenu", 0}, {"biMinimize", 1}, {"biMaximize", 2}, {"biHelp", 3}}};
const TIdentMap PositionIdents = {"TPosition",
                                  {{"poDesigned", 0}, {"poDefault", 1}, {"poDefaultPosOnly", 2}, {"poDefaultSizeOnly", 3},
                                   {"poScreenCenter", 4}, {"poDesktopCenter", 5}, {"poMainFormCenter", 6}, {"poOwnerFormCenter", 7}}};
const TIdentMap FormStyleIdents = {"TFormStyle", {{"fsNormal", 0}, {"fsMDIChild", 1}, {"fsMDIForm", 2}, {"fsStayOnTop", 3}}};
const TIdentMap WindowStateIdents = {"TWindowState", {{"wsNormal", 0}, {"wsMinimized", 1}, {"wsMaximized", 2}}};

}  // namespace

const TIdentMap ModalResultIdents = {"TModalResult",
                                     {{"mrNone", mrNone}, {"mrOk", mrOk}, {"mrCancel", mrCancel}, {"mrAbort", mrAbort},
                                      {"mrRetry", mrRetry}, {"mrIgnore", mrIgnore}, {"mrYes", mrYes}, {"mrNo", mrNo},
                                      {"mrAll", mrAll}, {"mrNoToAll", mrNoToAll}, {"mrYesToAll", mrYesToAll}}};

void HandleUIException() {
  try {
    throw;
  } catch (const std::exception& e) {
    try {
      Application->HandleException(e);
    } catch (...) {
      // A failure while reporting must not escape into the system's frames.
    }
  } catch (...) {
    try {
      Application->HandleException(Exception("Unknown exception"));
    } catch (...) {
    }
  }
}

TCursor ScreenCursorOverride() { return Screen ? Screen->Cursor() : crDefault; }

// ---- TForm ----

const TPropertyTable& TForm::ClassProperties() {
  static const TPropertyTableOf<TForm> t("TForm", &TWinControl::ClassProperties(), [](auto& p) {
    p.Enum("BorderStyle", BorderStyleIdents, [](TForm& f) { return f.BorderStyle(); }, [](TForm& f, TFormBorderStyle v) { f.SetBorderStyle(v); });
    p.Set("BorderIcons", BorderIconIdents, [](TForm& f) { return f.BorderIcons(); }, [](TForm& f, uint64_t v) { f.SetBorderIcons(static_cast<TBorderIcons>(v)); });
    p.Enum("Position", PositionIdents, [](TForm& f) { return f.Position(); }, [](TForm& f, TPosition v) { f.SetPosition(v); });
    p.Enum("FormStyle", FormStyleIdents, [](TForm& f) { return f.FormStyle(); }, [](TForm& f, TFormStyle v) { f.SetFormStyle(v); });
    p.Enum("WindowState", WindowStateIdents, [](TForm& f) { return f.WindowState(); }, [](TForm& f, TWindowState v) { f.SetWindowState(v); });
    p.Boolean("KeyPreview", [](TForm& f) { return f.KeyPreview(); }, [](TForm& f, bool v) { f.SetKeyPreview(v); });
    p.template Component<TMainMenu>("Menu", [](TForm& f, TMainMenu* v) { f.SetMenu(v); });
    p.template Component<TWinControl>("ActiveControl", [](TForm& f, TWinControl* v) { f.SetActiveControl(v); });
    p.Event("OnCreate", &TForm::OnCreate);
    p.Event("OnDestroy", &TForm::OnDestroy);
    p.Event("OnShow", &TForm::OnShow);
    p.Event("OnHide", &TForm::OnHide);
    p.Event("OnActivate", &TForm::OnActivate);
    p.Event("OnDeactivate", &TForm::OnDeactivate);
    p.Event("OnClose", &TForm::OnClose);
    p.Event("OnCloseQuery", &TForm::OnCloseQuery);
  });
  return t;
}

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner), FIcon(std::make_unique<TIcon>()) {
  FVisible = false;
  FColor = clBtnFace;
  FWidth = 320;
  FHeight = 240;
  FFont->SetColor(clWindowText);
  Screen->FForms.push_back(this);
}

TForm::~TForm() {
  auto& forms = Screen->FForms;
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
  if (Application && Application->MainForm() == this) Application->SetMainForm(nullptr);
  if (FMenu) FMenu->RemoveFreeNotification(this);
  // The window would destroy its menu with it; the menu object owns that handle.
  if (FHandle) ::SetMenu(FHandle, nullptr);
  // Owned components (the form's own controls) go before the window.
  DestroyComponents();
}

void TForm::BeforeDestruction() {
  if (FCreated) {
    FCreated = false;
    FireEvent(OnDestroy, this);
  }
}

void TForm::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation != TOperation::opRemove) return;
  if (AComponent == FMenu) {
    FMenu = nullptr;
    if (FHandle) ::SetMenu(FHandle, nullptr);
  }
  if (AComponent == FActiveControl) FActiveControl = nullptr;
  if (AComponent == FDefaultButton) FDefaultButton = nullptr;
  if (AComponent == FCancelButton) FCancelButton = nullptr;
}

void TForm::CreateParams(TCreateParams& P) {
  TWinControl::CreateParams(P);
  P.Style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  P.ExStyle = WS_EX_CONTROLPARENT;
  switch (FBorderStyle) {
    case TFormBorderStyle::bsNone: P.Style |= WS_POPUP; break;
    case TFormBorderStyle::bsSingle: P.Style |= WS_CAPTION | WS_BORDER; break;
    case TFormBorderStyle::bsSizeable: P.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case TFormBorderStyle::bsDialog:
      P.Style |= WS_POPUP | WS_CAPTION | DS_MODALFRAME;
      P.ExStyle |= WS_EX_DLGMODALFRAME;
      break;
    case TFormBorderStyle::bsToolWindow:
      P.Style |= WS_CAPTION;
      P.ExStyle |= WS_EX_TOOLWINDOW;
      break;
    case TFormBorderStyle::bsSizeToolWin:
      P.Style |= WS_CAPTION | WS_THICKFRAME;
      P.ExStyle |= WS_EX_TOOLWINDOW;
      break;
  }
  if (FBorderStyle != TFormBorderStyle::bsNone && (FBorderIcons & biSystemMenu)) {
    P.Style |= WS_SYSMENU;
    bool canMinMax = FBorderStyle == TFormBorderStyle::bsSingle || FBorderStyle == TFormBorderStyle::bsSizeable;
    if (canMinMax && (FBorderIcons & biMinimize)) P.Style |= WS_MINIMIZEBOX;
    if (canMinMax && (FBorderIcons & biMaximize)) P.Style |= WS_MAXIMIZEBOX;
    if ((FBorderIcons & biHelp) && !(P.Style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) P.ExStyle |= WS_EX_CONTEXTHELP;
  }
  if (FFormStyle == TFormStyle::fsStayOnTop) P.ExStyle |= WS_EX_TOPMOST;
  if (FPosition == TPosition::poDefault || FPosition == TPosition::poDefaultPosOnly) P.X = P.Y = CW_USEDEFAULT;
  // Secondary forms belong to the main form: they stay above it and go with it.
  TForm* main = Application ? Application->MainForm() : nullptr;
  if (main && main != this && main->HandleAllocated()) P.WndParent = main->FHandle;
}

void TForm::CreateWnd() {
  // The real frame (menu bar, theme) may differ from the computed one: keep the client size.
  TRectI want = ClientRect();
  TWinControl::CreateWnd();
  TRectI got = ClientRect();
  if (got.Width() != want.Width() || got.Height() != want.Height()) SetClientSize(want.Width(), want.Height());
}

void TForm::InitWnd() {
  if (FMenu) ::SetMenu(FHandle, FMenu->Handle());
  if (!FIcon->Empty()) SendMessageA(FHandle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(FIcon->Handle()));
  else if (Application && !Application->Icon().Empty())
    SendMessageA(FHandle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(Application->Icon().Handle()));
  // The client size asked for before the window existed must hold with the real frame.
  RECT r;
  GetWindowRect(FHandle, &r);
  FLeft = r.left;
  FTop = r.top;
}

TRectI TForm::ClientRect() const {
  if (FHandle) return TWinControl::ClientRect();
  TCreateParams p;
  const_cast<TForm*>(this)->CreateParams(p);
  const RECT r = WindowFrame(p.Style, p.ExStyle, FMenu != nullptr);
  return {0, 0, std::max<int32_t>(0, FWidth - (r.right - r.left)), std::max<int32_t>(0, FHeight - (r.bottom - r.top))};
}

void TForm::SetMinClientSize(int32_t AWidth, int32_t AHeight) {
  FMinClientWidth = std::max<int32_t>(AWidth, 0);
  FMinClientHeight = std::max<int32_t>(AHeight, 0);
  SetBounds(FLeft, FTop, FWidth, FHeight);
}

SIZE TForm::MinWindowSize() const {
  // Frame, caption and menu bar: as the window has them now (a menu bar
  // that wraps takes more), else as they would be.
  TCreateParams p;
  const_cast<TForm*>(this)->CreateParams(p);
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, p.Style, FMenu != nullptr, p.ExStyle);
  LONG ncx = frame.right - frame.left, ncy = frame.bottom - frame.top;
  RECT window{}, client{};
  if (FHandle && !IsIconic(FHandle) && GetWindowRect(FHandle, &window) && GetClientRect(FHandle, &client) &&
      client.right > 0 && client.bottom > 0) {
    ncx = std::max(ncx, (window.right - window.left) - client.right);
    ncy = std::max(ncy, (window.bottom - window.top) - client.bottom);
  }
  return {FMinClientWidth > 0 ? FMinClientWidth + ncx : 0, FMinClientHeight > 0 ? FMinClientHeight + ncy : 0};
}

void TForm::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  // The system keeps a sizeable window to its limits; the object must
  // hold the size the window really gets.
  if (FMinClientWidth > 0 || FMinClientHeight > 0) {
    const SIZE least = MinWindowSize();
    AWidth = std::max<int32_t>(AWidth, least.cx);
    AHeight = std::max<int32_t>(AHeight, least.cy);
  }
  TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TForm::SetBorderStyle(TFormBorderStyle Value) {
  if (Value == FBorderStyle) return;
  TRectI client = ClientRect();
  FBorderStyle = Value;
  if (FHandle) {
    TCreateParams p;
    CreateParams(p);
    UpdateStyle(p.Style, WS_POPUP | WS_CAPTION | WS_BORDER | WS_THICKFRAME | DS_MODALFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    UpdateStyle(p.ExStyle, WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW | WS_EX_CONTEXTHELP, true);
  }
  (void)client;
}

void TForm::SetBorderIcons(TBorderIcons Value) {
  FBorderIcons = Value;
  if (FHandle) {
    TCreateParams p;
    CreateParams(p);
    UpdateStyle(p.Style, WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  }
}

void TForm::SetFormStyle(TFormStyle Value) {
  FFormStyle = Value;
  if (FHandle)
    SetWindowPos(FHandle, Value == TFormStyle::fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

TWindowState TForm::WindowState() const {
  if (FHandle) {
    if (IsIconic(FHandle)) return TWindowState::wsMinimized;
    if (IsZoomed(FHandle)) return TWindowState::wsMaximized;
    return TWindowState::wsNormal;
  }
  return FWindowState;
}

void TForm::SetWindowState(TWindowState Value) {
  FWindowState = Value;
  if (FHandle && FVisible)
    ShowWindow(FHandle, Value == TWindowState::wsMinimized ? SW_MINIMIZE : Value == TWindowState::wsMaximized ? SW_MAXIMIZE : SW_RESTORE);
}

void TForm::SetMenu(TMainMenu* Value) {
  TRectI client = ClientRect();
  if (FMenu) FMenu->RemoveFreeNotification(this);
  FMenu = Value;
  if (Value) Value->FreeNotification(this);
  // A menu bar takes its height from the window, not from the client area.
  if (FHandle) ::SetMenu(FHandle, Value ? Value->Handle() : nullptr);
  SetClientSize(client.Width(), client.Height());
}

void TForm::SetActiveControl(TWinControl* Value) {
  FActiveControl = Value;
  if (Value && FHandle && FVisible && Value->CanFocus()) Value->SetFocus();
}

void TForm::SetVisible(bool Value) {
  if (FLoading) {
    FVisible = Value;
    return;
  }
  TWinControl::SetVisible(Value);
}

void TForm::ApplyPosition() {
  TForm* main = Application ? Application->MainForm() : nullptr;
  switch (FPosition) {
    case TPosition::poScreenCenter:
    case TPosition::poDesktopCenter:
      SetBounds((Screen->Width() - FWidth) / 2, (Screen->Height() - FHeight) / 2, FWidth, FHeight);
      break;
    case TPosition::poMainFormCenter:
    case TPosition::poOwnerFormCenter:
      if (main && main != this && main->HandleAllocated())
        SetBounds(main->Left() + (main->Width() - FWidth) / 2, main->Top() + (main->Height() - FHeight) / 2, FWidth, FHeight);
      else
        SetBounds((Screen->Width() - FWidth) / 2, (Screen->Height() - FHeight) / 2, FWidth, FHeight);
      break;
    default:
      break;
  }
}

void TForm::VisibleChanged() {
  if (FVisible) {
    HandleNeeded();
    if (!FShownOnce) {
      FShownOnce = true;
      ApplyPosition();
    }
    const bool quiet = Application && Application->ShowWithoutActivation;
    int cmd = FWindowState == TWindowState::wsMinimized ? (quiet ? SW_SHOWMINNOACTIVE : SW_SHOWMINIMIZED)
              : FWindowState == TWindowState::wsMaximized ? SW_SHOWMAXIMIZED
              : quiet ? SW_SHOWNOACTIVATE : SW_SHOW;
    // Maximising has no form that leaves activation where it is: it is
    // handed back at once.
    const HWND before = quiet && cmd == SW_SHOWMAXIMIZED ? GetForegroundWindow() : nullptr;
    ShowWindow(FHandle, cmd);
    if (before && before != FHandle) SetForegroundWindow(before);
    if (!quiet && FActiveControl && FActiveControl->CanFocus()) ::SetFocus(FActiveControl->Handle());
    FireEvent(OnShow, this);
  } else {
    if (FHandle) ShowWindow(FHandle, SW_HIDE);
    FireEvent(OnHide, this);
  }
}

void TForm::ShowForm() {
  Show();
  if (FHandle) {
    if (IsIconic(FHandle)) ShowWindow(FHandle, SW_RESTORE);
    SetForegroundWindow(FHandle);
  }
}

void TForm::BringToFront() {
  if (FHandle) SetWindowPos(FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

bool TForm::CloseQuery() {
  bool canClose = true;
  FireEvent(OnCloseQuery, this, canClose);
  return canClose;
}

void TForm::DoClose(TCloseAction& Action) { FireEvent(OnClose, this, Action); }

void TForm::Close() {
  if (FModal) {
    FModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = TCloseAction::caHide;
  DoClose(action);
  if (action == TCloseAction::caNone) return;
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  switch (action) {
    case TCloseAction::caHide: Hide(); break;
    case TCloseAction::caMinimize: SetWindowState(TWindowState::wsMinimized); break;
    case TCloseAction::caFree: Release(); break;
    default: break;
  }
}

void TForm::Release() { PostMessageA(Handle(), CM_RELEASE, 0, 0); }

namespace {

struct TDisabledWindows {
  HWND Except;
  std::vector<HWND> Windows;
};

BOOL CALLBACK DisableWindow(HWND Wnd, LPARAM Param) {
  auto* d = reinterpret_cast<TDisabledWindows*>(Param);
  if (Wnd != d->Except && IsWindowVisible(Wnd) && IsWindowEnabled(Wnd)) {
    EnableWindow(Wnd, FALSE);
    d->Windows.push_back(Wnd);
  }
  return TRUE;
}

}  // namespace

TModalResult TForm::ShowModal() {
  if (FVisible || FModal) throw EInvalidOperation("Cannot make a visible window modal");
  HandleNeeded();
  if (GetCapture()) ReleaseCapture();
  TDisabledWindows disabled{FHandle, {}};
  EnumThreadWindows(GetCurrentThreadId(), DisableWindow, reinterpret_cast<LPARAM>(&disabled));
  FModal = true;
  FModalResult = mrNone;
  TScopeGuard restore([&] {
    // Enable the others before hiding, or the system activates some other program.
    for (HWND w : disabled.Windows)
      if (IsWindow(w)) EnableWindow(w, TRUE);
    FModal = false;
    Hide();
  });
  Show();
  SetForegroundWindow(FHandle);
  for (;;) {
    if (Application->Terminated()) FModalResult = mrCancel;
    if (FModalResult != mrNone) {
      // The form may still refuse, or OnClose may keep it open (caNone).
      TCloseAction action = TCloseAction::caHide;
      if (Application->Terminated() || CloseQuery()) {
        DoClose(action);
        if (action != TCloseAction::caNone || Application->Terminated()) break;
      }
      FModalResult = mrNone;
    }
    Application->HandleMessage();
  }
  return FModalResult;
}

void TForm::SetDefaultButton(TWinControl* Button, bool IsDefault) {
  if (IsDefault) {
    FDefaultButton = Button;
    if (Button) Button->FreeNotification(this);
  } else if (FDefaultButton == Button) {
    FDefaultButton = nullptr;
  }
}

void TForm::SetCancelButton(TWinControl* Button, bool IsCancel) {
  if (IsCancel) {
    FCancelButton = Button;
    if (Button) Button->FreeNotification(this);
  } else if (FCancelButton == Button) {
    FCancelButton = nullptr;
  }
}

LRESULT TForm::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_CLOSE:
      // A form shown inside another window (a view) has no close of its own.
      if (!(GetWindowLongPtrA(FHandle, GWL_STYLE) & WS_CHILD)) Close();
      return 0;
    case WM_QUERYENDSESSION:
      // Logging off closes the program: it may refuse as a close would.
      return CloseQuery() ? TRUE : FALSE;
    case CM_RELEASE:
      Free();
      return 0;
    case WM_GETMINMAXINFO:
      if (FMinClientWidth > 0 || FMinClientHeight > 0) {
        auto* info = reinterpret_cast<MINMAXINFO*>(LParam);
        const SIZE least = MinWindowSize();
        info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, least.cx);
        info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, least.cy);
        return 0;
      }
      break;
    case WM_SYSCOMMAND: {
      bool handled = false;
      FireEvent(OnSysCommand, this, WParam, LParam, handled);
      if (handled) return 0;
      break;
    }
    case WM_ACTIVATE:
      if (LOWORD(WParam) == WA_INACTIVE) {
        FireEvent(OnDeactivate, this);
      } else {
        FireEvent(OnActivate, this);
        if (FActiveControl && FActiveControl->HandleAllocated() && FActiveControl->CanFocus()) {
          ::SetFocus(FActiveControl->Handle());
          return 0;
        }
      }
      break;
    case WM_QUERYNEWPALETTE:
      // Becoming active: the controls' palette becomes the system's.
      return PaletteChanged(true) ? TRUE : FALSE;
    case WM_PALETTECHANGED:
      // Another window took the system palette: map ours onto it again.
      if (reinterpret_cast<HWND>(WParam) != FHandle) PaletteChanged(false);
      return 0;
    case DM_GETDEFID:
      if (FDefaultButton && FDefaultButton->HandleAllocated() && FDefaultButton->Enabled())
        return MAKELRESULT(FDefaultButton->ControlId(), DC_HASDEFID);
      return 0;
    case WM_COMMAND:
      // Enter and Esc as the dialog manager reports them.
      if (LParam == 0 && HIWORD(WParam) <= 1 && (LOWORD(WParam) == IDCANCEL || LOWORD(WParam) == IDOK)) {
        TWinControl* button = LOWORD(WParam) == IDCANCEL ? FCancelButton : FDefaultButton;
        if (button && button->Enabled() && button->HandleAllocated()) {
          button->Click();
          return 0;
        }
        if (LOWORD(WParam) == IDCANCEL && FModal) {
          FModalResult = mrCancel;
          return 0;
        }
      }
      break;
    default:
      break;
  }
  return TWinControl::WndProc(Msg, WParam, LParam);
}

void TForm::LoadDescription(const std::string& ResourceName) {
  LoadDescriptionText(LoadDescriptionResource(ResourceName), ResourceName);
}

void TForm::LoadDescriptionText(const std::string& Text, const std::string& Source) {
  {
    FLoading = true;
    DisableAlign();
    TScopeGuard loaded([this] {
      FLoading = false;
      EnableAlign();
    });
    TFormLoader::Load(*this, ParseFormDescription(Text, Source), Source);
  }
  for (int i = 0; i < ComponentCount(); ++i) Components(i)->Loaded();
  Realign();
  FCreated = true;
  FireEvent(OnCreate, this);
  if (FVisible) {
    FVisible = false;
    Show();
  }
}

// ---- TApplication ----

const TPropertyTable& TApplication::ClassProperties() {
  static const TPropertyTableOf<TApplication> t("TApplication", &TComponent::ClassProperties(), [](auto& p) {
    p.String("Title", [](TApplication& a) { return a.Title(); }, [](TApplication& a, const std::string& v) { a.SetTitle(v); });
    p.String("HelpFile", [](TApplication& a) { return a.HelpFile(); }, [](TApplication& a, const std::string& v) { a.SetHelpFile(v); });
  });
  return t;
}

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner), FIcon(std::make_unique<TIcon>()) {
  ApplicationHandleException = HandleUIException;
}
TApplication::~TApplication() {
  if (ApplicationHandleException == HandleUIException) ApplicationHandleException = nullptr;
}

void TApplication::Initialize() { InitCommonControlsOnce(); }

std::string TApplication::ExeName() const {
  char buf[MAX_PATH + 1];
  DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
  return std::string(buf, n);
}

bool TApplication::IsShortCut(MSG& Msg) {
  if (Msg.message != WM_KEYDOWN && Msg.message != WM_SYSKEYDOWN) return false;
  HWND root = GetAncestor(Msg.hwnd, GA_ROOT);
  auto* form = dynamic_cast<TForm*>(FindControl(root));
  if (!form || !form->Menu() || !form->Enabled()) return false;
  TShortCut key = static_cast<TShortCut>(Msg.wParam & 0xFF);
  if (GetKeyState(VK_SHIFT) < 0) key |= scShift;
  if (GetKeyState(VK_CONTROL) < 0) key |= scCtrl;
  if (GetKeyState(VK_MENU) < 0) key |= scAlt;
  return form->Menu()->IsShortCut(key);
}

bool TApplication::IsDialogKey(MSG& Msg) {
  if (Msg.message != WM_KEYDOWN && Msg.message != WM_KEYUP && Msg.message != WM_CHAR) return false;
  HWND root = GetAncestor(Msg.hwnd, GA_ROOT);
  if (!root || !dynamic_cast<TForm*>(FindControl(root))) return false;
  return IsDialogMessageA(root, &Msg) != 0;
}

bool TApplication::ProcessMessage(MSG& Msg) {
  if (!PeekMessageA(&Msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (Msg.message == WM_QUIT) {
    FTerminated = true;
    return true;
  }
  if (!IsShortCut(Msg) && !IsDialogKey(Msg)) {
    TranslateMessage(&Msg);
    DispatchMessageA(&Msg);
  }
  return true;
}

void TApplication::ProcessMessages() {
  MSG msg;
  try {
    while (ProcessMessage(msg)) {
    }
    CheckSynchronize();
  } catch (...) {
    HandleUIException();
  }
}

void TApplication::HandleMessage() {
  MSG msg;
  try {
    if (!ProcessMessage(msg)) {
      if (CheckSynchronize()) return;
      FireEvent(OnIdle, this);
      if (FTerminated) return;
      HANDLE sync = SyncEvent();
      if (sync) MsgWaitForMultipleObjects(1, &sync, FALSE, INFINITE, QS_ALLINPUT);
      else WaitMessage();
    }
  } catch (...) {
    HandleUIException();
  }
}

void TApplication::Run() {
  if (FMainForm && ShowMainForm && !FMainForm->Visible()) FMainForm->Show();
  while (!FTerminated) HandleMessage();
}

void TApplication::Terminate() {
  if (!FTerminated) PostQuitMessage(0);
  FTerminated = true;
}

void TApplication::HandleException(const std::exception& E) {
  if (OnException) OnException(this, E);
  else ShowException(E);
}

void TApplication::ShowException(const std::exception& E) {
  std::string msg = E.what();
  // As the class library shows messages: a full stop unless one ends it already.
  if (!msg.empty() && static_cast<unsigned char>(msg.back()) > '.') msg += '.';
  MessageBox(msg, FTitle.empty() ? "Error" : FTitle, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, UINT Flags) {
  // Owned by the window the user works in, the box stays in front of it and
  // that window takes no clicks until it is answered. While the program
  // starts, nothing may be active yet: then the main form owns it.
  HWND owner = GetActiveWindow();
  if ((!owner || !IsWindowVisible(owner)) && FMainForm && FMainForm->HandleAllocated() &&
      IsWindowVisible(FMainForm->Handle()))
    owner = FMainForm->Handle();
  return ShowMessageBox(owner, Text, Caption, Flags);
}

// ---- TScreen ----

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}
TScreen::~TScreen() = default;

void TScreen::SetCursor(TCursor Value) {
  FCursor = Value;
  ::SetCursor(CursorHandle(Value == crDefault ? crArrow : Value));
}

namespace {

int CALLBACK CollectFont(const LOGFONTA* Font, const TEXTMETRICA*, DWORD, LPARAM Param) {
  auto* list = reinterpret_cast<std::vector<std::string>*>(Param);
  // Faces for vertical writing start with "@"; they are not separate fonts.
  if (Font->lfFaceName[0] != '@') list->push_back(Font->lfFaceName);
  return 1;
}

}  // namespace

const std::vector<std::string>& TScreen::Fonts() {
  if (!FFontsRead) {
    TWindowDC screen(nullptr);
    LOGFONTA lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExA(screen.Get(), &lf, CollectFont, reinterpret_cast<LPARAM>(&FFonts), 0);
    std::sort(FFonts.begin(), FFonts.end());
    FFonts.erase(std::unique(FFonts.begin(), FFonts.end()), FFonts.end());
    FFontsRead = true;
  }
  return FFonts;
}

TFont& TScreen::IconFont() {
  if (!FIconFont) {
    FIconFont = std::make_unique<TFont>();
    LOGFONTA lf{};
    if (SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof lf, &lf, 0)) {
      const TOwnedGdiObject f(CreateFontIndirectA(&lf));
      FIconFont->SetHandle(static_cast<HFONT>(f.Get()));
    }
  }
  return *FIconFont;
}

TForm* TScreen::ActiveForm() const { return dynamic_cast<TForm*>(FindControl(GetActiveWindow())); }
