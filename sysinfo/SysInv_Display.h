// TDisplay: the display adapter (found among the devices), its chip set,
// DAC, memory and video BIOS from the registry, the screen's resolution,
// colour depth, aspect and drawing capabilities, and the display modes.
#pragma once

#include <cstdint>
#include <string>

#include "rtl/Object.h"
#include "rtl/StringList.h"

// A set of the members of a capability enumeration.
template <class E>
class TCapsSet {
 public:
  bool Contains(E Member) const { return (FBits >> static_cast<unsigned>(Member)) & 1u; }
  void Include(E Member) { FBits |= 1u << static_cast<unsigned>(Member); }
  void Clear() { FBits = 0; }
  bool Empty() const { return FBits == 0; }

 private:
  uint32_t FBits = 0;
};

enum TCurveCap { ccCircles, ccPieWedges, ccChords, ccEllipses, ccWideBorders, ccStyledBorders,
                 ccWideStyledBorders, ccInteriors, ccRoundedRects };
enum TLineCap { lcPolylines, lcMarkers, lcMultipleMarkers, lcWideLines, lcStyledLines,
                lcWideStyledLines, lcInteriors };
enum TPolygonCap { pcAltFillPolygons, pcRectangles, pcWindingFillPolygons, pcSingleScanlines,
                   pcWideBorders, pcStyledBorders, pcWideStyledBorders, pcInteriors };
enum TRasterCap { rcRequiresBanding, rcTranserBitmaps, rcBitmaps64K, rcSetGetDIBits,
                  rcSetDIBitsToDevice, rcFloodfills, rcWindows2xFeatures, rcPaletteBased,
                  rcScaling, rcStretchBlt, rcStretchDIBits };
enum TTextCap { tcCharOutPrec, tcStrokeOutPrec, tcStrokeClipPrec, tcCharRotation90,
                tcCharRotationAny, tcScaleIndependent, tcDoubledCharScaling, tcIntMultiScaling,
                tcAnyMultiExactScaling, tcDoubleWeightChars, tcItalics, tcUnderlines,
                tcStrikeouts, tcRasterFonts, tcVectorFonts, tcNoScrollUsingBlts };

using TCurveCaps = TCapsSet<TCurveCap>;
using TLineCaps = TCapsSet<TLineCap>;
using TPolygonCaps = TCapsSet<TPolygonCap>;
using TRasterCaps = TCapsSet<TRasterCap>;
using TTextCaps = TCapsSet<TTextCap>;

// The sets of GetDeviceCaps values.
TCurveCaps CurveCapsOf(uint32_t Value);
TLineCaps LineCapsOf(uint32_t Value);
TPolygonCaps PolygonCapsOf(uint32_t Value);
TRasterCaps RasterCapsOf(uint32_t Value);
TTextCaps TextCapsOf(uint32_t Value);
// TECHNOLOGY 0 to 6 as text; "" for other values.
std::string TechnologyText(int Value);

struct TDisplayInfo {
  std::string DAC;
  std::string Chipset;
  int32_t Memory = 0;
};

class TDisplay : public TPersistent {
 public:
  PRBW_CLASS(TDisplay)

  void GetInfo();
  void WriteReport(TStringList& Report) const;
  void WriteCurveCaps(TStringList& Report) const;
  void WriteLineCaps(TStringList& Report) const;
  void WritePolygonCaps(TStringList& Report) const;
  void WriteRasterCaps(TStringList& Report) const;
  void WriteTextCaps(TStringList& Report) const;

  // The registry readers, each with its own error caption.
  void GetWin9xDisplayInfo(TDisplayInfo& Info);
  void GetWinNTDisplayInfo(const std::string& ServiceName, TDisplayInfo& Info);
  void GetVideoBIOSInfo();

  std::string Adapter;
  std::string DAC;
  std::string Chipset;
  int32_t Memory = 0;
  int32_t HorzRes = 0;
  int32_t VertRes = 0;
  int32_t ColorDepth = 0;
  std::string BIOSVersion;
  std::string BIOSDate;
  std::string Technology;
  int32_t PixelWidth = 0;
  int32_t PixelHeight = 0;
  int32_t PixelDiagonal = 0;
  TRasterCaps RasterCaps;
  TCurveCaps CurveCaps;
  TLineCaps LineCaps;
  TPolygonCaps PolygonCaps;
  TTextCaps TextCaps;
  TStringList Modes;
  uint32_t FontResolution = 0;
};
