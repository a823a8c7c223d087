// TRptPrintObject: the report engine behind every printout. A caller sets
// its properties, opens a report with BeginReport, lays it out in inches
// (text, header and footer lines, fonts, lines, boxes, pictures) and closes
// it with EndReport. Everything in between is recorded page by page
// (RptPages.h) with automatic page breaks. The engine only records and
// prints: it replays each page onto a target canvas (a picture, or the
// printer) at that canvas's resolution and the current zoom, so page
// numbers can carry the final total. EndReport (PrintJob.h) closes the
// report and chooses the output: the preview form or the printer.
//
//   PRN.BeginReport();
//   PRN.SetDetailArea(1.0f, 10.0f);
//   for (auto& Line : Lines) PRN.WriteText(Line, 0.75f, -1);   // -1: next line
//   EndReport(PRN);
//
// One report is open in the program at a time.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/print/PrintRules.h"
#include "services/print/RptPages.h"
#include "rtl/Component.h"
#include "rtl/Events.h"
#include "ui/Graphics.h"
#include "ui/Printers.h"

class TImage;
class TPrintBarForm;

enum class TPercentages { P2_Sixty, P3_Seventy, P4_Eighty, P5_Ninety, P6_Full };
enum class TPaperSizes { Letter, Legal };

class TRptPrintObject : public TComponent {
 public:
  explicit TRptPrintObject(TComponent* AOwner);
  ~TRptPrintObject() override;
  PRBW_CLASS(TRptPrintObject)

  // ---- Properties ----
  bool AutomaticPaging = false;
  std::string Title;  // document name for the spooler
  bool Preview = false;
  uint16_t Copies = 0;
  bool ShowProgress = true;
  bool ShowPrintDialog = true;
  TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
  bool ShowTotalPages = true;
  bool PrintPageNumbers = false;
  uint16_t ProgressBarMax = 100;
  uint16_t ProgressBarInc = 1;  // kept for callers; nothing reads it
  bool Transparent = false;
  TPercentages StartPercent = TPercentages::P6_Full;
  TPaperSizes PaperSize = TPaperSizes::Letter;
  bool ShowCancelBtn = false;
  TNotifyEvent OnNewPage;
  TNotifyEvent AfterNewPage;
  TNotifyEvent OnCancel;

  // ---- Report lifecycle ----
  void BeginReport();
  // EndReport's two halves (PrintJob.h makes the output between them).
  // FinishReport completes the last page and ends the recording; false
  // when there is nothing to output (no report open, or a cancelled one).
  bool FinishReport();
  // Releases the pages and the layout and closes the report.
  void ReleaseReport();
  void NewPage();

  // ---- Text and vertical position ----
  // X >= 0 in inches; -1 continues after the previous text; other negative
  // values start at the left margin. Y >= 0 in inches; -1 the next line;
  // -2 the same line.
  void WriteText(const std::string& Text, float X, float Y);
  void WriteTextCentered(const std::string& Text, float Y);
  void WriteTextRight(const std::string& Text, float Y);
  void NextLine();
  void TopOfPage();
  void SetYPosition(float Y);
  void SetTab(float Tab);
  void SaveYPosition();
  void RestoreYPosition();
  // Height of "A" in the current font, in inches.
  float LineHeight();
  // Width of Text in the current font, in inches.
  float TextWidth(const std::string& Text);

  // ---- Page layout ----
  // Edge positions in inches from the paper's top-left corner.
  void SetMargins(float Top, float Bottom, float Left, float Right);
  void SetDetailArea(float Top, float Bottom);
  void SetHeaderLine(int32_t Line, const std::string& Text, const TRptFontDesc& Font, int32_t Alignment, float Y);
  void SetFooterLine(int32_t Line, const std::string& Text, const TRptFontDesc& Font, int32_t Alignment, float Y);
  void SetHeaderBox(uint8_t Draw, uint16_t LineWidth, uint16_t Shade, float Left, float Top, float Right, float Bottom);
  void SetFooterBox(uint8_t Draw, uint16_t LineWidth, uint16_t Shade, float Left, float Top, float Right, float Bottom);
  void SetPageNumberInfo(const std::string& Format, int32_t Alignment, const TRptFontDesc& Font, bool ShowTotal, float Y);
  void SetColumn(int32_t Index, float Left, float Width);
  void SetAutomaticPaging(bool On);

  // ---- Fonts, colours, pens ----
  // Name, size and style of Font (not its colour).
  void SetFont(const TRptFontDesc& Font);
  void SetFont(const TFont& Font);
  void SetFontByName(const std::string& Name, int32_t Size, TFontStyles Style);
  void SaveFont();
  void RestoreFont();
  void SetFontColor(TColor Color);
  void SetBrushColor(TColor Color);
  void SetBrushStyle(TBrushStyle Style);
  void SetPenColor(TColor Color);
  void SetLineWidth(uint16_t Width);
  std::string GetFontName() const { return FFont.Name; }
  int32_t GetFontSize() const { return FFont.Size; }
  TFontStyles GetFontStyle() const { return FFont.Style; }

  // ---- Drawing in inches ----
  void DrawLine(uint16_t LineWidth, float X1, float Y1, float X2, float Y2);
  void DrawBox(uint16_t LineWidth, float Left, float Top, float Right, float Bottom);
  void DrawShadedBox(uint16_t LineWidth, uint16_t Shade, float Left, float Top, float Right, float Bottom);
  // -1 for any value: natural size, centred.
  void DrawGraphic(TImage& Picture, float Left, float Top, float Width, float Height);

