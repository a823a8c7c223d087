#include "shell/MainMonitorView.h"

#include <cmath>

#include "rtl/Files.h"
#include "rtl/Scope.h"
#include "framework/BrelRegIniFile.h"
#include "shell/MainMonitorView_frm.h"
#include "framework/PanelLoader.h"
#include "framework/ViewHost.h"
#include "ui/ExtCtrls.h"
#include "ui/Gauges.h"

void TMainMonitorView::Install(TViewHost& Host) {
  LoadViewPanel(Host, MainMonitorViewFrm, "MainMonitorView.frm");
  // The gauges are set on every sample, whether the view shows or not.
  TMonitorGauges g;
  TViewBinder(Host, TViewId::MainMonitor)(FStartPanel, "ProgramStartPanel")(FTopSpace, "Panel47")(FGaugeRow, "Panel67")(
      FMemoryPanel, "Panel61")(FCpuPanel, "Panel54")(FThirdPanel, "Panel83")(FFourthPanel, "Panel71")(
      FThirdCaption, "Panel84")(FFourthCaption, "Panel75");
  TViewBinder(Host, TViewId::MainMonitor)(g.Memory, "Gauge1")(g.Cpu, "Gauge2")(g.Third, "Gauge3")(g.Fourth, "Gauge4")(
      g.MemoryText, "Label107")(g.CpuText, "Label108")(g.ThirdText, "Label110")(g.FourthText, "Label109");
  FMonitor = std::make_unique<TMainMonitor>(g);
  FGauges = g;
  Host.AddCpuLoadListener([this](uint32_t Percent) { Sample(Percent); });
}

void TMainMonitorView::LoadSettings(TViewHost& Host, TBrelRegIniFile& Store) {
  if (!FMonitor) return;
  FSettings = ReadMonitorSettings(Store, ExtractFilePath(Application->ExeName()), TConfigReader::crMainForm);
  if (!FSettings.ShowMainMonitors) {
    for (TPanel* p : {FMemoryPanel, FCpuPanel, FThirdPanel, FFourthPanel}) p->Hide();
    return;
  }
  FMemoryPanel->Show();
  FCpuPanel->Show();
  TGaugeKind kind = TGaugeKind::gkPie;
  switch (FSettings.MonitorType) {
    case 0: kind = TGaugeKind::gkHorizontalBar; break;
    case 1: kind = TGaugeKind::gkVerticalBar; break;
    case 3: kind = TGaugeKind::gkNeedle; break;
    default: break;
  }
  for (TGauge* gauge : {FGauges.Memory, FGauges.Cpu, FGauges.Third, FGauges.Fourth}) gauge->SetKind(kind);
  if (FSettings.ShowG3) {
    FThirdPanel->Show();
    FThirdCaption->SetCaption("Drive " + FSettings.G3Drive.substr(0, 1));
  } else {
    FThirdPanel->Hide();
  }
  if (FSettings.ShowG4) {
    FFourthPanel->Show();
    if (FSettings.G4Type == 0) FFourthCaption->SetCaption("Drive " + FSettings.G4Drive.substr(0, 1));
    else if (FSettings.G4Type == 1) FFourthCaption->SetCaption("Physical Memory");
  } else {
    FFourthPanel->Hide();
  }
}

void TMainMonitorView::Resize(TViewHost& Host) {
  if (!FStartPanel) return;
  const int32_t h = FStartPanel->Height(), w = FStartPanel->Width();
  // Each size set alone would lay the panels out again and move the
  // gauges behind it once more: one layout of each panel, with the final
  // sizes. The start panel first: it gives the gauge row its width.
  FStartPanel->DisableAlign();
  FGaugeRow->DisableAlign();
  TScopeGuard realign([this] {
    FStartPanel->EnableAlign();
    FGaugeRow->EnableAlign();
  });
  FTopSpace->SetHeight(h / 3);
  FGaugeRow->SetHeight(static_cast<int32_t>(std::nearbyint(h / 2.7)));
  for (TPanel* p : {FMemoryPanel, FCpuPanel, FThirdPanel, FFourthPanel}) p->SetWidth(w / 3);
}

void TMainMonitorView::Sample(uint32_t Value) {
  if (FMonitor) FMonitor->Sample(Value, FSettings);
}
