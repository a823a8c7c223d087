// The disk tests of the benchmark panel: 160 blocks of 64 KiB read from,
// or written to, a file in a folder (the chosen drive's root), the file
// deleted when it closes. Only the 160 transfers are timed; the write test
// also times handing its data to the disk.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "bench/BenchOutput.h"

constexpr uint32_t DiskTestBlockSize = 65536;
constexpr uint32_t DiskTestFileSize = 10485760;

enum class TDiskTestOutcome { Done, CannotCreate, NumberTooBig };

struct TDiskTestResult {
  TDiskTestOutcome Outcome = TDiskTestOutcome::CannotCreate;
  double ElapsedMs = 0;
  // Kilobytes (of 1024 bytes) per second.
  int32_t Rate = 0;
};

// Folder ends with a backslash. Waiting is told true before the timed
// transfers and false after them (the hourglass).
TDiskTestResult RunDiskTest(const std::string& Folder, bool Write, const TMillisecondClock& Clock,
                            const std::function<void(bool Waiting)>& Waiting = nullptr);

// Eight random decimal digits and ".TMP".
std::string RandomTempFileName();

// The rate of the file's bytes over Elapsed ms; false when it cannot be
// given (no time passed, or too large for the line).
bool DiskTestRate(double ElapsedMs, int32_t& Rate);
