#include "widgets/flatbtns/FlatBtnLayout.h"

#include <algorithm>

namespace {

// The arrow after the caption: 9 pixels across, 3 down.
constexpr int32_t kArrowWidth = 9, kArrowHeight = 3;

bool Horizontal(TButtonLayout L) { return L == TButtonLayout::blGlyphLeft || L == TButtonLayout::blGlyphRight; }

TButtonLayout EffectiveLayout(const TButtonLayoutInput& In, int32_t GlyphWidth) {
  // Above or below nothing is beside nothing: a lone caption lies as if
  // the glyph were on its left.
  if (GlyphWidth == 0 && !Horizontal(In.Layout)) return TButtonLayout::blGlyphLeft;
  return In.Layout;
}

}  // namespace

int NumGlyphsOfStrip(int32_t Width, int32_t Height) {
  if (Width <= 0 || Height <= 0 || Width % Height != 0) return 1;
  const int32_t n = Width / Height;
  return n >= 1 && n < 6 ? static_cast<int>(n) : 1;
}

int32_t CaptionMeasureWidth(const TButtonLayoutInput& In) {
  int64_t w = int64_t{In.Client.Width()} - (In.Arrow ? kArrowWidth : 0);
  const bool glyph = In.DrawGlyph && In.GlyphWidth > 0;
  if (In.WordWrap && glyph && Horizontal(In.Layout)) {
    const int32_t margin = In.Margin == -1 ? 4 : In.Margin;
    const int32_t spacing = In.Spacing == -1 ? 4 : In.Spacing;
    w -= int64_t{In.GlyphWidth} + margin + 2 * int64_t{spacing};
  }
  return static_cast<int32_t>(std::clamp<int64_t>(w, 0, INT32_MAX));
}

TButtonLayoutResult CalcButtonLayout(const TButtonLayoutInput& In, int32_t TextWidth, int32_t TextHeight) {
  // 64-bit sums: a huge caption or client must not wrap round.
  const int64_t gw = In.DrawGlyph ? In.GlyphWidth : 0, gh = In.DrawGlyph ? In.GlyphHeight : 0;
  const TButtonLayout layout = EffectiveLayout(In, static_cast<int32_t>(gw));
  const bool text = In.DrawText && In.HasCaption;
  int64_t tw = text ? std::max(TextWidth, 0) : 0, th = text ? std::max(TextHeight, 0) : 0;
  const int64_t captionWidth = tw;
  if (In.Arrow) {
    tw += kArrowWidth;
    th = std::max<int64_t>(th, kArrowHeight);
  }
  const int64_t cw = In.Client.Width(), ch = In.Client.Height();
  int64_t gx = 0, gy = 0, tx = 0, ty = 0;
  const bool across = Horizontal(layout);
  if (across) {
    gy = (ch - gh + 1) / 2;
    ty = (ch - th + 1) / 2;
  } else {
    gx = (cw - gw + 1) / 2;
    tx = (cw - tw + 1) / 2;
  }
  int64_t margin = In.Margin, spacing = In.Spacing;
  // Nothing to keep apart.
  if (tw == 0 || gw == 0) spacing = 0;
  const int64_t freeSpace = across ? cw - gw - tw : ch - gh - th;
  if (margin == -1) {
    if (spacing == -1) {
      margin = freeSpace / 3;
      spacing = margin;
    } else {
      margin = (freeSpace - spacing + 1) / 2;
    }
  } else if (spacing == -1) {
    spacing = (freeSpace - margin) / 2;
  }
  switch (layout) {
    case TButtonLayout::blGlyphLeft:
      gx = margin;
      tx = gx + gw + spacing;
      break;
    case TButtonLayout::blGlyphRight:
      gx = cw - margin - gw;
      tx = gx - spacing - tw;
      break;
    case TButtonLayout::blGlyphTop:
      gy = margin;
      ty = gy + gh + spacing;
      break;
    case TButtonLayout::blGlyphBottom:
      gy = ch - margin - gh;
      ty = gy - spacing - th;
      break;
  }
  auto clamp = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  const int64_t left = In.Client.Left, top = In.Client.Top;
  TButtonLayoutResult r;
  r.Glyph = {clamp(gx + left), clamp(gy + top)};
  const int64_t textLeft = tx + left + In.Offset.X, textTop = ty + top + In.Offset.Y;
  r.Text = {clamp(textLeft), clamp(textTop), clamp(textLeft + captionWidth), clamp(textTop + th)};
  r.Arrow = {clamp(textLeft + captionWidth), clamp(textTop + (th - kArrowHeight) / 2)};
  return r;
}

int TGlyphSlots::Allocate(bool& Grown) {
  auto it = std::find(FUsed.begin(), FUsed.end(), false);
  Grown = it == FUsed.end();
  int index;
  if (Grown) {
    index = static_cast<int>(FUsed.size());
    FUsed.push_back(true);
  } else {
    index = static_cast<int>(it - FUsed.begin());
    *it = true;
  }
  ++FCount;
  return index;
}

void TGlyphSlots::Release(int Index) {
  if (Index < 0 || Index >= static_cast<int>(FUsed.size()) || !FUsed[Index]) return;
  FUsed[Index] = false;
  --FCount;
}
