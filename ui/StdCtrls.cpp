#include "ui/StdCtrls.h"

#include <windowsx.h>

#include <algorithm>

#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "rtl/WinScope.h"
#include "ui/EditLines.h"
#include "ui/Forms.h"
#include "ui/Internal.h"
#include "ui/WinUtil.h"

const TIdentMap ScrollStyleIdents = {"TScrollStyle", {{"ssNone", 0}, {"ssHorizontal", 1}, {"ssVertical", 2}, {"ssBoth", 3}}};
const TIdentMap ComboStyleIdents = {"TComboBoxStyle",
                                    {{"csDropDown", 0}, {"csSimple", 1}, {"csDropDownList", 2}, {"csOwnerDrawFixed", 3}, {"csOwnerDrawVariable", 4}}};
const TIdentMap ListBoxStyleIdents = {"TListBoxStyle", {{"lbStandard", 0}, {"lbOwnerDrawFixed", 1}, {"lbOwnerDrawVariable", 2}}};

namespace {

const TIdentMap LayoutIdents = {"TTextLayout", {{"tlTop", 0}, {"tlCenter", 1}, {"tlBottom", 2}}};

std::string WindowText(HWND Wnd) {
  int n = GetWindowTextLengthA(Wnd);
  std::string s(static_cast<size_t>(n) + 1, '\0');
  n = GetWindowTextA(Wnd, s.data(), n + 1);
  s.resize(static_cast<size_t>(std::max(n, 0)));
  return s;
}

}  // namespace

// ---- TControlStrings ----

std::string TControlStrings::Get(int Index) const {
  CheckIndex(Index, Count());
  return FItems[static_cast<size_t>(Index)].S;
}

void TControlStrings::Put(int Index, const std::string& S) {
  CheckIndex(Index, Count());
  TItem item = FItems[static_cast<size_t>(Index)];
  Delete(Index);
  Insert(Index, S);
  FItems[static_cast<size_t>(Index)].Obj = item.Obj;
  FItems[static_cast<size_t>(Index)].Flags = item.Flags;
}

TObject* TControlStrings::GetObject(int Index) const {
  CheckIndex(Index, Count());
  return FItems[static_cast<size_t>(Index)].Obj;
}

void TControlStrings::PutObject(int Index, TObject* AObject) {
  CheckIndex(Index, Count());
  FItems[static_cast<size_t>(Index)].Obj = AObject;
}

uint32_t TControlStrings::Flags(int Index) const {
  CheckIndex(Index, Count());
  return FItems[static_cast<size_t>(Index)].Flags;
}

void TControlStrings::SetFlags(int Index, uint32_t Value) {
  CheckIndex(Index, Count());
  FItems[static_cast<size_t>(Index)].Flags = Value;
}

void TControlStrings::Insert(int Index, const std::string& S) {
  CheckIndex(Index, Count() + 1);
  FItems.insert(FItems.begin() + Index, TItem{S, nullptr, 0});
  if (FOps.Insert) FOps.Insert(Index, S);
}

void TControlStrings::Delete(int Index) {
  CheckIndex(Index, Count());
  FItems.erase(FItems.begin() + Index);
  if (FOps.Delete) FOps.Delete(Index);
}

void TControlStrings::Clear() {
  FItems.clear();
  if (FOps.Clear) FOps.Clear();
}

void TControlStrings::Refill() {
  if (FOps.Clear) FOps.Clear();
  if (FOps.Insert)
    for (size_t i = 0; i < FItems.size(); ++i) FOps.Insert(static_cast<int>(i), FItems[i].S);
}

void TControlStrings::Sort() {
  std::stable_sort(FItems.begin(), FItems.end(), [](const TItem& a, const TItem& b) { return CompareText(a.S, b.S) < 0; });
  Refill();
}

void TControlStrings::SetUpdateState(bool Updating) {
  if (FOps.Update) FOps.Update(Updating);
}

// ---- TLabel ----

const TPropertyTable& TLabel::ClassProperties() {
  static const TPropertyTableOf<TLabel> t("TLabel", &TControl::ClassProperties(), [](auto& p) {
    p.Enum("Alignment", AlignmentIdents, [](TLabel& c) { return c.Alignment(); }, [](TLabel& c, TAlignment v) { c.SetAlignment(v); });
    p.Boolean("WordWrap", [](TLabel& c) { return c.WordWrap(); }, [](TLabel& c, bool v) { c.SetWordWrap(v); });
    p.Boolean("AutoSize", [](TLabel& c) { return c.AutoSize(); }, [](TLabel& c, bool v) { c.SetAutoSize(v); });
    p.Boolean("Transparent", [](TLabel& c) { return c.Transparent(); }, [](TLabel& c, bool v) { c.SetTransparent(v); });
    p.Boolean("ShowAccelChar", [](TLabel& c) { return c.ShowAccelChar; }, [](TLabel& c, bool v) { c.ShowAccelChar = v; });
    p.Enum("Layout", LayoutIdents, [](TLabel& c) { return c.Layout(); }, [](TLabel& c, TLabel::TTextLayout v) { c.SetLayout(v); });
  });
  return t;
}

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  FParentColor = true;
  FWidth = 65;
  FHeight = 17;
}

void TLabel::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  Invalidate();
}
void TLabel::SetWordWrap(bool Value) {
  FWordWrap = Value;
  AdjustBounds();
  Invalidate();
}
void TLabel::SetAutoSize(bool Value) {
  FAutoSize = Value;
  AdjustBounds();
}
void TLabel::SetTransparent(bool Value) {
  FTransparent = Value;
  Invalidate();
}
void TLabel::SetLayout(TTextLayout Value) {
  FLayout = Value;
  Invalidate();
}

void TLabel::FontChanged() {
  TGraphicControl::FontChanged();
  AdjustBounds();
}

UINT TLabel::TextFormat() const {
  UINT f = FWordWrap ? DT_WORDBREAK : DT_SINGLELINE;
  if (!ShowAccelChar) f |= DT_NOPREFIX;
  f |= FAlignment == TAlignment::taCenter ? DT_CENTER : FAlignment == TAlignment::taRightJustify ? DT_RIGHT : DT_LEFT;
  return f | DT_EXPANDTABS;
}

