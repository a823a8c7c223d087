// TCpuLoadSampler: measures the processor load in percent at a fixed
// interval and hands each value to OnInterval, from a window-message timer
// on the thread that made it.
//
// Windows 9x (by the platform id): the kernel's own statistic under
// HKEY_DYN_DATA. The NT family: the first processor's idle time from
// ZwQuerySystemInformation, set against the processor time that passed
// between two samples. Both the idle and the processor times are seeded
// when counting starts and again at each activation, so the first sample
// covers one interval, not the time since the system started.
//
// A platform counter that cannot be started leaves the sampler inactive
// for good: Active stays false whatever is written to it.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "rtl/Component.h"

class TTimer;
class TRegistry;

using TOnIntervalEvent = std::function<void(TObject* Sender, uint32_t Value)>;

// One reading of a processor's times in 100-nanosecond units: its idle
// time, and its kernel plus user time (kernel time includes idle time).
struct TCpuTimes {
  int64_t Idle = 0;
  int64_t Total = 0;
};

// The load between two readings: the share of the processor time that
// passed which was not idle. When the readings carry no processor time
// (Total did not advance), IntervalMs stands for the time that passed.
// The result is rounded to the nearest whole percent (halves to even);
// anything outside 0 to 100, a negative load too, reads as 100.
inline uint32_t CpuLoadPercent(const TCpuTimes& Previous, const TCpuTimes& Latest, uint32_t IntervalMs) {
  const long double idle = static_cast<long double>(Latest.Idle) - static_cast<long double>(Previous.Idle);
  const long double total = static_cast<long double>(Latest.Total) - static_cast<long double>(Previous.Total);
  long double load;
  if (total > 0) {
    load = (1.0L - idle / total) * 100.0L;
  } else {
    if (IntervalMs == 0) return 100;
    const long double oneSecond = 10000000.0L;
    load = (oneSecond - idle / (static_cast<long double>(IntervalMs) / 1000.0L)) / oneSecond * 100.0L;
  }
  if (!std::isfinite(load)) return 100;
  const long double rounded = std::nearbyint(load);
  if (rounded < 0 || rounded > 100) return 100;
  return static_cast<uint32_t>(rounded);
}

// Which counter a sampler uses; Auto picks by the platform id.
enum class TCpuLoadPath { Auto, Win9x, NT };

class TCpuLoadSampler : public TComponent {
 public:
  explicit TCpuLoadSampler(TComponent* AOwner, TCpuLoadPath Path = TCpuLoadPath::Auto);
  ~TCpuLoadSampler() override;
  PRBW_CLASS(TCpuLoadSampler)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  // Whether the platform counter started (fixed at creation).
  bool Started() const { return FStarted; }
  TCpuLoadPath Path() const { return FPath; }
  bool Active() const;
  // Runs the timer only when the counter started; switching on takes a
  // fresh reading to measure the first interval from.
  void SetActive(bool Value);
  // Milliseconds, 1000 after creation.
  uint32_t Interval() const;
  void SetInterval(uint32_t Value);

  TOnIntervalEvent OnInterval;

  // The readings the next sample is measured from and the last one taken
  // (NT family).
  const TCpuTimes& PreviousTimes() const { return FPrevious; }
  const TCpuTimes& LatestTimes() const { return FLatest; }

  // One sample now, as the timer takes it; false when the counter could
  // not be read (no event then). Tests and the timer call it.
  bool TimerTick();

 private:
  bool StartNT();
  bool ReadTimesNT(TCpuTimes& Times);
  bool Start9x();
  bool Read9x(uint32_t& Value);
  void Stop9x();

  TTimer* FTimer = nullptr;
  TCpuLoadPath FPath = TCpuLoadPath::NT;
  bool FStarted = false;
  TCpuTimes FPrevious, FLatest;
  std::vector<uint8_t> FBuffer;  // processor performance records (NT)
  std::unique_ptr<TRegistry> FStats;  // HKEY_DYN_DATA statistics key (9x)
};
