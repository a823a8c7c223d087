#include "shell/DisplayView.h"

#include "rtl/Format.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "shell/DisplayView_frm.h"
#include "shell/PanelLoader.h"
#include "shell/TopicShared.h"
#include "shell/ViewHost.h"
#include "sysinfo/BrelSystemInfo.h"
#include "ui/StdCtrls.h"

void TDisplayView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("cmCaps", this, &TDisplayView::cmCaps);
  Host.AddHandler("cmModes", this, &TDisplayView::cmModes);
  LoadViewPanel(Host, DisplayViewFrm, "DisplayView.frm");
}

void TDisplayView::Fill(TViewHost& Host) {
  if (FFilled) return;
  const TDisplay& d = Host.Engine().Display;
  auto* combo = Host.Named<TComboBox>("cbDisplay");
  combo->Items().Add(d.Adapter);
  combo->SetItemIndex(0);
  Host.Named<TEdit>("eChip")->SetText(d.Chipset);
  Host.Named<TEdit>("eDAC")->SetText(d.DAC);
  Host.Named<TEdit>("eMem")->SetText(IntToStr(d.Memory));
  Host.Named<TEdit>("eBIOS")->SetText(Format("%s (%s)", d.BIOSVersion, d.BIOSDate));
  Host.Named<TLabel>("lTech")->SetCaption("Technology: " + d.Technology);
  Host.Named<TLabel>("lMetrics")->SetCaption(Format("Metrics: %d x %d - %d bit", d.HorzRes, d.VertRes, d.ColorDepth));
  Host.Named<TLabel>("lPixW")->SetCaption(Format("Pixel Width: %d", d.PixelWidth));
  Host.Named<TLabel>("lPixH")->SetCaption(Format("Pixel Height: %d", d.PixelHeight));
  Host.Named<TLabel>("lPixD")->SetCaption(Format("Pixel Diagonal: %d", d.PixelDiagonal));
  Host.Named<TLabel>("lFontRes")->SetCaption(Format("Font Resolution: %d dpi", d.FontResolution));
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
