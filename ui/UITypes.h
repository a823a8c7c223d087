// Basic types of the visual class library that need no windows.h: colours,
// cursors, alignment, shift state and menu shortcuts, with the identifier
// maps that descriptions and language files use.
#pragma once

#include <cstdint>
#include <string>

#include "rtl/Properties.h"

// A colour: 0x00BBGGRR, or a system colour 0x80000000 | COLOR_xxx index.
using TColor = int32_t;

constexpr TColor ColorConst(uint32_t v) { return static_cast<TColor>(v); }

constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF,
                 clLtGray = 0xC0C0C0, clDkGray = 0x808080, clNone = 0x1FFFFFFF, clDefault = 0x20000000;
constexpr TColor clScrollBar = ColorConst(0x80000000), clBackground = ColorConst(0x80000001),
                 clActiveCaption = ColorConst(0x80000002), clInactiveCaption = ColorConst(0x80000003),
                 clMenu = ColorConst(0x80000004), clWindow = ColorConst(0x80000005),
                 clWindowFrame = ColorConst(0x80000006), clMenuText = ColorConst(0x80000007),
                 clWindowText = ColorConst(0x80000008), clCaptionText = ColorConst(0x80000009),
                 clActiveBorder = ColorConst(0x8000000A), clInactiveBorder = ColorConst(0x8000000B),
                 clAppWorkSpace = ColorConst(0x8000000C), clHighlight = ColorConst(0x8000000D),
                 clHighlightText = ColorConst(0x8000000E), clBtnFace = ColorConst(0x8000000F),
                 clBtnShadow = ColorConst(0x80000010), clGrayText = ColorConst(0x80000011),
                 clBtnText = ColorConst(0x80000012), clInactiveCaptionText = ColorConst(0x80000013),
                 clBtnHighlight = ColorConst(0x80000014), cl3DDkShadow = ColorConst(0x80000015),
                 cl3DLight = ColorConst(0x80000016), clInfoText = ColorConst(0x80000017),
                 clInfoBk = ColorConst(0x80000018);

extern const TIdentMap ColorIdents;  // "clBtnFace" ...
bool IdentToColor(const std::string& Ident, TColor& Color);
std::string ColorToString(TColor Color);  // the name, or "$00BBGGRR"

using TCursor = int32_t;
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6,
                  crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10, crHourGlass = -11,
                  crDrag = -12, crNoDrop = -13, crHSplit = -14, crVSplit = -15, crMultiDrag = -16,
                  crSQLWait = -17, crNo = -18, crAppStart = -19, crHelp = -20, crHandPoint = -21,
                  crSizeAll = -22;
extern const TIdentMap CursorIdents;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
extern const TIdentMap AlignIdents;
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
extern const TIdentMap AlignmentIdents;
// Where a button's glyph stands beside its caption.
enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// Shift state as a bit set.
enum : uint32_t { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
using TShiftState = uint32_t;
enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Menu shortcuts: virtual-key code in the low byte plus modifier bits.
using TShortCut = uint16_t;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000, scNone = 0;
std::string ShortCutToText(TShortCut ShortCut);
// "Ctrl+S", "F1", "Shift+Del"; false for text that names no key.
bool TextToShortCut(const std::string& Text, TShortCut& ShortCut);

// Rectangles and points with the Win32 layout but no windows.h.
struct TRectI {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  bool operator==(const TRectI&) const = default;
};
std::string RectText(const TRectI& R);  // "(l,t)-(r,b)" for test messages
