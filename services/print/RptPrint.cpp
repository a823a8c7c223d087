#include "services/print/RptPrint.h"

#include <algorithm>
#include <cmath>

#include "services/print/RptPrintBar.h"
#include "rtl/Scope.h"
#include "ui/ComCtrls.h"
#include "rtl/WinScope.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/WinUtil.h"

namespace {

TRptPrintObject* gCurrent = nullptr;

const char* ReplayErrorText(uint8_t Kind) {
  switch (Kind) {
    case rkBox: return "Error in Box Drawing command.";
    case rkLine: return "Error in Line Drawing command.";
    case rkNextLine: return "Error in Next Line command.";
    case rkGraphic: return "Error in Graphics Drawing routine.";
    case rkPageNumberMark: return "Error writing page number information.";
    case rkDetail: return "Error in Setting Detail Top/Bottom settings.";
    case rkFont: return "Error in Changing Font information";
    case rkFooterDim: return "Error in Setting Footer Dimensions.";
    case rkFooterInf: return "Error in Setting Footer Information.";
    case rkHeaderDim: return "Error in Setting Header Dimensions.";
    case rkHeaderInf: return "Error in Setting Header Information.";
    case rkLineWidth: return "Error in Setting Line Width.";
    case rkMargins: return "Error in Setting Margins.";
    case rkPageNumber: return "Error Setting Page Number Information.";
    case rkTab: return "Error Setting Tab.";
    case rkTopOfPage: return "Error Setting Top of Page.";
    case rkSetY: return "Error Setting Vertical Position.";
    case rkText: return "Error Writing Line of Text.";
    case rkColumn: return "Error Creating Column Setting.";
    case rkFontColor: return "Error in Font Color change.";
    case rkBrushColor: return "Error in Brush Color change.";
    case rkPenColor: return "Error in Pen Color change.";
    case rkMoveTo: return "Error in MoveTo command.";
    case rkLineTo: return "Error in LineTo command.";
    case rkEllipse: return "Error in Ellipse command.";
    case rkBrushStyle: return "Error Setting Brush Style.";
    case rkFloodFill: return "Error in FloodFill command.";
    case rkFillRect: return "Error in FillRect command.";
    case rkFrameRect: return "Error in FrameRect command.";
    case rkArc: return "Error in Arc command.";
    case rkPie: return "Error in Pie command.";
    case rkPolyLine: return "Error in PolyLine command.";
    case rkPolygon: return "Error in Polygon command.";
    default: return "Error in print command.";
  }
}

std::string Cut240(const std::string& S) { return S.size() > 240 ? S.substr(0, 240) : S; }

// The print object's copy of a picture: a picture control of its own with
// the caller's sizes and a copy of its bitmap or icon (other kinds stay empty).
std::unique_ptr<TImage> CopyPicture(TImage& Source) {
  auto copy = std::make_unique<TImage>(nullptr);
  try {
    copy->SetAutoSize(Source.AutoSize());
    copy->SetStretch(Source.Stretch());
    copy->SetBounds(0, 0, Source.Width(), Source.Height());
    if (TGraphic* g = Source.Picture().Graphic()) {
      const std::string kind = g->ClassName();
      if (kind == "TBitmap") {
        auto b = std::make_unique<TBitmap>();
        b->Assign(*g);
        copy->Picture().SetGraphic(std::move(b));
      } else if (kind == "TIcon") {
        auto i = std::make_unique<TIcon>();
        i->Assign(*g);
        copy->Picture().SetGraphic(std::move(i));
      }
    }
  } catch (const Exception& E) {
    ShowMessage(std::string("Error in TRptGrphic: ") + E.what());
  }
  return copy;
}

// The print dialog of a printout: page numbers only, pages 1 to the total.
// On OK the pages' range and the print object's orientation and paper come
// from the chosen printer's settings; false when cancelled (nothing changes).
bool ExecutePrintDialog(TRptPages& Pages, TRptPrintObject& PrintObject) {
  TPrintDialog dialog;
  dialog.Options = poPageNums;
  dialog.MinPage = 1;
  dialog.FromPage = 1;
  dialog.MaxPage = PrintObject.TotalPages();
  dialog.ToPage = PrintObject.TotalPages();
  if (!dialog.Execute()) return false;
  if (dialog.PrintRange == TPrintRange::prPageNums) {
    Pages.FromPage = std::max(1, dialog.FromPage);
    Pages.ToPage = std::min(PrintObject.TotalPages(), dialog.ToPage);
  } else {
    Pages.FromPage = 1;
    Pages.ToPage = PrintObject.TotalPages();
  }
  if (const DEVMODEA* mode = Printer().DevMode()) {
    PrintObject.Orientation =
        mode->dmOrientation == DMORIENT_PORTRAIT ? TPrinterOrientation::poPortrait : TPrinterOrientation::poLandscape;
    PrintObject.PaperSize = mode->dmPaperSize == DMPAPER_LEGAL ? TPaperSizes::Legal : TPaperSizes::Letter;
  }
  return true;
}

}  // namespace

TRptPrintObject* CurrentPrintObject() { return gCurrent; }

TRptPrintObject::TRptPrintObject(TComponent* AOwner) : TComponent(AOwner) { Printer().SetToDefaultPrinter(); }

TRptPrintObject::~TRptPrintObject() {
  OnNewPage = nullptr;
  AfterNewPage = nullptr;
  OnCancel = nullptr;
  if (gCurrent == this) gCurrent = nullptr;
}

// ---- Units and metrics ----

int32_t TRptPrintObject::InchToPixelX(float X) const { return InchToPixel(X, static_cast<float>(FPpiX), FScale); }
int32_t TRptPrintObject::InchToPixelY(float Y) const { return InchToPixel(Y, static_cast<float>(FPpiY), FScale); }
float TRptPrintObject::PixelToInchX(int32_t P) const { return static_cast<float>(P) / static_cast<float>(FPpiX); }
float TRptPrintObject::PixelToInchY(int32_t P) const { return static_cast<float>(P) / static_cast<float>(FPpiY); }

