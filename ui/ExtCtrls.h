// Further controls: TPanel (bevels), TBevel, TImage, TRadioGroup,
// TScrollBox, TBitBtn (button with a glyph), TSpeedButton (flat,
// windowless), TSpinEdit (edit with up-down), TNotebook with its pages,
// and the timer as descriptions use it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rtl/Timer.h"
#include "ui/StdCtrls.h"

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
extern const TIdentMap BevelCutIdents;

class TPanel : public TCustomControl {
 public:
  explicit TPanel(TComponent* AOwner);
  PRBW_CLASS(TPanel)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut Value);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);
  int32_t BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int32_t Value);
  int32_t BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int32_t Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // Aligned children share the client area less border and bevels.
  TRectI AlignRect() const override;

 protected:
  void Paint(TCanvas& Canvas) override;
  void TextChanged() override { Invalidate(); }

 private:
  TBevelCut FBevelInner = TBevelCut::bvNone;
  TBevelCut FBevelOuter = TBevelCut::bvRaised;
  int32_t FBevelWidth = 1;
  int32_t FBorderWidth = 0;
  TAlignment FAlignment = TAlignment::taCenter;
};

// Draws a frame of Width rings inside R: top-left edges in TopLeft, the
// others in BottomRight; R shrinks by one pixel per ring.
void Frame3D(TCanvas& Canvas, TRectI& R, TColor TopLeft, TColor BottomRight, int32_t Width);

enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum class TBevelStyle { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
 public:
  explicit TBevel(TComponent* AOwner);
  PRBW_CLASS(TBevel)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  TBevelShape Shape = TBevelShape::bsBox;
  TBevelStyle Style = TBevelStyle::bsLowered;

 protected:
  void Paint(TCanvas& Canvas) override;
};

// A bar between aligned controls: dragging it resizes the control it is
// aligned against (alLeft: the one on its left, alTop: the one above ...).
class TSplitter : public TGraphicControl {
 public:
  explicit TSplitter(TComponent* AOwner);
  PRBW_CLASS(TSplitter)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  // The resized control keeps at least this width (or height).
  int32_t MinSize = 30;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  // The control dragging would resize; nullptr when none touches it.
  TControl* ResizedControl() const;

 protected:
  void Paint(TCanvas& Canvas) override;

 private:
  bool Vertical() const { return FAlign == TAlign::alLeft || FAlign == TAlign::alRight; }
  TControl* FControl = nullptr;
  int32_t FDownPos = 0;
  int32_t FStartSize = 0;
};

class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* AOwner);
  ~TImage() override;
  PRBW_CLASS(TImage)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  TPicture& Picture() { return *FPicture; }
  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);
  bool Center() const { return FCenter; }
  void SetCenter(bool Value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  // The picture as a bitmap to draw on (made when there is none).
  TCanvas& Canvas();

 protected:
  void Paint(TCanvas& Canvas) override;
  void PictureChanged();

 private:
  std::unique_ptr<TPicture> FPicture;
  bool FStretch = false, FCenter = false, FAutoSize = false, FTransparent = false;
};

// A group box of radio buttons made from Items; ItemIndex is the checked one.
class TRadioGroup : public TGroupBox {
 public:
  explicit TRadioGroup(TComponent* AOwner);
  ~TRadioGroup() override;
  PRBW_CLASS(TRadioGroup)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  TStrings& Items() { return *FItems; }
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  int Columns() const { return FColumns; }
  void SetColumns(int Value);
  int ButtonCount() const { return static_cast<int>(FButtons.size()); }
  TRadioButton* Buttons(int Index) const { return FButtons.at(static_cast<size_t>(Index)); }

 protected:
  void BoundsChanged() override { ArrangeButtons(); }
  void FontChanged() override;

 private:
  void UpdateButtons();
  void ArrangeButtons();
  std::unique_ptr<TStringList> FItems;
  std::vector<TRadioButton*> FButtons;
  int FItemIndex = -1;
  int FColumns = 1;
  bool FUpdating = false;
};

enum class TBorderStyle { bsNone, bsSingle };

class TScrollBox : public TCustomControl {
 public:
  explicit TScrollBox(TComponent* AOwner);
  PRBW_CLASS(TScrollBox)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  // Recomputes the scroll ranges from the children's extent.
  void UpdateScrollBars();
  void ScrollInView(TControl* Control);
  int32_t HorzPosition() const { return FPos.x; }
  int32_t VertPosition() const { return FPos.y; }

  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void InitWnd() override { UpdateScrollBars(); }
  // A child that moved or changed size (a picture that sized itself to a
  // new picture) changes the extent the bars scroll over.
  void AlignControls(TRectI& Rect) override;
  void ScrollTo(int32_t X, int32_t Y);

