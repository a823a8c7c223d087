// TFlatToolButton: the flat button of the toolbars and panels: a glyph and
// a caption, a frame only while the mouse is over it, toggle groups,
// repeated clicks while held, and a drop-down menu (with an arrow, or as a
// split "combo" button whose right part opens it).
// Its glyph is a TButtonGlyph, which builds one image per button state on
// first use and keeps them in image lists shared by every button whose
// images have the same size (TGlyphCache of TGlyphList). The arithmetic is
// widgets/FlatBtnLayout.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtl/win32.h"
#include "ui/ActnList.h"
#include "ui/Control.h"
#include "ui/Graphics.h"
#include "ui/ImgList.h"
#include "ui/Menus.h"
#include "widgets/base/WindowHooks.h"
#include "widgets/flatbtns/FlatBtnLayout.h"

#include <commctrl.h>

// An image list of one image size whose freed positions are used again.
class TGlyphList {
 public:
  TGlyphList(int32_t AWidth, int32_t AHeight);
  ~TGlyphList();
  TGlyphList(const TGlyphList&) = delete;
  TGlyphList& operator=(const TGlyphList&) = delete;

  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  HIMAGELIST Handle() const { return FHandle; }
  // Stores the image (and its mask: white is transparent) in a free
  // position; raises EInvalidOperation when the image is smaller than the
  // list or cannot be stored.
  int Add(TBitmap& Image, TBitmap* Mask);
  // The same with the pixels of TransparentColor transparent.
  int AddMasked(TBitmap& Image, TColor TransparentColor);
  void Delete(int Index);
  // Positions in use.
  int Count() const { return FSlots.Count(); }

 private:
  int Store(HBITMAP Image, HBITMAP Mask);
  int32_t FWidth, FHeight;
  HIMAGELIST FHandle = nullptr;
  TGlyphSlots FSlots;
};

// The program's glyph lists, one per image size in use.
class TGlyphCache {
 public:
  ~TGlyphCache();
  // The last list made of that size, or a new one.
  TGlyphList* GetList(int32_t Width, int32_t Height);
  // Frees the list once nothing is stored in it.
  void ReturnList(TGlyphList* List);
  bool Empty() const { return FLists.empty(); }
  int ListCount() const { return static_cast<int>(FLists.size()); }

 private:
  std::vector<TGlyphList*> FLists;
};

// The cache while a TButtonGlyph lives, else nullptr.
TGlyphCache* CurrentGlyphCache();

// A button's glyph: a strip of up to five state images or one image of an
// image list, with the images made for each state.
class TButtonGlyph {
 public:
  TButtonGlyph();
  ~TButtonGlyph();
  TButtonGlyph(const TButtonGlyph&) = delete;
  TButtonGlyph& operator=(const TButtonGlyph&) = delete;

  TBitmap& Glyph() { return *FGlyph; }
  // Copies Value and takes the image count from its shape.
  void SetGlyph(TGraphic* Value);
  TBitmap& GlyphMask() { return *FMask; }
  void SetGlyphMask(TGraphic* Value);
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int Value);
  TImageList* Images() const { return FImages; }
  void SetImages(TImageList* Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  bool OldDisabledStyle() const { return FOldDisabledStyle; }
  void SetOldDisabledStyle(bool Value);
  // Runs after every change that needs a repaint.
  std::function<void()> OnChange;

  // Releases the built images (the glyph or the colours changed).
  void Invalidate();
  // The state's image: its list and position; nullptr when there is none.
  TGlyphList* CreateButtonGlyph(TButtonState State, int& Index);
  // Image size, 0 x 0 without a glyph.
  int32_t GlyphWidth() const;
  int32_t GlyphHeight() const;

  struct TDrawParams {
    std::string Caption;
    TButtonLayout Layout = TButtonLayout::blGlyphLeft;
    int32_t Margin = -1, Spacing = 4;
    TAlignment Alignment = TAlignment::taCenter;
    bool Arrow = false, DrawGlyph = true, DrawText = true, WordWrap = false;
    TButtonState State = TButtonState::bsUp;
    TPointI Offset;
  };
  TButtonLayoutResult CalcButtonLayout(TCanvas& Canvas, const TRectI& Client, const TDrawParams& P);
  void Draw(TCanvas& Canvas, const TRectI& Client, const TDrawParams& P);
  void DrawButtonGlyph(TCanvas& Canvas, int32_t X, int32_t Y, TButtonState State);
  void DrawButtonText(TCanvas& Canvas, const std::string& Caption, const TRectI& R, TButtonState State, bool WordWrap,
                      TAlignment Alignment);
  static void DrawArrow(TCanvas& Canvas, int32_t X, int32_t Y, bool Enabled, TColor FontColor);

 private:
  void Changed();
  void BuildImage(TButtonState State, int Slot, int& Index);
  std::unique_ptr<TBitmap> FGlyph, FMask;
  TGlyphList* FLists[2] = {};  // 0: disabled images, 1: the other states
  int FIndexes[2][kButtonStateCount];
  TImageList* FImages = nullptr;
  int FImageIndex = -1;
  int FNumGlyphs = 1;
  bool FOldDisabledStyle = false;
  COLORREF FTransparent = 0;
};