int32_t TRptPrintObject::TextWidthPixels(const std::string& Text) {
  if (!FCanvas || Text.empty()) return 0;
  return TruncToInt32(static_cast<float>(FCanvas->TextWidth(Text)) / FScale);
}

float TRptPrintObject::TextWidth(const std::string& Text) { return PixelToInchX(TextWidthPixels(Text)); }

float TRptPrintObject::LineHeight() {
  if (!FCanvas) return 0;
  return PixelToInchY(TruncToInt32(static_cast<float>(FCanvas->TextHeight("A")) / FScale));
}

int32_t TRptPrintObject::ScreenToDevice(int32_t V, bool Vertical) const {
  const float ratio = static_cast<float>(std::max(FPpiX, FPpiY)) / static_cast<float>(ScreenPixelsPerInch());
  const int32_t v = TruncToInt32(static_cast<float>(V) * ratio * FScale);
  return v - (Vertical ? FOffY : FOffX);
}

int32_t TRptPrintObject::PenWidthFor(uint16_t Dots) const {
  // Widths are printer dots: the same width on paper and on the preview page.
  return TruncToInt32(static_cast<float>(Dots) * static_cast<float>(FPpiX) / static_cast<float>(FPrinterPpi) * FScale);
}

void TRptPrintObject::ApplyFont() {
  if (!FCanvas) return;
  TFont& f = FCanvas->Font();
  const int32_t fontPpi = std::max(1, TruncToInt32(FScale * static_cast<float>(FPpiY)));
  f.SetName(FFont.Name);
  f.SetHeight(-MulDiv(FFont.Size, fontPpi, 72));
  f.SetStyle(FFont.Style);
  f.SetColor(FFont.Color);
}

void TRptPrintObject::ReadPageMetrics() {
  if (!FCanvas || !FCanvas->Handle()) return;
  HDC dc = FCanvas->Handle();
  FPpiX = std::max(1, GetDeviceCaps(dc, LOGPIXELSX));
  FPpiY = std::max(1, GetDeviceCaps(dc, LOGPIXELSY));
  ApplyFont();
  if (FToPrinter) {
    FOffX = GetDeviceCaps(dc, PHYSICALOFFSETX);
    FOffY = GetDeviceCaps(dc, PHYSICALOFFSETY);
    FPhysW = GetDeviceCaps(dc, PHYSICALWIDTH);
    FPhysH = GetDeviceCaps(dc, PHYSICALHEIGHT);
    FStripR = std::max(0, FPhysW - FOffX - GetDeviceCaps(dc, HORZRES));
    FStripB = std::max(0, FPhysH - FOffY - GetDeviceCaps(dc, VERTRES));
  } else {
    // A page on the screen: true size at the screen's resolution, in the
    // orientation the report began with.
    FOffX = FOffY = FStripR = FStripB = 0;
    const float screenPpi = static_cast<float>(ScreenPixelsPerInch());
    FPhysW = TruncToInt32(screenPpi * (FBeganLandscape ? PaperLengthInches() : 8.5f));
    FPhysH = TruncToInt32(screenPpi * (FBeganLandscape ? 8.5f : PaperLengthInches()));
  }
  FPageWIn = static_cast<float>(FPhysW) / static_cast<float>(FPpiX);
  FPageHIn = static_cast<float>(FPhysH) / static_cast<float>(FPpiY);
  FMargins = ResolveMarginEdges(FMargins, FPageWIn, FPageHIn,
                                {PixelToInchY(FOffY), PixelToInchY(FStripB), PixelToInchX(FOffX), PixelToInchX(FStripR)});
}

void TRptPrintObject::SetScale(float Value) {
  FScale = Value > 0 ? Value : 1.0f;
  ReadPageMetrics();
}

void TRptPrintObject::SetTargetImage(TImage* Image) {
  FTargetImage = Image ? Image : FRecordImage.get();
  FToPreview = true;
  FCanvas = FTargetImage ? &FTargetImage->Canvas() : nullptr;
  ReadPageMetrics();
}

void TRptPrintObject::ShowError(const std::string& Text) { ShowMessage(Text); }

// ---- Lifecycle ----

void TRptPrintObject::BeginReport() {
  if (FOpen) throw EInvalidOperation("A report is already open");
  FOpen = true;
  gCurrent = this;
  FRecordImage = std::make_unique<TImage>(nullptr);
  // Nothing is drawn on it, text is only measured: a page-sized picture
  // would cost megabytes to make and clear for nothing.
  FRecordImage->SetBounds(10, 10, 1, 1);
  FBeganLandscape = Orientation == TPrinterOrientation::poLandscape;
  FShownPage = 1;
  FPageWIn = 8.5f;
  FPageHIn = PaperLengthInches();
  FPages = std::make_unique<TRptPages>();
  FPages->NewPage();
  FPages->FromPage = FPages->ToPage = 1;
  FRecording = true;
  FTotalPages = 1;
  FScale = 1.0f;
  FToPrinter = false;
  // The printer's resolution turns line widths in dots into preview pixels.
  FPrinterPpi = 300;
  if (!Printer().PrinterName().empty()) {
    if (const TOwnedDC ic(CreateICA(nullptr, Printer().PrinterName().c_str(), nullptr, Printer().DevMode())); ic)
      FPrinterPpi = std::max(1, GetDeviceCaps(ic.Get(), LOGPIXELSX));
  }
  if (ShowProgress) {
    FProgress = std::make_unique<TPrintBarForm>(nullptr);
    FProgressPrinting = false;
    FProgress->CancelBtn->SetVisible(ShowCancelBtn);
    FProgress->PrintBar->SetMax(std::max<int32_t>(1, ProgressBarMax));
    FProgress->Show();
    FProgress->SetCaption("Preparing report............");
    FProgress->SetPosition(0);
  }
  FFont = {"Arial", 10, 0, clBlack};
  FFontDepth = 0;
  FYDepth = 0;
  FMargins = {};
  SetTargetImage(nullptr);
  FPageNumFormat.clear();
  SetMargins(PixelToInchY(FOffY), FPageHIn - PixelToInchY(FStripB), PixelToInchX(FOffX), FPageWIn - PixelToInchX(FStripR));
  for (auto& l : FHeader) l = {};
  for (auto& l : FFooter) l = {};
  FHeaderBox = {};
  FFooterBox = {};
  FTab = 0;
  FCurY = 0;
  FCurX = 0;
  FDetailTop = 0;
  FDetailBottom = FPageHIn;
  SetAutomaticPaging(AutomaticPaging);
}

