#include "shell/MonitorRules.h"

#include "rtl/Format.h"
#include "rtl/Strings.h"

int32_t UsedPercent(uint64_t Total, uint64_t Free) {
  if (Total == 0) return 0;
  const double used = static_cast<double>(Total) - static_cast<double>(Free);
  return static_cast<int32_t>(Round(used / static_cast<double>(Total) * 100.0));
}

void TLoadTracker::Add(uint32_t Value) {
  const uint16_t v = static_cast<uint16_t>(Value > 0xFFFF ? 0xFFFF : Value);
  if (v > High) High = v;
  if (v < Low) Low = v;
}

std::string TLoadTracker::Text() const { return "High: " + IntToStr(High) + "% Low: " + IntToStr(Low) + "%"; }

std::string DriveGaugeText(uint64_t Total, uint64_t Free) {
  return "Size: " + IntToStr(Total / 1048576) + "mb Free: " + IntToStr(Free / 1048576) + "mb";
}

std::string MemoryGaugeText(uint64_t Total, uint64_t Available) {
  return "Total: " + IntToStr(Total / 1048576) + "mb Free: " + IntToStr(Available / 1048576) + "mb";
}
