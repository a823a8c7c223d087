// TFlatMenuStyler: gives every main and popup menu of its owner form a flat,
// owner-drawn look: an icon strip down the left of each menu (the right of
// a right-to-left one) lightening into the background, the items' images
// in it (faded at rest, raised when selected, greyed when disabled), a
// framed highlight, flat popup frames; and draws the buttons of the form's
// toolbars the same way. It sets its own measure and draw handlers on the
// items and toolbars and leaves their own handlers alone. The colour rules
// and sizes are widgets/FlatMenuColors.
#pragma once

#include <map>
#include <memory>

#include "rtl/Component.h"
#include "rtl/win32.h"
#include "ui/Graphics.h"
#include "ui/Menus.h"
#include "widgets/flatmenu/FlatMenuColors.h"

// Each returns the nearest colour the screen shows.
TColor LightenColor(TColor Color, int Percent);
TColor DarkenColor(TColor Color, int Amount);
TColor GreyColor(TColor Color, int Amount);

class TImageList;
class TToolBar;
class TToolButton;

class TFlatMenuStyler : public TComponent {
 public:
  explicit TFlatMenuStyler(TComponent* AOwner);
  ~TFlatMenuStyler() override;
  PRBW_CLASS(TFlatMenuStyler)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  TFont& Font() { return *FFont; }
  TColor Color = clBtnFace;
  TColor IconBackColor = clBtnFace;
  TColor MenuBarColor() const { return FMenuBarColor; }
  void SetMenuBarColor(TColor Value);
  TColor SelectColor = clHighlight;
  TColor SelectBorderColor = clHighlight;
  TColor SelectFontColor = clMenuText;
  TColor DisabledColor = clGrayText;
  TColor SeparatorColor = clBtnFace;
  TColor CheckedColor = clHighlight;
  int32_t IconWidth = 24;
  bool DrawSelect = true;
  bool Gradient = false;
  bool FlatMenu = false;
  bool AutoDetect = false;
  bool UseSystemColors() const { return FUseSystemColors; }
  void SetUseSystemColors(bool Value);
  bool OverrideOwnerDraw() const { return FOverrideOwnerDraw; }
  // Re-applies Active: items with handlers of their own are taken or given back.
  void SetOverrideOwnerDraw(bool Value);
  bool Active() const { return FActive; }
  // Attaches the handlers to every menu item of the owner, or takes them off.
  void SetActive(bool Value);

  // The display's depth, for tests of few-colour displays; 0: the screen's.
  static void SetDisplayBitsOverride(int Bits);

  // The handlers the styler sets (public for tests that call them).
  void MeasureItem(TMenuItem* Item, TCanvas& Canvas, int32_t& Width, int32_t& Height);
  void DrawItem(TMenuItem* Item, TCanvas& Canvas, const TRectI& Rect, bool Selected);
  // A toolbar button in State (the CDIS_ flags), on Canvas within Rect.
  void DrawToolButton(TToolBar* ToolBar, TToolButton* Button, TCanvas& Canvas, const TRectI& Rect, uint32_t State);
  // Whether Item carries the styler's handlers.
  bool IsStyled(const TMenuItem* Item) const;
  bool IsStyled(const TToolBar* ToolBar) const;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void Attach(bool On);
  void AttachItem(TMenuItem& Item, bool On);
  void AttachToolBar(TToolBar& ToolBar, bool On);
  void RepaintMenuBar();
  void SetSystemMenuFont();
  // The menu font, bold for the default item (the tray menu's "Config"),
  // as the system draws a menu's default item.
  void SelectItemFont(const TMenuItem* Item, TCanvas& Canvas) const;
  TMenuPalette Palette(bool& HighColour);
  // The strip's colour runs down the side the strip is on.
  void DrawPopupFrame(HDC ItemDC, const TMenuPalette& P, bool RightToLeft);

  std::unique_ptr<TFont> FFont;
  TColor FMenuBarColor = clBtnFace;
  bool FUseSystemColors = true;
  bool FOverrideOwnerDraw = false;
  bool FActive = false;
  // Items the styler made owner-drawn, with the flag they had.
  std::map<TMenuItem*, bool> FOwnerDrawBefore;
};
