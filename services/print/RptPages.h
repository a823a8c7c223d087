// Recorded pages of a printout. The print object never draws a report
// straight onto its target: every layout and drawing call is kept here as a
// command, page by page, and replayed onto the preview page or the printer
// once the report is complete (so a page can be shown again at another zoom
// and carry the final page count).
//
//   TRptPages Pages;            // FromPage = ToPage = 1 once page 1 starts
//   Pages.NewPage();
//   Pages.AddText("Hello", clWhite, 1.0f, 0.5f);
//   for (const auto& Command : Pages.GetPage(1)->Commands()) ...
//
// Positions are inches (float) from the paper's top-left corner; graphic
// primitives take screen pixels. Portable: fonts are kept as descriptions,
// pictures as an owned object made by the caller.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rtl/Object.h"
#include "ui/UITypes.h"

// Command kinds; the numbers are those the replay dispatches on.
enum TRptKind : uint8_t {
  rkBox = 0, rkLine = 1, rkNextLine = 2, rkNewPage = 3, rkGraphic = 4, rkPageNumberMark = 5, rkDetail = 6,
  rkFont = 7, rkFooterDim = 8, rkFooterInf = 9, rkHeaderDim = 11, rkHeaderInf = 12, rkLineWidth = 13,
  rkMargins = 14, rkPageNumber = 16, rkTab = 17, rkTopOfPage = 18, rkSetY = 19, rkText = 20, rkColumn = 21,
  rkPagingOn = 26, rkPagingOff = 27, rkSaveY = 28, rkRestoreY = 29, rkFontColor = 30, rkBrushColor = 31,
  rkPenColor = 32, rkMoveTo = 33, rkLineTo = 34, rkEllipse = 35, rkBrushStyle = 36, rkFloodFill = 37,
  rkFillRect = 38, rkFrameRect = 39, rkArc = 40, rkPie = 41, rkPolyLine = 42, rkPolygon = 43,
};

// A font by value: the command never refers to the caller's font object.
struct TRptFontDesc {
  std::string Name;
  int32_t Size = 10;     // points
  uint32_t Style = 0;    // fsBold | fsItalic ...
  TColor Color = clBlack;
  bool operator==(const TRptFontDesc&) const = default;
};

struct TRptPoint {
  int32_t X = 0, Y = 0;
};

class TRptPrintCommand : public TObject {
 public:
  explicit TRptPrintCommand(uint8_t AKind) : Kind(AKind) {}
  PRBW_CLASS(TRptPrintCommand)
  uint8_t Kind;
};

class TRptBox : public TRptPrintCommand {
 public:
  TRptBox(float L, float T, float R, float B, uint16_t W, uint16_t S)
      : TRptPrintCommand(rkBox), Left(L), Top(T), Right(R), Bottom(B), LineWidth(W), Shade(S) {}
  PRBW_CLASS(TRptBox)
  float Left, Top, Right, Bottom;
  uint16_t LineWidth, Shade;
};

class TRptLine : public TRptPrintCommand {
 public:
  TRptLine(float AX1, float AY1, float AX2, float AY2, uint16_t W)
      : TRptPrintCommand(rkLine), X1(AX1), Y1(AY1), X2(AX2), Y2(AY2), LineWidth(W) {}
  PRBW_CLASS(TRptLine)
  float X1, Y1, X2, Y2;
  uint16_t LineWidth;
};

class TRptGraphic : public TRptPrintCommand {
 public:
  TRptGraphic(std::unique_ptr<TObject> APicture, float L, float T, float W, float H)
      : TRptPrintCommand(rkGraphic), Left(L), Top(T), Width(W), Height(H), Picture(std::move(APicture)) {}
  PRBW_CLASS(TRptGraphic)
  float Left, Top, Width, Height;  // -1: automatic
  std::unique_ptr<TObject> Picture;  // the print object's copy of the caller's picture; may be empty
};

class TRptDetail : public TRptPrintCommand {
 public:
  TRptDetail(float T, float B) : TRptPrintCommand(rkDetail), Top(T), Bottom(B) {}
  PRBW_CLASS(TRptDetail)
  float Top, Bottom;
};

