// The flat tool button's arithmetic without a window: how many state
// images a glyph strip holds, where glyph, caption and drop-down arrow go
// inside the button, and the slot map of a shared glyph list.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/UITypes.h"

// Button states; also the positions of the images in a glyph strip.
enum class TButtonState { bsUp = 0, bsDisabled = 1, bsDown = 2, bsExclusive = 3, bsMouseIn = 4 };
constexpr int kButtonStateCount = 5;

// A strip whose width is a whole number (below 6) of its height holds
// that many images; any other picture is one image.
int NumGlyphsOfStrip(int32_t Width, int32_t Height);

struct TPointI {
  int32_t X = 0, Y = 0;
  bool operator==(const TPointI&) const = default;
};

struct TButtonLayoutInput {
  TRectI Client;          // where glyph and caption go
  TPointI Offset;         // 1,1 while pushed
  int32_t GlyphWidth = 0, GlyphHeight = 0;  // 0 without a glyph
  TButtonLayout Layout = TButtonLayout::blGlyphLeft;
  int32_t Margin = -1, Spacing = 4;
  bool Arrow = false, DrawGlyph = true, DrawText = true, WordWrap = false;
  bool HasCaption = true;
};

// The width the caption may take when measured (DrawText with
// DT_CALCRECT): the client width less the arrow and, wrapping beside a
// glyph, less the glyph, the margin and twice the spacing.
int32_t CaptionMeasureWidth(const TButtonLayoutInput& In);

struct TButtonLayoutResult {
  TPointI Glyph;   // top-left of the glyph
  TRectI Text;     // the caption's rectangle
  TPointI Arrow;   // where the drop-down arrow is drawn
};

// Places glyph, caption (measured as TextWidth x TextHeight) and arrow.
// Margin -1 centres the content; Spacing -1 spreads it.
TButtonLayoutResult CalcButtonLayout(const TButtonLayoutInput& In, int32_t TextWidth, int32_t TextHeight);

// The used slots of a glyph list: a freed slot is taken again before the
// list grows.
class TGlyphSlots {
 public:
  // The first free slot; Grown is set when it lies past the end (the
  // list needs a new image there).
  int Allocate(bool& Grown);
  void Release(int Index);
  int Count() const { return FCount; }
  int Capacity() const { return static_cast<int>(FUsed.size()); }

 private:
  std::vector<bool> FUsed;
  int FCount = 0;
};