namespace {

// Some font substitutes draw a few percent wider than the text extent
// reports (seen under Wine, where Tahoma is Liberation Sans): keep that
// much room so the last letters are not clipped.
int32_t TextSlack(int32_t Width) { return Width * 4 / 100 + 1; }

}  // namespace

void TLabel::AdjustBounds() {
  // Auto-sized labels take the size of their text; word-wrapped ones keep their width.
  if (!FAutoSize || FAlign == TAlign::alClient) return;
  TRectI r{0, 0, FWordWrap ? std::max(FWidth - TextSlack(FWidth), 1) : 0, 0};
  {
    // Measured on a memory DC: the screen's metrics, without asking the
    // window system for the screen's DC at every caption.
    TOwnedDC screen(CreateCompatibleDC(nullptr));
    TCanvas canvas;
    canvas.SetHandle(screen.Get());
    canvas.Font().Assign(*FFont);
    canvas.DrawText(FText.empty() ? " " : FText, r, TextFormat() | DT_CALCRECT);
  }
  int32_t w = FWordWrap ? FWidth : r.Width() + TextSlack(r.Width());
  int32_t left = FLeft;
  if (!FWordWrap && FAlignment == TAlignment::taRightJustify) left = FLeft + FWidth - w;
  SetBounds(left, FTop, w, r.Height());
}

void TLabel::Paint(TCanvas& Canvas) {
  TRectI r{0, 0, FWidth, FHeight};
  if (!FTransparent) {
    Canvas.Brush().SetColor(Color());
    Canvas.FillRect(r);
  }
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  Canvas.Font().Assign(*FFont);
  if (FWordWrap) r.Right -= TextSlack(FWidth);
  else if (FAlignment == TAlignment::taRightJustify) r.Right -= TextSlack(FWidth) / 2;
  if (FLayout != TTextLayout::tlTop) {
    TRectI calc = r;
    Canvas.DrawText(FText, calc, TextFormat() | DT_CALCRECT);
    int32_t offset = FLayout == TTextLayout::tlCenter ? (FHeight - calc.Height()) / 2 : FHeight - calc.Height();
    r.Top += offset;
  }
  if (!FEnabled) {
    Canvas.Font().SetColor(clBtnHighlight);
    TRectI shadow{r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
    Canvas.DrawText(FText, shadow, TextFormat());
    Canvas.Font().SetColor(clBtnShadow);
  }
  Canvas.DrawText(FText, r, TextFormat());
}

// ---- TCustomEdit ----

const TPropertyTable& TCustomEdit::ClassProperties() {
  static const TPropertyTableOf<TCustomEdit> t("TCustomEdit", &TWinControl::ClassProperties(), [](auto& p) {
    p.Boolean("ReadOnly", [](TCustomEdit& c) { return c.ReadOnly(); }, [](TCustomEdit& c, bool v) { c.SetReadOnly(v); });
    p.Integer("MaxLength", [](TCustomEdit& c) { return c.MaxLength(); }, [](TCustomEdit& c, int32_t v) { c.SetMaxLength(v); });
    p.String("PasswordChar", [](TCustomEdit& c) { return c.PasswordChar() ? std::string(1, c.PasswordChar()) : std::string(); },
             [](TCustomEdit& c, const std::string& v) { c.SetPasswordChar(v.empty() ? 0 : v[0]); });
    p.Event("OnChange", &TCustomEdit::OnChange);
  });
  return t;
}

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  FTabStop = true;
  FWidth = 121;
  FHeight = 21;
  FColor = clWindow;
}

void TCustomEdit::CreateParams(TCreateParams& P) {
  TWinControl::CreateParams(P);
  P.WinClassName = "EDIT";
  P.Style = (P.Style & ~static_cast<DWORD>(WS_CLIPCHILDREN)) | ES_AUTOHSCROLL | (FReadOnly ? ES_READONLY : 0) |
            (FPasswordChar ? ES_PASSWORD : 0);
  P.ExStyle = WS_EX_CLIENTEDGE;
}