class TRptFont : public TRptPrintCommand {
 public:
  explicit TRptFont(TRptFontDesc AFont) : TRptPrintCommand(rkFont), Font(std::move(AFont)) {}
  PRBW_CLASS(TRptFont)
  TRptFontDesc Font;
};

// Header and footer boxes (kinds 11 and 8).
class TRptBandDim : public TRptPrintCommand {
 public:
  TRptBandDim(uint8_t AKind, uint8_t ADraw, uint16_t W, uint16_t S, float L, float T, float R, float B)
      : TRptPrintCommand(AKind), Left(L), Top(T), Right(R), Bottom(B), Draw(ADraw), LineWidth(W), Shade(S) {}
  PRBW_CLASS(TRptBandDim)
  float Left, Top, Right, Bottom;
  uint8_t Draw;
  uint16_t LineWidth, Shade;
};

// Header and footer lines (kinds 12 and 9).
class TRptBandInf : public TRptPrintCommand {
 public:
  TRptBandInf(uint8_t AKind, int32_t ALine, float AY, std::string AText, uint16_t AAlign, TRptFontDesc AFont)
      : TRptPrintCommand(AKind), Line(ALine), Y(AY), Text(std::move(AText)), Alignment(AAlign), Font(std::move(AFont)) {}
  PRBW_CLASS(TRptBandInf)
  int32_t Line;
  float Y;
  std::string Text;
  uint16_t Alignment;  // 0 left, 1 centred, 2 right
  TRptFontDesc Font;
};

// Kinds 13 (line width), 17 (tab), 19 (vertical position), 30-32 (colours)
// and 36 (brush style) carry one value.
class TRptValue : public TRptPrintCommand {
 public:
  TRptValue(uint8_t AKind, float AValue) : TRptPrintCommand(AKind), Value(AValue) {}
  TRptValue(uint8_t AKind, int32_t AInt) : TRptPrintCommand(AKind), Int(AInt) {}
  PRBW_CLASS(TRptValue)
  float Value = 0;   // tab, Y
  int32_t Int = 0;   // line width, colour, brush style
};

class TRptMargins : public TRptPrintCommand {
 public:
  TRptMargins(float T, float B, float L, float R) : TRptPrintCommand(rkMargins), Top(T), Bottom(B), Left(L), Right(R) {}
  PRBW_CLASS(TRptMargins)
  float Top, Bottom, Left, Right;
};

class TRptPageNumber : public TRptPrintCommand {
 public:
  TRptPageNumber(float AY, std::string AFormat, int32_t AAlign, TRptFontDesc AFont, bool AShowTotal)
      : TRptPrintCommand(rkPageNumber), Y(AY), Format(std::move(AFormat)), Alignment(AAlign), Font(std::move(AFont)),
        ShowTotal(AShowTotal) {}
  PRBW_CLASS(TRptPageNumber)
  float Y;
  std::string Format;
  int32_t Alignment;
  TRptFontDesc Font;
  bool ShowTotal;
};

class TRptText : public TRptPrintCommand {
 public:
  TRptText(float AX, float AY, std::string AText, TColor AColor)
      : TRptPrintCommand(rkText), X(AX), Y(AY), Text(std::move(AText)), Color(AColor) {}
  PRBW_CLASS(TRptText)
  float X;  // as the caller gave it, negative codes included
  float Y;  // the resolved vertical position
  std::string Text;
  TColor Color;  // brush behind the text
};

class TRptColumn : public TRptPrintCommand {
 public:
  TRptColumn(uint16_t AIndex, float L, float W) : TRptPrintCommand(rkColumn), Index(AIndex), Left(L), Width(W) {}
  PRBW_CLASS(TRptColumn)
  uint16_t Index;
  float Left, Width;
};

// Screen-pixel primitives: move and line-to (2 values), ellipse, fill and
// frame rectangles (4), flood fill (X, Y, colour, style), arc and pie (8).
class TRptCoords : public TRptPrintCommand {
 public:
  TRptCoords(uint8_t AKind, std::vector<int32_t> AValues) : TRptPrintCommand(AKind), Values(std::move(AValues)) {}
  PRBW_CLASS(TRptCoords)
  int32_t operator[](size_t I) const { return Values.at(I); }
  std::vector<int32_t> Values;
};