 private:
  bool FAutoScroll = true;
  TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
  POINT FPos{0, 0};
  bool FUpdatingBars = false;
};

enum class TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };

// A push button that draws a glyph beside its caption. "&&" in the caption
// shows a literal "&", a single "&" underlines the next letter.
class TBitBtn : public TButton {
 public:
  explicit TBitBtn(TComponent* AOwner);
  ~TBitBtn() override;
  PRBW_CLASS(TBitBtn)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  TBitmap& Glyph() { return *FGlyph; }
  TButtonLayout Layout = TButtonLayout::blGlyphLeft;
  int32_t Spacing = 4;
  TBitBtnKind Kind() const { return FKind; }
  void SetKind(TBitBtnKind Value);

  bool CNDrawItem(DRAWITEMSTRUCT* Item) override;

 protected:
  void CreateParams(TCreateParams& Params) override;

 private:
  std::unique_ptr<TBitmap> FGlyph;
  TBitBtnKind FKind = TBitBtnKind::bkCustom;
};

// A windowless button; Flat ones show a frame only under the mouse. With a
// GroupIndex it stays down and releases the others of its group.
class TSpeedButton : public TGraphicControl {
 public:
  explicit TSpeedButton(TComponent* AOwner);
  ~TSpeedButton() override;
  PRBW_CLASS(TSpeedButton)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  TBitmap& Glyph() { return *FGlyph; }
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  int32_t GroupIndex = 0;
  bool AllowAllUp = false;
  TButtonLayout Layout = TButtonLayout::blGlyphLeft;
  int32_t Spacing = 4;

  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

 protected:
  void Paint(TCanvas& Canvas) override;

 private:
  std::unique_ptr<TBitmap> FGlyph;
  bool FFlat = false;
  bool FDown = false;
  bool FPressed = false;
  bool FMouseInside = false;
};

// Draws a caption with an optional glyph the way button faces show it.
void DrawButtonFace(TCanvas& Canvas, const TRectI& R, const std::string& Caption, TBitmap* Glyph, TButtonLayout Layout,
                    int32_t Spacing, bool Enabled, bool Pressed);

class TSpinEdit : public TCustomEdit {
 public:
  explicit TSpinEdit(TComponent* AOwner);
  ~TSpinEdit() override;
  PRBW_CLASS(TSpinEdit)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  // The text read as a number, kept within MinValue..MaxValue when both are not 0.
  int32_t Value() const;
  void SetValue(int32_t NewValue);
  int32_t MinValue() const { return FMinValue; }
  void SetMinValue(int32_t V);
  int32_t MaxValue() const { return FMaxValue; }
  void SetMaxValue(int32_t V);
  int32_t Increment = 1;
  // Value plus Delta (kept within the bounds), as the arrows and the Up and
  // Down keys step it; OnChange fires as for typing. Nothing while read-only.
  void Step(int32_t Delta);
  bool CNScroll(UINT Msg, WPARAM WParam) override;
  bool CNNotify(NMHDR* Header, LRESULT& Result) override;
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;

 protected:
  void InitWnd() override;
  void VisibleChanged() override;
  void EnabledChanged() override;
  void CreateParams(TCreateParams& Params) override;
  int32_t Clamp(int32_t V) const;

 private:
  HWND FUpDown = nullptr;
  int32_t FMinValue = 0, FMaxValue = 0;
};

// Pages that show one at a time; only the active page is visible.
class TNotebook;
class TPage : public TCustomControl {
 public:
  explicit TPage(TComponent* AOwner);
  PRBW_CLASS(TPage)
  void SetParentComponent(TComponent* Value) override;
};

class TNotebook : public TCustomControl {
 public:
  explicit TNotebook(TComponent* AOwner);
  PRBW_CLASS(TNotebook)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  int PageCount() const;
  TPage* Pages(int Index) const;
  int PageIndex() const { return FPageIndex; }
  void SetPageIndex(int Value);
  std::string ActivePage() const;
  // By page caption; raises EListError for a caption of no page.
  void SetActivePage(const std::string& Caption);
  void PageAdded();

 private:
  int FPageIndex = 0;
};

// TTimer with its published properties, as descriptions create it.
class TTimerComponent : public TTimer {
 public:
  using TTimer::TTimer;
  const char* ClassName() const override { return "TTimer"; }
  const TPropertyTable* PropertyTable() const override;
};