void TCustomEdit::InitWnd() {
  if (FMaxLength) SendMessageA(FHandle, EM_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
  if (FPasswordChar) SendMessageA(FHandle, EM_SETPASSWORDCHAR, static_cast<unsigned char>(FPasswordChar), 0);
}

void TCustomEdit::SaveWndState() { FText = WindowText(FHandle); }

std::string TCustomEdit::GetText() const { return FHandle ? WindowText(FHandle) : FText; }

void TCustomEdit::SetReadOnly(bool Value) {
  FReadOnly = Value;
  if (FHandle) SendMessageA(FHandle, EM_SETREADONLY, Value, 0);
}

void TCustomEdit::SetMaxLength(int32_t Value) {
  FMaxLength = Value;
  if (FHandle) SendMessageA(FHandle, EM_LIMITTEXT, static_cast<WPARAM>(Value), 0);
}

void TCustomEdit::SetPasswordChar(char Value) {
  FPasswordChar = Value;
  if (FHandle) {
    SendMessageA(FHandle, EM_SETPASSWORDCHAR, static_cast<unsigned char>(Value), 0);
    InvalidateRect(FHandle, nullptr, TRUE);
  }
}

void TCustomEdit::SelectAll() {
  if (FHandle) SendMessageA(FHandle, EM_SETSEL, 0, -1);
}

int32_t TCustomEdit::SelStart() const {
  DWORD start = 0, end = 0;
  if (FHandle) SendMessageA(FHandle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<int32_t>(start);
}

int32_t TCustomEdit::SelLength() const {
  DWORD start = 0, end = 0;
  if (FHandle) SendMessageA(FHandle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<int32_t>(end - start);
}

void TCustomEdit::SetSelStart(int32_t Value) {
  if (FHandle) SendMessageA(FHandle, EM_SETSEL, static_cast<WPARAM>(Value), Value);
}

void TCustomEdit::SetSelLength(int32_t Value) {
  if (FHandle) SendMessageA(FHandle, EM_SETSEL, static_cast<WPARAM>(SelStart()), SelStart() + Value);
}

std::string TCustomEdit::SelText() const {
  std::string t = GetText();
  int32_t s = SelStart(), l = SelLength();
  if (s < 0 || static_cast<size_t>(s) > t.size()) return "";
  return t.substr(static_cast<size_t>(s), static_cast<size_t>(std::max(l, 0)));
}

bool TCustomEdit::Modified() const { return FHandle && SendMessageA(FHandle, EM_GETMODIFY, 0, 0) != 0; }
void TCustomEdit::SetModified(bool Value) {
  if (FHandle) SendMessageA(FHandle, EM_SETMODIFY, Value, 0);
}

bool TCustomEdit::CNCommand(WORD Code) {
  if (Code == EN_CHANGE) {
    Change();
    return true;
  }
  return false;
}

HBRUSH TCustomEdit::CNCtlColor(HDC DC) {
  SetTextColor(DC, ColorToRGB(FFont->Color()));
  SetBkColor(DC, ColorToRGB(Color()));
  return ColorBrush();
}

// ---- TMemo ----

class TMemo::TMemoStrings : public TStrings {
 public:
  explicit TMemoStrings(TMemo& Memo) : FMemo(Memo) {}
  int Count() const override { return static_cast<int>(Split().size()); }
  std::string Get(int Index) const override {
    auto lines = Split();
    CheckIndex(Index, static_cast<int>(lines.size()));
    return lines[static_cast<size_t>(Index)];
  }
  void Put(int Index, const std::string& S) override {
    auto lines = Split();
    CheckIndex(Index, static_cast<int>(lines.size()));
    lines[static_cast<size_t>(Index)] = S;
    Join(lines);
  }
  void Insert(int Index, const std::string& S) override {
    auto lines = Split();
    CheckIndex(Index, static_cast<int>(lines.size()) + 1);
    lines.insert(lines.begin() + Index, S);
    Join(lines);
  }
  void Delete(int Index) override {
    auto lines = Split();
    CheckIndex(Index, static_cast<int>(lines.size()));
    lines.erase(lines.begin() + Index);
    Join(lines);
  }
  void Clear() override { FMemo.SetText(""); }
  void SetText(std::string_view Value) override {
    // Lines of text end with CR LF in an edit control.
    std::string t;
    for (size_t i = 0; i < Value.size(); ++i) {
      if (Value[i] == '\r') {
        t += "\r\n";
        if (i + 1 < Value.size() && Value[i + 1] == '\n') ++i;
      } else if (Value[i] == '\n') {
        t += "\r\n";
      } else {
        t += Value[i];
      }
    }
    FMemo.SetText(t);
  }

 private:
  std::vector<std::string> Split() const { return SplitLines(FMemo.GetText()); }
  void Join(const std::vector<std::string>& lines) {
    FMemo.SetText(JoinLines(lines));
  }
  TMemo& FMemo;
};

const TPropertyTable& TMemo::ClassProperties() {
  static const TPropertyTableOf<TMemo> t("TMemo", &TCustomEdit::ClassProperties(), [](auto& p) {
    p.Strings("Lines", [](TMemo& c) { return StringsToVector(c.Lines()); }, [](TMemo& c, const std::vector<std::string>& v) { AssignVector(c.Lines(), v); });
    p.Enum("ScrollBars", ScrollStyleIdents, [](TMemo& c) { return c.ScrollBars(); }, [](TMemo& c, TScrollStyle v) { c.SetScrollBars(v); });
    p.Boolean("WordWrap", [](TMemo& c) { return c.WordWrap(); }, [](TMemo& c, bool v) { c.SetWordWrap(v); });
    p.Enum("Alignment", AlignmentIdents, [](TMemo& c) { return c.Alignment(); }, [](TMemo& c, TAlignment v) { c.SetAlignment(v); });
  });
  return t;
}

TMemo::TMemo(TComponent* AOwner) : TCustomEdit(AOwner), FLines(std::make_unique<TMemoStrings>(*this)) {
  FWidth = 185;
  FHeight = 89;
}
TMemo::~TMemo() = default;

TStrings& TMemo::Lines() { return *FLines; }

void TMemo::CreateParams(TCreateParams& P) {
  TCustomEdit::CreateParams(P);
  P.Style &= ~static_cast<DWORD>(ES_AUTOHSCROLL);
  P.Style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
  if (!FWordWrap || FScrollBars == TScrollStyle::ssHorizontal || FScrollBars == TScrollStyle::ssBoth) P.Style |= ES_AUTOHSCROLL;
  if (FScrollBars == TScrollStyle::ssVertical || FScrollBars == TScrollStyle::ssBoth) P.Style |= WS_VSCROLL;
  if (FScrollBars == TScrollStyle::ssHorizontal || FScrollBars == TScrollStyle::ssBoth) P.Style |= WS_HSCROLL;
  P.Style |= FAlignment == TAlignment::taCenter ? ES_CENTER : FAlignment == TAlignment::taRightJustify ? ES_RIGHT : ES_LEFT;
}

void TMemo::Change() { TCustomEdit::Change(); }

void TMemo::SetScrollBars(TScrollStyle Value) {
  if (Value == FScrollBars) return;
  FScrollBars = Value;
  // Scroll bars and wrapping are fixed when the window is made.
  if (FHandle) {
    DestroyHandle();
    HandleNeeded();
  }
}

void TMemo::SetWordWrap(bool Value) {
  if (Value == FWordWrap) return;
  FWordWrap = Value;
  if (FHandle) {
    DestroyHandle();
    HandleNeeded();
  }
}

void TMemo::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  if (FHandle) {
    DestroyHandle();
    HandleNeeded();
  }
}

// ---- buttons ----

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {
  FTabStop = true;
  FParentColor = true;
}

void TButtonControl::CreateParams(TCreateParams& P) {
  TWinControl::CreateParams(P);
  P.WinClassName = "BUTTON";
  P.Style &= ~static_cast<DWORD>(WS_CLIPCHILDREN);
  P.ExStyle = 0;
}

bool TButtonControl::CNCommand(WORD Code) {
  if (Code == BN_CLICKED) {
    Click();
    return true;
  }
  return false;
}

HBRUSH TButtonControl::CNCtlColor(HDC DC) {
  SetTextColor(DC, ColorToRGB(FFont->Color()));
  SetBkColor(DC, ColorToRGB(Color()));
  SetBkMode(DC, TRANSPARENT);
  return ColorBrush();
}

const TPropertyTable& TButton::ClassProperties() {
  static const TPropertyTableOf<TButton> t("TButton", &TWinControl::ClassProperties(), [](auto& p) {
    p.Boolean("Default", [](TButton& c) { return c.Default(); }, [](TButton& c, bool v) { c.SetDefault(v); });
    p.Boolean("Cancel", [](TButton& c) { return c.Cancel(); }, [](TButton& c, bool v) { c.SetCancel(v); });
    p.Ident("ModalResult", ModalResultIdents, [](TButton& c) { return c.ModalResult(); }, [](TButton& c, int32_t v) { c.SetModalResult(v); });
  });
  return t;
}

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
  FWidth = 75;
  FHeight = 25;
}

TButton::~TButton() {
  if (TForm* f = ParentForm()) {
    f->SetDefaultButton(this, false);
    f->SetCancelButton(this, false);
  }
}

void TButton::CreateParams(TCreateParams& P) {
  TButtonControl::CreateParams(P);
  P.Style |= FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::SetParent(TWinControl* AParent) {
  if (TForm* f = ParentForm()) {
    f->SetDefaultButton(this, false);
    f->SetCancelButton(this, false);
  }
  TButtonControl::SetParent(AParent);
  if (TForm* f = ParentForm()) {
    if (FDefault) f->SetDefaultButton(this, true);
    if (FCancel) f->SetCancelButton(this, true);
  }
}

void TButton::SetDefault(bool Value) {
  FDefault = Value;
  if (TForm* f = ParentForm()) f->SetDefaultButton(this, Value);
  UpdateStyle(Value ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, BS_DEFPUSHBUTTON | BS_PUSHBUTTON);
}

void TButton::SetCancel(bool Value) {
  FCancel = Value;
  if (TForm* f = ParentForm()) f->SetCancelButton(this, Value);
}

void TButton::Click() {
  if (FModalResult != 0)
    if (TForm* f = ParentForm()) f->SetModalResult(FModalResult);
  TButtonControl::Click();
}

const TPropertyTable& TCheckBox::ClassProperties() {
  static const TPropertyTableOf<TCheckBox> t("TCheckBox", &TWinControl::ClassProperties(), [](auto& p) {
    p.Boolean("Checked", [](TCheckBox& c) { return c.Checked(); }, [](TCheckBox& c, bool v) { c.SetChecked(v); });
    p.Boolean("AllowGrayed", [](TCheckBox& c) { return c.AllowGrayed; }, [](TCheckBox& c, bool v) { c.AllowGrayed = v; });
  });
  return t;
}

TCheckBox::TCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
  FWidth = 97;
  FHeight = 17;
}

void TCheckBox::CreateParams(TCreateParams& P) {
  TButtonControl::CreateParams(P);
  P.Style |= AllowGrayed ? BS_3STATE : BS_CHECKBOX;
}

void TCheckBox::InitWnd() { SendMessageA(FHandle, BM_SETCHECK, static_cast<WPARAM>(FState), 0); }
void TCheckBox::SaveWndState() { FState = static_cast<TCheckBoxState>(SendMessageA(FHandle, BM_GETCHECK, 0, 0)); }

TCheckBoxState TCheckBox::State() const {
  return FHandle ? static_cast<TCheckBoxState>(SendMessageA(FHandle, BM_GETCHECK, 0, 0)) : FState;
}

bool TCheckBox::Checked() const { return State() == TCheckBoxState::cbChecked; }

void TCheckBox::SetState(TCheckBoxState Value) {
  if (Value == State()) return;
  FState = Value;
  if (FHandle) SendMessageA(FHandle, BM_SETCHECK, static_cast<WPARAM>(Value), 0);
  Click();
}

void TCheckBox::SetChecked(bool Value) { SetState(Value ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked); }

bool TCheckBox::CNCommand(WORD Code) {
  if (Code != BN_CLICKED) return false;
  // The box is not automatic: the state moves here, then OnClick runs.
  TCheckBoxState next = State() == TCheckBoxState::cbUnchecked ? TCheckBoxState::cbChecked
                        : State() == TCheckBoxState::cbChecked && AllowGrayed ? TCheckBoxState::cbGrayed
                                                                             : TCheckBoxState::cbUnchecked;
  SetState(next);
  return true;
}

const TPropertyTable& TRadioButton::ClassProperties() {
  static const TPropertyTableOf<TRadioButton> t("TRadioButton", &TWinControl::ClassProperties(), [](auto& p) {
    p.Boolean("Checked", [](TRadioButton& c) { return c.Checked(); }, [](TRadioButton& c, bool v) { c.SetChecked(v); });
  });
  return t;
}

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
  FWidth = 113;
  FHeight = 17;
}

