#include "widgets/dock/DockWindow.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "rtl/Errors.h"
#include "rtl/Format.h"
#include "rtl/Scope.h"
#include "rtl/WinScope.h"
#include "ui/Forms.h"
#include "ui/WinUtil.h"
#include "widgets/base/WindowHooks.h"
#include "widgets/dock/DockHooks.h"
#include "widgets/dock/EdgeDock.h"
#include "widgets/dock/FloatingWindowParent.h"

namespace {

bool AppActive = true;
bool AppActiveKnown = false;

const TIdentMap DockModeIdents = {
    "TToolWindowDockMode", {{"dmCanFloat", 0}, {"dmCannotFloat", 1}, {"dmCannotFloatOrChangeDocks", 2}}};
const TIdentMap FloatingModeIdents = {"TToolWindowFloatingMode", {{"fmOnTopOfParentForm", 0}, {"fmOnTopOfAllForms", 1}}};
const TIdentMap HandleIdents = {"TDragHandleStyle", {{"dhDouble", 0}, {"dhNone", 1}, {"dhSingle", 2}}};
const TIdentMap BorderIdents = {"TBorderStyle", {{"bsNone", 0}, {"bsSingle", 1}}};
const TIdentMap DockableIdents = {"TDockableTo", {{"dpTop", 0}, {"dpBottom", 1}, {"dpLeft", 2}, {"dpRight", 3}}};

std::vector<TCustomDockWindow*> FloatingWindows() {
  std::vector<TCustomDockWindow*> list;
  if (!HasFloatingWindowList()) return list;
  TList& l = FloatingWindowList();
  for (int i = 0; i < l.Count(); ++i) list.push_back(static_cast<TCustomDockWindow*>(l[i]));
  return list;
}

// The halftone outline the drag and resize loops draw on the screen.
class TDragOutline {
 public:
  explicit TDragOutline(HDC DC) : FDC(DC) {}
  // From the old rectangle to R, each with its thickness (0 rectangle: none).
  void MoveTo(const TRectI& R, int32_t Thickness) {
    Draw(FRect, FThickness, R, Thickness);
    FRect = R;
    FThickness = Thickness;
  }
  void Erase() { MoveTo({}, 0); }
  const TRectI& Rect() const { return FRect; }

