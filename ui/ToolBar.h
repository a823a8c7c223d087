// TToolBar over the common controls' toolbar: a row of TToolButtons with
// images from an image list, captions, check and drop-down buttons, and a
// custom-draw event that may paint a button in place of the control.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rtl/Component.h"
#include "ui/Control.h"
#include "ui/ImgList.h"
#include "ui/Menus.h"

class TToolBar;

enum class TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator };

// The state of a button being drawn, as a bit set of the CDIS_ flags.
enum : uint32_t {
  cdsSelected = CDIS_SELECTED,  // pressed
  cdsGrayed = CDIS_GRAYED,
  cdsDisabled = CDIS_DISABLED,
  cdsChecked = CDIS_CHECKED,
  cdsFocused = CDIS_FOCUS,
  cdsDefault = CDIS_DEFAULT,
  cdsHot = CDIS_HOT,
  cdsMarked = CDIS_MARKED,
  cdsIndeterminate = CDIS_INDETERMINATE,
};
using TCustomDrawState = uint32_t;

class TToolButton : public TComponent {
 public:
  explicit TToolButton(TComponent* AOwner);
  ~TToolButton() override;
  PRBW_CLASS(TToolButton)

  TToolBar* ToolBar() const { return FToolBar; }
  // Appends the button to ToolBar (nullptr takes it off its bar).
  void SetToolBar(TToolBar* Value);
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  int32_t ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int32_t Value);
  TToolButtonStyle Style() const { return FStyle; }
  void SetStyle(TToolButtonStyle Value);
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  TPopupMenu* DropdownMenu() const { return FDropdownMenu; }
  void SetDropdownMenu(TPopupMenu* Value);
  // The command id of the button in its bar.
  int Command() const { return FCommand; }
  // Its place on the bar, client coordinates; empty without a window.
  TRectI BoundsRect() const;
  void Click();

  TNotifyEvent OnClick;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend class TToolBar;
  void Update();
  TToolBar* FToolBar = nullptr;
  std::string FCaption;
  int32_t FImageIndex = -1;
  TToolButtonStyle FStyle = TToolButtonStyle::tbsButton;
  bool FDown = false, FEnabled = true;
  TPopupMenu* FDropdownMenu = nullptr;
  int FCommand = 0;
};

using TTBCustomDrawBtnEvent =
    std::function<void(TToolBar* Sender, TToolButton* Button, TCustomDrawState State, bool& DefaultDraw)>;

class TToolBar : public TWinControl {
 public:
  explicit TToolBar(TComponent* AOwner);
  ~TToolBar() override;
  PRBW_CLASS(TToolBar)

  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  bool ShowCaptions() const { return FShowCaptions; }
  void SetShowCaptions(bool Value);
  TImageList* Images() const { return FImages; }
  void SetImages(TImageList* Value);
  int ButtonCount() const { return static_cast<int>(FButtons.size()); }
  TToolButton* Buttons(int Index) const { return FButtons.at(static_cast<size_t>(Index)); }
  // The canvas of a custom draw (valid inside OnCustomDrawButton).
  TCanvas& Canvas() { return FCanvas; }

  // Paints a button; DefaultDraw false leaves the control's own drawing out.
  TTBCustomDrawBtnEvent OnCustomDrawButton;

  bool CNNotify(NMHDR* Header, LRESULT& Result) override;
  bool CNCommand(WORD Code) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void InitWnd() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend class TToolButton;
  void RebuildButtons();
  TToolButton* FindButton(int Command) const;
  std::vector<TToolButton*> FButtons;
  bool FFlat = false, FShowCaptions = false;
  TImageList* FImages = nullptr;
  TCanvas FCanvas;
  int FClicked = 0;  // the button of the last NM_CLICK, for the WM_COMMAND after it
};
