// The CPU usage sampler under Wine (NT platform): started, seeded, driven
// by its timer; the Windows 9x path, whose root does not open here, leaves
// it off without failing.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "rtl/win32.h"
#include "sysinfo/CpuLoadSampler.h"

namespace {

bool PumpUntil(const std::function<bool()>& Done, DWORD TimeoutMs = 10000) {
  DWORD start = GetTickCount();
  while (!Done()) {
    if (GetTickCount() - start > TimeoutMs) return false;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(5);
  }
  return true;
}

TEST(CpuLoadSampler, StartsOnNTSeededAndInactive) {
  TCpuLoadSampler s(nullptr);
  EXPECT_EQ(s.Path(), TCpuLoadPath::NT);
  ASSERT_TRUE(s.Started());
  EXPECT_FALSE(s.Active());
  EXPECT_EQ(s.Interval(), 1000u);
  // Seeded from the start query: the first sample is measured from here.
  EXPECT_GT(s.PreviousTimes().Idle, 0);
  EXPECT_EQ(s.PreviousTimes().Idle, s.LatestTimes().Idle);
  EXPECT_EQ(s.PreviousTimes().Total, s.LatestTimes().Total);
  // The processor's own time includes its idle time.
  EXPECT_GE(s.LatestTimes().Total, s.LatestTimes().Idle);
}

TEST(CpuLoadSampler, TicksReportPercentages) {
  TCpuLoadSampler s(nullptr);
  ASSERT_TRUE(s.Started());
  std::vector<uint32_t> values;
  TObject* sender = nullptr;
  s.OnInterval = [&](TObject* Sender, uint32_t Value) {
    sender = Sender;
    values.push_back(Value);
  };
  s.SetInterval(50);
  EXPECT_EQ(s.Interval(), 50u);
  s.SetActive(true);
  EXPECT_TRUE(s.Active());
  ASSERT_TRUE(PumpUntil([&] { return values.size() >= 3; }));
  s.SetActive(false);
  EXPECT_FALSE(s.Active());
  EXPECT_EQ(sender, &s);
  for (uint32_t v : values) EXPECT_LE(v, 100u);

  // Re-activation takes a fresh reading, so a long pause is not one sample.
  Sleep(300);
  s.SetActive(true);
  EXPECT_EQ(s.PreviousTimes().Idle, s.LatestTimes().Idle);
  s.SetActive(false);
}

TEST(CpuLoadSampler, Win9xRootThatDoesNotOpenLeavesItOff) {
  // HKEY_DYN_DATA does not open under Wine.
  std::unique_ptr<TCpuLoadSampler> s;
  ASSERT_NO_THROW(s = std::make_unique<TCpuLoadSampler>(nullptr, TCpuLoadPath::Win9x));
  EXPECT_FALSE(s->Started());
  s->SetActive(true);
  EXPECT_FALSE(s->Active());
  bool fired = false;
  s->OnInterval = [&](TObject*, uint32_t) { fired = true; };
  EXPECT_FALSE(s->TimerTick());
  EXPECT_FALSE(fired);
}

TEST(CpuLoadSampler, OwnedAndDeclarable) {
  TComponent owner(nullptr);
  auto* s = new TCpuLoadSampler(&owner);
  s->SetName("CpuLoadSampler1");
  ASSERT_TRUE(SetPropertyByPath(&owner, "CpuLoadSampler1.Interval", "250"));
  EXPECT_EQ(s->Interval(), 250u);
  ASSERT_TRUE(SetPropertyByPath(&owner, "CpuLoadSampler1.Active", "True"));
  EXPECT_TRUE(s->Active());
  // Freed by its owner with the timer running.
}

}  // namespace
