#include "widgets/FontListBox.h"

#include <algorithm>

#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "rtl/WinScope.h"
#include "ui/Forms.h"
#include "ui/WinUtil.h"

namespace {

// The "T" glyph with its top left at X, Y.
void DrawT(TCanvas& C, int32_t X, int32_t Y) {
  C.Polyline({{X, Y}, {X + 7, Y}, {X + 7, Y + 3}});
  C.Polyline({{X, Y}, {X, Y + 3}});
  C.Polyline({{X + 1, Y}, {X + 1, Y + 1}});
  C.Polyline({{X + 6, Y}, {X + 6, Y + 1}});
  C.Polyline({{X + 3, Y}, {X + 3, Y + 8}});
  C.Polyline({{X + 4, Y}, {X + 4, Y + 8}});
  C.Polyline({{X + 1, Y + 8}, {X + 6, Y + 8}});
}

int32_t ItemHeightFor(const TFont& Font) { return 2 * std::max(1, Font.Size()); }

}  // namespace

const TPropertyTable& TFontListBox::ClassProperties() {
  static const TPropertyTableOf<TFontListBox> t("TFontListBox", &TListBox::ClassProperties(), [](auto& p) {
    p.Boolean("TTonly", [](TFontListBox& c) { return c.TTonly(); }, [](TFontListBox& c, bool v) { c.SetTTonly(v); });
    p.Boolean("UseItemFont", [](TFontListBox& c) { return c.UseItemFont(); },
              [](TFontListBox& c, bool v) { c.SetUseItemFont(v); });
    p.Boolean("UpdateAllForms", [](TFontListBox& c) { return c.UpdateAllForms; },
              [](TFontListBox& c, bool v) { c.UpdateAllForms = v; });
  });
  return t;
}

TFontListBox::TFontListBox(TComponent* AOwner) : TListBox(AOwner) {
  FSorted = true;
  FStyle = TListBoxStyle::lbOwnerDrawFixed;
  FItemHeight = ItemHeightFor(Font());
  FMark.SetSize(12, 12);
  FMeasureDC = CreateCompatibleDC(nullptr);
}

TFontListBox::~TFontListBox() {
  DestroyHandle();
  if (FMeasureDC) DeleteDC(FMeasureDC);
}

