// TAPM: the power supply and the battery, from GetSystemPowerStatus.
#pragma once

#include <cstdint>

#include "rtl/Object.h"
#include "rtl/StringList.h"
#include "sysinfo/SysInv_Tables.h"

class TAPM : public TPersistent {
 public:
  PRBW_CLASS(TAPM)

  void GetInfo();
  void WriteReport(TStringList& Report) const;
  // The five properties from the fields of a SYSTEM_POWER_STATUS.
  void SetFromStatus(uint8_t ACLineStatus, uint8_t BatteryFlag, uint8_t LifePercent,
                     uint32_t LifeTime, uint32_t FullLifeTime);

  TPowerStatus ACPowerStatus = TPowerStatus::psUnknown;
  TBatteryStatus BatteryChargeStatus = TBatteryStatus::bsUnknown;
  uint8_t BatteryLifePercent = 0;   // 255: no reading
  uint32_t BatteryLifeTime = 0;     // seconds; 0xFFFFFFFF: no reading
  uint32_t BatteryLifeFullTime = 0;
};
