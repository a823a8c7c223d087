// The main monitor: on every sample of the CPU-usage sampler it sets the
// gauges of the start view (CPU load, memory load, a drive and the
// optional fourth gauge) with their alarm colours and the texts beside
// them. The gauges are updated whether the view shows or not.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "shell/MonitorRules.h"

class TGauge;
class TLabel;

// The start panel's gauges and the texts beside them.
struct TMonitorGauges {
  TGauge *Memory = nullptr, *Cpu = nullptr, *Third = nullptr, *Fourth = nullptr;
  TLabel *MemoryText = nullptr, *CpuText = nullptr, *ThirdText = nullptr, *FourthText = nullptr;
};

class TMainMonitor {
 public:
  explicit TMainMonitor(const TMonitorGauges& Gauges);

  // One sample: Value is the CPU load in percent.
  void Sample(uint32_t Value, const TMonitorSettings& Settings);

  TLoadTracker Cpu;
  TLoadTracker Memory;

  // Where the values come from; tests put fixtures here.
  // Total and free bytes of a drive ("C:"); both 0 when it cannot be read.
  std::function<void(const std::string& Drive, uint64_t& Total, uint64_t& Free)> DriveSpace;
  // Physical memory: total and available bytes and the load in percent.
  std::function<void(uint64_t& Total, uint64_t& Available, uint32_t& Load)> MemoryStatus;

 private:
  void SetGauge(TGauge* Gauge, int64_t Value, int64_t Threshold);
  static void SetLabel(TLabel* Label, const std::string& Text);
  void DriveGauge(const std::string& Letter, int32_t Threshold, TGauge* Gauge, TLabel* Label);
  TMonitorGauges FGauges;
};
