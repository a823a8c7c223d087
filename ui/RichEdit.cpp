#include "ui/RichEdit.h"

#include <richedit.h>

#include <algorithm>
#include <utility>

#include "rtl/StringList.h"
#include "rtl/WinScope.h"
#include "ui/Clipbrd.h"
#include "ui/EditLines.h"
#include "ui/WinUtil.h"

namespace {

// Every line break as CR LF, the form an edit control holds.
std::string WithCrLf(std::string_view Value) {
  std::string t;
  t.reserve(Value.size() + Value.size() / 16);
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
  return t;
}

}  // namespace

// ---- TRichEdit ----

// The text as lines. Outside an update each change reads the control's
// text and writes it back whole; inside one, the lines are read once when
// it begins and written once when it ends.
class TRichEdit::TRichEditStrings : public TStrings {
 public:
  explicit TRichEditStrings(TRichEdit& Edit) : FEdit(Edit) {}
  int Count() const override {
    return FUpdating ? static_cast<int>(FPending.size()) : static_cast<int>(SplitLines(FEdit.GetText()).size());
  }
  std::string Get(int Index) const override {
    if (FUpdating) {
      CheckIndex(Index, static_cast<int>(FPending.size()));
      return FPending[static_cast<size_t>(Index)];
    }
    std::vector<std::string> lines = SplitLines(FEdit.GetText());
    CheckIndex(Index, static_cast<int>(lines.size()));
    return lines[static_cast<size_t>(Index)];
  }
  void Put(int Index, const std::string& S) override {
    Change([&](std::vector<std::string>& L) {
      CheckIndex(Index, static_cast<int>(L.size()));
      L[static_cast<size_t>(Index)] = S;
    });
  }
  void Insert(int Index, const std::string& S) override {
    Change([&](std::vector<std::string>& L) {
      CheckIndex(Index, static_cast<int>(L.size()) + 1);
      L.insert(L.begin() + Index, S);
    });
  }
  void Delete(int Index) override {
    Change([&](std::vector<std::string>& L) {
      CheckIndex(Index, static_cast<int>(L.size()));
      L.erase(L.begin() + Index);
    });
  }
  void Clear() override {
    if (FUpdating) {
      FPending.clear();
      FDirty = true;
      return;
    }
    FEdit.SetText("");
  }
  void SetText(std::string_view Value) override {
    if (FUpdating) {
      FPending = SplitLines(std::string(Value));
      FDirty = true;
      return;
    }
    // One text, as given (a break at its end stays).
    FEdit.SetText(WithCrLf(Value));
  }

 protected:
  void SetUpdateState(bool Updating) override {
    if (Updating) {
      FPending = SplitLines(FEdit.GetText());
      FDirty = false;
      FUpdating = true;
      return;
    }
    FUpdating = false;
    std::vector<std::string> lines = std::move(FPending);
    FPending.clear();
    if (FDirty) FEdit.SetText(JoinLines(lines));
  }

 private:
  template <class F>
  void Change(F Apply) {
    if (FUpdating) {
      Apply(FPending);
      FDirty = true;
      return;
    }
    std::vector<std::string> lines = SplitLines(FEdit.GetText());
    Apply(lines);
    FEdit.SetText(JoinLines(lines));
  }

  TRichEdit& FEdit;
  std::vector<std::string> FPending;
  bool FUpdating = false, FDirty = false;
};

const TPropertyTable& TRichEdit::ClassProperties() {
  static const TPropertyTableOf<TRichEdit> t("TRichEdit", &TMemo::ClassProperties(), [](auto& p) {
    p.Boolean("PlainText", [](TRichEdit& c) { return c.PlainText(); }, [](TRichEdit& c, bool v) { c.SetPlainText(v); });
    p.Boolean("HideSelection", [](TRichEdit& c) { return c.HideSelection(); }, [](TRichEdit& c, bool v) { c.SetHideSelection(v); });
    p.Boolean("HideScrollBars", [](TRichEdit& c) { return c.HideScrollBars(); },
              [](TRichEdit& c, bool v) { c.SetHideScrollBars(v); });
  });
  return t;
}

TRichEdit::TRichEdit(TComponent* AOwner) : TMemo(AOwner), FRichLines(std::make_unique<TRichEditStrings>(*this)) {}
TRichEdit::~TRichEdit() = default;