void TRadioButton::CreateParams(TCreateParams& P) {
  TButtonControl::CreateParams(P);
  P.Style |= BS_RADIOBUTTON;
}

void TRadioButton::InitWnd() { SendMessageA(FHandle, BM_SETCHECK, FChecked ? BST_CHECKED : BST_UNCHECKED, 0); }
void TRadioButton::SaveWndState() { FChecked = SendMessageA(FHandle, BM_GETCHECK, 0, 0) == BST_CHECKED; }

bool TRadioButton::Checked() const { return FHandle ? SendMessageA(FHandle, BM_GETCHECK, 0, 0) == BST_CHECKED : FChecked; }

void TRadioButton::SetChecked(bool Value) {
  if (Value == Checked()) return;
  FChecked = Value;
  if (FHandle) SendMessageA(FHandle, BM_SETCHECK, Value ? BST_CHECKED : BST_UNCHECKED, 0);
  if (Value && FParent) {
    for (int i = 0; i < FParent->ControlCount(); ++i)
      if (auto* r = dynamic_cast<TRadioButton*>(FParent->Controls(i)); r && r != this) r->SetChecked(false);
    Click();
  }
}

bool TRadioButton::CNCommand(WORD Code) {
  if (Code != BN_CLICKED) return false;
  SetChecked(true);
  return true;
}

