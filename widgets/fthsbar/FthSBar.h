// TFourthShortcutBar: the owner-drawn navigation bar on the left of the
// main window. A stack of panel tabs, one of them open, showing a column
// of image buttons below its tab. A click on a tab opens that panel and
// fires the panel's OnClick; a click on a button fires the button's
// OnClick (Sender: the button). Two looks (sbs2000, sbs2002), hot tracking
// of tabs and buttons, scroll arrows that repeat every 200 ms while held.
// A button caption too long for the bar's width goes on over a second line.
//
// Panels and buttons are collections, so a form description declares them:
//
//   OutlookBar1: TFourthShortcutBar {
//     Align = alLeft  SmallImages = img
//     Panels {
//       item { Text = "Explore System" SmallImages = True
//              Buttons { item { Text = "CPU" ImageIndex = 0 OnClick = OutlookButtonClick } } }
//     }
//   }
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rtl/Events.h"
#include "rtl/Properties.h"
#include "widgets/fthsbar/FthSBarLayout.h"
#include "ui/Control.h"

class TImageList;
class TTimer;
class TFourthShortcutBar;
class TFourthShortcutBarPanel;

enum class TFourthShortcutBarStyle { sbs2000, sbs2002 };
extern const TIdentMap FourthShortcutBarStyleIdents;

class TFourthShortcutBarButton : public TCollectionItem {
 public:
  explicit TFourthShortcutBarButton(TCollection* ACollection) : TCollectionItem(ACollection) {}
  PRBW_CLASS(TFourthShortcutBarButton)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  // Copies ImageIndex, Tag, Text and OnClick.
  void Assign(const TPersistent& Source) override;

  const std::string& Text() const { return FText; }
  void SetText(const std::string& Value);
  int32_t ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int32_t Value);
  intptr_t Tag() const { return FTag; }
  void SetTag(intptr_t Value) { FTag = Value; }
  // The panel that holds the button.
  TFourthShortcutBarPanel* Panel() const;

  // Where the last layout put the button (empty while not visible).
  TRectI ItemRect, ImageRect;

  TNotifyEvent OnClick;

 private:
  std::string FText;
  int32_t FImageIndex = -1;
  intptr_t FTag = 0;
};

class TFourthShortcutBarButtons : public TCollection {
 public:
  explicit TFourthShortcutBarButtons(TFourthShortcutBarPanel* APanel);
  PRBW_CLASS(TFourthShortcutBarButtons)
  TFourthShortcutBarButton* Add() { return static_cast<TFourthShortcutBarButton*>(TCollection::Add()); }
  TFourthShortcutBarButton* Items(int Index) const { return ItemAs<TFourthShortcutBarButton>(Index); }
  TFourthShortcutBarPanel* Panel() const { return FPanel; }

 private:
  TFourthShortcutBarPanel* FPanel;
};

class TFourthShortcutBarPanel : public TCollectionItem {
 public:
  explicit TFourthShortcutBarPanel(TCollection* ACollection);
  ~TFourthShortcutBarPanel() override;
  PRBW_CLASS(TFourthShortcutBarPanel)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  void Assign(const TPersistent& Source) override;

  TFourthShortcutBarButtons& Buttons() { return *FButtons; }
  const TFourthShortcutBarButtons& Buttons() const { return *FButtons; }
  // True: the bar's SmallImages with the text beside each image; false:
  // its Images with the text below.
  bool SmallImages() const { return FSmallImages; }
  void SetSmallImages(bool Value);
  intptr_t Tag() const { return FTag; }
  void SetTag(intptr_t Value) { FTag = Value; }
  const std::string& Text() const { return FText; }
  void SetText(const std::string& Value);
  // The text, or the class name when it is empty.
  std::string DisplayName() const;
  TFourthShortcutBar* Bar() const;
  // Let the buttons' changes reach the bar.
  void ButtonsChanged() { Changed(false); }

  TRectI TabRect;

  TNotifyEvent OnClick;

 private:
  std::unique_ptr<TFourthShortcutBarButtons> FButtons;
  bool FSmallImages = false;
  intptr_t FTag = 0;
  std::string FText;
};

class TFourthShortcutBarPanels : public TCollection {
 public:
  explicit TFourthShortcutBarPanels(TFourthShortcutBar* ABar);
  PRBW_CLASS(TFourthShortcutBarPanels)
  TFourthShortcutBarPanel* Add() { return static_cast<TFourthShortcutBarPanel*>(TCollection::Add()); }
  TFourthShortcutBarPanel* Items(int Index) const { return ItemAs<TFourthShortcutBarPanel>(Index); }
  TFourthShortcutBar* Bar() const { return FBar; }

 private:
  TFourthShortcutBar* FBar;
};

class TFourthShortcutBarColors : public TPublishedPersistent {
 public:
  explicit TFourthShortcutBarColors(TFourthShortcutBar* ABar);
  PRBW_CLASS(TFourthShortcutBarColors)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  void Assign(const TPersistent& Source) override;