enum class TButtonDisplayMode { dmBoth, dmGlyphOnly, dmTextOnly };

// The repeat timer of a held button, replaceable so that tests step it.
class TButtonTimer {
 public:
  virtual ~TButtonTimer() = default;
  // (Re)starts with Interval milliseconds.
  virtual void Start(uint32_t Interval) = 0;
  virtual void Stop() = 0;
};
using TButtonTimerFactory = std::function<std::unique_ptr<TButtonTimer>(std::function<void()> Tick)>;
// nullptr restores the window-message timer.
void SetButtonTimerFactory(TButtonTimerFactory Factory);

using TButtonDropdownEvent = std::function<void(TObject* Sender, bool& ShowMenu, bool& RemoveClicks)>;

class TFlatToolButton;

// A flat button's tie to its action: besides caption, hint and enabled
// state, the checked state (as Down), the image index and the help context
// follow the action while they equal it.
class TFlatToolButtonActionLink : public TControlActionLink {
 public:
  explicit TFlatToolButtonActionLink(TFlatToolButton* Client);
  bool IsCheckedLinked() const override;
  bool IsImageIndexLinked() const override;
  bool IsHelpContextLinked() const override;
  void SetChecked(bool Value) override;
  void SetImageIndex(int32_t Value) override;
  void SetHelpContext(int32_t Value) override;

 protected:
  void AssignClient(TControl* Client) override;
  TFlatToolButton* FButton = nullptr;
};

class TFlatToolButton : public TGraphicControl {
 public:
  // The drop-down part of a combo button.
  static constexpr int32_t kDropdownComboWidth = 11;