  // ---- Drawing in screen pixels ----
  void MoveTo(int32_t X, int32_t Y);
  void LineTo(int32_t X, int32_t Y);
  void Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  void FloodFill(int32_t X, int32_t Y, TColor Color, uint8_t FillStyle);
  void FillRect(const TRectI& Rect);
  void FrameRect(const TRectI& Rect);
  void Arc(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4);
  void Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4);
  void PolyLine(const std::vector<TRptPoint>& Points);
  void Polygon(const std::vector<TRptPoint>& Points);

  // ---- Used by the preview and progress forms ----
  void SetScale(float Value);
  float Scale() const { return FScale; }
  // The picture pages are replayed on (nullptr: the engine's own, which
  // the report is recorded on).
  void SetTargetImage(TImage* Image);
  void ReplayPage(const TRptPageList* Page, int32_t PageNumber);
  void PrintPages();
  // The progress window's Cancel: asks, and on Yes closes the report.
  void ConfirmCancel();

  // ---- State ----
  bool ReportOpen() const { return FOpen; }
  bool Recording() const { return FRecording; }
  // The recorded pages while a report is open (nullptr otherwise).
  TRptPages* Pages() const { return FPages.get(); }
  int32_t TotalPages() const { return FTotalPages; }
  float PageWidthInches() const { return FPageWIn; }
  float PageHeightInches() const { return FPageHIn; }
  float CurrentX() const { return FCurX; }
  float CurrentY() const { return FCurY; }
  TRptEdges Margins() const { return FMargins; }
  TPrintBarForm* ProgressWindow() const { return FProgress.get(); }
  // The orientation the report began with: the preview's page keeps it.
  bool BeganLandscape() const { return FBeganLandscape; }
  // The paper's long side in inches (11 for Letter, 14 for Legal).
  float PaperLengthInches() const { return PaperSize == TPaperSizes::Legal ? 14.0f : 11.0f; }

 protected:
  virtual void DoNewPage() { FireEvent(OnNewPage, this); }
  virtual void DoAfterNewPage() { FireEvent(AfterNewPage, this); }

 private:
  struct TBandLine {
    std::string Text;
    float Y = 0;
    int32_t Alignment = 0;
    TRptFontDesc Font;
  };
  struct TBandBox {
    uint8_t Draw = 0;
    uint16_t LineWidth = 0, Shade = 0;
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
  };

  void ReadPageMetrics();
  void ApplyFont();
  int32_t InchToPixelX(float X) const;
  int32_t InchToPixelY(float Y) const;
  float PixelToInchX(int32_t P) const;
  float PixelToInchY(int32_t P) const;
  int32_t TextWidthPixels(const std::string& Text);
  int32_t ScreenToDevice(int32_t V, bool Vertical) const;
  int32_t LeftMarginPixels() const { return InchToPixelX(FMargins.Left); }
  int32_t RightMarginPixels() const { return InchToPixelX(FMargins.Right); }
  int32_t PenWidthFor(uint16_t Dots) const;
  void PrintHeader();
  void PrintFooter();
  void PrintPageNumber();
  void PrintBand(const std::array<TBandLine, 10>& Lines, const TBandBox& Box);
  void WriteAligned(const std::string& Text, int32_t Alignment, float Y);
  void ReplayCommand(const TRptPrintCommand& Command);
  void ReplayGraphic(const TRptGraphic& Command);
  void DrawPageNumberAt(const TRptText& Recorded, int32_t PageNumber);
  void CloseProgress();
  void ShowError(const std::string& Text);
  void ClearLayout();
  bool HasCanvas() const { return FCanvas != nullptr; }

  // Target
  TCanvas* FCanvas = nullptr;
  TImage* FTargetImage = nullptr;
  // The picture the report is recorded on (text is measured there).
  std::unique_ptr<TImage> FRecordImage;
  bool FBeganLandscape = false;
  // The page replayed last: the page number a screen target shows.
  int32_t FShownPage = 1;
  float FScale = 1.0f;
  bool FToPreview = true;
  bool FToPrinter = false;
  // Metrics of the target
  int32_t FPpiX = 96, FPpiY = 96;
  int32_t FPhysW = 0, FPhysH = 0;
  int32_t FOffX = 0, FOffY = 0, FStripR = 0, FStripB = 0;
  int32_t FPrinterPpi = 300;
  float FPageWIn = 8.5f, FPageHIn = 11.0f;
  // Layout
  float FCurX = 0, FCurY = 0, FTab = 0;
  float FDetailTop = 0, FDetailBottom = 0;
  TRptEdges FMargins;
  TRptFontDesc FFont{"Arial", 10, 0, clBlack};
  std::array<TRptFontDesc, 10> FFontStack{};
  int FFontDepth = 0;
  std::array<float, 10> FYStack{};
  int FYDepth = 0;
  std::array<TBandLine, 10> FHeader{}, FFooter{};
  TBandBox FHeaderBox, FFooterBox;
  struct TColumnSlot {
    float Left = 0, Width = 0;
  };
  std::array<TColumnSlot, 20> FColumns{};
  std::string FPageNumFormat;
  float FPageNumY = 0;
  int32_t FPageNumAlign = 0;
  TRptFontDesc FPageNumFont;
  uint16_t FLineWidth = 0;
  // Mode
  bool FOpen = false;
  bool FRecording = false;
  bool FProgressPrinting = false;
  int32_t FTotalPages = 0;
  std::unique_ptr<TRptPages> FPages;
  std::unique_ptr<TPrintBarForm> FProgress;
};

// The print object whose progress window's Cancel acts (nullptr when none).
TRptPrintObject* CurrentPrintObject();