// ---- TGroupBox ----

TGroupBox::TGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
  FParentColor = true;
  FWidth = 185;
  FHeight = 105;
}

TRectI TGroupBox::AlignRect() const {
  TRectI r = ClientRect();
  int32_t h = std::abs(FFont->Height()) + 4;
  return {r.Left + 2, r.Top + h + 2, r.Right - 2, r.Bottom - 2};
}

void TGroupBox::Paint(TCanvas& Canvas) {
  TRectI r = ClientRect();
  Canvas.Brush().SetColor(Color());
  Canvas.FillRect(r);
  Canvas.Font().Assign(*FFont);
  int32_t th = Canvas.TextHeight("0");
  RECT frame{r.Left, r.Top + th / 2, r.Right, r.Bottom};
  DrawEdge(Canvas.Handle(), &frame, EDGE_ETCHED, BF_RECT);
  if (!FText.empty()) {
    TRectI tr{8, 0, r.Right - 8, th};
    TRectI calc = tr;
    Canvas.DrawText(FText, calc, DT_SINGLELINE | DT_CALCRECT);
    tr.Right = std::min(tr.Left + calc.Width() + 4, r.Right - 8);
    Canvas.Brush().SetColor(Color());
    Canvas.FillRect(tr);
    tr.Left += 2;
    if (!FEnabled) Canvas.Font().SetColor(clGrayText);
    Canvas.Brush().SetStyle(TBrushStyle::bsClear);
    Canvas.DrawText(FText, tr, DT_SINGLELINE | DT_END_ELLIPSIS);
  }
}

// ---- TComboBox ----

const TPropertyTable& TComboBox::ClassProperties() {
  static const TPropertyTableOf<TComboBox> t("TComboBox", &TWinControl::ClassProperties(), [](auto& p) {
    p.Strings("Items", [](TComboBox& c) { return StringsToVector(c.Items()); }, [](TComboBox& c, const std::vector<std::string>& v) { AssignVector(c.Items(), v); });
    p.Integer("ItemIndex", [](TComboBox& c) { return c.ItemIndex(); }, [](TComboBox& c, int32_t v) { c.SetItemIndex(v); });
    p.Enum("Style", ComboStyleIdents, [](TComboBox& c) { return c.Style(); }, [](TComboBox& c, TComboBoxStyle v) { c.SetStyle(v); });
    p.Integer("DropDownCount", [](TComboBox& c) { return c.DropDownCount; }, [](TComboBox& c, int32_t v) { c.DropDownCount = v; });
    p.Event("OnChange", &TComboBox::OnChange);
    p.Event("OnSelect", &TComboBox::OnSelect);
  });
  return t;
}

TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner) {
  FTabStop = true;
  FWidth = 145;
  FHeight = 21;
  FItems = std::make_unique<TControlStrings>(TControlStrings::TOps{
      [this](int i, const std::string& s) {
        if (FHandle) SendMessageA(FHandle, CB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.c_str()));
      },
      [this](int i) {
        if (FHandle) SendMessageA(FHandle, CB_DELETESTRING, static_cast<WPARAM>(i), 0);
      },
      [this] {
        if (FHandle) SendMessageA(FHandle, CB_RESETCONTENT, 0, 0);
        FItemIndex = -1;
      },
      [this](bool updating) {
        if (FHandle) SendMessageA(FHandle, WM_SETREDRAW, !updating, 0);
      }});
}

TComboBox::~TComboBox() { DestroyHandle(); }

void TComboBox::CreateParams(TCreateParams& P) {
  TWinControl::CreateParams(P);
  P.WinClassName = "COMBOBOX";
  P.Style &= ~static_cast<DWORD>(WS_CLIPCHILDREN);
  P.Style |= WS_VSCROLL | CBS_AUTOHSCROLL;
  switch (FStyle) {
    case TComboBoxStyle::csSimple: P.Style |= CBS_SIMPLE; break;
    case TComboBoxStyle::csDropDownList: P.Style |= CBS_DROPDOWNLIST; break;
    case TComboBoxStyle::csOwnerDrawFixed: P.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS; break;
    case TComboBoxStyle::csOwnerDrawVariable: P.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS; break;
    default: P.Style |= CBS_DROPDOWN; break;
  }
  P.ExStyle = 0;
  // The window's height includes the drop-down list.
  if (FStyle != TComboBoxStyle::csSimple) P.Height = FHeight + DropDownCount * 16;
}

// Moved or sized, the window keeps its drop-down list's height, given in
// the same call.
int32_t TComboBox::WindowHeight() const {
  return FStyle == TComboBoxStyle::csSimple ? FHeight : FHeight + DropDownCount * 16;
}

namespace {

// The box that owns a combo box's edit window, and the edit's own procedure.
constexpr char kComboBoxProp[] = "PrbwComboBox";
constexpr char kEditProcProp[] = "PrbwComboEditProc";

}  // namespace

