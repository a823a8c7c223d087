// The 64-bit tick count: extending a wrapping 32-bit counter, and (under
// Windows) the stand-in every program links instead of importing
// GetTickCount64, which the XP family lacks.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "rtl/TickCount.h"

#ifdef _WIN32
#include "rtl/win32.h"
extern "C" ULONGLONG WINAPI GetTickCount64();
#endif

namespace {

TEST(TickCount, ExtendsAcrossWrapsButNotForStaleReadings) {
  struct Case {
    const char* Name;
    std::vector<uint32_t> Readings;
    std::vector<uint64_t> Expected;
  } cases[] = {
      {"plain progress", {5, 10, 2000000000u}, {5, 10, 2000000000u}},
      {"one wrap", {0xFFFFFFF0u, 0x10}, {0xFFFFFFF0u, 0x100000010ull}},
      {"first reading just before a wrap", {0xFFFFFF00u, 0x00000010u}, {0xFFFFFF00u, 0x100000010ull}},
      {"two wraps", {0xFFFFFFF0u, 0x10, 0x80000000u, 0xFFFFFFF0u, 0x5},
       {0xFFFFFFF0u, 0x100000010ull, 0x180000000ull, 0x1FFFFFFF0ull, 0x200000005ull}},
      // A thread that read the counter earlier and got here late: its
      // reading stays what it was and is no wrap.
      {"stale reading", {1000, 990, 1001}, {1000, 990, 1001}},
      {"stale reading from before a wrap", {0xFFFFFFF0u, 0x10, 0xFFFFFFF8u, 0x20},
       {0xFFFFFFF0u, 0x100000010ull, 0xFFFFFFF8ull, 0x100000020ull}},
      {"same reading twice", {7, 7}, {7, 7}},
  };
  for (const Case& c : cases) {
    TTickExtender ticks;
    std::vector<uint64_t> got;
    for (uint32_t r : c.Readings) got.push_back(ticks.Extend(r));
    EXPECT_EQ(got, c.Expected) << c.Name;
  }
}

#ifdef _WIN32
TEST(TickCount, StandInCallsTheSystemWhereItHasTheFunction) {
  using TFn = ULONGLONG(WINAPI*)();
  auto system = reinterpret_cast<TFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetTickCount64")));
  ASSERT_TRUE(system) << "Wine's kernel32 exports GetTickCount64";
  ASSERT_NE(system, &GetTickCount64) << "the program's own is linked in";
  ULONGLONG before = system();
  ULONGLONG ours = GetTickCount64();
  ULONGLONG after = system();
  EXPECT_GE(ours, before);
  EXPECT_LE(ours, after);
}

// The threads library measures its timed waits with the stand-in.
TEST(TickCount, TimedWaitsOfTheThreadsLibraryEnd) {
  std::mutex m;
  std::condition_variable cv;
  std::unique_lock<std::mutex> lock(m);
  ULONGLONG start = GetTickCount64();
  EXPECT_EQ(cv.wait_for(lock, std::chrono::milliseconds(100)), std::cv_status::timeout);
  EXPECT_GE(GetTickCount64() - start, 90u);  // the tick moves in steps of a few ms
}
#endif

}  // namespace
