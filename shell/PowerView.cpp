#include "shell/PowerView.h"

#include "framework/PanelLoader.h"
#include "shell/PowerView_frm.h"
#include "shell/TopicShared.h"
#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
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

void TPowerView::Build(TViewHost& Host) {
  TViewBinder(Host, TViewId::Power)(FMains, "eAC")(FBattery, "eBat")(FFullTime, "eBatFull")(FLifeTime, "eBatLife");
  NewGauge(Host, FCharge, "Panel11");
}

void TPowerView::Fill(TViewHost& Host) {
  const TAPM& apm = Host.Engine().APM;
  FMains->SetText(PowerText(apm.ACPowerStatus));
  FBattery->SetText(BatteryText(apm.BatteryChargeStatus));
  // Above 100 (255): no battery reading; the gauge is left as it is.
  if (apm.BatteryLifePercent > 100) {
    FFullTime->SetText(NotAvailableText);
    FLifeTime->SetText(NotAvailableText);
    return;
  }
  FFullTime->SetText(BatteryTimeText(apm.BatteryLifeFullTime));
  FLifeTime->SetText(BatteryTimeText(apm.BatteryLifeTime));
  if (TGauge* gauge = FCharge.get()) gauge->SetProgress(apm.BatteryLifePercent);
}