// The edit inside a drop-down or simple box gets the keys typed into the
// box: they reach the box's key events from here. The dialog-key path asks
// the edit whether it wants Return; with a key handler on the box it does,
// else Return stays the form's (default button).
LRESULT CALLBACK TComboBox::EditProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  auto* box = static_cast<TComboBox*>(GetPropA(Wnd, kComboBoxProp));
  auto* own = reinterpret_cast<WNDPROC>(GetPropA(Wnd, kEditProcProp));
  if (!own) return DefWindowProcA(Wnd, Msg, WParam, LParam);
  if (Msg == WM_NCDESTROY) {
    SetWindowLongPtrA(Wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
    RemovePropA(Wnd, kComboBoxProp);
    RemovePropA(Wnd, kEditProcProp);
    if (box && box->FEdit == Wnd) box->FEdit = nullptr;
    return CallWindowProcA(own, Wnd, Msg, WParam, LParam);
  }
  if (box) {
    try {
      switch (Msg) {
        case WM_GETDLGCODE: {
          LRESULT code = CallWindowProcA(own, Wnd, Msg, WParam, LParam);
          const auto* msg = reinterpret_cast<const MSG*>(LParam);
          if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && box->OnKeyDown) code |= DLGC_WANTMESSAGE;
          return code;
        }
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYUP:
        case WM_CHAR:
          if (box->KeyMessage(Msg, WParam)) return 0;
          break;
        default:
          break;
      }
    } catch (...) {
      HandleUIException();
      return 0;
    }
  }
  return CallWindowProcA(own, Wnd, Msg, WParam, LParam);
}

void TComboBox::InitWnd() {
  FEdit = FindWindowExA(FHandle, nullptr, "Edit", nullptr);
  if (FEdit) {
    SetPropA(FEdit, kComboBoxProp, this);
    SetPropA(FEdit, kEditProcProp,
             reinterpret_cast<HANDLE>(SetWindowLongPtrA(FEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TComboBox::EditProc))));
  }
  int index = FItemIndex;
  FItems->Refill();
  FItemIndex = index;
  if (FItemIndex >= 0) SendMessageA(FHandle, CB_SETCURSEL, static_cast<WPARAM>(FItemIndex), 0);
  else if (!FText.empty()) SetWindowTextA(FHandle, FText.c_str());
}

void TComboBox::SaveWndState() {
  FItemIndex = static_cast<int>(SendMessageA(FHandle, CB_GETCURSEL, 0, 0));
  FText = WindowText(FHandle);
}

int TComboBox::ItemIndex() const { return FHandle ? static_cast<int>(SendMessageA(FHandle, CB_GETCURSEL, 0, 0)) : FItemIndex; }

void TComboBox::SetItemIndex(int Value) {
  if (Value < -1 || Value >= FItems->Count()) Value = -1;
  FItemIndex = Value;
  if (FHandle) SendMessageA(FHandle, CB_SETCURSEL, static_cast<WPARAM>(Value), 0);
  else FText = Value >= 0 ? FItems->Get(Value) : std::string();
}

std::string TComboBox::GetText() const { return FHandle ? WindowText(FHandle) : FText; }

void TComboBox::SetText(const std::string& Value) {
  FText = Value;
  if (FHandle) {
    int index = FItems->IndexOf(Value);
    if (index >= 0 && FStyle != TComboBoxStyle::csDropDown && FStyle != TComboBoxStyle::csSimple) SetItemIndex(index);
    else SetWindowTextA(FHandle, Value.c_str());
  }
}

void TComboBox::SetStyle(TComboBoxStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  if (FHandle) {
    DestroyHandle();
    HandleNeeded();
  }
}

bool TComboBox::CNCommand(WORD Code) {
  switch (Code) {
    case CBN_SELCHANGE:
      FireEvent(OnSelect, this);
      Click();
      FireEvent(OnChange, this);
      return true;
    case CBN_EDITCHANGE:
      FireEvent(OnChange, this);
      return true;
    default:
      return false;
  }
}

// ---- TListBox ----

const TPropertyTable& TListBox::ClassProperties() {
  static const TPropertyTableOf<TListBox> t("TListBox", &TWinControl::ClassProperties(), [](auto& p) {
    p.Strings("Items", [](TListBox& c) { return StringsToVector(c.Items()); }, [](TListBox& c, const std::vector<std::string>& v) { AssignVector(c.Items(), v); });
    p.Boolean("MultiSelect", [](TListBox& c) { return c.MultiSelect(); }, [](TListBox& c, bool v) { c.SetMultiSelect(v); });
    p.Boolean("Sorted", [](TListBox& c) { return c.Sorted(); }, [](TListBox& c, bool v) { c.SetSorted(v); });
    p.Enum("Style", ListBoxStyleIdents, [](TListBox& c) { return c.Style(); }, [](TListBox& c, TListBoxStyle v) { c.SetStyle(v); });
    p.Integer("ItemHeight", [](TListBox& c) { return c.ItemHeight(); }, [](TListBox& c, int32_t v) { c.SetItemHeight(v); });
    p.Integer("ItemIndex", [](TListBox& c) { return c.ItemIndex(); }, [](TListBox& c, int32_t v) { c.SetItemIndex(v); });
    p.Integer("Columns", [](TListBox& c) { return c.Columns(); }, [](TListBox& c, int32_t v) { c.SetColumns(v); });
    p.Event("OnDrawItem", &TListBox::OnDrawItem);
  });
  return t;
}

TListBox::TListBox(TComponent* AOwner) : TWinControl(AOwner) {
  FTabStop = true;
  FWidth = 121;
  FHeight = 97;
  FItems = std::make_unique<TControlStrings>(TControlStrings::TOps{
      [this](int i, const std::string& s) {
        if (FHandle) SendMessageA(FHandle, LB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.c_str()));
      },
      [this](int i) {
        if (FHandle) SendMessageA(FHandle, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
      },
      [this] {
        if (FHandle) SendMessageA(FHandle, LB_RESETCONTENT, 0, 0);
        FItemIndex = -1;
        FSavedSelection.clear();
      },
      [this](bool updating) {
        if (FHandle) {
          SendMessageA(FHandle, WM_SETREDRAW, !updating, 0);
          if (!updating) InvalidateRect(FHandle, nullptr, TRUE);
        }
      }});
}

TListBox::~TListBox() { DestroyHandle(); }

void TListBox::CreateParams(TCreateParams& P) {
  TWinControl::CreateParams(P);
  P.WinClassName = "LISTBOX";
  P.Style &= ~static_cast<DWORD>(WS_CLIPCHILDREN);
  P.Style |= WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | (FMultiSelect ? LBS_EXTENDEDSEL : 0) |
             (FColumns > 0 ? LBS_MULTICOLUMN | WS_HSCROLL : 0);
  if (FStyle == TListBoxStyle::lbOwnerDrawFixed) P.Style |= LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
  if (FStyle == TListBoxStyle::lbOwnerDrawVariable) P.Style |= LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS;
  P.ExStyle = WS_EX_CLIENTEDGE;
}