TStrings& TRichEdit::Lines() { return *FRichLines; }

void TRichEdit::CreateParams(TCreateParams& P) {
  TMemo::CreateParams(P);
  static HMODULE lib = LoadLibraryA("riched20.dll");
  if (!lib) RaiseLastWin32Error("Loading riched20.dll for TRichEdit");
  P.WinClassName = RICHEDIT_CLASSA;
  if (!FHideSelection) P.Style |= ES_NOHIDESEL;
  if (!FHideScrollBars) P.Style |= ES_DISABLENOSCROLL;
}

void TRichEdit::InitWnd() {
  // The control's default limit is 32 KB of text.
  SendMessageA(FHandle, EM_EXLIMITTEXT, 0, 0x7FFFFFF0);
  if (FPlainText) {
    // The text mode can only change while the control is empty.
    std::string text = GetText();
    SetWindowTextA(FHandle, "");
    SendMessageA(FHandle, EM_SETTEXTMODE, TM_PLAINTEXT | TM_MULTILEVELUNDO | TM_MULTICODEPAGE, 0);
    SetWindowTextA(FHandle, text.c_str());
  }
  SendMessageA(FHandle, EM_SETBKGNDCOLOR, 0, ColorToRGB(Color()));
  SendMessageA(FHandle, EM_SETEVENTMASK, 0, ENM_CHANGE);
  TMemo::InitWnd();
}

void TRichEdit::SetHideSelection(bool Value) {
  FHideSelection = Value;
  UpdateStyle(Value ? 0 : ES_NOHIDESEL, ES_NOHIDESEL);
}

void TRichEdit::SetHideScrollBars(bool Value) {
  if (Value == FHideScrollBars) return;
  FHideScrollBars = Value;
  // The control reads the style when it is made.
  if (FHandle) {
    DestroyHandle();
    HandleNeeded();
  }
}

void TRichEdit::ScrollToEnd() {
  if (!FHandle) return;
  const LRESULT length = SendMessageA(FHandle, WM_GETTEXTLENGTH, 0, 0);
  SendMessageA(FHandle, EM_SETSEL, static_cast<WPARAM>(length), length);
  SendMessageA(FHandle, EM_SCROLLCARET, 0, 0);
}

// ---- TTextViewer ----

TTextViewer::TTextViewer(TComponent* AOwner) : TRichEdit(AOwner), FLines(std::make_unique<TStringList>()) {
  FLines->OnChange = [this](TObject*) { LinesChanged(); };
}

TTextViewer::~TTextViewer() { FLines->OnChange = nullptr; }

TStrings& TTextViewer::Lines() { return *FLines; }

std::string TTextViewer::GetText() const {
  std::string t;
  for (int i = 0; i < FLines->Count(); ++i) {
    if (i) t += "\r\n";
    t += FLines->Get(i);
  }
  return t;
}

void TTextViewer::SetText(const std::string& Value) { FLines->SetText(Value); }

int TTextViewer::ShownLineCount() const {
  return FHandle ? static_cast<int>(SendMessageA(FHandle, LB_GETCOUNT, 0, 0)) : 0;
}

void TTextViewer::CreateParams(TCreateParams& P) {
  // A list box, not the rich edit's window: only the class of the place is
  // the rich edit's.
  TWinControl::CreateParams(P);
  P.WinClassName = "LISTBOX";
  P.Style &= ~static_cast<DWORD>(WS_CLIPCHILDREN);
  P.Style |= WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_NODATA | LBS_OWNERDRAWFIXED | LBS_EXTENDEDSEL |
             LBS_NOINTEGRALHEIGHT;
  P.ExStyle = WS_EX_CLIENTEDGE;
}

