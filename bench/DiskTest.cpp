#include "bench/DiskTest.h"

#include <climits>
#include <cmath>
#include <random>
#include <vector>

#include "rtl/Errors.h"
#include "rtl/Format.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"

namespace {

constexpr int Blocks = DiskTestFileSize / DiskTestBlockSize;

bool WriteBlocks(HANDLE File, const std::vector<char>& Buffer) {
  for (int i = 0; i < Blocks; ++i) {
    DWORD written = 0;
    if (!WriteFile(File, Buffer.data(), DiskTestBlockSize, &written, nullptr) || written != DiskTestBlockSize)
      return false;
  }
  return true;
}

bool ReadBlocks(HANDLE File, std::vector<char>& Buffer) {
  for (int i = 0; i < Blocks; ++i) {
    DWORD read = 0;
    if (!ReadFile(File, Buffer.data(), DiskTestBlockSize, &read, nullptr) || read != DiskTestBlockSize) return false;
  }
  return true;
}

bool SeekStart(HANDLE File) {
  LARGE_INTEGER to{}, at{};
  return SetFilePointerEx(File, to, &at, FILE_BEGIN) && at.QuadPart == 0;
}

}  // namespace

std::string RandomTempFileName() {
  static std::mt19937 gen([] {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<uint32_t>(now.QuadPart) ^ (GetCurrentProcessId() << 16);
  }());
  std::uniform_int_distribution<int> digit(0, 9);
  std::string name;
  for (int i = 0; i < 8; ++i) name.push_back(static_cast<char>('0' + digit(gen)));
  return name + ".TMP";
}

bool DiskTestRate(double ElapsedMs, int32_t& Rate) {
  if (!(ElapsedMs > 0)) return false;
  const double perMs = std::floor(static_cast<double>(DiskTestFileSize) / ElapsedMs);
  const double rate = std::nearbyint(perMs / 1.024);
  if (!(rate <= INT32_MAX)) return false;
  Rate = static_cast<int32_t>(rate);
  return true;
}

TDiskTestResult RunDiskTest(const std::string& Folder, bool Write, const TMillisecondClock& Clock,
                            const std::function<void(bool Waiting)>& Waiting) {
  TDiskTestResult r;
  std::vector<char> buffer(DiskTestBlockSize);
  const std::string name = Folder + RandomTempFileName();
  const DWORD flags = Write ? FILE_ATTRIBUTE_NORMAL | FILE_FLAG_RANDOM_ACCESS | FILE_FLAG_DELETE_ON_CLOSE
                            : FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH | FILE_FLAG_SEQUENTIAL_SCAN |
                                  FILE_FLAG_DELETE_ON_CLOSE;
  bool ok = false;
  {
    // CreateFile fails with INVALID_HANDLE_VALUE, which the owner never
    // closes (closing it would close the process's own pseudo-handle).
    TOwnedHandle file(
        CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, flags, nullptr));
    if (!file) return r;
    // The read test reads what is really in the file: all of it is written
    // and flushed before the clock starts.
    if (!Write && !(WriteBlocks(file.Get(), buffer) && FlushFileBuffers(file.Get()) && SeekStart(file.Get())))
      return r;
    if (Waiting) Waiting(true);
    const double start = Clock();
    ok = Write ? WriteBlocks(file.Get(), buffer) && FlushFileBuffers(file.Get()) : ReadBlocks(file.Get(), buffer);
    r.ElapsedMs = Clock() - start;
    if (!Write && Waiting) Waiting(false);
  }
  if (Write && Waiting) Waiting(false);
  if (!ok) return r;
  r.Outcome = DiskTestRate(r.ElapsedMs, r.Rate) ? TDiskTestOutcome::Done : TDiskTestOutcome::NumberTooBig;
  return r;
}