void TRptPrintObject::CloseProgress() {
  if (FProgress) {
    FProgress->Hide();
    FProgress.reset();
  }
}

void TRptPrintObject::ClearLayout() {
  for (auto& l : FHeader) l = {};
  for (auto& l : FFooter) l = {};
  FColumns = {};
  FPageNumFormat.clear();
  FPageNumFont = {};
  FTab = 0;
}

bool TRptPrintObject::FinishReport() {
  if (!FPages) return false;
  if (!FOpen) {
    CloseProgress();
    return false;
  }
  try {
    PrintHeader();
    PrintFooter();
    PrintPageNumber();
    DoNewPage();
  } catch (const std::exception&) {
    ShowError("Error in completing last page.");
  }
  try {
    FRecording = false;
    CloseProgress();
    FPages->FromPage = 1;
    FPages->ToPage = FPages->PageCount();
  } catch (const std::exception&) {
    ShowError("Error preparing final report.");
  }
  return true;
}

void TRptPrintObject::ReleaseReport() {
  if (!FPages) return;
  FRecording = false;
  try {
    ClearLayout();
    FPages.reset();
  } catch (const std::exception&) {
    ShowError("Error cleaning up report pages.");
  }
  FTargetImage = nullptr;
  FCanvas = nullptr;
  FRecordImage.reset();
  FOpen = false;
  if (gCurrent == this) gCurrent = nullptr;
}

void TRptPrintObject::NewPage() {
  if (!FOpen) return;
  PrintHeader();
  PrintFooter();
  PrintPageNumber();
  bool paging = AutomaticPaging;
  SetAutomaticPaging(false);
  DoNewPage();
  SetAutomaticPaging(paging);
  if (!FOpen) return;  // cancelled from the event
  if (FRecording) {
    FPages->NewPage();
    SetFontByName(FFont.Name, FFont.Size, FFont.Style);
    ++FTotalPages;
    if (FProgress && !FProgressPrinting)
      FProgress->SetPosition(std::min<int32_t>(FTotalPages, FProgress->PrintBar->Max()));
  } else if (FToPrinter) {
    Printer().NewPage();
  }
  FCurY = FDetailTop - LineHeight();
  FCurX = FMargins.Left;
  paging = AutomaticPaging;
  SetAutomaticPaging(false);
  DoAfterNewPage();
  SetAutomaticPaging(paging);
  TopOfPage();
}

void TRptPrintObject::PrintPages() {
  if (!FPages) return;
  AutomaticPaging = false;
  TPrinter& printer = Printer();
  if (DEVMODEA* mode = printer.DevMode()) {
    mode->dmFields |= DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
    mode->dmCopies = static_cast<short>(std::max<uint16_t>(1, Copies));
    mode->dmPaperSize = PaperSize == TPaperSizes::Legal ? DMPAPER_LEGAL : DMPAPER_LETTER;
    mode->dmOrientation = Orientation == TPrinterOrientation::poLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  }
  if (ShowPrintDialog && !ExecutePrintDialog(*FPages, *this)) return;
  FToPreview = false;
  TScopeGuard back([&] {
    // The preview page is the target again, also after a failed job.
    if (printer.Printing()) printer.Abort();
    FToPrinter = false;
    FToPreview = true;
    FCanvas = FTargetImage ? &FTargetImage->Canvas() : nullptr;
    if (FProgressPrinting) CloseProgress();
    FProgressPrinting = false;
    ReadPageMetrics();
  });
  if (ShowProgress) {
    CloseProgress();
    FProgress = std::make_unique<TPrintBarForm>(nullptr);
    FProgressPrinting = true;
    FProgress->CancelBtn->SetVisible(true);
    if (TForm* main = Application->MainForm(); main && main->Visible())
      FProgress->SetBounds(main->Left() + (main->Width() - FProgress->Width()) / 3,
                           main->Top() + (main->Height() - FProgress->Height()) / 3, FProgress->Width(),
                           FProgress->Height());
    FProgress->Show();
    FProgress->SetCaption("Printing report............");
    FProgress->SetPosition(0);
  }
  printer.Title = Title;
  printer.BeginDoc();
  FToPrinter = true;
  FCanvas = &printer.Canvas();
  ReadPageMetrics();
  const int32_t first = std::max(1, FPages->FromPage);
  const int32_t last = std::min(FPages->PageCount(), FPages->ToPage);
  const float step = last >= first ? 100.0f / static_cast<float>(last - first + 1) : 100.0f;
  float done = 0;
  for (int32_t p = first; p <= last; ++p) {
    ReplayPage(FPages->GetPage(p), p);
    done += step;
    if (FProgress) FProgress->SetPosition(static_cast<int32_t>(std::lround(done)));
    Application->ProcessMessages();
    // Cancelled: the pages sent are still printed, and no empty one after them.
    if (!FOpen) break;
    if (p < last) {
      printer.NewPage();
      ReadPageMetrics();
      TopOfPage();
    }
  }
  if (FProgress) FProgress->SetPosition(100);
  printer.EndDoc();
}

