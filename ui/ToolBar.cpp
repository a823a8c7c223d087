#include "ui/ToolBar.h"

#include <algorithm>

#include "rtl/Scope.h"
#include "ui/WinUtil.h"

namespace {
int NextCommand = 1;
}

TToolButton::TToolButton(TComponent* AOwner) : TComponent(AOwner), FCommand(NextCommand++) {}

TToolButton::~TToolButton() { SetToolBar(nullptr); }

void TToolButton::SetToolBar(TToolBar* Value) {
  if (Value == FToolBar) return;
  if (FToolBar) {
    auto& b = FToolBar->FButtons;
    b.erase(std::remove(b.begin(), b.end(), this), b.end());
    FToolBar->RebuildButtons();
  }
  FToolBar = Value;
  if (FToolBar) {
    FToolBar->FButtons.push_back(this);
    FToolBar->RebuildButtons();
  }
}

void TToolButton::Update() {
  if (FToolBar) FToolBar->RebuildButtons();
}

void TToolButton::SetCaption(const std::string& Value) {
  FCaption = Value;
  Update();
}
void TToolButton::SetImageIndex(int32_t Value) {
  FImageIndex = Value;
  Update();
}
void TToolButton::SetStyle(TToolButtonStyle Value) {
  FStyle = Value;
  Update();
}
void TToolButton::SetEnabled(bool Value) {
  FEnabled = Value;
  Update();
}

void TToolButton::SetDown(bool Value) {
  FDown = Value;
  if (FToolBar && FToolBar->HandleAllocated()) SendMessageA(FToolBar->Handle(), TB_CHECKBUTTON, FCommand, Value);
}

void TToolButton::SetDropdownMenu(TPopupMenu* Value) {
  if (FDropdownMenu) FDropdownMenu->RemoveFreeNotification(this);
  FDropdownMenu = Value;
  if (Value) Value->FreeNotification(this);
}

void TToolButton::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == FDropdownMenu) FDropdownMenu = nullptr;
}

TRectI TToolButton::BoundsRect() const {
  RECT r{};
  if (!FToolBar || !FToolBar->HandleAllocated() ||
      !SendMessageA(const_cast<TToolBar*>(FToolBar)->Handle(), TB_GETRECT, FCommand, reinterpret_cast<LPARAM>(&r)))
    return {};
  return {r.left, r.top, r.right, r.bottom};
}

void TToolButton::Click() {
  if (FStyle == TToolButtonStyle::tbsCheck && FToolBar && FToolBar->HandleAllocated())
    FDown = SendMessageA(FToolBar->Handle(), TB_ISBUTTONCHECKED, FCommand, 0) != 0;
  FireEvent(OnClick, this);
}

TToolBar::TToolBar(TComponent* AOwner) : TWinControl(AOwner) {
  FAlign = TAlign::alTop;
  FWidth = 150;
  FHeight = 29;
  FColor = clBtnFace;
}

TToolBar::~TToolBar() {
  DestroyHandle();
  for (TToolButton* b : FButtons) b->FToolBar = nullptr;
}

void TToolBar::CreateParams(TCreateParams& P) {
  TWinControl::CreateParams(P);
  InitCommonControlsOnce();
  P.WinClassName = TOOLBARCLASSNAMEA;
  // Placed by our alignment, not by itself.
  P.Style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | TBSTYLE_TOOLTIPS | (FFlat ? TBSTYLE_FLAT : 0) |
             (FShowCaptions ? TBSTYLE_LIST : 0);
  P.Style &= ~static_cast<DWORD>(WS_TABSTOP);
}

void TToolBar::InitWnd() {
  SendMessageA(FHandle, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageA(FHandle, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
  RebuildButtons();
}

void TToolBar::SetFlat(bool Value) {
  FFlat = Value;
  UpdateStyle(Value ? TBSTYLE_FLAT : 0, TBSTYLE_FLAT);
  Invalidate();
}

void TToolBar::SetShowCaptions(bool Value) {
  FShowCaptions = Value;
  UpdateStyle(Value ? TBSTYLE_LIST : 0, TBSTYLE_LIST);
  RebuildButtons();
}

void TToolBar::SetImages(TImageList* Value) {
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (Value) Value->FreeNotification(this);
  RebuildButtons();
}

void TToolBar::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation != TOperation::opRemove) return;
  if (AComponent == FImages) SetImages(nullptr);
  auto it = std::find(FButtons.begin(), FButtons.end(), AComponent);
  if (it != FButtons.end()) {
    (*it)->FToolBar = nullptr;
    FButtons.erase(it);
    RebuildButtons();
  }
}