  TColor Background() const { return FBackground; }
  TColor BtnText() const { return FBtnText; }
  TColor Face() const { return FFace; }
  TColor Shadow() const { return FShadow; }
  TColor Light() const { return FLight; }
  TColor DarkShadow() const { return FDarkShadow; }
  TColor Highlight() const { return FHighlight; }
  // While UseDefault is set, every colour is kept at its default.
  bool UseDefault() const { return FUseDefault; }
  void SetBackground(TColor Value) { Set(FBackground, Value); }
  void SetBtnText(TColor Value) { Set(FBtnText, Value); }
  void SetFace(TColor Value) { Set(FFace, Value); }
  void SetShadow(TColor Value) { Set(FShadow, Value); }
  void SetLight(TColor Value) { Set(FLight, Value); }
  void SetDarkShadow(TColor Value) { Set(FDarkShadow, Value); }
  void SetHighlight(TColor Value) { Set(FHighlight, Value); }
  void SetUseDefault(bool Value);
  void SetDefaults();

 private:
  void Set(TColor& Field, TColor Value);
  void Changed();
  TFourthShortcutBar* FBar;
  TColor FBackground = clBtnShadow, FBtnText = clBtnHighlight, FFace = clBtnFace, FShadow = clBtnShadow,
         FLight = cl3DLight, FDarkShadow = cl3DDkShadow, FHighlight = clBtnHighlight;
  bool FUseDefault = true;
};

class TFourthShortcutBar : public TCustomControl {
 public:
  // Width 100, aligned left, TabHeight 22, the system's icon font.
  explicit TFourthShortcutBar(TComponent* AOwner);
  ~TFourthShortcutBar() override;
  PRBW_CLASS(TFourthShortcutBar)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  // Copies Font and Panels of another bar.
  void Assign(const TPersistent& Source) override;

  TFourthShortcutBarPanels& Panels() { return *FPanels; }
  // The open panel; changing it clears the hot tab and button and lays
  // the bar out again.
  int PanelIndex() const { return FPanelIndex; }
  void SetPanelIndex(int Value);
  TFourthShortcutBarColors& Colors() { return *FColors; }
  TImageList* Images() const { return FImages; }
  void SetImages(TImageList* Value);
  TImageList* SmallImages() const { return FSmallImages; }
  void SetSmallImages(TImageList* Value);
  TFourthShortcutBarStyle Style() const { return FStyle; }
  void SetStyle(TFourthShortcutBarStyle Value);
  int32_t TabHeight() const { return FTabHeight; }
  void SetTabHeight(int32_t Value);
  // Text in the system's icon font (and its colour) instead of Font.
  bool UseSystemFont() const { return FUseSystemFont; }
  void SetUseSystemFont(bool Value);

  // Lays out and repaints the whole bar; scrolls the open panel back to
  // its first button.
  void Rebuild();
  const TFthLayout& Layout() const { return FLayout; }
  // The first button of the open panel that shows.
  int FirstVisible() const { return FLayout.FirstVisible; }
  // The states painting shows; -1 for none.
  int HotTab() const { return FHotTab; }
  int HotButton() const { return FHotButton; }
  int PressedTab() const { return FPressedTab; }
  int PressedButton() const { return FPressedButton; }
  TFthArrow HeldArrow() const { return FHeldArrow; }
  // One tick of the held arrow's repeat timer (tests call it directly).
  void RepeatTick();

  // Called by the collections.
  void PanelsChanged();

  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

 protected:
  void Paint(TCanvas& Canvas) override;
  void Resize() override;
  void FontChanged() override;
  void InitWnd() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend class TFourthShortcutBarColors;
  TFourthShortcutBarPanel* OpenPanel() const;
  TImageList* PanelImages(const TFourthShortcutBarPanel& Panel) const;
  // Layout with the scroll position kept.
  void Relayout(int FirstVisible);
  TFont& TextFont();
  int32_t MeasureTextHeight();
  void StopRepeat();
  void Scroll(TFthArrow Direction);
  void PaintTab(TCanvas& Canvas, int Index);
  void PaintButton(TCanvas& Canvas, const TFthButtonRects& B, const TFourthShortcutBarPanel& Panel);
  void PaintArrow(TCanvas& Canvas, const TRectI& R, bool Up, bool Held);

  std::unique_ptr<TFourthShortcutBarPanels> FPanels;
  std::unique_ptr<TFourthShortcutBarColors> FColors;
  int FPanelIndex = 0;
  TImageList* FImages = nullptr;
  TImageList* FSmallImages = nullptr;
  TFourthShortcutBarStyle FStyle = TFourthShortcutBarStyle::sbs2000;
  int32_t FTabHeight = 22;
  bool FUseSystemFont = true;
  TFthLayout FLayout;
  int32_t FTextHeight = -1;  // of "A" in the text font; -1: measure again
  int FHotTab = -1, FHotButton = -1, FPressedTab = -1, FPressedButton = -1;
  TFthArrow FHeldArrow = TFthArrow::None;
  TTimer* FRepeatTimer = nullptr;
  bool FTrackingLeave = false;
};