 private:
  static TOwnedGdiObject FrameRegion(const TRectI& R, int32_t T) {
    TOwnedGdiObject outer(CreateRectRgn(R.Left, R.Top, R.Right, R.Bottom));
    const TOwnedGdiObject inner(CreateRectRgn(R.Left + T, R.Top + T, R.Right - T, R.Bottom - T));
    CombineRgn(Rgn(outer), Rgn(outer), Rgn(inner), RGN_DIFF);
    return outer;
  }
  static HRGN Rgn(const TOwnedGdiObject& R) { return static_cast<HRGN>(R.Get()); }
  void Draw(const TRectI& Old, int32_t OldT, const TRectI& New, int32_t NewT) {
    const bool hasOld = Old.Width() > 0 && Old.Height() > 0, hasNew = New.Width() > 0 && New.Height() > 0;
    if (!hasOld && !hasNew) return;
    static const WORD pattern[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    const TOwnedGdiObject bmp(CreateBitmap(8, 8, 1, 1, pattern));
    const TOwnedGdiObject brush(CreatePatternBrush(static_cast<HBITMAP>(bmp.Get())));
    const TOwnedGdiObject rgn(CreateRectRgn(0, 0, 0, 0));
    if (hasOld) CombineRgn(Rgn(rgn), Rgn(rgn), Rgn(FrameRegion(Old, OldT)), RGN_OR);
    // Pixels in both frames would flip twice: only the difference is inverted.
    if (hasNew) CombineRgn(Rgn(rgn), Rgn(rgn), Rgn(FrameRegion(New, NewT)), RGN_XOR);
    const int saved = SaveDC(FDC);
    SelectClipRgn(FDC, Rgn(rgn));
    SelectObject(FDC, brush.Get());
    RECT box;
    GetRgnBox(Rgn(rgn), &box);
    PatBlt(FDC, box.left, box.top, box.right - box.left, box.bottom - box.top, PATINVERT);
    // Puts the stock brush back before the pattern brush goes.
    RestoreDC(FDC, saved);
  }
  HDC FDC;
  TRectI FRect;
  int32_t FThickness = 0;
};

// The desktop locked and its device context taken for the loops.
struct TScreenDC {
  TScreenDC() {
    FlushPaintMessages();
    LockWindowUpdate(GetDesktopWindow());
    DC = GetDCEx(GetDesktopWindow(), nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
  }
  ~TScreenDC() {
    ReleaseDC(GetDesktopWindow(), DC);
    LockWindowUpdate(nullptr);
  }
  HDC DC;
};

POINT MessagePoint(HWND Wnd, LPARAM LParam) {
  POINT p{static_cast<int16_t>(LOWORD(LParam)), static_cast<int16_t>(HIWORD(LParam))};
  ClientToScreen(Wnd, &p);
  return p;
}

TRectI ScreenRect(HWND Wnd) {
  RECT r;
  GetWindowRect(Wnd, &r);
  return {r.left, r.top, r.right, r.bottom};
}

// Docks of the form, as a drag looks for them: a showing dock that allows
// dragging and whose edge the window may dock to; children visited docks
// first (top, bottom, left, right), then the other windowed children.
void CollectDocks(TWinControl* Control, TDockableTo Allowed, std::vector<TEdgeDock*>& Docks) {
  if (auto* dock = dynamic_cast<TEdgeDock*>(Control)) {
    if (dock->Showing() && dock->AllowDrag() && (Allowed & DockableBit(dock->Position()))) Docks.push_back(dock);
    return;
  }
  for (TDockPosition p : {TDockPosition::dpTop, TDockPosition::dpBottom, TDockPosition::dpLeft, TDockPosition::dpRight})
    for (int i = 0; i < Control->ControlCount(); ++i)
      if (auto* dock = dynamic_cast<TEdgeDock*>(Control->Controls(i)); dock && dock->Position() == p)
        CollectDocks(dock, Allowed, Docks);
  for (int i = 0; i < Control->ControlCount(); ++i) {
    auto* w = dynamic_cast<TWinControl*>(Control->Controls(i));
    if (w && !dynamic_cast<TEdgeDock*>(w) && !dynamic_cast<TCustomDockWindow*>(w)) CollectDocks(w, Allowed, Docks);
  }
}

// The modal loop of a drag, a resize or the close button: runs while
// Window holds the capture. Track sees each message first and returns true
// for one it took; of the rest, another left click ends the loop, the
// other buttons and keys are swallowed (the user is dragging), and
// everything else is dispatched. A quit message is posted again.
void RunCaptureLoop(HWND Window, const std::function<bool(const MSG&)>& Track) {
  MSG m;
  while (GetCapture() == Window) {
    if (!GetMessageA(&m, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (Track(m)) continue;
    switch (m.message) {
      case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK:
        ReleaseCapture();
        break;
      case WM_MOUSEMOVE: case WM_LBUTTONUP:
      case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
      case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK:
      case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR: case WM_SYSKEYDOWN: case WM_SYSKEYUP:
        break;
      default:
        TranslateMessage(&m);
        DispatchMessageA(&m);
        break;
    }
  }
  if (GetCapture() == Window) ReleaseCapture();
}

}  // namespace

bool ApplicationActiveForDocks() { return AppActiveKnown ? AppActive : AnyWindowActive(); }

const TPropertyTable& TCustomDockWindow::ClassProperties() {
  using W = TCustomDockWindow;
  static const TPropertyTableOf<W> t("TCustomDockWindow", &TCustomControl::ClassProperties(), [](auto& p) {
    p.Boolean("ActivateParent", [](W& w) { return w.ActivateParent(); }, [](W& w, bool v) { w.SetActivateParent(v); });
    p.Enum("BorderStyle", BorderIdents, [](W& w) { return w.BorderSingle() ? 1 : 0; },
           [](W& w, int v) { w.SetBorderSingle(v == 1); });
    p.Boolean("CloseButton", [](W& w) { return w.CloseButton(); }, [](W& w, bool v) { w.SetCloseButton(v); });
    p.template Component<TEdgeDock>("DefaultDock", [](W& w, TEdgeDock* d) { w.SetDefaultDock(d); });
    p.Set("DockableTo", DockableIdents, [](W& w) { return w.DockableTo(); },
          [](W& w, uint64_t v) { w.SetDockableTo(static_cast<TDockableTo>(v)); });
    p.template Component<TEdgeDock>("DockedTo", [](W& w, TEdgeDock* d) { w.SetDockedTo(d); });
    p.Enum("DockMode", DockModeIdents, [](W& w) { return w.DockMode(); },
           [](W& w, TToolWindowDockMode v) { w.SetDockMode(v); });
    p.Integer("DockPos", [](W& w) { return w.DockPos(); }, [](W& w, int32_t v) { w.SetDockPos(v); });
    p.Integer("DockRow", [](W& w) { return w.DockRow(); }, [](W& w, int32_t v) { w.SetDockRow(v); });
    p.Enum("DragHandleStyle", HandleIdents, [](W& w) { return w.DragHandleStyle(); },
           [](W& w, TDragHandleStyle v) { w.SetDragHandleStyle(v); });
    p.Enum("FloatingMode", FloatingModeIdents, [](W& w) { return w.FloatingMode(); },
           [](W& w, TToolWindowFloatingMode v) { w.SetFloatingMode(v); });
    p.Boolean("FullSize", [](W& w) { return w.FullSize(); }, [](W& w, bool v) { w.SetFullSize(v); });
    p.Boolean("HideWhenInactive", [](W& w) { return w.HideWhenInactive(); }, [](W& w, bool v) { w.SetHideWhenInactive(v); });
    p.template Component<TEdgeDock>("LastDock", [](W& w, TEdgeDock* d) { w.SetLastDock(d); });
    p.Boolean("ShowCaption", [](W& w) { return w.ShowCaption(); }, [](W& w, bool v) { w.SetShowCaption(v); });
    p.Boolean("UseLastDock", [](W& w) { return w.UseLastDock(); }, [](W& w, bool v) { w.SetUseLastDock(v); });
    p.Event("OnClose", &W::OnClose);
    p.Event("OnDockChanged", &W::OnDockChanged);
    p.Event("OnDockChanging", &W::OnDockChanging);
    p.Event("OnDockChangingEx", &W::OnDockChangingEx);
    p.Event("OnDockChangingHidden", &W::OnDockChangingHidden);
    p.Event("OnMove", &W::OnMove);
    p.Event("OnRecreated", &W::OnRecreated);
    p.Event("OnRecreating", &W::OnRecreating);
    p.Event("OnVisibleChanged", &W::OnVisibleChanged);
  });
  return t;
}

TCustomDockWindow::TCustomDockWindow(TComponent* AOwner) : TCustomControl(AOwner) {
  FColor = clBtnFace;
  RegisterHookCallback(HookCallback, HookKindBit(hkDestroyWindow));
}

TCustomDockWindow::~TCustomDockWindow() {
  LeaveFloatingList();
  for (TEdgeDock* d : {FDockedTo, FLastDock})
    if (d) d->ChangeDockList(false, this);
  ++FChangingDock;  // no events from here on
  if (FDocked || FFloatParent) TCustomControl::SetParent(nullptr);
  DestroyHandle();
  FreeFloatParent();
  UnregisterHookCallback(HookCallback);
}

bool TCustomDockWindow::FormLoading() const {
  TForm* f = FindOwnerForm(const_cast<TCustomDockWindow*>(this));
  return f && f->Loading();
}

TBarOrientation TCustomDockWindow::CurrentOrientation() const {
  return FDocked && FDockedTo ? FDockedTo->Orientation() : TBarOrientation::boFloating;
}

TDockedSide TCustomDockWindow::DockedSide() const {
  if (!FDocked || !FDockedTo) return TDockedSide::dsNone;
  switch (FDockedTo->Position()) {
    case TDockPosition::dpLeft: return TDockedSide::dsLeft;
    case TDockPosition::dpRight: return TDockedSide::dsRight;
    default: return TDockedSide::dsNone;
  }
}

TFrameSize TCustomDockWindow::FrameSize() const {
  if (FDocked && FDockedTo)
    return DockedFrameSize(FDockedTo->Orientation() == TBarOrientation::boVertical,
                           FDockedTo->AllowDrag() ? FDragHandleStyle : TDragHandleStyle::dhNone);
  return FloatingFrameSize(FResizable, FShowCaption);
}

// ---- properties ----

void TCustomDockWindow::SetBorderSingle(bool Value) {
  if (FBorderSingle == Value) return;
  FBorderSingle = Value;
  if (FDocked) RefreshFrame(this);
}

void TCustomDockWindow::SetCloseButton(bool Value) {
  if (FCloseButton == Value) return;
  FCloseButton = Value;
  if (!FDocked && HandleAllocated()) PaintNonClient(nullptr);
}

void TCustomDockWindow::SetDefaultDock(TEdgeDock* Value) {
  if (FDefaultDock == Value) return;
  FDefaultDock = Value;
  if (Value) Value->FreeNotification(this);
}

void TCustomDockWindow::SetDockedTo(TEdgeDock* Value) {
  if (Value) {
    SetParent(Value);
    return;
  }
  TForm* form = FindOwnerForm(this);
  if (!form && dynamic_cast<TForm*>(Owner())) form = static_cast<TForm*>(Owner());
  if (!form) throw EInvalidOperation(Format("Control '%s' has no parent window", Name()));
  if (FDocked) {
    // Floated where it is on the screen.
    POINT p{0, 0};
    if (HandleAllocated()) {
      RECT r;
      GetWindowRect(FHandle, &r);
      p = {r.left, r.top};
    }
    FFloatingPos = p;
  }
  SetParent(form);
}

void TCustomDockWindow::SetDockPos(int32_t Value) {
  FDockPos = Value;
  if (FDocked && FDockedTo) FDockedTo->ArrangeToolbars(false);
}

void TCustomDockWindow::SetDockRow(int32_t Value) {
  FDockRow = Value;
  if (FDocked && FDockedTo) FDockedTo->ArrangeToolbars(false);
}

void TCustomDockWindow::SetDragHandleStyle(TDragHandleStyle Value) {
  if (FDragHandleStyle == Value) return;
  FDragHandleStyle = Value;
  if (FDocked) {
    RefreshFrame(this);
    ArrangeControls();
  }
}

void TCustomDockWindow::SetFloatingMode(TToolWindowFloatingMode Value) {
  if (FFloatingMode == Value) return;
  FFloatingMode = Value;
  UpdateVisibility();
}

void TCustomDockWindow::SetFullSize(bool Value) {
  if (FFullSize == Value) return;
  FFullSize = Value;
  ArrangeControls();
  if (FDocked && FDockedTo) FDockedTo->ArrangeToolbars(false);
}

void TCustomDockWindow::SetHideWhenInactive(bool Value) {
  if (FHideWhenInactive == Value) return;
  FHideWhenInactive = Value;
  UpdateVisibility();
}

void TCustomDockWindow::SetLastDock(TEdgeDock* Value) {
  if (FUseLastDock && FDocked && FDockedTo) Value = FDockedTo;
  if (FLastDock == Value) return;
  if (FLastDock && FLastDock != Parent()) FLastDock->ChangeDockList(false, this);
  FLastDock = Value;
  if (Value) {
    FUseLastDock = true;
    Value->ChangeDockList(true, this);
  }
}

void TCustomDockWindow::SetShowCaption(bool Value) {
  if (FShowCaption == Value) return;
  FShowCaption = Value;
  if (!FDocked) {
    RefreshFrame(this);
    ArrangeControls();
  }
}

void TCustomDockWindow::SetUseLastDock(bool Value) {
  if (FUseLastDock == Value) return;
  FUseLastDock = Value;
  if (Value) SetLastDock(FDocked ? FDockedTo : nullptr);
  else if (FLastDock) {
    if (FLastDock != Parent()) FLastDock->ChangeDockList(false, this);
    FLastDock = nullptr;
  }
}

void TCustomDockWindow::SetFloatingPosition(POINT P) {
  FFloatingPos = P;
  if (!FDocked && FFloatParent) SetBounds(P.x, P.y, FWidth, FHeight);
}

void TCustomDockWindow::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation != TOperation::opRemove) return;
  if (AComponent == FDefaultDock) FDefaultDock = nullptr;
  if (AComponent == FLastDock) FLastDock = nullptr;
  if (AComponent == FDockedTo) {
    FDockedTo = nullptr;
    FDocked = false;
  }
  if (FFloatParent && AComponent == FFloatParent->ParentForm()) {
    if (Parent() != FFloatParent) FreeFloatParent();
    else if (FFloatingMode == TToolWindowFloatingMode::fmOnTopOfAllForms) FFloatParent->SetParentForm(nullptr);
    else {
      ++FChangingDock;
      TScopeGuard g([this] { --FChangingDock; });
      TCustomControl::SetParent(nullptr);
    }
  }
  if (AComponent == FFloatParent) FFloatParent = nullptr;
}

// ---- docking and floating ----

TFloatingWindowParent* TCustomDockWindow::FloatParentFor(TForm* Form) {
  if (FFloatParent && FFloatParent->ParentForm() == Form) return FFloatParent;
  auto* fp = new TFloatingWindowParent(Application);
  fp->SetParentForm(Form);
  fp->SetBounds(0, 0, 0, 0);
  Form->FreeNotification(this);
  fp->FreeNotification(this);
  return fp;
}

void TCustomDockWindow::FreeFloatParent() {
  if (!FFloatParent) return;
  TFloatingWindowParent* fp = FFloatParent;
  FFloatParent = nullptr;
  fp->RemoveFreeNotification(this);
  fp->Free();
}

void TCustomDockWindow::SetParent(TWinControl* AParent) {
  if (AParent && !dynamic_cast<TEdgeDock*>(AParent) && !dynamic_cast<TForm*>(AParent))
    throw EInvalidOperation("A tool window can only be placed on a TEdgeDock or directly on the form");
  TWinControl* target = AParent;
  TFloatingWindowParent* newFloat = nullptr;
  if (auto* form = dynamic_cast<TForm*>(AParent); form && !dynamic_cast<TFloatingWindowParent*>(form)) {
    newFloat = FloatParentFor(form);
    target = newFloat;
  }
  if (target == Parent()) return;
  ChangeParent(target);
}

void TCustomDockWindow::ChangeParent(TWinControl* AParent) {
  auto* newDock = dynamic_cast<TEdgeDock*>(AParent);
  TEdgeDock* oldDock = FDocked ? FDockedTo : nullptr;
  const bool notify = !Destroying() && AParent;
  if (notify) {
    FireEvent(OnDockChanging, this);
    if (OnDockChangingEx) OnDockChangingEx(this, newDock);
    FireEvent(OnRecreating, this);
  }
  const bool wasVisible = HandleAllocated() && IsWindowVisible(FHandle);
  FHiddenForChange = true;
  ++FChangingDock;
  if (HandleAllocated()) ShowWindow(FHandle, SW_HIDE);
  if (oldDock) oldDock->BeginArrange();
  if (newDock) newDock->BeginArrange();
  ++FDockPositioning;
  TScopeGuard done([&] {
    --FDockPositioning;
    if (oldDock) oldDock->EndArrange();
    if (newDock) newDock->EndArrange();
    --FChangingDock;
    FHiddenForChange = false;
  });
  if (OnDockChangingHidden) OnDockChangingHidden(this, newDock);
  const TBarOrientation newOrientation = newDock ? newDock->Orientation() : TBarOrientation::boFloating;
  if (FLastOrientationValid) OrderControls(true, FLastOrientation, newDock);
  if (oldDock) {
    if (!FUseLastDock) oldDock->ChangeDockList(false, this);
    oldDock->ChangeVisibleList(this, true);
  }
  TFloatingWindowParent* oldFloat = FFloatParent;
  // The window is made again for its new kind (child or pop-up).
  DestroyHandle();
  {
    // A parent that refuses the window leaves it docked where it stays,
    // and the floating parent it had still its own.
    TFailGuard undo([this, oldFloat] {
      FDockedTo = dynamic_cast<TEdgeDock*>(Parent());
      FDocked = FDockedTo != nullptr;
      FFloatParent = oldFloat;
    });
    TCustomControl::SetParent(nullptr);
    FDocked = newDock != nullptr;
    FDockedTo = newDock;
    FFloatParent = dynamic_cast<TFloatingWindowParent*>(AParent);
    TCustomControl::SetParent(AParent);
  }
  // A floating parent the window left is of no further use.
  if (oldFloat && oldFloat != FFloatParent) {
    oldFloat->RemoveFreeNotification(this);
    oldFloat->Free();
  }
  if (newDock) {
    if (FUseLastDock) {
      FLastDock = nullptr;
      SetLastDock(newDock);
      newDock->ChangeVisibleList(this, false);
    } else {
      newDock->ChangeDockList(true, this);
    }
    LeaveFloatingList();
  } else if (FFloatParent) {
    JoinFloatingList();
    if (!FFloatParent->HandleAllocated()) FFloatParent->HandleNeeded();
    FFloatParent->SetShouldShow(true);
    FLeft = FFloatingPos.x;
    FTop = FFloatingPos.y;
  }
  FLastOrientation = newOrientation;
  FLastOrientationValid = true;
  --FDockPositioning;
  done.Dismiss();
  if (oldDock) oldDock->EndArrange();
  if (newDock) newDock->EndArrange();
  --FChangingDock;
  FHiddenForChange = false;
  ArrangeControls();
  if (AParent && AParent->HandleAllocated()) HandleNeeded();
  if (newDock) {
    newDock->ArrangeToolbars(false);
    if (HandleAllocated() && FVisible) ShowWindow(FHandle, SW_SHOWNA);
  } else {
    if (HandleAllocated()) SetWindowPos(FHandle, nullptr, FLeft, FTop, FWidth, FHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateVisibility();
  }
  (void)wasVisible;
  FireEvent(OnMove, this);
  if (notify) {
    FireEvent(OnRecreated, this);
    FireEvent(OnDockChanged, this);
  }
}

void TCustomDockWindow::Loaded() {
  // The description sets DockedTo (docked) or leaves the window on the form.
  if (!FDocked && Parent() && dynamic_cast<TForm*>(Parent()) && !dynamic_cast<TFloatingWindowParent*>(Parent())) {
    FFloatingPos = Parent()->ClientToScreen({FLeft, FTop});
    TForm* form = static_cast<TForm*>(Parent());
    SetParent(form);
    KeepOnScreen();
  }
  ArrangeControls();
}

void TCustomDockWindow::SetBoundsFromDock(const TRectI& R) {
  ++FDockPositioning;
  TScopeGuard g([this] { --FDockPositioning; });
  SetBounds(R.Left, R.Top, R.Width(), R.Height());
}

void TCustomDockWindow::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  const bool moved = ALeft != FLeft || ATop != FTop;
  const bool sized = AWidth != FWidth || AHeight != FHeight;
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (!FDocked && FFloatParent && Parent() == FFloatParent) FFloatingPos = {FLeft, FTop};
  if (sized && !FDockPositioning) SizeChanging(AWidth, AHeight);
  if (moved && !FChangingDock && !FormLoading()) FireEvent(OnMove, this);
  if (moved && FDocked) PostRedrawFrame();
}

void TCustomDockWindow::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  if (FDocked && FDockedTo) {
    if (HandleAllocated()) ShowWindow(FHandle, Value ? SW_SHOWNA : SW_HIDE);
    FDockedTo->ChangeVisibleList(this, false);
  } else {
    UpdateVisibility();
  }
  FireEvent(OnVisibleChanged, this);
}

void TCustomDockWindow::AlignControls(TRectI&) {}

void TCustomDockWindow::EndUpdate() {
  if (FUpdatingSize > 0 && --FUpdatingSize == 0 && FUpdatePending) ArrangeControls();
}

void TCustomDockWindow::ArrangeControls() {
  if (FUpdatingSize > 0 || FormLoading() || Destroying() || !Parent()) {
    FUpdatePending = true;
    return;
  }
  FUpdatePending = false;
  ++FUpdatingSize;
  TScopeGuard g([this] { --FUpdatingSize; });
  TEdgeDock* dock = FDocked ? FDockedTo : nullptr;
  SIZE client = OrderControls(true, CurrentOrientation(), dock);
  const TFrameSize f = FrameSize();
  if (dock) {
    const bool vertical = dock->Orientation() == TBarOrientation::boVertical;
    LONG& across = vertical ? client.cx : client.cy;
    across = std::max<LONG>(across, dock->GetRowSize(FDockRow, this));
    if (FFullSize) {
      LONG& along = vertical ? client.cy : client.cx;
      along = (vertical ? dock->ClientHeight() - f.Top - f.Bottom : dock->ClientWidth() - f.Left - f.Right);
    }
  }
  int32_t w = client.cx + f.Left + f.Right, h = client.cy + f.Top + f.Bottom;
  if (w != FWidth || h != FHeight) {
    ++FDockPositioning;
    TScopeGuard p([this] { --FDockPositioning; });
    SetBounds(FLeft, FTop, w, h);
  }
  if (dock) dock->ArrangeToolbars(false);
}

// ---- visibility and activation ----

void TCustomDockWindow::UpdateVisibility() {
  if (FDocked || !FFloatParent || !HandleAllocated()) return;
  bool show = Showing() && !FHiddenForChange;
  TForm* form = FFloatParent->ParentForm();
  if (FFloatingMode == TToolWindowFloatingMode::fmOnTopOfParentForm) {
    TForm* mdi = MDIParentOf(form);
    for (TForm* f : {form, mdi})
      if (f && (!f->HandleAllocated() || !IsWindowVisible(f->Handle()) || IsIconic(f->Handle()))) show = false;
    if (!form) show = false;
  }
  const bool inactive = !ApplicationActiveForDocks();
  if (FHideWhenInactive && inactive) show = false;
  const bool caption = !FHideWhenInactive && inactive;
  if (caption != FInactiveCaption) {
    FInactiveCaption = caption;
    if (IsWindowVisible(FHandle)) PaintNonClient(nullptr);
  }
  // The form's window may have come after this one, or been made again.
  const HWND owner = FloatingOwner();
  if (reinterpret_cast<HWND>(GetWindowLongPtrA(FHandle, GWLP_HWNDPARENT)) != owner)
    SetWindowLongPtrA(FHandle, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  const bool topMost = FFloatingMode == TToolWindowFloatingMode::fmOnTopOfAllForms && FEnabled;
  SetWindowPos(FHandle, topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  const bool visible = IsWindowVisible(FHandle) != 0;
  if (show == visible) return;
  const bool wasActive = GetActiveWindow() == FHandle;
  SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  if (!show && wasActive)
    if (HWND other = FindOtherTopWindow(FHandle)) SetActiveWindow(other);
}

// The hook that tells of activation and moves sees every message sent in
// the thread (each layout pass sends hundreds): it is there only while a
// tool window floats. Without it the activation is asked of the system.
void TCustomDockWindow::JoinFloatingList() {
  if (FloatingWindowList().IndexOf(this) >= 0) return;
  FloatingWindowList().Add(this);
  RegisterHookCallback(FloatingHookCallback, HookKindBit(hkActivateApp) | HookKindBit(hkWindowPosChanged));
}

void TCustomDockWindow::LeaveFloatingList() {
  if (!HasFloatingWindowList() || FloatingWindowList().IndexOf(this) < 0) return;
  FloatingWindowList().Remove(this);
  UnregisterHookCallback(FloatingHookCallback);
  ReleaseFloatingWindowListIfEmpty();
  if (!HasFloatingWindowList()) AppActiveKnown = false;
}

void TCustomDockWindow::FloatingHookCallback(THookKind Kind, HWND Wnd, WPARAM WParam, LPARAM LParam) {
  HookCallback(Kind, Wnd, WParam, LParam);
}

void TCustomDockWindow::HookCallback(THookKind Kind, HWND Wnd, WPARAM WParam, LPARAM) {
  switch (Kind) {
    case hkActivateApp:
      AppActiveKnown = true;
      AppActive = WParam != 0;
      for (TCustomDockWindow* w : FloatingWindows()) w->UpdateVisibility();
      break;
    case hkWindowPosChanged:
      for (TCustomDockWindow* w : FloatingWindows()) {
        if (w->FFloatingMode != TToolWindowFloatingMode::fmOnTopOfParentForm || !w->HandleAllocated() || !w->FFloatParent)
          continue;
        TForm* form = w->FFloatParent->ParentForm();
        if (!form || !form->HandleAllocated()) continue;
        if (Wnd == form->Handle() || IsChild(Wnd, form->Handle())) w->UpdateVisibility();
      }
      break;
    case hkDestroyWindow:
      // A floating window is not destroyed with an owner that goes.
      for (TCustomDockWindow* w : FloatingWindows())
        if (w->HandleAllocated() && w->FFloatParent && w->FFloatParent->HandleAllocated() &&
            reinterpret_cast<HWND>(GetWindowLongPtrA(w->FHandle, GWLP_HWNDPARENT)) == Wnd && Wnd != w->FFloatParent->Handle())
          SetWindowLongPtrA(w->FHandle, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(w->FFloatParent->Handle()));
      break;
    default:
      break;
  }
}

// ---- window ----

void TCustomDockWindow::CreateParams(TCreateParams& P) {
  TCustomControl::CreateParams(P);
  if (!FDocked && FFloatParent) {
    // Floating: a pop-up owned by the floating parent, shown when it should be.
    P.Style = WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_BORDER | (FResizable ? WS_THICKFRAME : 0) |
              (FEnabled ? 0 : WS_DISABLED);
    P.ExStyle = WS_EX_TOOLWINDOW;
    P.WndParent = FloatingOwner();
    if (FFloatingMode == TToolWindowFloatingMode::fmOnTopOfAllForms) P.ExStyle |= WS_EX_TOPMOST;
  }
}

HPALETTE TCustomDockWindow::GetPalette() {
  // A hidden dock shows nothing of its background, nor does its bar.
  return FDocked && FDockedTo && FDockedTo->Visible() && FDockedTo->UsingBackground() ? FDockedTo->GetPalette()
                                                                                        : nullptr;
}

bool TCustomDockWindow::PaletteChanged(bool Foreground) {
  const bool result = TCustomControl::PaletteChanged(Foreground);
  if (result && !Foreground) {
    PostRedrawFrame();
    Invalidate();
  }
  return result;
}

HWND TCustomDockWindow::FloatingOwner() const {
  // Owned by its form, the window comes up with the form whenever the
  // form is activated or raised; owned by the floating parent, which never
  // moves, it would stay behind the form after any click on it.
  TForm* form = FFloatParent->ParentForm();
  if (FFloatingMode == TToolWindowFloatingMode::fmOnTopOfParentForm && form && form->HandleAllocated())
    return form->Handle();
  return FFloatParent->Handle();
}

void TCustomDockWindow::PostRedrawFrame() {
  if (!HandleAllocated()) return;
  MSG m;
  while (PeekMessageA(&m, FHandle, WM_REDRAWFRAME, WM_REDRAWFRAME, PM_REMOVE))
    if (m.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
  PostMessageA(FHandle, WM_REDRAWFRAME, 0, 0);
}

TFloatingFrame TCustomDockWindow::FloatingFrame() const {
  TFloatingFrame f;
  f.Size = {FWidth, FHeight};
  f.Frame = FloatingFrameSize(FResizable, FShowCaption);
  f.Resizable = FResizable;
  f.ShowCaption = FShowCaption;
  f.CloseButton = FCloseButton;
  f.CaptionHeight = FShowCaption ? SmallCaptionHeight() : 0;
  return f;
}

void TCustomDockWindow::DrawDockedFrame(HDC DC) {
  RECT r{0, 0, FWidth, FHeight};
  const TOwnedGdiObject ownedBrush(CreateSolidBrush(ColorToRGB(Color())));
  const auto brush = static_cast<HBRUSH>(ownedBrush.Get());
  if (FBorderSingle) DrawEdge(DC, &r, BDR_RAISEDINNER, BF_RECT);
  else FrameRect(DC, &r, brush);
  InflateRect(&r, -1, -1);
  FrameRect(DC, &r, brush);
  if (!FDockedTo || !FDockedTo->AllowDrag() || FDragHandleStyle == TDragHandleStyle::dhNone) return;
  const TFrameSize f = FrameSize();
  const int32_t W = FWidth - f.Left - f.Right, H = FHeight - f.Top - f.Bottom;
  const bool vertical = FDockedTo->Orientation() == TBarOrientation::boVertical;
  auto fill = [&](int x1, int y1, int x2, int y2) {
    RECT b{x1, y1, x2, y2};
    FillRect(DC, &b, brush);
  };
  auto bar = [&](int x1, int y1, int x2, int y2) {
    RECT b{x1, y1, x2, y2};
    DrawEdge(DC, &b, BDR_RAISEDINNER, BF_RECT | BF_MIDDLE);
  };
  const bool dbl = FDragHandleStyle == TDragHandleStyle::dhDouble;
  if (!vertical) {
    fill(2, 2, 4, H + 2);
    bar(4, 2, 7, H + 2);
    SetPixel(DC, 4, H + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    if (dbl) {
      bar(7, 2, 10, H + 2);
      SetPixel(DC, 7, H + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    fill(dbl ? 10 : 7, 2, dbl ? 11 : 8, H + 2);
  } else {
    fill(2, 2, W + 2, 4);
    bar(2, 4, W + 2, 7);
    SetPixel(DC, W + 1, 4, GetSysColor(COLOR_BTNHIGHLIGHT));
    if (dbl) {
      bar(2, 7, W + 2, 10);
      SetPixel(DC, W + 1, 7, GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    fill(2, dbl ? 10 : 7, W + 2, dbl ? 11 : 8);
  }
}

void TCustomDockWindow::DrawFloatingFrame(HDC DC, bool Frame, bool Close, bool Caption) {
  const TFloatingFrame ff = FloatingFrame();
  if (Frame) {
    RECT r{0, 0, FWidth, FHeight};
    DrawEdge(DC, &r, EDGE_RAISED, BF_RECT);
    // The space between the edge and the client area.
    const TOwnedGdiObject outer(CreateRectRgn(2, 2, FWidth - 2, FHeight - 2));
    const TOwnedGdiObject inner(
        CreateRectRgn(ff.Frame.Left, ff.Frame.Top, FWidth - ff.Frame.Right, FHeight - ff.Frame.Bottom));
    const auto o = static_cast<HRGN>(outer.Get());
    CombineRgn(o, o, static_cast<HRGN>(inner.Get()), RGN_DIFF);
    FillRgn(DC, o, GetSysColorBrush(COLOR_BTNFACE));
  }
  if (!FShowCaption) return;
  const TRectI c = FloatingCaptionRect(ff), b = FloatingCloseRect(ff);
  BOOL gradient = FALSE;
  SystemParametersInfoA(SPI_GETGRADIENTCAPTIONS, 0, &gradient, 0);
  if (Caption) {
    RECT cr{c.Left, c.Top, FCloseButton ? b.Left : c.Right, c.Bottom};
    UINT flags = DC_TEXT | DC_SMALLCAP | (FInactiveCaption ? 0 : DC_ACTIVE) | (gradient ? DC_GRADIENT : 0);
    DrawCaption(FHandle, DC, &cr, flags);
    RECT line{c.Left, c.Bottom, c.Right, c.Bottom + 1};
    FillRect(DC, &line, GetSysColorBrush(COLOR_BTNFACE));
  }
  if (Close && FCloseButton) {
    RECT br{b.Left, b.Top, b.Right, b.Bottom};
    int colour = FInactiveCaption ? (gradient ? COLOR_GRADIENTINACTIVECAPTION : COLOR_INACTIVECAPTION)
                                  : (gradient ? COLOR_GRADIENTACTIVECAPTION : COLOR_ACTIVECAPTION);
    FrameRect(DC, &br, GetSysColorBrush(colour));
    InflateRect(&br, -1, -1);
    DrawFrameControl(DC, &br, DFC_CAPTION, DFCS_CAPTIONCLOSE | (FCloseButtonDown ? DFCS_PUSHED : 0));
  }
}

void TCustomDockWindow::PaintNonClient(HRGN Update) {
  if (!HandleAllocated()) return;
  const TWindowDC window(FHandle, GetWindowDC(FHandle));
  const HDC dc = window.Get();
  if (Update && reinterpret_cast<uintptr_t>(Update) > 1) {
    const TOwnedGdiObject clip(CreateRectRgn(0, 0, 0, 0));
    const auto r = static_cast<HRGN>(clip.Get());
    CombineRgn(r, Update, nullptr, RGN_COPY);
    RECT w;
    GetWindowRect(FHandle, &w);
    OffsetRgn(r, -w.left, -w.top);
    SelectClipRgn(dc, r);
  }
  const TFrameSize f = FrameSize();
  ExcludeClipRect(dc, f.Left, f.Top, FWidth - f.Right, FHeight - f.Bottom);
  if (FDocked) DrawDockedFrame(dc);
  else DrawFloatingFrame(dc, true, true, true);
}

// ---- the mouse ----

void TCustomDockWindow::DoubleClickToggle() {
  if (FDocked) {
    if (FDockMode != TToolWindowDockMode::dmCanFloat) return;
    SetDockedTo(nullptr);
    KeepOnScreen();
    return;
  }
  if (FLastDock) {
    SetParent(FLastDock);
    FLastDock->ArrangeToolbars(true);
  } else if (FDefaultDock) {
    FDockRow = 0;
    FDockPos = -8;  // before the bars already in row 0
    SetParent(FDefaultDock);
    FDefaultDock->ArrangeToolbars(true);
  }
}

void TCustomDockWindow::KeepOnScreen() {
  if (FDocked || !HandleAllocated()) return;
  TRectI r = ScreenRect(FHandle);
  TRectI moved = MoveIntoWorkArea(r, WorkAreaOfRect(r));
  if (!(moved == r)) SetBounds(moved.Left, moved.Top, FWidth, FHeight);
}

void TCustomDockWindow::PlaceAt(TEdgeDock* Dock, const TRectI& Outline) {
  if (Dock) {
    POINT tl = Dock->ScreenToClient({Outline.Left, Outline.Top});
    const bool vertical = Dock->Orientation() == TBarOrientation::boVertical;
    Dock->BuildRowSizes();
    const int32_t centre = vertical ? tl.x + Outline.Width() / 2 : tl.y + Outline.Height() / 2;
    TDragRow row = Dock->DragRowAt(centre);
    if (row.NewRow) {
      Dock->InsertRow(row.Row);
    } else if (FFullSize && Dock->CountRowBars(row.Row, this) > 0) {
      ++row.Row;
      Dock->InsertRow(row.Row);
    }
    FDockRow = row.Row;
    FDockPos = vertical ? tl.y : tl.x;
    if (Parent() != Dock) SetParent(Dock);
    Dock->ArrangeToolbars(true);
    return;
  }
  if (FDocked) SetDockedTo(nullptr);
  // Floated where the outline was dropped, not where the docked bar sat.
  SetBounds(Outline.Left, Outline.Top, FWidth, FHeight);
  KeepOnScreen();
}

// The drag's state: grab point, candidate docks and their outline sizes.
class TDockDragLoop {
 public:
  TDockDragLoop(TCustomDockWindow& W, POINT Grab) : FW(W), FGrab{Grab.x, Grab.y} {
    FScale = {W.FWidth - 1, W.FHeight - 1};
    FNoDock = GetKeyState(VK_CONTROL) < 0;
    FCannotFloat = W.FDockMode != TToolWindowDockMode::dmCanFloat;
    if (W.FDockMode == TToolWindowDockMode::dmCannotFloatOrChangeDocks) {
      if (W.FDocked && W.FDockedTo) FDocks.push_back(W.FDockedTo);
    } else if (TForm* form = FindOwnerForm(&W)) {
      CollectDocks(form, W.FDockableTo, FDocks);
    }
    // Sizes: floating first, then one per dock.
    SIZE fl = W.OrderControls(false, W.CurrentOrientation(), nullptr);
    SIZE ft = FloatingFrameTotal(W.FResizable, W.FShowCaption);
    FFloatSize = {fl.cx + ft.cx, fl.cy + ft.cy};
    for (TEdgeDock* d : FDocks) {
      const bool vertical = d->Orientation() == TBarOrientation::boVertical;
      SIZE s;
      if (W.FDocked && d == W.FDockedTo) {
        s = {W.ClientWidth(), W.ClientHeight()};
      } else {
        s = W.OrderControls(false, W.CurrentOrientation(), d);
      }
      SIZE dt = DockedFrameTotal(vertical, W.FDragHandleStyle);
      FDockSizes.push_back({s.cx + dt.cx, s.cy + dt.cy});
    }
  }

  // The dock and outline for the cursor.
  void Compute(POINT Cursor) {
    FTarget = nullptr;
    TDockPoint c{Cursor.x, Cursor.y};
    if (!FNoDock) {
      for (size_t i = 0; i < FDocks.size(); ++i) {
        TEdgeDock* d = FDocks[i];
        if (!d->HandleAllocated()) continue;
        TRectI outline = PlaceOutline(c, FGrab, FScale, FDockSizes[i]);
        if (!DockHitTest(ScreenRect(d->Handle()), d->Position(), c, FGrab, FScale, outline)) continue;
        bool accept = true;
        if (d->OnRequestDock) d->OnRequestDock(d, &FW, accept);
        if (!accept) continue;
        FTarget = d;
        FOutline = outline;
        FThickness = 1;
        break;
      }
    }
    if (!FTarget) {
      const TRectI work = WorkAreaOfPoint(Cursor);
      c.X = std::clamp(c.X, work.Left, work.Right - 1);
      c.Y = std::clamp(c.Y, work.Top, work.Bottom - 1);
      const TFrameSize ff = FloatingFrameSize(FW.FResizable, false);
      FOutline = KeepFloatingOutline(PlaceOutline(c, FGrab, FScale, FFloatSize), work, {ff.Left, ff.Top},
                                     FloatingFrameSize(FW.FResizable, FW.FShowCaption).Top);
      FThickness = ff.Left;
      if (FCannotFloat) FOutline = {};
    }
    SetCursor(LoadCursorA(nullptr, FCannotFloat && !FTarget ? IDC_NO : IDC_ARROW));
  }

  // Runs until the capture goes; true when the window is to be placed.
  bool Run(POINT Start) {
    TScreenDC screen;
    TDragOutline outline(screen.DC);
    SetCapture(FW.FHandle);
    Compute(Start);
    outline.MoveTo(FOutline, FThickness);
    bool place = false;
    POINT last = Start;
    RunCaptureLoop(FW.FHandle, [&](const MSG& m) {
      switch (m.message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
          if (m.wParam == VK_CONTROL && FNoDock != (m.message == WM_KEYDOWN)) {
            FNoDock = m.message == WM_KEYDOWN;
            Compute(last);
            outline.MoveTo(FOutline, FThickness);
          } else if (m.wParam == VK_ESCAPE) {
            ReleaseCapture();
          }
          return true;
        case WM_MOUSEMOVE:
          last = MessagePoint(m.hwnd, m.lParam);
          Compute(last);
          outline.MoveTo(FOutline, FThickness);
          return true;
        case WM_LBUTTONUP:
          last = MessagePoint(m.hwnd, m.lParam);
          Compute(last);
          place = true;
          ReleaseCapture();
          return true;
      }
      return false;
    });
    outline.Erase();
    return place && FOutline.Width() > 0;
  }

  TEdgeDock* Target() const { return FTarget; }
  const TRectI& Outline() const { return FOutline; }

 private:
  TCustomDockWindow& FW;
  TDockPoint FGrab, FScale;
  bool FNoDock = false, FCannotFloat = false;
  std::vector<TEdgeDock*> FDocks;
  std::vector<TDockPoint> FDockSizes;
  TDockPoint FFloatSize;
  TEdgeDock* FTarget = nullptr;
  TRectI FOutline;
  int32_t FThickness = 1;
};

bool TCustomDockWindow::BeginDragLoop(POINT ScreenPt, POINT Grab) {
  TDockDragLoop loop(*this, Grab);
  if (!loop.Run(ScreenPt)) return false;
  PlaceAt(loop.Target(), loop.Outline());
  return true;
}

bool TCustomDockWindow::MouseDownAt(int32_t X, int32_t Y, bool Double) {
  if (FDocked && FDockedTo && !FDockedTo->AllowDrag()) return false;
  // A visible child under the press that is not see-through takes it.
  for (int i = ControlCount() - 1; i >= 0; --i) {
    TControl* c = Controls(i);
    if (!c->Visible() || IsTransparentChild(c)) continue;
    if (X >= c->Left() && X < c->Left() + c->Width() && Y >= c->Top() && Y < c->Top() + c->Height()) return false;
  }
  if (Double) {
    DoubleClickToggle();
    return true;
  }
  const TFrameSize f = FrameSize();
  POINT screen = ClientToScreen({X, Y});
  POINT grab{X + f.Left, Y + f.Top};
  BeginDragLoop(screen, grab);
  return true;
}

void TCustomDockWindow::ResizeLoop(int Code, POINT Origin) {
  SIZE minClient = GetMinimumClientSize();
  const TFrameSize f = FrameSize();
  const int32_t minW = minClient.cx + f.Left + f.Right, minH = minClient.cy + f.Top + f.Bottom;
  const bool left = Code == HTLEFT || Code == HTTOPLEFT || Code == HTBOTTOMLEFT;
  const bool right = Code == HTRIGHT || Code == HTTOPRIGHT || Code == HTBOTTOMRIGHT;
  const bool top = Code == HTTOP || Code == HTTOPLEFT || Code == HTTOPRIGHT;
  const bool bottom = Code == HTBOTTOM || Code == HTBOTTOMLEFT || Code == HTBOTTOMRIGHT;
  FloatResizeBegin(Code);
  bool accepted = false;
  TRectI start = ScreenRect(FHandle), rect = start;
  {
    TScreenDC screen;
    TDragOutline outline(screen.DC);
    const int32_t thick = FloatingFrameSize(FResizable, false).Left;
    SetCapture(FHandle);
    outline.MoveTo(rect, thick);
    const POINT origin = Origin;
    POINT last = origin;
    RunCaptureLoop(FHandle, [&](const MSG& m) {
      switch (m.message) {
        case WM_MOUSEMOVE: {
          POINT p = MessagePoint(m.hwnd, m.lParam);
          if (p.x == last.x && p.y == last.y) return true;
          last = p;
          const int32_t dx = p.x - origin.x, dy = p.y - origin.y;
          TRectI r = start;
          if (left) r.Left = std::min(start.Left + dx, start.Right - minW);
          if (right) r.Right = std::max(start.Right + dx, start.Left + minW);
          if (top) r.Top = std::min(start.Top + dy, start.Bottom - minH);
          if (bottom) r.Bottom = std::max(start.Bottom + dy, start.Top + minH);
          FloatResizeTrack(r, start);
          rect = r;
          outline.MoveTo(rect, thick);
          return true;
        }
        case WM_KEYDOWN:
          if (m.wParam == VK_ESCAPE) ReleaseCapture();
          return true;
        case WM_LBUTTONUP:
          accepted = true;
          ReleaseCapture();
          return true;
      }
      return false;
    });
    outline.Erase();
  }
  FloatResizeEnd(accepted);
  if (accepted) {
    BeginUpdate();
    {
      TScopeGuard g([this] { EndUpdate(); });
      SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
    }
    ArrangeControls();
    KeepOnScreen();
  }
}

void TCustomDockWindow::CloseButtonLoop() {
  const TFloatingFrame ff = FloatingFrame();
  const TRectI b = FloatingCloseRect(ff);
  FCloseButtonDown = true;
  PaintNonClient(nullptr);
  SetCapture(FHandle);
  bool close = false;
  auto over = [&](const MSG& m) {
    POINT p = MessagePoint(m.hwnd, m.lParam);
    RECT w;
    GetWindowRect(FHandle, &w);
    p.x -= w.left;
    p.y -= w.top;
    return p.x >= b.Left && p.x < b.Right && p.y >= b.Top && p.y < b.Bottom;
  };
  RunCaptureLoop(FHandle, [&](const MSG& m) {
    switch (m.message) {
      case WM_MOUSEMOVE:
        if (over(m) != FCloseButtonDown) {
          FCloseButtonDown = !FCloseButtonDown;
          PaintNonClient(nullptr);
        }
        return true;
      case WM_LBUTTONUP:
        close = over(m);
        ReleaseCapture();
        return true;
    }
    return false;
  });
  FCloseButtonDown = false;
  if (HandleAllocated()) PaintNonClient(nullptr);
  if (close) {
    SetVisible(false);
    FireEvent(OnClose, this);
  }
}

LRESULT TCustomDockWindow::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_NCCALCSIZE: {
      auto* r = reinterpret_cast<RECT*>(LParam);
      const TFrameSize f = FrameSize();
      r->left += f.Left;
      r->top += f.Top;
      r->right -= f.Right;
      r->bottom -= f.Bottom;
      return 0;
    }
    case WM_NCPAINT:
      PaintNonClient(reinterpret_cast<HRGN>(WParam));
      return 0;
    case WM_NCACTIVATE:
      // The frame is ours: no system caption is drawn over it.
      if (!FDocked && FFloatParent && FFloatParent->ParentForm() && FFloatParent->ParentForm()->HandleAllocated())
        SendMessageA(MDIParentOf(FFloatParent->ParentForm())->Handle(), WM_NCACTIVATE, WParam, 0);
      return TRUE;
    case WM_REDRAWFRAME:
      if (FDocked) PaintNonClient(nullptr);
      return 0;
    case WM_NCHITTEST: {
      if (FDocked) return HTCLIENT;
      RECT w;
      GetWindowRect(FHandle, &w);
      POINT p{static_cast<int16_t>(LOWORD(LParam)) - w.left, static_cast<int16_t>(HIWORD(LParam)) - w.top};
      int code = FloatingHitTest(FloatingFrame(), {p.x, p.y});
      return code == htClose ? HTCLOSE : code;
    }
    case WM_NCLBUTTONDOWN:
      if (!FDocked && WParam >= HTLEFT && WParam <= HTBOTTOMRIGHT) {
        ResizeLoop(static_cast<int>(WParam), {static_cast<int16_t>(LOWORD(LParam)), static_cast<int16_t>(HIWORD(LParam))});
        return 0;
      }
      if (!FDocked && WParam == HTCLOSE) {
        CloseButtonLoop();
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (MouseDownAt(static_cast<int16_t>(LOWORD(LParam)), static_cast<int16_t>(HIWORD(LParam)), Msg == WM_LBUTTONDBLCLK))
        return 0;
      break;
    case WM_MOUSEACTIVATE:
      if (!FDocked) {
        SetWindowPos(FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (FActivateParent && FFloatingMode == TToolWindowFloatingMode::fmOnTopOfParentForm && FFloatParent &&
            FFloatParent->ParentForm() && GetActiveWindow() != FHandle) {
          TForm* form = MDIParentOf(FFloatParent->ParentForm());
          if (form->HandleAllocated() && GetActiveWindow() != form->Handle()) SetActiveWindow(form->Handle());
        }
        return MA_NOACTIVATE;
      }
      break;
    case WM_CLOSE:
      if (!FDocked && FFloatParent && FFloatParent->ParentForm()) {
        PostMessageA(FFloatParent->ParentForm()->Handle(), WM_CLOSE, 0, 0);
        return 0;
      }
      break;
    case WM_GETMINMAXINFO: {
      auto* mm = reinterpret_cast<MINMAXINFO*>(LParam);
      mm->ptMinTrackSize = {1, 1};
      mm->ptMaxTrackSize = {32767, 32767};
      return 0;
    }
    case WM_KEYDOWN:
      if (WParam == VK_ESCAPE && !FDocked && FFloatParent) {
        FFloatParent->Perform(WM_KEYDOWN, WParam, LParam);
        return 0;
      }
      break;
    case WM_SETTEXT: {
      LRESULT res = TCustomControl::WndProc(Msg, WParam, LParam);
      if (!FDocked) PaintNonClient(nullptr);
      return res;
    }
    default:
      break;
  }
  return TCustomControl::WndProc(Msg, WParam, LParam);
}