void TToolBar::RebuildButtons() {
  if (!FHandle) return;
  SendMessageA(FHandle, WM_SETREDRAW, FALSE, 0);
  TScopeGuard redraw([this] {
    SendMessageA(FHandle, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(FHandle, nullptr, TRUE);
  });
  while (SendMessageA(FHandle, TB_BUTTONCOUNT, 0, 0) > 0) SendMessageA(FHandle, TB_DELETEBUTTON, 0, 0);
  SendMessageA(FHandle, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(FImages ? FImages->Handle() : nullptr));
  for (TToolButton* b : FButtons) {
    TBBUTTON t{};
    t.idCommand = b->FCommand;
    t.iBitmap = b->FStyle == TToolButtonStyle::tbsSeparator ? 0 : (b->FImageIndex >= 0 ? b->FImageIndex : I_IMAGENONE);
    t.fsState = static_cast<BYTE>((b->FEnabled ? TBSTATE_ENABLED : 0) | (b->FDown ? TBSTATE_CHECKED : 0));
    switch (b->FStyle) {
      case TToolButtonStyle::tbsButton: t.fsStyle = BTNS_BUTTON; break;
      case TToolButtonStyle::tbsCheck: t.fsStyle = BTNS_CHECK; break;
      case TToolButtonStyle::tbsDropDown: t.fsStyle = BTNS_DROPDOWN; break;
      case TToolButtonStyle::tbsSeparator: t.fsStyle = BTNS_SEP; break;
    }
    if (FShowCaptions && !b->FCaption.empty()) {
      t.fsStyle |= BTNS_SHOWTEXT | BTNS_AUTOSIZE;
      t.iString = reinterpret_cast<INT_PTR>(b->FCaption.c_str());
    }
    SendMessageA(FHandle, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&t));
  }
}

TToolButton* TToolBar::FindButton(int Command) const {
  for (TToolButton* b : FButtons)
    if (b->FCommand == Command) return b;
  return nullptr;
}

bool TToolBar::CNCommand(WORD) {
  TToolButton* b = FindButton(FClicked);
  FClicked = 0;
  if (b) b->Click();
  return b != nullptr;
}

bool TToolBar::CNNotify(NMHDR* Header, LRESULT& Result) {
  switch (Header->code) {
    case NM_CLICK:
      FClicked = static_cast<int>(reinterpret_cast<NMMOUSE*>(Header)->dwItemSpec);
      return false;
    case TBN_DROPDOWN: {
      auto* n = reinterpret_cast<NMTOOLBARA*>(Header);
      TToolButton* b = FindButton(n->iItem);
      if (!b || !b->FDropdownMenu) return false;
      const TRectI r = b->BoundsRect();
      const POINT at = ClientToScreen({r.Left, r.Bottom});
      b->FDropdownMenu->SetPopupComponent(this);
      b->FDropdownMenu->Popup(at.x, at.y);
      Result = TBDDRET_DEFAULT;
      return true;
    }
    case NM_CUSTOMDRAW: {
      auto* cd = reinterpret_cast<NMTBCUSTOMDRAW*>(Header);
      if (!OnCustomDrawButton) return false;
      if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
        Result = CDRF_NOTIFYITEMDRAW;
        return true;
      }
      if (cd->nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return false;
      TToolButton* b = FindButton(static_cast<int>(cd->nmcd.dwItemSpec));
      if (!b) return false;
      bool defaultDraw = true;
      FCanvas.SetHandle(cd->nmcd.hdc);
      TScopeGuard detach([this] { FCanvas.SetHandle(nullptr); });
      OnCustomDrawButton(this, b, cd->nmcd.uItemState, defaultDraw);
      Result = defaultDraw ? CDRF_DODEFAULT : CDRF_SKIPDEFAULT;
      return true;
    }
    default:
      return false;
  }
}