  explicit TFlatToolButton(TComponent* AOwner);
  ~TFlatToolButton() override;
  PRBW_CLASS(TFlatToolButton)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value);
  int32_t GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int32_t Value);
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  bool Opaque() const { return FOpaque; }
  void SetOpaque(bool Value);
  bool NoBorder() const { return FNoBorder; }
  void SetNoBorder(bool Value);
  TButtonDisplayMode DisplayMode() const { return FDisplayMode; }
  void SetDisplayMode(TButtonDisplayMode Value);
  bool DropdownAlways() const { return FDropdownAlways; }
  void SetDropdownAlways(bool Value);
  bool DropdownArrow() const { return FDropdownArrow; }
  void SetDropdownArrow(bool Value);
  bool DropdownCombo() const { return FDropdownCombo; }
  // Widens the button by the drop-down part (narrows it when switched off);
  // a description gives the final width itself and sets Resize false.
  void SetDropdownCombo(bool Value, bool Resize = true);
  TPopupMenu* DropdownMenu() const { return FDropdownMenu; }
  void SetDropdownMenu(TPopupMenu* Value);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  int32_t Margin() const { return FMargin; }
  void SetMargin(int32_t Value);
  int32_t Spacing() const { return FSpacing; }
  void SetSpacing(int32_t Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  bool ShowBorderWhenInactive() const { return FShowBorderWhenInactive; }
  void SetShowBorderWhenInactive(bool Value);
  bool Repeating() const { return FRepeating; }
  void SetRepeating(bool Value) { FRepeating = Value; }
  uint32_t RepeatDelay() const { return FRepeatDelay; }
  void SetRepeatDelay(uint32_t Value) { FRepeatDelay = Value; }
  uint32_t RepeatInterval() const { return FRepeatInterval; }
  void SetRepeatInterval(uint32_t Value) { FRepeatInterval = Value; }
  bool Default() const { return FDefault; }
  void SetDefault(bool Value) { FDefault = Value; }
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  int32_t ModalResult() const { return FModalResult; }
  void SetModalResult(int32_t Value) { FModalResult = Value; }
  int32_t HelpContext() const { return FHelpContext; }
  void SetHelpContext(int32_t Value) { FHelpContext = Value; }
  // A description keeps the help context only while no action supplies it.
  bool IsHelpContextStored() const;

  TButtonGlyph& ButtonGlyph() { return *FGlyph; }
  TBitmap& Glyph() { return FGlyph->Glyph(); }
  void SetGlyph(TGraphic* Value) { FGlyph->SetGlyph(Value); }
  int NumGlyphs() const { return FGlyph->NumGlyphs(); }
  void SetNumGlyphs(int Value) { FGlyph->SetNumGlyphs(Value); }
  TImageList* Images() const { return FGlyph->Images(); }
  void SetImages(TImageList* Value);
  int ImageIndex() const { return FGlyph->ImageIndex(); }
  void SetImageIndex(int Value) { FGlyph->SetImageIndex(Value); }
  bool OldDisabledStyle() const { return FGlyph->OldDisabledStyle(); }
  void SetOldDisabledStyle(bool Value) { FGlyph->SetOldDisabledStyle(Value); }

  TButtonState State() const { return FState; }
  bool MouseInControl() const { return FMouseInControl; }

  // The action whose caption, hint, enabled and checked state and image
  // the button shows, and which a click runs when OnClick is not set.
  TAction* Action() const { return FActionLink ? FActionLink->Action() : nullptr; }
  void SetAction(TAction* Value);
  TControlActionLink* ActionLink() const { return FActionLink.get(); }
  // An action receives the button's caption, hint, enabled state and Down.
  void AssignTo(TPersistent& Dest) const override;
  // The glyph's palette (a glyph of 256 colours or fewer), else nullptr.
  HPALETTE GetPalette() override { return FGlyph->Glyph().Palette(); }

  void Click() override;
  void DblClick() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  // Enter on a Default button, Escape on a Cancel one: clicks; true when taken.
  bool DialogKey(uint16_t Key, TShiftState Shift);
  // The caption's accelerator: clicks; true when taken.
  bool DialogChar(char Key);
  // Ends a press (the system took the mouse away).
  void CancelMode();
  // The system colours changed: the state images are made again.
  void SysColorChange();

  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseExit;
  TButtonDropdownEvent OnDropdown;

 protected:
  void Paint(TCanvas& Canvas) override;
  void EnabledChanged() override;
  void TextChanged() override { Redraw(); }
  void FontChanged() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Takes the action's values; with CheckDefaults (while loading) only
  // into properties still at their defaults.
  virtual void ActionChange(TAction* Sender, bool CheckDefaults);
  virtual std::unique_ptr<TControlActionLink> NewActionLink();

 private:
  // OnClick, or the action when OnClick is not set.
  void InheritedClick();
  static void HookCallback(THookKind Kind, HWND Wnd, WPARAM WParam, LPARAM LParam);
  // The application's deactivation, heard only while a button is tracked.
  static void ActivateHookCallback(THookKind Kind, HWND Wnd, WPARAM WParam, LPARAM LParam);
  static void SetTracked(TFlatToolButton* Button);
  void Redraw();
  bool UsesDropdown() const { return FDropdownAlways || FDropdownMenu != nullptr; }
  bool InHitArea(int32_t X, int32_t Y) const;
  void MouseEntered();
  void MouseLeft();
  // Tracking after a click: enters when the pointer is over the button.
  void UpdateTracking();
  void UpdateGroup();
  void RepeatTick();
  void DropdownClick();
  void RemovePendingClicks();

  std::unique_ptr<TButtonGlyph> FGlyph;
  std::unique_ptr<TButtonTimer> FRepeatTimer;
  TButtonState FState = TButtonState::bsUp;
  bool FInClick = false, FMouseInControl = false, FDropdownPressed = false, FDragging = false;
  bool FAllowAllUp = false, FDown = false, FFlat = true, FOpaque = true, FNoBorder = false;
  bool FDropdownAlways = false, FDropdownArrow = true, FDropdownCombo = false, FWordWrap = false;
  bool FShowBorderWhenInactive = false, FRepeating = false, FDefault = false, FCancel = false;
  int32_t FGroupIndex = 0, FMargin = -1, FSpacing = 4;
  uint32_t FRepeatDelay = 400, FRepeatInterval = 100;
  int32_t FModalResult = 0;
  int32_t FHelpContext = 0;
  TButtonDisplayMode FDisplayMode = TButtonDisplayMode::dmBoth;
  TButtonLayout FLayout = TButtonLayout::blGlyphLeft;
  TAlignment FAlignment = TAlignment::taCenter;
  TPopupMenu* FDropdownMenu = nullptr;
  TPointI FLastMouse{-1, -1};
  bool* FDestroyed = nullptr;  // set while a click runs: the handler may free the button
  std::unique_ptr<TControlActionLink> FActionLink;
};
