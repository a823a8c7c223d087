#include "shell/MainMonitorView.h"

#include <cmath>

#include "rtl/Files.h"
#include "shell/BrelRegIniFile.h"
#include "shell/MainMonitorView_frm.h"
#include "shell/PanelLoader.h"
#include "shell/ViewHost.h"
#include "ui/ExtCtrls.h"
#include "ui/Gauges.h"

void TMainMonitorView::Install(TViewHost& Host) {
  LoadViewPanel(Host, MainMonitorViewFrm, "MainMonitorView.frm");
  FMonitor = std::make_unique<TMainMonitor>(Host.HostForm());
  FStartPanel = Host.Named<TPanel>("ProgramStartPanel");
  FTopSpace = Host.Named<TPanel>("Panel47");
  FGaugeRow = Host.Named<TPanel>("Panel67");
  FMemoryPanel = Host.Named<TPanel>("Panel61");
  FCpuPanel = Host.Named<TPanel>("Panel54");
  FThirdPanel = Host.Named<TPanel>("Panel83");
  FFourthPanel = Host.Named<TPanel>("Panel71");
  FThirdCaption = Host.Named<TPanel>("Panel84");
  FFourthCaption = Host.Named<TPanel>("Panel75");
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
  for (const char* name : {"Gauge1", "Gauge2", "Gauge3", "Gauge4"})
    if (auto* gauge = Host.FindNamed<TGauge>(name)) gauge->SetKind(kind);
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
  FTopSpace->SetHeight(h / 3);
  FGaugeRow->SetHeight(static_cast<int32_t>(std::nearbyint(h / 2.7)));
  for (TPanel* p : {FMemoryPanel, FCpuPanel, FThirdPanel, FFourthPanel}) p->SetWidth(w / 3);
}

void TMainMonitorView::Sample(uint32_t Value) {
  if (FMonitor) FMonitor->Sample(Value, FSettings);
}
