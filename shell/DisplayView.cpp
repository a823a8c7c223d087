#include "shell/DisplayView.h"

#include "rtl/Format.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "shell/DisplayView_frm.h"
#include "framework/PanelLoader.h"
#include "shell/TopicShared.h"
#include "framework/ViewHost.h"
#include "sysinfo/BrelSystemInfo.h"
#include "ui/StdCtrls.h"

void TDisplayView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("cmCaps", this, &TDisplayView::cmCaps);
  Host.AddHandler("cmModes", this, &TDisplayView::cmModes);
  LoadViewPanel(Host, DisplayViewFrm, "DisplayView.frm");
}

void TDisplayView::Build(TViewHost& Host) {
  TViewBinder(Host, TViewId::Display)(FAdapter, "cbDisplay")(FChipset, "eChip")(FDAC, "eDAC")(FMemory, "eMem")(
      FBIOS, "eBIOS")(FTechnology, "lTech")(FMetrics, "lMetrics")(FPixelWidth, "lPixW")(FPixelHeight, "lPixH")(
      FPixelDiagonal, "lPixD")(FFontResolution, "lFontRes");
}

void TDisplayView::Fill(TViewHost& Host) {
  if (FFilled) return;
  const TDisplay& d = Host.Engine().Display;
  FAdapter->Items().Add(d.Adapter);
  FAdapter->SetItemIndex(0);
  FChipset->SetText(d.Chipset);
  FDAC->SetText(d.DAC);
  FMemory->SetText(IntToStr(d.Memory));
  FBIOS->SetText(Format("%s (%s)", d.BIOSVersion, d.BIOSDate));
  FTechnology->SetCaption("Technology: " + d.Technology);
  FMetrics->SetCaption(Format("Metrics: %d x %d - %d bit", d.HorzRes, d.VertRes, d.ColorDepth));
  FPixelWidth->SetCaption(Format("Pixel Width: %d", d.PixelWidth));
  FPixelHeight->SetCaption(Format("Pixel Height: %d", d.PixelHeight));
  FPixelDiagonal->SetCaption(Format("Pixel Diagonal: %d", d.PixelDiagonal));
  FFontResolution->SetCaption(Format("Font Resolution: %d dpi", d.FontResolution));
  FFilled = true;
}

void TDisplayView::cmCaps(TObject* Sender) {
  // The five buttons are told apart by their tags.
  const TDisplay& d = FHost->Engine().Display;
  auto* component = dynamic_cast<TComponent*>(Sender);
  TStringList caps;
  std::string title;
  switch (component ? component->Tag() : -1) {
    case 0: title = "Curve Capabilities"; d.WriteCurveCaps(caps); break;
    case 1: title = "Line Capabilities"; d.WriteLineCaps(caps); break;
    case 2: title = "Polygonal Capabilities"; d.WritePolygonCaps(caps); break;
    case 3: title = "Raster Capabilities"; d.WriteRasterCaps(caps); break;
    case 4: title = "Text Capabilities"; d.WriteTextCaps(caps); break;
    default: return;
  }
  // After the writer's title line.
  ShowCheckDialog(*FHost, title, CheckItems(caps, 1));
}

void TDisplayView::cmModes(TObject*) {
  ShowCheckDialog(*FHost, "Supported Video Modes", AllChecked(FHost->Engine().Display.Modes));
}
