// Portable rules of the main monitor's gauges: its settings, the
// percentage shown, the alarm colour, the high and low trackers and the
// texts beside the gauges.
#pragma once

#include <cstdint>
#include <string>

#include "framework/BrelConfig.h"

// The main monitor's values of section "Config".
namespace Config {

inline constexpr const char* bShowMainMonitors = "bShowMainMonitors";
inline constexpr const char* iMonitorType = "iMonitorType";
inline constexpr const char* iG1THold = "iG1THold";
inline constexpr const char* iG2THold = "iG2THold";
inline constexpr const char* iG3THold = "iG3THold";
inline constexpr const char* iG4THold = "iG4THold";
inline constexpr const char* bShowG3 = "bShowG3";
inline constexpr const char* sG3Drive = "sG3Drive";
inline constexpr const char* bShowG4 = "bShowG4";
inline constexpr const char* iG4Type = "iG4Type";
inline constexpr const char* sG4Drive = "sG4Drive";

inline constexpr bool DefaultShowMainMonitors = true;
inline constexpr int32_t DefaultMonitorType = 2;  // 0 horizontal bar, 1 vertical bar, 2 pie, 3 needle
inline constexpr int32_t DefaultThreshold = 95;   // percent, all four gauges
inline constexpr bool DefaultShowG3 = true;
// The options form offers the fourth gauge shown where nothing is stored.
inline constexpr bool DefaultShowG4Main = false;
inline constexpr bool DefaultShowG4Options = true;
inline constexpr int32_t DefaultG4Type = 0;  // 0 a drive, 1 physical memory
// Gauge thresholds are percentages.
inline constexpr int32_t MinThreshold = 0;
inline constexpr int32_t MaxThreshold = 100;

}  // namespace Config

// The main monitor's settings. G3Drive and G4Drive are the stored texts
// (a drive or a folder on it): the gauges use their first letter.
struct TMonitorSettings {
  bool ShowMainMonitors = Config::DefaultShowMainMonitors;
  int32_t MonitorType = Config::DefaultMonitorType;
  int32_t G1THold = Config::DefaultThreshold, G2THold = Config::DefaultThreshold;
  int32_t G3THold = Config::DefaultThreshold, G4THold = Config::DefaultThreshold;
  bool ShowG3 = Config::DefaultShowG3;
  std::string G3Drive;
  bool ShowG4 = Config::DefaultShowG4Main;
  int32_t G4Type = Config::DefaultG4Type;
  std::string G4Drive;
};

// Values the gauges cannot use: thresholds are clamped to
// MinThreshold..MaxThreshold; a gauge kind or fourth-gauge source outside
// its list gives its default, and a drive text that does not start with a
// drive letter gives the program folder's drive (C: when that has none).
void SanitizeMonitorSettings(TMonitorSettings& S, const std::string& ProgramFolder);

// The monitor's values as Reader reads them (the two readers differ in
// ShowG4's default), made usable by SanitizeMonitorSettings. ProgramFolder
// is the program's folder, the drives' default.
template <class Store>
TMonitorSettings ReadMonitorSettings(Store& S, const std::string& ProgramFolder, TConfigReader Reader) {
  using namespace Config;
  TMonitorSettings m;
  m.ShowMainMonitors = S.ReadBool(Section, bShowMainMonitors, DefaultShowMainMonitors);
  m.MonitorType = S.ReadInteger(Section, iMonitorType, DefaultMonitorType);
  m.G1THold = S.ReadInteger(Section, iG1THold, DefaultThreshold);
  m.G2THold = S.ReadInteger(Section, iG2THold, DefaultThreshold);
  m.G3THold = S.ReadInteger(Section, iG3THold, DefaultThreshold);
  m.G4THold = S.ReadInteger(Section, iG4THold, DefaultThreshold);
  m.ShowG3 = S.ReadBool(Section, bShowG3, DefaultShowG3);
  m.G3Drive = S.ReadString(Section, sG3Drive, DefaultDrive(ProgramFolder));
  m.ShowG4 = S.ReadBool(Section, bShowG4,
                        Reader == TConfigReader::crMainForm ? DefaultShowG4Main : DefaultShowG4Options);
  m.G4Type = S.ReadInteger(Section, iG4Type, DefaultG4Type);
  m.G4Drive = S.ReadString(Section, sG4Drive, DefaultDrive(ProgramFolder));
  SanitizeMonitorSettings(m, ProgramFolder);
  return m;
}

// Percent of Total in use (Total - Free), rounded to the nearest whole
// number (halves to even). A total of 0 (no medium, an unreadable drive)
// gives 0.
int32_t UsedPercent(uint64_t Total, uint64_t Free);

// The gauge turns to the alarm colour at the threshold.
inline bool AtAlarm(int64_t Value, int64_t Threshold) { return Value >= Threshold; }

// Highest and lowest value seen since the program started: the first
// sample sets both.
struct TLoadTracker {
  uint16_t High = 0;
  uint16_t Low = 100;
  void Add(uint32_t Value);
  // "High: 40% Low: 3%".
  std::string Text() const;
};

// "Size: 9536mb Free: 512mb": whole mebibytes of a drive.
std::string DriveGaugeText(uint64_t Total, uint64_t Free);
// "Total: 2047mb Free: 1024mb": physical memory.
std::string MemoryGaugeText(uint64_t Total, uint64_t Available);