class TRptPolygon : public TRptPrintCommand {
 public:
  TRptPolygon(uint8_t AKind, std::vector<TRptPoint> APoints) : TRptPrintCommand(AKind), Points(std::move(APoints)) {}
  PRBW_CLASS(TRptPolygon)
  int32_t Count() const { return static_cast<int32_t>(Points.size()); }
  std::vector<TRptPoint> Points;
};

// One page: its commands in recording order.
class TRptPageList : public TObject {
 public:
  PRBW_CLASS(TRptPageList)
  void Add(std::unique_ptr<TRptPrintCommand> Command) { FCommands.push_back(std::move(Command)); }
  // 1-based; nullptr above the count.
  TRptPrintCommand* GetCommand(int N) const;
  int Count() const { return static_cast<int>(FCommands.size()); }
  const std::vector<std::unique_ptr<TRptPrintCommand>>& Commands() const { return FCommands; }

 private:
  std::vector<std::unique_ptr<TRptPrintCommand>> FCommands;
};

// The whole report, page 1 first, and the range the next printout replays.
class TRptPages : public TObject {
 public:
  PRBW_CLASS(TRptPages)
  void NewPage();
  // Appends to the last page started; raises EListError before the first.
  void AddCommand(std::unique_ptr<TRptPrintCommand> Command);
  // 1-based; nullptr outside 1 to PageCount.
  TRptPageList* GetPage(int N) const;
  int PageCount() const { return static_cast<int>(FPages.size()); }
  int PagesStarted() const { return FPagesStarted; }
  int32_t FromPage = 1, ToPage = 1;

  void AddBox(uint16_t LineWidth, uint16_t Shade, float Left, float Top, float Right, float Bottom);
  void AddLine(uint16_t LineWidth, float X1, float Y1, float X2, float Y2);
  // Kinds without arguments; rkNewPage starts a page instead of storing.
  void AddSimple(uint8_t Kind);
  void AddGraphic(std::unique_ptr<TObject> Picture, float Left, float Top, float Width, float Height);
  void AddDetail(float Top, float Bottom);
  void AddFont(const std::string& Name, int32_t Size, TColor Color, uint32_t Style);
  void AddFooterDim(uint8_t Draw, uint16_t LineWidth, uint16_t Shade, float Left, float Top, float Right, float Bottom);
  void AddHeaderDim(uint8_t Draw, uint16_t LineWidth, uint16_t Shade, float Left, float Top, float Right, float Bottom);
  void AddFooterInf(int32_t Line, const std::string& Text, TColor Color, uint32_t Style, int32_t Size,
                    const std::string& Name, uint16_t Alignment, float Y);
  void AddHeaderInf(int32_t Line, const std::string& Text, TColor Color, uint32_t Style, int32_t Size,
                    const std::string& Name, uint16_t Alignment, float Y);
  void AddLineWidth(uint16_t Width);
  void AddMargins(float Top, float Bottom, float Left, float Right);
  void AddPageNumber(const std::string& Format, int32_t Alignment, TColor Color, uint32_t Style, int32_t Size,
                     const std::string& Name, bool ShowTotal, float Y);
  void AddTab(float Tab);
  void AddSetY(float Y);
  void AddText(const std::string& Text, TColor Color, float Y, float X);
  void AddColumn(uint16_t Index, float Left, float Width);
  void AddFontColor(TColor Color);
  void AddBrushColor(TColor Color);
  void AddPenColor(TColor Color);
  void AddMoveTo(int32_t X, int32_t Y);
  void AddLineTo(int32_t X, int32_t Y);
  void AddEllipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  void AddBrushStyle(uint8_t Style);
  void AddFloodFill(int32_t X, int32_t Y, TColor Color, uint8_t FillStyle);
  void AddFillRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
  void AddFrameRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
  void AddArc(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4);
  void AddPie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4);
  // Every point is kept, however many.
  void AddPolyLine(const std::vector<TRptPoint>& Points);
  void AddPolygon(const std::vector<TRptPoint>& Points);

 private:
  std::vector<std::unique_ptr<TRptPageList>> FPages;
  int FPagesStarted = 0;
};
