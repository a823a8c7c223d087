#include "shell/MonitorRules.h"

#include <algorithm>

#include "rtl/Format.h"
#include "rtl/Strings.h"

namespace {

bool StartsWithDriveLetter(const std::string& Text) {
  return !Text.empty() && ((Text[0] >= 'A' && Text[0] <= 'Z') || (Text[0] >= 'a' && Text[0] <= 'z'));
}

std::string MonitorDrive(const std::string& Stored, const std::string& ProgramFolder) {
  if (StartsWithDriveLetter(Stored)) return Stored;
  std::string fallback = Config::DefaultDrive(ProgramFolder);
  // A program started from a network share has no drive letter.
  return StartsWithDriveLetter(fallback) ? fallback : "C:";
}

}  // namespace

void SanitizeMonitorSettings(TMonitorSettings& S, const std::string& ProgramFolder) {
  using namespace Config;
  for (int32_t* t : {&S.G1THold, &S.G2THold, &S.G3THold, &S.G4THold}) *t = std::clamp(*t, MinThreshold, MaxThreshold);
  if (S.MonitorType < 0 || S.MonitorType > 3) S.MonitorType = DefaultMonitorType;
  if (S.G4Type < 0 || S.G4Type > 1) S.G4Type = DefaultG4Type;
  S.G3Drive = MonitorDrive(S.G3Drive, ProgramFolder);
  S.G4Drive = MonitorDrive(S.G4Drive, ProgramFolder);
}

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