void TRptPrintObject::ConfirmCancel() {
  if (FProgress) FProgress->Hide();
  if (MessageDlg("Abort printing?", TMsgDlgType::mtConfirmation, mbYesNo, 0) == mrYes) {
    FOpen = false;
    if (!FProgressPrinting) FireEvent(OnCancel, this);
  }
  if (FProgress) FProgress->Show();
}

// ---- Text and vertical position ----

void TRptPrintObject::WriteText(const std::string& Text, float X, float Y) {
  if (!FOpen) return;
  int32_t x;
  if (X >= 0) x = InchToPixelX(X);
  else if (X == -1) x = InchToPixelX(FCurX);
  else x = LeftMarginPixels();
  x = std::max(x, FOffX);
  if (FTab > 0) x += InchToPixelX(FTab);
  int32_t y = 0;
  const int32_t pageBottom = TruncToInt32(static_cast<float>(FPhysH) * FScale);
  if (Y > -0.01f) {
    y = std::max(InchToPixelY(Y), FOffY);
    if (y > pageBottom) y = pageBottom - FStripB;
    FCurY = Y;
  } else if (Y == -1) {
    if (FRecording && AutomaticPaging && FDetailBottom < LineHeight() + FCurY) NewPage();
    if (!FOpen) return;
    y = InchToPixelY(LineHeight() + FCurY);
    FCurY += LineHeight();
  } else if (Y == -2) {
    if (FRecording && AutomaticPaging && FDetailBottom < FCurY) NewPage();
    if (!FOpen) return;
    y = InchToPixelY(FCurY);
  }
  if (FCanvas) FCanvas->Brush().SetStyle(Transparent ? TBrushStyle::bsClear : TBrushStyle::bsSolid);
  SetYPosition(FCurY);
  FCurX = PixelToInchX(TextWidthPixels(Text) + TruncToInt32(static_cast<float>(x) / FScale));
  if (FRecording) {
    FPages->AddText(Text, FCanvas ? FCanvas->Brush().Color() : clWhite, FCurY, X);
  } else if (FCanvas) {
    FCanvas->TextOut(x - FOffX, y - FOffY, Text);
  }
}

void TRptPrintObject::WriteTextCentered(const std::string& Text, float Y) {
  if (!FOpen) return;
  const int32_t x = (FPhysW + FOffX - FStripR) / 2 - TextWidthPixels(Text) / 2;
  const float tab = FTab;
  SetTab(0);
  WriteText(Text, std::max(0.0f, PixelToInchX(x)), Y);
  SetTab(tab);
}

void TRptPrintObject::WriteTextRight(const std::string& Text, float Y) {
  if (!FOpen) return;
  // A text wider than the space left of the right edge starts at the paper's edge.
  const int32_t x = TruncToInt32(FMargins.Right * static_cast<float>(FPpiX)) - TextWidthPixels(Text);
  const float tab = FTab;
  SetTab(0);
  WriteText(Text, std::max(0.0f, PixelToInchX(x)), Y);
  SetTab(tab);
}

void TRptPrintObject::WriteAligned(const std::string& Text, int32_t Alignment, float Y) {
  if (Alignment == 1) WriteTextCentered(Text, Y);
  else if (Alignment == 2) WriteTextRight(Text, Y);
  else WriteText(Text, FMargins.Left, Y);
}

void TRptPrintObject::NextLine() {
  if (!FOpen) return;
  FCurY += LineHeight();
  if (FRecording && AutomaticPaging && FDetailBottom < LineHeight() + FCurY) NewPage();
  else if (FRecording) FPages->AddSimple(rkNextLine);
  FCurX = FMargins.Left;
}

void TRptPrintObject::TopOfPage() {
  FCurY = FDetailTop;
  FCurX = FMargins.Left;
  if (FOpen && FRecording) FPages->AddSimple(rkTopOfPage);
}

void TRptPrintObject::SetYPosition(float Y) {
  if (!FOpen) return;
  FCurY = Y;
  if (FRecording) FPages->AddSetY(Y);
}

void TRptPrintObject::SetTab(float Tab) {
  if (!FOpen) return;
  FTab = Tab;
  if (FRecording) FPages->AddTab(Tab);
}

void TRptPrintObject::SaveYPosition() {
  ++FYDepth;
  if (FYDepth >= 1 && FYDepth <= 10) FYStack[static_cast<size_t>(FYDepth - 1)] = FCurY;
  if (FOpen && FRecording) FPages->AddSimple(rkSaveY);
}

void TRptPrintObject::RestoreYPosition() {
  if (FYDepth >= 1 && FYDepth <= 10) FCurY = FYStack[static_cast<size_t>(FYDepth - 1)];
  if (FYDepth >= 1) --FYDepth;
  if (FOpen && FRecording) FPages->AddSimple(rkRestoreY);
}

// ---- Page layout ----

void TRptPrintObject::SetMargins(float Top, float Bottom, float Left, float Right) {
  if (!FOpen) return;
  FMargins = ResolveMarginEdges({Top, Bottom, Left, Right}, FPageWIn, FPageHIn,
                                {PixelToInchY(FOffY), PixelToInchY(FStripB), PixelToInchX(FOffX), PixelToInchX(FStripR)});
  if (FRecording) FPages->AddMargins(Top, Bottom, Left, Right);
}

void TRptPrintObject::SetDetailArea(float Top, float Bottom) {
  if (!FOpen) return;
  FDetailTop = Top;
  FDetailBottom = Bottom;
  FCurY = Top - LineHeight();
  if (FRecording) FPages->AddDetail(Top, Bottom);
}

void TRptPrintObject::SetHeaderLine(int32_t Line, const std::string& Text, const TRptFontDesc& Font, int32_t Alignment,
                                    float Y) {
  if (!FOpen || Line < 1 || Line > 10) return;
  FHeader[static_cast<size_t>(Line - 1)] = {Cut240(Text), Y, Alignment, Font};
  if (FRecording)
    FPages->AddHeaderInf(Line, Cut240(Text), Font.Color, Font.Style, Font.Size, Font.Name,
                         static_cast<uint16_t>(Alignment), Y);
}