void TTextViewer::InitWnd() {
  TWinControl::InitWnd();
  const int top = FTopIndex;
  LinesChanged();
  SendMessageA(FHandle, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
}

void TTextViewer::SaveWndState() {
  FTopIndex = static_cast<int>(SendMessageA(FHandle, LB_GETTOPINDEX, 0, 0));
}

void TTextViewer::FontChanged() {
  TRichEdit::FontChanged();
  if (FHandle) UpdateMetrics();
}

void TTextViewer::LinesChanged() {
  FTopIndex = 0;
  if (!FHandle) return;
  // The list box holds no lines: a count is all it keeps, whatever the length.
  SendMessageA(FHandle, LB_SETCOUNT, static_cast<WPARAM>(FLines->Count()), 0);
  UpdateMetrics();
  InvalidateRect(FHandle, nullptr, TRUE);
}

void TTextViewer::UpdateMetrics() {
  TWindowDC dc(FHandle);
  TSelectObject font(dc.Get(), FFont->Handle());
  TEXTMETRICA tm{};
  GetTextMetricsA(dc.Get(), &tm);
  SendMessageA(FHandle, LB_SETITEMHEIGHT, 0, std::max<LONG>(tm.tmHeight, 1));
  // The horizontal scroll range is the widest line. Measuring every line
  // would take longer than showing them: the lines that may be widest (by
  // their characters at the font's widest, a tab at most eight average
  // ones) are measured now, and a line drawn wider later widens the range.
  const size_t n = static_cast<size_t>(FLines->Count());
  std::vector<std::pair<int64_t, int>> bound(n);
  for (size_t i = 0; i < n; ++i) {
    const std::string s = FLines->Get(static_cast<int>(i));
    const int64_t tabs = std::count(s.begin(), s.end(), '\t');
    bound[i] = {(static_cast<int64_t>(s.size()) - tabs) * tm.tmMaxCharWidth + tabs * 8 * tm.tmAveCharWidth,
                static_cast<int>(i)};
  }
  const size_t measured = std::min<size_t>(n, 200);
  std::partial_sort(bound.begin(), bound.begin() + static_cast<ptrdiff_t>(measured), bound.end(),
                    [](const auto& A, const auto& B) { return A.first > B.first; });
  FExtent = 0;
  for (size_t k = 0; k < measured; ++k) {
    const std::string s = FLines->Get(bound[k].second);
    FExtent = std::max<int>(FExtent, LOWORD(GetTabbedTextExtentA(dc.Get(), s.data(), static_cast<int>(s.size()), 0, nullptr)));
  }
  SendMessageA(FHandle, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(FExtent + 4), 0);
}

bool TTextViewer::CNDrawItem(DRAWITEMSTRUCT* Item) {
  const int index = static_cast<int>(Item->itemID);
  HDC dc = Item->hDC;
  const bool selected = Item->itemState & ODS_SELECTED;
  const RECT& r = Item->rcItem;
  TSelectObject font(dc, FFont->Handle());
  SetBkColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHT) : ColorToRGB(Color()));
  SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ColorToRGB(FFont->Color()));
  ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
  if (index >= 0 && index < FLines->Count()) {
    const std::string s = FLines->Get(index);
    const int width = LOWORD(TabbedTextOutA(dc, r.left + 2, r.top, s.data(), static_cast<int>(s.size()), 0, nullptr, r.left + 2));
    if (width > FExtent) {
      // Not while the list box paints: once it has.
      FExtent = width;
      PostMessageA(FHandle, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(FExtent + 4), 0);
    }
  }
  if (Item->itemState & ODS_FOCUS) DrawFocusRect(dc, &r);
  return true;
}

void TTextViewer::SelectAll() {
  if (FHandle && FLines->Count() > 0) SendMessageA(FHandle, LB_SELITEMRANGEEX, 0, FLines->Count() - 1);
}

void TTextViewer::CopyToClipboard() {
  if (!FHandle) return;
  const int count = static_cast<int>(SendMessageA(FHandle, LB_GETSELCOUNT, 0, 0));
  if (count <= 0) return;
  std::vector<int> selected(static_cast<size_t>(count));
  const int got = static_cast<int>(SendMessageA(FHandle, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                                reinterpret_cast<LPARAM>(selected.data())));
  selected.resize(static_cast<size_t>(std::max(got, 0)));
  std::string text;
  for (int i : selected)
    if (i >= 0 && i < FLines->Count()) text += FLines->Get(i) + "\r\n";
  Clipboard().SetAsText(text);
}

LRESULT TTextViewer::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_COPY:
      CopyToClipboard();
      return 0;
    case WM_KEYDOWN:
      if (GetKeyState(VK_CONTROL) < 0) {
        if (WParam == 'A') {
          SelectAll();
          return 0;
        }
        if (WParam == 'C' || WParam == VK_INSERT) {
          CopyToClipboard();
          return 0;
        }
      }
      break;
  }
  return TRichEdit::WndProc(Msg, WParam, LParam);
}
