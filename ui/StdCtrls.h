// Standard controls over the system's window classes: TLabel (windowless),
// TEdit and TMemo (EDIT), TButton, TCheckBox, TRadioButton (BUTTON),
// TGroupBox (painted here), TComboBox (COMBOBOX), TListBox and
// TCheckListBox (LISTBOX).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtl/StringList.h"
#include "ui/Control.h"

// Lines of a list control: kept here and mirrored into the window while
// it exists, so items survive the window being made again.
class TControlStrings : public TStrings {
 public:
  struct TOps {
    std::function<void(int Index, const std::string& S)> Insert;
    std::function<void(int Index)> Delete;
    std::function<void()> Clear;
    std::function<void(bool Updating)> Update;
  };
  explicit TControlStrings(TOps Ops) : FOps(std::move(Ops)) {}
  PRBW_CLASS(TControlStrings)

  int Count() const override { return static_cast<int>(FItems.size()); }
  std::string Get(int Index) const override;
  void Put(int Index, const std::string& S) override;
  TObject* GetObject(int Index) const override;
  void PutObject(int Index, TObject* AObject) override;
  void Insert(int Index, const std::string& S) override;
  void Delete(int Index) override;
  void Clear() override;
  // Puts every line into the window again (after it was made).
  void Refill();
  void Sort();
  // A word of flags per line that moves with it (check marks of check lists).
  uint32_t Flags(int Index) const;
  void SetFlags(int Index, uint32_t Value);

 protected:
  void SetUpdateState(bool Updating) override;

 private:
  struct TItem {
    std::string S;
    TObject* Obj = nullptr;
    uint32_t Flags = 0;
  };
  std::vector<TItem> FItems;
  TOps FOps;
};

class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* AOwner);
  PRBW_CLASS(TLabel)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  enum class TTextLayout { tlTop, tlCenter, tlBottom };
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout Value);
  // "&" underlines the next letter unless ShowAccelChar is off.
  bool ShowAccelChar = true;

 protected:
  void Paint(TCanvas& Canvas) override;
  void TextChanged() override { AdjustBounds(); }
  void FontChanged() override;
  void AdjustBounds();
  UINT TextFormat() const;

 private:
  TAlignment FAlignment = TAlignment::taLeftJustify;
  bool FWordWrap = false;
  bool FAutoSize = true;
  bool FTransparent = false;
  TTextLayout FLayout = TTextLayout::tlTop;
};

class TCustomEdit : public TWinControl {
 public:
  explicit TCustomEdit(TComponent* AOwner);
  PRBW_CLASS(TCustomEdit)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  std::string GetText() const override;
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  int32_t MaxLength() const { return FMaxLength; }
  void SetMaxLength(int32_t Value);
  char PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(char Value);
  void SelectAll();
  void Clear() { SetText(""); }
  int32_t SelStart() const;
  int32_t SelLength() const;
  void SetSelStart(int32_t Value);
  void SetSelLength(int32_t Value);
  std::string SelText() const;
  bool Modified() const;
  void SetModified(bool Value);
  TNotifyEvent OnChange;

  bool CNCommand(WORD Code) override;
  HBRUSH CNCtlColor(HDC DC) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void InitWnd() override;
  void SaveWndState() override;
  virtual void Change() { FireEvent(OnChange, this); }
  bool FReadOnly = false;
  int32_t FMaxLength = 0;
  char FPasswordChar = 0;
  bool FSettingText = false;
};

class TEdit : public TCustomEdit {
 public:
  using TCustomEdit::TCustomEdit;
  PRBW_CLASS(TEdit)
};

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
extern const TIdentMap ScrollStyleIdents;

class TMemo : public TCustomEdit {
 public:
  explicit TMemo(TComponent* AOwner);
  ~TMemo() override;
  PRBW_CLASS(TMemo)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  // The text as lines; changing them changes the text.
  virtual TStrings& Lines();
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Change() override;

 private:
  class TMemoStrings;
  std::unique_ptr<TMemoStrings> FLines;
  TScrollStyle FScrollBars = TScrollStyle::ssNone;
  bool FWordWrap = true;
  TAlignment FAlignment = TAlignment::taLeftJustify;
};

class TButtonControl : public TWinControl {
 public:
  explicit TButtonControl(TComponent* AOwner);
  PRBW_CLASS(TButtonControl)
  bool CNCommand(WORD Code) override;
  HBRUSH CNCtlColor(HDC DC) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
};

class TButton : public TButtonControl {
 public:
  explicit TButton(TComponent* AOwner);
  ~TButton() override;
  PRBW_CLASS(TButton)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value);
  int32_t ModalResult() const { return FModalResult; }
  void SetModalResult(int32_t Value) { FModalResult = Value; }
  // Sets the form's ModalResult when the button has one, then fires OnClick.
  void Click() override;
  void SetParent(TWinControl* AParent) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  bool FDefault = false;
  bool FCancel = false;
  int32_t FModalResult = 0;
};

enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TButtonControl {
 public:
  explicit TCheckBox(TComponent* AOwner);
  PRBW_CLASS(TCheckBox)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  bool Checked() const;
  // Fires OnClick, as a click would.
  void SetChecked(bool Value);
  TCheckBoxState State() const;
  void SetState(TCheckBoxState Value);
  bool AllowGrayed = false;
  bool CNCommand(WORD Code) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void InitWnd() override;
  void SaveWndState() override;
  TCheckBoxState FState = TCheckBoxState::cbUnchecked;
};

class TRadioButton : public TButtonControl {
 public:
  explicit TRadioButton(TComponent* AOwner);
  PRBW_CLASS(TRadioButton)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  bool Checked() const;
  // Checking one unchecks its siblings.
  void SetChecked(bool Value);
  bool CNCommand(WORD Code) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void InitWnd() override;
  void SaveWndState() override;
  bool FChecked = false;
};

class TGroupBox : public TCustomControl {
 public:
  explicit TGroupBox(TComponent* AOwner);
  PRBW_CLASS(TGroupBox)
  TRectI AlignRect() const override;

 protected:
  void Paint(TCanvas& Canvas) override;
};

enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
extern const TIdentMap ComboStyleIdents;

class TComboBox : public TWinControl {
 public:
  explicit TComboBox(TComponent* AOwner);
  ~TComboBox() override;
  PRBW_CLASS(TComboBox)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  TStrings& Items() { return *FItems; }
  int ItemIndex() const;
  void SetItemIndex(int Value);
  std::string GetText() const override;
  void SetText(const std::string& Value) override;
  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle Value);
  int32_t DropDownCount = 8;
  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;
  bool CNCommand(WORD Code) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void InitWnd() override;
  void SaveWndState() override;
  int32_t WindowHeight() const override;

 private:
  static LRESULT CALLBACK EditProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
  std::unique_ptr<TControlStrings> FItems;
  // The edit window of a drop-down or simple box.
  HWND FEdit = nullptr;
  TComboBoxStyle FStyle = TComboBoxStyle::csDropDown;
  int FItemIndex = -1;
};

enum class TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
extern const TIdentMap ListBoxStyleIdents;
enum : uint32_t { odSelected = 1, odGrayed = 2, odDisabled = 4, odChecked = 8, odFocused = 16 };
using TOwnerDrawState = uint32_t;
using TDrawItemEvent = std::function<void(TWinControl* Control, int Index, const TRectI& Rect, TOwnerDrawState State)>;

class TListBox : public TWinControl {
 public:
  explicit TListBox(TComponent* AOwner);
  ~TListBox() override;
  PRBW_CLASS(TListBox)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  TStrings& Items() { return *FItems; }
  int ItemIndex() const;
  void SetItemIndex(int Value);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value);
  bool Selected(int Index) const;
  void SetSelected(int Index, bool Value);
  int SelCount() const;
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  TListBoxStyle Style() const { return FStyle; }
  void SetStyle(TListBoxStyle Value);
  int32_t ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int32_t Value);
  int Columns() const { return FColumns; }
  void SetColumns(int Value);
  int TopIndex() const;
  void SetTopIndex(int Value);
  // The item at a client point; -1 (or the nearest when Existing is false) when none.
  int ItemAtPos(POINT Pos, bool Existing) const;
  TRectI ItemRect(int Index) const;
  void Clear() { FItems->Clear(); }
  // The canvas owner drawing paints on (valid inside OnDrawItem).
  TCanvas& Canvas() { return FCanvas; }

  TNotifyEvent OnSelChange;  // not published; OnClick fires on a selection by the user
  TDrawItemEvent OnDrawItem;

  bool CNCommand(WORD Code) override;
  bool CNDrawItem(DRAWITEMSTRUCT* Item) override;
  bool CNMeasureItem(MEASUREITEMSTRUCT* Item) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void InitWnd() override;
  void SaveWndState() override;
  virtual void DrawItem(int Index, const TRectI& Rect, TOwnerDrawState State);

  std::unique_ptr<TControlStrings> FItems;
  bool FMultiSelect = false;
  bool FSorted = false;
  TListBoxStyle FStyle = TListBoxStyle::lbStandard;
  int32_t FItemHeight = 16;
  int FColumns = 0;
  int FItemIndex = -1;
  std::vector<int> FSavedSelection;
  TCanvas FCanvas;
};

// A list box with a check box before every item. Clicking the box toggles
// the item first and then fires OnClickCheck.
class TCheckListBox : public TListBox {
 public:
  explicit TCheckListBox(TComponent* AOwner);
  PRBW_CLASS(TCheckListBox)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  bool Checked(int Index) const;
  void SetChecked(int Index, bool Value);
  bool ItemEnabled(int Index) const;
  void SetItemEnabled(int Index, bool Value);
  TNotifyEvent OnClickCheck;

  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

 protected:
  void DrawItem(int Index, const TRectI& Rect, TOwnerDrawState State) override;
  void ToggleItem(int Index);
};