void TRptPrintObject::SetFooterLine(int32_t Line, const std::string& Text, const TRptFontDesc& Font, int32_t Alignment,
                                    float Y) {
  if (!FOpen || Line < 1 || Line > 10) return;
  FFooter[static_cast<size_t>(Line - 1)] = {Cut240(Text), Y, Alignment, Font};
  if (FRecording)
    FPages->AddFooterInf(Line, Cut240(Text), Font.Color, Font.Style, Font.Size, Font.Name,
                         static_cast<uint16_t>(Alignment), Y);
}

void TRptPrintObject::SetHeaderBox(uint8_t Draw, uint16_t LineWidth, uint16_t Shade, float Left, float Top,
                                   float Right, float Bottom) {
  if (!FOpen) return;
  FHeaderBox = {Draw, LineWidth, Shade, Left, Top, Right, Bottom};
  if (FRecording) FPages->AddHeaderDim(Draw, LineWidth, Shade, Left, Top, Right, Bottom);
}

void TRptPrintObject::SetFooterBox(uint8_t Draw, uint16_t LineWidth, uint16_t Shade, float Left, float Top,
                                   float Right, float Bottom) {
  if (!FOpen) return;
  FFooterBox = {Draw, LineWidth, Shade, Left, Top, Right, Bottom};
  if (FRecording) FPages->AddFooterDim(Draw, LineWidth, Shade, Left, Top, Right, Bottom);
}

void TRptPrintObject::SetPageNumberInfo(const std::string& Format, int32_t Alignment, const TRptFontDesc& Font,
                                        bool ShowTotal, float Y) {
  if (!FOpen) return;
  FPageNumFormat = Cut240(Format);
  FPageNumAlign = Alignment;
  FPageNumFont = Font;
  FPageNumY = Y;
  ShowTotalPages = ShowTotal;
  if (FRecording)
    FPages->AddPageNumber(FPageNumFormat, Alignment, Font.Color, Font.Style, Font.Size, Font.Name, ShowTotal, Y);
}

void TRptPrintObject::SetColumn(int32_t Index, float Left, float Width) {
  if (!FOpen) return;
  if (Index < 1 || Index > 20) {
    ShowError("Column value must be between 1 and 20.");
    return;
  }
  FColumns[static_cast<size_t>(Index - 1)] = {Left, Width};
  if (FRecording) FPages->AddColumn(static_cast<uint16_t>(Index), Left, Width);
}

void TRptPrintObject::SetAutomaticPaging(bool On) {
  AutomaticPaging = On;
  if (FOpen && FRecording) FPages->AddSimple(On ? rkPagingOn : rkPagingOff);
}

// ---- Page furniture ----

void TRptPrintObject::PrintBand(const std::array<TBandLine, 10>& Lines, const TBandBox& Box) {
  SaveFont();
  for (const TBandLine& line : Lines) {
    if (line.Text.empty()) continue;
    SetFont(line.Font);
    WriteAligned(line.Text, line.Alignment, line.Y);
  }
  RestoreFont();
  if (Box.Draw == 1) {
    if (Box.Shade != 0) DrawShadedBox(Box.LineWidth, Box.Shade, Box.Left, Box.Top, Box.Right, Box.Bottom);
    else DrawBox(Box.LineWidth, Box.Left, Box.Top, Box.Right, Box.Bottom);
  }
}

void TRptPrintObject::PrintHeader() {
  if (FOpen) PrintBand(FHeader, FHeaderBox);
}

void TRptPrintObject::PrintFooter() {
  if (!FOpen) return;
  const bool paging = AutomaticPaging;
  AutomaticPaging = false;
  TScopeGuard restore([&] { AutomaticPaging = paging; });
  PrintBand(FFooter, FFooterBox);
}

void TRptPrintObject::PrintPageNumber() {
  if (!FOpen || !PrintPageNumbers || FPageNumFormat.empty()) return;
  const int32_t number = FToPrinter ? Printer().PageNumber() : FShownPage;
  std::string text;
  try {
    text = PageNumberText(FPageNumFormat, number, FTotalPages, ShowTotalPages);
  } catch (const std::exception&) {
    ShowError("Error in page number formatting.");
    return;
  }
  SaveFont();
  SetFont(FPageNumFont);
  const bool paging = AutomaticPaging;
  SetAutomaticPaging(false);
  if (FRecording) FPages->AddSimple(rkPageNumberMark);
  WriteAligned(text, FPageNumAlign, FPageNumY);
  SetAutomaticPaging(paging);
  RestoreFont();
}

void TRptPrintObject::DrawPageNumberAt(const TRptText& Recorded, int32_t PageNumber) {
  std::string text;
  try {
    text = PageNumberText(FPageNumFormat.empty() ? "%d" : FPageNumFormat, PageNumber, FTotalPages, ShowTotalPages);
  } catch (const std::exception&) {
    ShowError("Error in page number formatting.");
    return;
  }
  // Placed again for its real text, so a longer number still ends at the right edge.
  if (FPageNumAlign == 1 || FPageNumAlign == 2) WriteAligned(text, FPageNumAlign, Recorded.Y);
  else WriteText(text, Recorded.X, Recorded.Y);
}

// ---- Fonts, colours, pens ----

void TRptPrintObject::SetFont(const TRptFontDesc& Font) {
  if (!FOpen) return;
  FFont.Name = Font.Name;
  FFont.Size = Font.Size;
  FFont.Style = Font.Style;
  ApplyFont();
  if (FRecording) FPages->AddFont(Font.Name, Font.Size, Font.Color, Font.Style);
}

void TRptPrintObject::SetFont(const TFont& Font) { SetFont(TRptFontDesc{Font.Name(), Font.Size(), Font.Style(), Font.Color()}); }

void TRptPrintObject::SetFontByName(const std::string& Name, int32_t Size, TFontStyles Style) {
  SetFont(TRptFontDesc{Name, Size, Style, FFont.Color});
}