void TListBox::InitWnd() {
  if (FStyle != TListBoxStyle::lbStandard) SendMessageA(FHandle, LB_SETITEMHEIGHT, 0, FItemHeight);
  if (FColumns > 0) SendMessageA(FHandle, LB_SETCOLUMNWIDTH, static_cast<WPARAM>(std::max(1, FWidth / FColumns)), 0);
  int index = FItemIndex;
  std::vector<int> selection = FSavedSelection;
  FItems->Refill();
  FItemIndex = index;
  FSavedSelection = selection;
  if (FMultiSelect) {
    for (int i : FSavedSelection) SendMessageA(FHandle, LB_SETSEL, TRUE, i);
  } else if (FItemIndex >= 0) {
    SendMessageA(FHandle, LB_SETCURSEL, static_cast<WPARAM>(FItemIndex), 0);
  }
}

void TListBox::SaveWndState() {
  FItemIndex = ItemIndex();
  FSavedSelection.clear();
  if (FMultiSelect)
    for (int i = 0; i < FItems->Count(); ++i)
      if (Selected(i)) FSavedSelection.push_back(i);
}

int TListBox::ItemIndex() const {
  if (!FHandle) return FItemIndex;
  if (FMultiSelect) return static_cast<int>(SendMessageA(FHandle, LB_GETCARETINDEX, 0, 0)) < FItems->Count() && SelCount() > 0
                               ? static_cast<int>(SendMessageA(FHandle, LB_GETCARETINDEX, 0, 0))
                               : -1;
  return static_cast<int>(SendMessageA(FHandle, LB_GETCURSEL, 0, 0));
}

void TListBox::SetItemIndex(int Value) {
  if (Value < -1 || Value >= FItems->Count()) Value = -1;
  FItemIndex = Value;
  if (!FHandle) return;
  if (FMultiSelect) {
    SendMessageA(FHandle, LB_SETSEL, FALSE, -1);
    if (Value >= 0) {
      SendMessageA(FHandle, LB_SETSEL, TRUE, Value);
      SendMessageA(FHandle, LB_SETCARETINDEX, static_cast<WPARAM>(Value), FALSE);
    }
  } else {
    SendMessageA(FHandle, LB_SETCURSEL, static_cast<WPARAM>(Value), 0);
  }
}

void TListBox::SetMultiSelect(bool Value) {
  if (Value == FMultiSelect) return;
  FMultiSelect = Value;
  if (FHandle) {
    DestroyHandle();
    HandleNeeded();
  }
}

