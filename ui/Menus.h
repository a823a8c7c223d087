// Menus: TMenuItem trees built into HMENUs, the form's TMainMenu and
// TPopupMenu. Items are components (their names are what language files
// address, "PRBWForm.File1.caption"); a caption "-" is a separator.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "rtl/Component.h"
#include "rtl/Events.h"
#include "rtl/win32.h"
#include "ui/Graphics.h"
#include "ui/UITypes.h"

class TMenu;
class TImageList;

// For windows that own a popup menu but are no form: answers the
// owner-drawn items' WM_MEASUREITEM and WM_DRAWITEM; false for any other
// message.
bool MenuOwnerMessage(UINT Msg, WPARAM WParam, LPARAM LParam);
// WM_MENUCHAR: owner-drawn items hold no text for the system to match, so
// their captions' "&" letters are matched here. False when none matches.
bool DispatchMenuChar(WPARAM WParam, LPARAM LParam, LRESULT& Result);

using TMenuDrawItemEvent = std::function<void(TObject* Sender, TCanvas& ACanvas, const TRectI& ARect, bool Selected)>;
using TMenuMeasureItemEvent = std::function<void(TObject* Sender, TCanvas& ACanvas, int32_t& Width, int32_t& Height)>;

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;
  PRBW_CLASS(TMenuItem)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  bool RadioItem() const { return FRadioItem; }
  void SetRadioItem(bool Value);
  uint8_t GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(uint8_t Value) { FGroupIndex = Value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut Value);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value) { FHint = Value; }
  bool OwnerDraw() const { return FOwnerDraw; }
  // Owner-drawn items are painted by OnDrawItem and sized by OnMeasureItem.
  void SetOwnerDraw(bool Value);
  // The item's image: ImageIndex into GetImageList's list, or else a
  // bitmap of its own. Drawn only by an owner-draw handler.
  int32_t ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int32_t Value);
  // Made on first use.
  TBitmap& Bitmap();
  // Whether the item's own bitmap holds a picture.
  bool HasBitmap() const { return FBitmap && !FBitmap->Empty(); }
  // The images of the items of this item's submenu, in place of the menu's.
  TImageList* SubMenuImages() const { return FSubMenuImages; }
  void SetSubMenuImages(TImageList* Value);
  // The list ImageIndex points into: the nearest parent item's
  // SubMenuImages, else the menu's Images.
  TImageList* GetImageList() const;

  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int Index) const;
  void Add(TMenuItem* Item);
  void Insert(int Index, TMenuItem* Item);
  void Remove(TMenuItem* Item);
  int IndexOf(const TMenuItem* Item) const;
  TMenuItem* Parent() const { return FParent; }
  bool IsLine() const { return FCaption == "-"; }
  // The command id this item has in its menu.
  UINT Command() const { return FCommand; }
  // The submenu handle (made on first use).
  HMENU Handle();

  virtual void Click();
  void SetParentComponent(TComponent* Value) override;
  // The item it is in, or its menu for an item of the top level.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;

  TNotifyEvent OnClick;
  TMenuDrawItemEvent OnDrawItem;
  TMenuMeasureItemEvent OnMeasureItem;

 private:
  friend class TMenu;
  void Rebuild();
  void UpdateItem();
  TMenu* RootMenu() const;
  void DrawItem(DRAWITEMSTRUCT* Item);
  void MeasureItem(MEASUREITEMSTRUCT* Item);
  friend bool DispatchMenuDrawItem(DRAWITEMSTRUCT*);
  friend bool DispatchMenuMeasureItem(MEASUREITEMSTRUCT*);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:

  std::string FCaption;
  bool FChecked = false, FRadioItem = false, FEnabled = true, FVisible = true, FDefault = false, FOwnerDraw = false;
  uint8_t FGroupIndex = 0;
  TShortCut FShortCut = 0;
  std::string FHint;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParent = nullptr;
  TMenu* FMenu = nullptr;
  HMENU FHandle = nullptr;
  UINT FCommand = 0;
  int32_t FImageIndex = -1;
  std::unique_ptr<TBitmap> FBitmap;
  TImageList* FSubMenuImages = nullptr;
};

// Reading order of a menu: right to left puts the items' order and text
// on the right.
enum class TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

class TMenu : public TComponent {
 public:
  explicit TMenu(TComponent* AOwner);
  ~TMenu() override;
  PRBW_CLASS(TMenu)
  // The top-level items (a hidden root item holds them).
  TMenuItem& Items() { return *FItems; }
  HMENU Handle() { return FItems->Handle(); }
  // Finds the item with that shortcut, enabled, and clicks it.
  bool IsShortCut(TShortCut Key);
  TMenuItem* FindItem(UINT Command) const;
  bool OwnerDraw() const { return FOwnerDraw; }
  void SetOwnerDraw(bool Value) { FOwnerDraw = Value; }
  TBiDiMode BiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TBiDiMode Value);
  bool IsRightToLeft() const { return FBiDiMode != TBiDiMode::bdLeftToRight; }
  // The images the items' ImageIndex points into.
  TImageList* Images() const { return FImages; }
  void SetImages(TImageList* Value);

 protected:
  friend class TMenuItem;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  virtual bool IsPopup() const = 0;
  virtual void MenuChanged();
  std::unique_ptr<TMenuItem> FItems;
  bool FOwnerDraw = false;
  TBiDiMode FBiDiMode = TBiDiMode::bdLeftToRight;
  TImageList* FImages = nullptr;
};

class TMainMenu : public TMenu {
 public:
  using TMenu::TMenu;
  PRBW_CLASS(TMainMenu)
  const TPropertyTable* PropertyTable() const override;

 protected:
  bool IsPopup() const override { return false; }
  void MenuChanged() override;
};

// Which side of the menu the point of Popup is.
enum class TPopupAlignment { paLeft, paRight, paCenter };
// The mouse button that chooses an item.
enum class TTrackButton { tbRightButton, tbLeftButton };

class TPopupMenu : public TMenu {
 public:
  using TMenu::TMenu;
  PRBW_CLASS(TPopupMenu)
  const TPropertyTable* PropertyTable() const override;
  TPopupAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TPopupAlignment Value) { FAlignment = Value; }
  TTrackButton TrackButton() const { return FTrackButton; }
  void SetTrackButton(TTrackButton Value) { FTrackButton = Value; }
  // Where the last Popup showed the menu (screen coordinates); set before OnPopup.
  POINT PopupPoint() const { return FPopupPoint; }
  // Shows the menu at screen coordinates by Alignment and TrackButton;
  // returns when it closes (the chosen item's OnClick has run by then).
  void Popup(int32_t X, int32_t Y);
  // The same for the window Owner, placed by TrackPopupMenu's alignment
  // flags (TPM_RIGHTALIGN, TPM_BOTTOMALIGN...). Owner gets the menu's
  // messages: its window procedure passes them to MenuOwnerMessage.
  void PopupFor(HWND Owner, int32_t X, int32_t Y, UINT Alignment);
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* Value) { FPopupComponent = Value; }
  TNotifyEvent OnPopup;

 protected:
  bool IsPopup() const override { return true; }
  TComponent* FPopupComponent = nullptr;
  TPopupAlignment FAlignment = TPopupAlignment::paLeft;
  TTrackButton FTrackButton = TTrackButton::tbRightButton;
  POINT FPopupPoint{0, 0};
};

// Text of a caption with its shortcut as the menu shows it ("&Save\tCtrl+S").
std::string MenuItemText(const std::string& Caption, TShortCut ShortCut);