void TRptPrintObject::SaveFont() {
  if (!FOpen) return;
  ++FFontDepth;
  if (FFontDepth >= 1 && FFontDepth <= 10) FFontStack[static_cast<size_t>(FFontDepth - 1)] = FFont;
}

void TRptPrintObject::RestoreFont() {
  // An unmatched restore changes nothing, so the next save and restore still pair up.
  if (!FOpen || FFontDepth < 1) return;
  if (FFontDepth <= 10) SetFont(FFontStack[static_cast<size_t>(FFontDepth - 1)]);
  --FFontDepth;
}

void TRptPrintObject::SetFontColor(TColor Color) {
  if (!FToPrinter) {
    FFont.Color = Color;
    ApplyFont();
  }
  if (FOpen && FRecording) FPages->AddFontColor(Color);
}

void TRptPrintObject::SetBrushColor(TColor Color) {
  if (FCanvas) FCanvas->Brush().SetColor(Color);
  if (FOpen && FRecording) FPages->AddBrushColor(Color);
}

void TRptPrintObject::SetBrushStyle(TBrushStyle Style) {
  if (FCanvas) FCanvas->Brush().SetStyle(Style);
  if (FOpen && FRecording) FPages->AddBrushStyle(static_cast<uint8_t>(Style));
}

void TRptPrintObject::SetPenColor(TColor Color) {
  if (FCanvas) FCanvas->Pen().SetColor(Color);
  if (FOpen && FRecording) FPages->AddPenColor(Color);
}

void TRptPrintObject::SetLineWidth(uint16_t Width) {
  FLineWidth = Width;
  if (FCanvas) FCanvas->Pen().SetWidth(PenWidthFor(Width));
  if (FOpen && FRecording) FPages->AddLineWidth(Width);
}

// ---- Drawing in inches ----

void TRptPrintObject::DrawLine(uint16_t LineWidth, float X1, float Y1, float X2, float Y2) {
  if (!FOpen) return;
  if (FRecording) {
    FPages->AddLine(LineWidth, X1, Y1, X2, Y2);
    return;
  }
  if (!FCanvas) return;
  const int32_t width = FCanvas->Pen().Width();
  FCanvas->Pen().SetWidth(PenWidthFor(LineWidth));
  FCanvas->MoveTo(InchToPixelX(X1) - FOffX, InchToPixelY(Y1) - FOffY);
  FCanvas->LineTo(InchToPixelX(X2) - FOffX, InchToPixelY(Y2) - FOffY);
  FCanvas->Pen().SetWidth(width);
}

void TRptPrintObject::DrawBox(uint16_t LineWidth, float Left, float Top, float Right, float Bottom) {
  if (!FOpen) return;
  const TBrushStyle style = FCanvas ? FCanvas->Brush().Style() : TBrushStyle::bsSolid;
  if (FCanvas) FCanvas->Brush().SetStyle(TBrushStyle::bsClear);
  DrawLine(LineWidth, Left, Top, Right, Top);
  DrawLine(LineWidth, Right, Top, Right, Bottom);
  DrawLine(LineWidth, Right, Bottom, Left, Bottom);
  DrawLine(LineWidth, Left, Bottom, Left, Top);
  if (FCanvas) FCanvas->Brush().SetStyle(style);
}

void TRptPrintObject::DrawShadedBox(uint16_t LineWidth, uint16_t Shade, float Left, float Top, float Right,
                                    float Bottom) {
  if (!FOpen) return;
  if (FRecording) {
    FPages->AddBox(LineWidth, Shade, Left, Top, Right, Bottom);
    return;
  }
  if (!FCanvas) return;
  const TRectI r{InchToPixelX(Left) - FOffX, InchToPixelY(Top) - FOffY, InchToPixelX(Right) - FOffX,
                 InchToPixelY(Bottom) - FOffY};
  const POINT pos = FCanvas->PenPos();
  const int32_t width = FCanvas->Pen().Width();
  const TColor brush = FCanvas->Brush().Color();
  const uint8_t grey = static_cast<uint8_t>(std::min<uint16_t>(Shade, 255));
  FCanvas->Brush().SetColor(static_cast<TColor>(RGB(grey, grey, grey)));
  FCanvas->Pen().SetWidth(PenWidthFor(1));
  FCanvas->FillRect(r);
  FCanvas->Pen().SetWidth(LineWidth);
  FCanvas->MoveTo(r.Left, r.Top);
  FCanvas->LineTo(r.Right, r.Top);
  FCanvas->LineTo(r.Right, r.Bottom);
  FCanvas->LineTo(r.Left, r.Bottom);
  FCanvas->LineTo(r.Left, r.Top);
  FCanvas->MoveTo(pos.x, pos.y);
  FCanvas->Pen().SetWidth(width);
  FCanvas->Brush().SetColor(brush);
}

void TRptPrintObject::DrawGraphic(TImage& Picture, float Left, float Top, float Width, float Height) {
  if (!FOpen || !FRecording) return;
  FPages->AddGraphic(CopyPicture(Picture), Left, Top, Width, Height);
}