bool TListBox::Selected(int Index) const {
  if (Index < 0 || Index >= FItems->Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  if (!FHandle) {
    if (FMultiSelect) return std::find(FSavedSelection.begin(), FSavedSelection.end(), Index) != FSavedSelection.end();
    return Index == FItemIndex;
  }
  return SendMessageA(FHandle, LB_GETSEL, static_cast<WPARAM>(Index), 0) > 0;
}

void TListBox::SetSelected(int Index, bool Value) {
  if (Index < 0 || Index >= FItems->Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  if (!FMultiSelect) {
    if (Value) SetItemIndex(Index);
    else if (ItemIndex() == Index) SetItemIndex(-1);
    return;
  }
  if (FHandle) {
    SendMessageA(FHandle, LB_SETSEL, Value, Index);
  } else {
    auto it = std::find(FSavedSelection.begin(), FSavedSelection.end(), Index);
    if (Value && it == FSavedSelection.end()) FSavedSelection.push_back(Index);
    if (!Value && it != FSavedSelection.end()) FSavedSelection.erase(it);
  }
}

int TListBox::SelCount() const {
  if (!FMultiSelect) return ItemIndex() >= 0 ? 1 : 0;
  if (!FHandle) return static_cast<int>(FSavedSelection.size());
  return static_cast<int>(SendMessageA(FHandle, LB_GETSELCOUNT, 0, 0));
}

void TListBox::SetSorted(bool Value) {
  FSorted = Value;
  if (Value) FItems->Sort();
}

void TListBox::SetStyle(TListBoxStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  if (FHandle) {
    DestroyHandle();
    HandleNeeded();
  }
}

void TListBox::SetItemHeight(int32_t Value) {
  if (Value <= 0) return;
  FItemHeight = Value;
  if (FHandle && FStyle != TListBoxStyle::lbStandard) {
    SendMessageA(FHandle, LB_SETITEMHEIGHT, 0, Value);
    InvalidateRect(FHandle, nullptr, TRUE);
  }
}

void TListBox::SetColumns(int Value) {
  if (Value == FColumns) return;
  FColumns = std::max(Value, 0);
  if (FHandle) {
    DestroyHandle();
    HandleNeeded();
  }
}

int TListBox::TopIndex() const { return FHandle ? static_cast<int>(SendMessageA(FHandle, LB_GETTOPINDEX, 0, 0)) : 0; }
void TListBox::SetTopIndex(int Value) {
  if (FHandle) SendMessageA(FHandle, LB_SETTOPINDEX, static_cast<WPARAM>(Value), 0);
}

int TListBox::ItemAtPos(POINT Pos, bool Existing) const {
  if (!FHandle) return -1;
  LRESULT r = SendMessageA(FHandle, LB_ITEMFROMPOINT, 0, MAKELPARAM(Pos.x, Pos.y));
  int index = LOWORD(r);
  bool outside = HIWORD(r) != 0;
  if (Existing) {
    // LB_ITEMFROMPOINT names the nearest item; only a point inside one counts.
    if (outside || index >= FItems->Count()) return -1;
    TRectI rect = ItemRect(index);
    if (Pos.x < rect.Left || Pos.x >= rect.Right || Pos.y < rect.Top || Pos.y >= rect.Bottom) return -1;
    return index;
  }
  return index < FItems->Count() ? index : FItems->Count() - 1;
}

TRectI TListBox::ItemRect(int Index) const {
  RECT r{0, 0, 0, 0};
  if (FHandle) SendMessageA(FHandle, LB_GETITEMRECT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&r));
  return {r.left, r.top, r.right, r.bottom};
}

bool TListBox::CNCommand(WORD Code) {
  if (Code == LBN_SELCHANGE) {
    FireEvent(OnSelChange, this);
    Click();
    return true;
  }
  if (Code == LBN_DBLCLK) {
    // OnDblClick fires from the mouse message already.
    return true;
  }
  return false;
}

bool TListBox::CNMeasureItem(MEASUREITEMSTRUCT* Item) {
  Item->itemHeight = static_cast<UINT>(FItemHeight);
  return true;
}

bool TListBox::CNDrawItem(DRAWITEMSTRUCT* Item) {
  if (static_cast<int>(Item->itemID) < 0 || static_cast<int>(Item->itemID) >= FItems->Count()) return true;
  TOwnerDrawState state = 0;
  if (Item->itemState & ODS_SELECTED) state |= odSelected;
  if (Item->itemState & ODS_FOCUS) state |= odFocused;
  if (Item->itemState & ODS_DISABLED) state |= odDisabled;
  TRectI r{Item->rcItem.left, Item->rcItem.top, Item->rcItem.right, Item->rcItem.bottom};
  // The system's DC is lent for this item only.
  FCanvas.SetHandle(Item->hDC);
  TScopeGuard detach([this] { FCanvas.SetHandle(nullptr); });
  FCanvas.Font().Assign(*FFont);
  FCanvas.Brush().SetColor((state & odSelected) ? clHighlight : Color());
  if (state & odSelected) FCanvas.Font().SetColor(clHighlightText);
  int index = static_cast<int>(Item->itemID);
  if (OnDrawItem) {
    FCanvas.FillRect(r);
    OnDrawItem(this, index, r, state);
  } else {
    DrawItem(index, r, state);
  }
  if (state & odFocused) DrawFocusRect(Item->hDC, &Item->rcItem);
  return true;
}

void TListBox::DrawItem(int Index, const TRectI& Rect, TOwnerDrawState State) {
  FCanvas.FillRect(Rect);
  TRectI r{Rect.Left + 2, Rect.Top, Rect.Right, Rect.Bottom};
  FCanvas.Brush().SetStyle(TBrushStyle::bsClear);
  FCanvas.DrawText(FItems->Get(Index), r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// ---- TCheckListBox ----

namespace {
constexpr uint32_t kChecked = 1, kDisabled = 2;
}

const TPropertyTable& TCheckListBox::ClassProperties() {
  static const TPropertyTableOf<TCheckListBox> t("TCheckListBox", &TListBox::ClassProperties(), [](auto& p) {
    p.Event("OnClickCheck", &TCheckListBox::OnClickCheck);
  });
  return t;
}

TCheckListBox::TCheckListBox(TComponent* AOwner) : TListBox(AOwner) {
  FStyle = TListBoxStyle::lbOwnerDrawFixed;
  FItemHeight = 16;
}

bool TCheckListBox::Checked(int Index) const { return (FItems->Flags(Index) & kChecked) != 0; }

void TCheckListBox::SetChecked(int Index, bool Value) {
  uint32_t f = FItems->Flags(Index);
  FItems->SetFlags(Index, Value ? f | kChecked : f & ~kChecked);
  if (FHandle) {
    TRectI r = ItemRect(Index);
    RECT rr{r.Left, r.Top, r.Right, r.Bottom};
    InvalidateRect(FHandle, &rr, FALSE);
  }
}

bool TCheckListBox::ItemEnabled(int Index) const { return (FItems->Flags(Index) & kDisabled) == 0; }

void TCheckListBox::SetItemEnabled(int Index, bool Value) {
  uint32_t f = FItems->Flags(Index);
  FItems->SetFlags(Index, Value ? f & ~kDisabled : f | kDisabled);
  Invalidate();
}

void TCheckListBox::ToggleItem(int Index) {
  if (Index < 0 || Index >= FItems->Count() || !ItemEnabled(Index)) return;
  SetChecked(Index, !Checked(Index));
  FireEvent(OnClickCheck, this);
}

void TCheckListBox::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TListBox::MouseDown(Button, Shift, X, Y);
  if (Button != TMouseButton::mbLeft) return;
  int index = ItemAtPos(POINT{X, Y}, true);
  // Only the box itself toggles; a click on the text selects.
  if (index >= 0 && X - ItemRect(index).Left < FItemHeight) ToggleItem(index);
}

LRESULT TCheckListBox::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_CHAR && WParam == ' ') {
    ToggleItem(ItemIndex());
    return 0;
  }
  return TListBox::WndProc(Msg, WParam, LParam);
}

void TCheckListBox::DrawItem(int Index, const TRectI& Rect, TOwnerDrawState State) {
  TRectI box{Rect.Left, Rect.Top, Rect.Left + FItemHeight, Rect.Bottom};
  FCanvas.Brush().SetColor(Color());
  FCanvas.FillRect(box);
  int32_t size = std::min(13, FItemHeight - 2);
  RECT cb{box.Left + (box.Width() - size) / 2, box.Top + (box.Height() - size) / 2, 0, 0};
  cb.right = cb.left + size;
  cb.bottom = cb.top + size;
  DrawFrameControl(FCanvas.Handle(), &cb, DFC_BUTTON,
                   DFCS_BUTTONCHECK | (Checked(Index) ? DFCS_CHECKED : 0) | (ItemEnabled(Index) ? 0 : DFCS_INACTIVE));
  TRectI text{box.Right, Rect.Top, Rect.Right, Rect.Bottom};
  FCanvas.Brush().SetColor((State & odSelected) ? clHighlight : Color());
  FCanvas.FillRect(text);
  if (!ItemEnabled(Index)) FCanvas.Font().SetColor(clGrayText);
  text.Left += 2;
  FCanvas.Brush().SetStyle(TBrushStyle::bsClear);
  FCanvas.DrawText(FItems->Get(Index), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}
