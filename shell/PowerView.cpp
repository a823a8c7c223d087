#include "shell/PowerView.h"

#include "shell/PanelLoader.h"
#include "shell/PowerView_frm.h"
#include "shell/TopicShared.h"
#include "shell/ViewControls.h"
#include "sysinfo/BrelSystemInfo.h"
#include "sysinfo/Zorvek_Text.h"
#include "ui/Gauges.h"
#include "ui/StdCtrls.h"

void TPowerView::Install(TViewHost& Host) { LoadViewPanel(Host, PowerViewFrm, "PowerView.frm"); }

namespace {

// Battery times: 0xFFFFFFFF is the system's "unknown".
std::string BatteryTimeText(uint32_t Seconds) {
  if (Seconds == 0xFFFFFFFFu) return NotAvailableText;
  return FormatDuration(true, false, false, Seconds);
}

std::string PowerText(TPowerStatus S) {
  switch (S) {
    case TPowerStatus::psOffline: return "Offline";
    case TPowerStatus::psOnline: return "Online";
    default: return "Unknown";
  }
}

std::string BatteryText(TBatteryStatus S) {
  switch (S) {
    case TBatteryStatus::bsHigh: return "High";
    case TBatteryStatus::bsLow: return "Low";
    case TBatteryStatus::bsCritical: return "Critical";
    case TBatteryStatus::bsCharging: return "Charging";
    case TBatteryStatus::bsNoBattery: return "No Battery";
    default: return "Unknown";
  }
}

}  // namespace

void TPowerView::Build(TViewHost& Host) { NewGauge(Host, "Panel11"); }

void TPowerView::Fill(TViewHost& Host) {
  const TAPM& apm = Host.Engine().APM;
  Host.Named<TEdit>("eAC")->SetText(PowerText(apm.ACPowerStatus));
  Host.Named<TEdit>("eBat")->SetText(BatteryText(apm.BatteryChargeStatus));
  // Above 100 (255): no battery reading; the gauge is left as it is.
  if (apm.BatteryLifePercent > 100) {
    Host.Named<TEdit>("eBatFull")->SetText(NotAvailableText);
    Host.Named<TEdit>("eBatLife")->SetText(NotAvailableText);
    return;
  }
  Host.Named<TEdit>("eBatFull")->SetText(BatteryTimeText(apm.BatteryLifeFullTime));
  Host.Named<TEdit>("eBatLife")->SetText(BatteryTimeText(apm.BatteryLifeTime));
  if (auto* gauge = Host.SlotAs<TGauge>(TViewSlot::Gauge)) gauge->SetProgress(apm.BatteryLifePercent);
}