const TFontListBox::TFaceInfo& TFontListBox::FaceInfo(const std::string& Face) {
  const auto known = FFaces.find(Face);
  if (known != FFaces.end()) return known->second;
  TFaceInfo info;
  if (FMeasureDC) {
    const TOwnedGdiObject font(
        CreateFontA(10, 10, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, Face.c_str()));
    if (font) {
      const TSelectObject select(FMeasureDC, font.Get());
      TEXTMETRICA tm{};
      if (GetTextMetricsA(FMeasureDC, &tm)) {
        info.TrueType = (tm.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
        // Symbol faces say so by their character set, except the Type 1
        // ones with an encoding of their own (Standard Symbols PS,
        // D050000L): those claim Latin 1 alone and nothing past Basic
        // Latin and its supplement.
        FONTSIGNATURE sig{};
        GetTextCharsetInfo(FMeasureDC, &sig, 0);
        const bool customType1 = !info.TrueType && sig.fsCsb[0] == 1 && sig.fsCsb[1] == 0 && sig.fsUsb[0] <= 3 &&
                                 sig.fsUsb[1] == 0 && sig.fsUsb[2] == 0 && sig.fsUsb[3] == 0;
        info.Symbol = tm.tmCharSet == SYMBOL_CHARSET || customType1;
      }
    }
  }
  return FFaces.emplace(Face, info).first->second;
}

bool TFontListBox::IsTrueType(const std::string& Face) { return FaceInfo(Face).TrueType; }

bool TFontListBox::IsSymbolFace(const std::string& Face) { return FaceInfo(Face).Symbol; }

std::vector<std::string> TFontListBox::FaceNames() {
  std::vector<std::string> names;
  for (const std::string& face : Screen->Fonts()) {
    if (face == "Default") continue;
    if (FTTonly && !IsTrueType(face)) continue;
    names.push_back(face);
  }
  std::sort(names.begin(), names.end(), [](const std::string& A, const std::string& B) { return CompareText(A, B) < 0; });
  return names;
}

void TFontListBox::ListFaces() {
  {
    TUpdateScope update(Items());
    Items().Clear();
    for (const std::string& face : FaceNames()) Items().Add(face);
  }
  SetItemIndex(Items().Count() > 0 ? 0 : -1);
}

void TFontListBox::InitWnd() {
  TListBox::InitWnd();
  // Also when the window is made again (a new font size): the TrueType
  // switch still holds.
  ListFaces();
}

void TFontListBox::SetTTonly(bool Value) {
  FTTonly = Value;
  ListFaces();
}

void TFontListBox::SetUseItemFont(bool Value) {
  FUseItemFont = Value;
  Invalidate();
}

void TFontListBox::FontChanged() {
  TListBox::FontChanged();
  SetItemHeight(ItemHeightFor(Font()));
  Invalidate();
}

void TFontListBox::Click() {
  TListBox::Click();
  const int index = ItemIndex();
  if (index < 0 || !UpdateAllForms) return;
  const std::string face = Items()[index];
  for (int i = 0; i < Screen->FormCount(); ++i) Screen->Forms(i)->Font().SetName(face);
}

void TFontListBox::DrawMark(TColor Background) {
  TCanvas& c = FMark.Canvas();
  c.Brush().SetColor(Background);
  c.FillRect(TRectI{0, 0, 12, 12});
  c.Pen().SetColor(static_cast<TColor>(0x808080));
  DrawT(c, 0, 0);
  c.Pen().SetColor(clBlack);
  DrawT(c, 4, 3);
}

void TFontListBox::DrawItem(int Index, const TRectI& Rect, TOwnerDrawState) {
  TCanvas& c = Canvas();
  const std::string face = Items()[Index];
  TOwnedGdiObject itemFont;
  if (FUseItemFont) {
    const TFontStyles style = Font().Style();
    itemFont.Reset(CreateFontA(Font().Height(), 0, 0, 0, (style & fsBold) ? FW_BOLD : FW_NORMAL,
                               (style & fsItalic) != 0, (style & fsUnderline) != 0, (style & fsStrikeOut) != 0,
                               DEFAULT_CHARSET, 0, 0, 0, 0, face.c_str()));
  }
  c.FillRect(Rect);
  // Left edge 3: the edit part of a combo box, drawn without the mark.
  const bool editPart = Rect.Left == 3;
  if (IsTrueType(face) && !editPart) {
    DrawMark(c.Brush().Color());
    c.Draw(Rect.Left + 2, Rect.Top + 2, FMark);
  }
  SetBkMode(c.Handle(), TRANSPARENT);
  SetTextColor(c.Handle(), ColorToRGB(c.Font().Color()));
  // Every face sits on the list font's baseline: a face with a tall
  // ascent (a math face) would otherwise draw below its row.
  TEXTMETRICA listMetrics{};
  GetTextMetricsA(c.Handle(), &listMetrics);
  const int baseline = Rect.Top + std::max<int>(0, (Rect.Bottom - Rect.Top - listMetrics.tmHeight) / 2) +
                       listMetrics.tmAscent;
  const UINT oldAlign = SetTextAlign(c.Handle(), TA_BASELINE | TA_LEFT);
  int x = editPart ? Rect.Left : Rect.Left + 16;
  // A symbol face cannot spell its own name: the name in the list's font,
  // then the face's sample.
  if (itemFont && IsSymbolFace(face)) {
    TextOutA(c.Handle(), x, baseline, face.c_str(), static_cast<int>(face.size()));
    SIZE extent{};
    GetTextExtentPoint32A(c.Handle(), face.c_str(), static_cast<int>(face.size()), &extent);
    x += extent.cx + 12;
  }
  {
    const TSelectObject select(c.Handle(), itemFont.Get());
    TextOutA(c.Handle(), x, baseline, face.c_str(), static_cast<int>(face.size()));
  }
  SetTextAlign(c.Handle(), oldAlign);
}
