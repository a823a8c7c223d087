#include "sysinfo/SysInv_APM.h"

#include "rtl/Format.h"
#include "rtl/win32.h"
#include "sysinfo/SysInv_Errors.h"

void TAPM::SetFromStatus(uint8_t ACLineStatus, uint8_t BatteryFlag, uint8_t LifePercent,
                         uint32_t LifeTime, uint32_t FullLifeTime) {
  ACPowerStatus = PowerStatusOf(ACLineStatus);
  BatteryChargeStatus = BatteryStatusOf(BatteryFlag);
  BatteryLifePercent = LifePercent;
  BatteryLifeTime = LifeTime;
  BatteryLifeFullTime = FullLifeTime;
}

void TAPM::GetInfo() {
  GuardGetInfo(*this, "GetInfo", [this] {
    ACPowerStatus = TPowerStatus::psUnknown;
    BatteryChargeStatus = TBatteryStatus::bsUnknown;
    BatteryLifePercent = 0;
    BatteryLifeTime = 0;
    BatteryLifeFullTime = 0;
    SYSTEM_POWER_STATUS Status{};
    if (!GetSystemPowerStatus(&Status)) return;
    SetFromStatus(Status.ACLineStatus, Status.BatteryFlag, Status.BatteryLifePercent,
                  Status.BatteryLifeTime, Status.BatteryFullLifeTime);
  });
}

void TAPM::WriteReport(TStringList& Report) const {
  Report.Add("[Advanced Power Management]");
  Report.Add(Format("ACPowerStatus=%s", PowerStatusText(ACPowerStatus)));
  Report.Add(Format("BatteryChargeStatus=%s", BatteryStatusText(BatteryChargeStatus)));
  if (BatteryLifePercent <= 100) {
    Report.Add(Format("BattreyLifeFullTime=%s", FormatDuration(true, false, false, BatteryLifeFullTime)));
    Report.Add(Format("BatteryLifeTime=%s", FormatDuration(true, false, false, BatteryLifeTime)));
  }
}
