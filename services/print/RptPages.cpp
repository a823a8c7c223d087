#include "services/print/RptPages.h"

#include "rtl/Errors.h"

TRptPrintCommand* TRptPageList::GetCommand(int N) const {
  if (N < 1 || N > Count()) return nullptr;
  return FCommands[static_cast<size_t>(N - 1)].get();
}

void TRptPages::NewPage() {
  ++FPagesStarted;
  FPages.push_back(std::make_unique<TRptPageList>());
}

void TRptPages::AddCommand(std::unique_ptr<TRptPrintCommand> Command) {
  if (FPages.empty()) throw EListError("No page started for the print command");
  FPages.back()->Add(std::move(Command));
}

TRptPageList* TRptPages::GetPage(int N) const {
  if (N < 1 || N > PageCount()) return nullptr;
  return FPages[static_cast<size_t>(N - 1)].get();
}

void TRptPages::AddBox(uint16_t LineWidth, uint16_t Shade, float Left, float Top, float Right, float Bottom) {
  AddCommand(std::make_unique<TRptBox>(Left, Top, Right, Bottom, LineWidth, Shade));
}

void TRptPages::AddLine(uint16_t LineWidth, float X1, float Y1, float X2, float Y2) {
  AddCommand(std::make_unique<TRptLine>(X1, Y1, X2, Y2, LineWidth));
}

void TRptPages::AddSimple(uint8_t Kind) {
  if (Kind == rkNewPage) {
    NewPage();
    return;
  }
  AddCommand(std::make_unique<TRptPrintCommand>(Kind));
}

void TRptPages::AddGraphic(std::unique_ptr<TObject> Picture, float Left, float Top, float Width, float Height) {
  AddCommand(std::make_unique<TRptGraphic>(std::move(Picture), Left, Top, Width, Height));
}

void TRptPages::AddDetail(float Top, float Bottom) { AddCommand(std::make_unique<TRptDetail>(Top, Bottom)); }

void TRptPages::AddFont(const std::string& Name, int32_t Size, TColor Color, uint32_t Style) {
  AddCommand(std::make_unique<TRptFont>(TRptFontDesc{Name, Size, Style, Color}));
}

void TRptPages::AddFooterDim(uint8_t Draw, uint16_t LineWidth, uint16_t Shade, float Left, float Top, float Right,
                             float Bottom) {
  AddCommand(std::make_unique<TRptBandDim>(rkFooterDim, Draw, LineWidth, Shade, Left, Top, Right, Bottom));
}

void TRptPages::AddHeaderDim(uint8_t Draw, uint16_t LineWidth, uint16_t Shade, float Left, float Top, float Right,
                             float Bottom) {
  AddCommand(std::make_unique<TRptBandDim>(rkHeaderDim, Draw, LineWidth, Shade, Left, Top, Right, Bottom));
}

void TRptPages::AddFooterInf(int32_t Line, const std::string& Text, TColor Color, uint32_t Style, int32_t Size,
                             const std::string& Name, uint16_t Alignment, float Y) {
  AddCommand(std::make_unique<TRptBandInf>(rkFooterInf, Line, Y, Text, Alignment, TRptFontDesc{Name, Size, Style, Color}));
}

void TRptPages::AddHeaderInf(int32_t Line, const std::string& Text, TColor Color, uint32_t Style, int32_t Size,
                             const std::string& Name, uint16_t Alignment, float Y) {
  AddCommand(std::make_unique<TRptBandInf>(rkHeaderInf, Line, Y, Text, Alignment, TRptFontDesc{Name, Size, Style, Color}));
}

void TRptPages::AddLineWidth(uint16_t Width) { AddCommand(std::make_unique<TRptValue>(rkLineWidth, int32_t{Width})); }

void TRptPages::AddMargins(float Top, float Bottom, float Left, float Right) {
  AddCommand(std::make_unique<TRptMargins>(Top, Bottom, Left, Right));
}

void TRptPages::AddPageNumber(const std::string& Format, int32_t Alignment, TColor Color, uint32_t Style, int32_t Size,
                              const std::string& Name, bool ShowTotal, float Y) {
  AddCommand(std::make_unique<TRptPageNumber>(Y, Format, Alignment, TRptFontDesc{Name, Size, Style, Color}, ShowTotal));
}

void TRptPages::AddTab(float Tab) { AddCommand(std::make_unique<TRptValue>(rkTab, Tab)); }
void TRptPages::AddSetY(float Y) { AddCommand(std::make_unique<TRptValue>(rkSetY, Y)); }

void TRptPages::AddText(const std::string& Text, TColor Color, float Y, float X) {
  AddCommand(std::make_unique<TRptText>(X, Y, Text, Color));
}

void TRptPages::AddColumn(uint16_t Index, float Left, float Width) {
  AddCommand(std::make_unique<TRptColumn>(Index, Left, Width));
}

void TRptPages::AddFontColor(TColor Color) { AddCommand(std::make_unique<TRptValue>(rkFontColor, int32_t{Color})); }
void TRptPages::AddBrushColor(TColor Color) { AddCommand(std::make_unique<TRptValue>(rkBrushColor, int32_t{Color})); }
void TRptPages::AddPenColor(TColor Color) { AddCommand(std::make_unique<TRptValue>(rkPenColor, int32_t{Color})); }

void TRptPages::AddMoveTo(int32_t X, int32_t Y) { AddCommand(std::make_unique<TRptCoords>(rkMoveTo, std::vector{X, Y})); }
void TRptPages::AddLineTo(int32_t X, int32_t Y) { AddCommand(std::make_unique<TRptCoords>(rkLineTo, std::vector{X, Y})); }

void TRptPages::AddEllipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  AddCommand(std::make_unique<TRptCoords>(rkEllipse, std::vector{X1, Y1, X2, Y2}));
}

void TRptPages::AddBrushStyle(uint8_t Style) {
  AddCommand(std::make_unique<TRptValue>(rkBrushStyle, static_cast<int32_t>(Style)));
}

void TRptPages::AddFloodFill(int32_t X, int32_t Y, TColor Color, uint8_t FillStyle) {
  AddCommand(std::make_unique<TRptCoords>(rkFloodFill, std::vector<int32_t>{X, Y, Color, FillStyle}));
}

void TRptPages::AddFillRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  AddCommand(std::make_unique<TRptCoords>(rkFillRect, std::vector{Left, Top, Right, Bottom}));
}

void TRptPages::AddFrameRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  AddCommand(std::make_unique<TRptCoords>(rkFrameRect, std::vector{Left, Top, Right, Bottom}));
}

void TRptPages::AddArc(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4) {
  AddCommand(std::make_unique<TRptCoords>(rkArc, std::vector{X1, Y1, X2, Y2, X3, Y3, X4, Y4}));
}

void TRptPages::AddPie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4) {
  AddCommand(std::make_unique<TRptCoords>(rkPie, std::vector{X1, Y1, X2, Y2, X3, Y3, X4, Y4}));
}

void TRptPages::AddPolyLine(const std::vector<TRptPoint>& Points) {
  AddCommand(std::make_unique<TRptPolygon>(rkPolyLine, Points));
}

void TRptPages::AddPolygon(const std::vector<TRptPoint>& Points) {
  AddCommand(std::make_unique<TRptPolygon>(rkPolygon, Points));
}