void TRptPrintObject::ReplayGraphic(const TRptGraphic& Command) {
  auto* image = dynamic_cast<TImage*>(Command.Picture.get());
  if (!FCanvas || !image) return;
  TGraphic* graphic = image->Picture().Graphic();
  if (!graphic || graphic->Empty()) return;
  const float ratio = static_cast<float>(std::max(FPpiX, FPpiY)) / static_cast<float>(ScreenPixelsPerInch());
  const int32_t w = Command.Width != -1 ? InchToPixelX(Command.Width)
                                        : TruncToInt32(static_cast<float>(image->Width()) * ratio * FScale);
  const int32_t h = Command.Height != -1 ? InchToPixelY(Command.Height)
                                         : TruncToInt32(static_cast<float>(image->Height()) * ratio * FScale);
  const int32_t physW = TruncToInt32(static_cast<float>(FPhysW) * FScale);
  const int32_t physH = TruncToInt32(static_cast<float>(FPhysH) * FScale);
  const int32_t left = Command.Left != -1 ? InchToPixelX(Command.Left) - FOffX : (w >= physW ? 0 : (physW - w - FOffX) / 2);
  const int32_t top = Command.Top != -1 ? InchToPixelY(Command.Top) - FOffY : (h >= physH ? 0 : (physH - h - FOffY) / 2);
  const std::string kind = graphic->ClassName();
  if (kind == "TIcon") {
    FCanvas->StretchDraw({left, top, left + w, top + h}, *graphic);
  } else if (kind == "TBitmap") {
    // Sent as 24-bit device-independent bits: printer drivers take those
    // where a memory context's bitmap may not reach them.
    auto& bitmap = static_cast<TBitmap&>(*graphic);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = bitmap.Width();
    info.bmiHeader.biHeight = bitmap.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    const size_t stride = (static_cast<size_t>(bitmap.Width()) * 3 + 3) & ~size_t{3};
    std::vector<uint8_t> bits(stride * static_cast<size_t>(bitmap.Height()));
    TOwnedDC screen(CreateCompatibleDC(nullptr));
    if (!GetDIBits(screen.Get(), bitmap.Handle(), 0, static_cast<UINT>(bitmap.Height()), bits.data(), &info,
                   DIB_RGB_COLORS))
      throw EInvalidGraphic("The picture's bits could not be read");
    SetStretchBltMode(FCanvas->Handle(), COLORONCOLOR);
    StretchDIBits(FCanvas->Handle(), left, top, w, h, 0, 0, bitmap.Width(), bitmap.Height(), bits.data(), &info,
                  DIB_RGB_COLORS, SRCCOPY);
  }
}

// ---- Drawing in screen pixels ----

void TRptPrintObject::MoveTo(int32_t X, int32_t Y) {
  if (FRecording) FPages->AddMoveTo(X, Y);
  else if (FCanvas) FCanvas->MoveTo(ScreenToDevice(X, false), ScreenToDevice(Y, true));
}

void TRptPrintObject::LineTo(int32_t X, int32_t Y) {
  if (FRecording) FPages->AddLineTo(X, Y);
  else if (FCanvas) FCanvas->LineTo(ScreenToDevice(X, false), ScreenToDevice(Y, true));
}

void TRptPrintObject::Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  if (FRecording) FPages->AddEllipse(X1, Y1, X2, Y2);
  else if (FCanvas)
    FCanvas->Ellipse(ScreenToDevice(X1, false), ScreenToDevice(Y1, true), ScreenToDevice(X2, false),
                     ScreenToDevice(Y2, true));
}

void TRptPrintObject::FloodFill(int32_t X, int32_t Y, TColor Color, uint8_t FillStyle) {
  if (FRecording) {
    FPages->AddFloodFill(X, Y, Color, FillStyle);
  } else if (FCanvas) {
    TSelectObject brush(FCanvas->Handle(), FCanvas->Brush().Handle());
    ExtFloodFill(FCanvas->Handle(), ScreenToDevice(X, false), ScreenToDevice(Y, true), ColorToRGB(Color),
                 FillStyle == 0 ? FLOODFILLSURFACE : FLOODFILLBORDER);
  }
}

void TRptPrintObject::FillRect(const TRectI& Rect) {
  if (FRecording) FPages->AddFillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
  else if (FCanvas)
    FCanvas->FillRect({ScreenToDevice(Rect.Left, false), ScreenToDevice(Rect.Top, true),
                       ScreenToDevice(Rect.Right, false), ScreenToDevice(Rect.Bottom, true)});
}

void TRptPrintObject::FrameRect(const TRectI& Rect) {
  if (FRecording) FPages->AddFrameRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
  else if (FCanvas)
    FCanvas->FrameRect({ScreenToDevice(Rect.Left, false), ScreenToDevice(Rect.Top, true),
                        ScreenToDevice(Rect.Right, false), ScreenToDevice(Rect.Bottom, true)});
}

