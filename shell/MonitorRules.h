// Portable rules of the main monitor's gauges: the percentage shown, the
// alarm colour, the high and low trackers and the texts beside the gauges.
#pragma once

#include <cstdint>
#include <string>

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