void TRptPrintObject::Arc(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4,
                          int32_t Y4) {
  if (FRecording) FPages->AddArc(X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  else if (FCanvas)
    FCanvas->Arc(ScreenToDevice(X1, false), ScreenToDevice(Y1, true), ScreenToDevice(X2, false), ScreenToDevice(Y2, true),
                 ScreenToDevice(X3, false), ScreenToDevice(Y3, true), ScreenToDevice(X4, false), ScreenToDevice(Y4, true));
}

void TRptPrintObject::Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4,
                          int32_t Y4) {
  if (FRecording) FPages->AddPie(X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  else if (FCanvas)
    FCanvas->Pie(ScreenToDevice(X1, false), ScreenToDevice(Y1, true), ScreenToDevice(X2, false), ScreenToDevice(Y2, true),
                 ScreenToDevice(X3, false), ScreenToDevice(Y3, true), ScreenToDevice(X4, false), ScreenToDevice(Y4, true));
}

void TRptPrintObject::PolyLine(const std::vector<TRptPoint>& Points) {
  if (FRecording) {
    FPages->AddPolyLine(Points);
  } else if (FCanvas) {
    std::vector<POINT> pts;
    for (const TRptPoint& p : Points) pts.push_back({ScreenToDevice(p.X, false), ScreenToDevice(p.Y, true)});
    FCanvas->Polyline(pts);
  }
}

void TRptPrintObject::Polygon(const std::vector<TRptPoint>& Points) {
  if (FRecording) {
    FPages->AddPolygon(Points);
  } else if (FCanvas) {
    std::vector<POINT> pts;
    for (const TRptPoint& p : Points) pts.push_back({ScreenToDevice(p.X, false), ScreenToDevice(p.Y, true)});
    FCanvas->Polygon(pts);
  }
}

// ---- Replay ----

void TRptPrintObject::ReplayPage(const TRptPageList* Page, int32_t PageNumber) {
  if (!Page) return;
  if (!FToPrinter) FShownPage = PageNumber;
  TopOfPage();
  const auto& commands = Page->Commands();
  for (size_t i = 0; i < commands.size(); ++i) {
    const TRptPrintCommand& c = *commands[i];
    try {
      if (c.Kind == rkPageNumberMark) {
        // The number recorded before the total was known: print this page's own.
        size_t j = i + 1;
        if (j < commands.size() && commands[j]->Kind == rkTab) ReplayCommand(*commands[j++]);
        if (j < commands.size() && commands[j]->Kind == rkSetY) ReplayCommand(*commands[j++]);
        if (j < commands.size() && commands[j]->Kind == rkText)
          DrawPageNumberAt(static_cast<const TRptText&>(*commands[j++]), PageNumber);
        i = j - 1;
        continue;
      }
      ReplayCommand(c);
    } catch (const std::exception&) {
      ShowError(ReplayErrorText(c.Kind));
    }
  }
}

void TRptPrintObject::ReplayCommand(const TRptPrintCommand& C) {
  switch (C.Kind) {
    case rkBox: {
      const auto& b = static_cast<const TRptBox&>(C);
      DrawShadedBox(b.LineWidth, b.Shade, b.Left, b.Top, b.Right, b.Bottom);
      break;
    }
    case rkLine: {
      const auto& l = static_cast<const TRptLine&>(C);
      DrawLine(l.LineWidth, l.X1, l.Y1, l.X2, l.Y2);
      break;
    }
    case rkNextLine: NextLine(); break;
    case rkGraphic: ReplayGraphic(static_cast<const TRptGraphic&>(C)); break;
    case rkDetail: {
      const auto& d = static_cast<const TRptDetail&>(C);
      SetDetailArea(d.Top, d.Bottom);
      break;
    }
    case rkFont: SetFont(static_cast<const TRptFont&>(C).Font); break;
    case rkFooterDim:
    case rkHeaderDim: {
      const auto& d = static_cast<const TRptBandDim&>(C);
      if (C.Kind == rkHeaderDim) SetHeaderBox(d.Draw, d.LineWidth, d.Shade, d.Left, d.Top, d.Right, d.Bottom);
      else SetFooterBox(d.Draw, d.LineWidth, d.Shade, d.Left, d.Top, d.Right, d.Bottom);
      break;
    }
    case rkFooterInf:
    case rkHeaderInf: {
      const auto& l = static_cast<const TRptBandInf&>(C);
      if (C.Kind == rkHeaderInf) SetHeaderLine(l.Line, l.Text, l.Font, l.Alignment, l.Y);
      else SetFooterLine(l.Line, l.Text, l.Font, l.Alignment, l.Y);
      break;
    }
    case rkLineWidth: SetLineWidth(static_cast<uint16_t>(static_cast<const TRptValue&>(C).Int)); break;
    case rkMargins: {
      const auto& m = static_cast<const TRptMargins&>(C);
      SetMargins(m.Top, m.Bottom, m.Left, m.Right);
      break;
    }
    case rkPageNumber: {
      const auto& n = static_cast<const TRptPageNumber&>(C);
      SetPageNumberInfo(n.Format, n.Alignment, n.Font, n.ShowTotal, n.Y);
      break;
    }
    case rkTab: SetTab(static_cast<const TRptValue&>(C).Value); break;
    case rkTopOfPage: TopOfPage(); break;
    case rkSetY: SetYPosition(static_cast<const TRptValue&>(C).Value); break;
    case rkText: {
      const auto& t = static_cast<const TRptText&>(C);
      const TColor brush = FCanvas ? FCanvas->Brush().Color() : clWhite;
      if (FCanvas) FCanvas->Brush().SetColor(t.Color);
      WriteText(t.Text, t.X, t.Y);
      if (FCanvas) FCanvas->Brush().SetColor(brush);
      break;
    }
    case rkColumn: {
      const auto& c = static_cast<const TRptColumn&>(C);
      SetColumn(c.Index, c.Left, c.Width);
      break;
    }
    case rkPagingOn: SetAutomaticPaging(true); break;
    case rkPagingOff: SetAutomaticPaging(false); break;
    case rkSaveY: SaveYPosition(); break;
    case rkRestoreY: RestoreYPosition(); break;
    case rkFontColor: SetFontColor(static_cast<const TRptValue&>(C).Int); break;
    case rkBrushColor: SetBrushColor(static_cast<const TRptValue&>(C).Int); break;
    case rkPenColor: SetPenColor(static_cast<const TRptValue&>(C).Int); break;
    case rkBrushStyle: SetBrushStyle(static_cast<TBrushStyle>(static_cast<const TRptValue&>(C).Int)); break;
    case rkMoveTo:
    case rkLineTo:
    case rkEllipse:
    case rkFloodFill:
    case rkFillRect:
    case rkFrameRect:
    case rkArc:
    case rkPie: {
      const auto& v = static_cast<const TRptCoords&>(C);
      if (C.Kind == rkMoveTo) MoveTo(v[0], v[1]);
      else if (C.Kind == rkLineTo) LineTo(v[0], v[1]);
      else if (C.Kind == rkEllipse) Ellipse(v[0], v[1], v[2], v[3]);
      else if (C.Kind == rkFloodFill) FloodFill(v[0], v[1], v[2], static_cast<uint8_t>(v[3]));
      else if (C.Kind == rkFillRect) FillRect({v[0], v[1], v[2], v[3]});
      else if (C.Kind == rkFrameRect) FrameRect({v[0], v[1], v[2], v[3]});
      else if (C.Kind == rkArc) Arc(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
      else Pie(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
      break;
    }
    case rkPolyLine: PolyLine(static_cast<const TRptPolygon&>(C).Points); break;
    case rkPolygon: Polygon(static_cast<const TRptPolygon&>(C).Points); break;
    default: break;
  }
}
