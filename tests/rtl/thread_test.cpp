// Threads with main-thread synchronisation, critical sections and timers,
// driven by a real message loop.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "rtl/Component.h"
#include "rtl/Errors.h"
#include "rtl/SyncObjs.h"
#include "rtl/Thread.h"
#include "rtl/Timer.h"

namespace {

// A worker running a function; its destructor waits, as derived threads must.
class TFuncThread : public TThread {
 public:
  TFuncThread(bool suspended, std::function<void(TFuncThread&)> body) : TThread(true), FBody(std::move(body)) {
    if (!suspended) Start();
  }
  ~TFuncThread() override {
    Terminate();
    if (!Suspended()) WaitFor();
  }
  using TThread::Terminated;
  void SetResult(int32_t v) { ReturnValue = v; }

 protected:
  void Execute() override { FBody(*this); }

 private:
  std::function<void(TFuncThread&)> FBody;
};

// Pumps messages as the program's main loop does until Done() or the time
// runs out; false on time-out.
bool PumpUntil(const std::function<bool()>& Done, DWORD TimeoutMs = 10000) {
  DWORD start = GetTickCount();
  while (!Done()) {
    if (GetTickCount() - start > TimeoutMs) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  return true;
}

TEST(Thread, SynchronizeRunsOnTheMainThreadWhileItPumps) {
  ASSERT_EQ(GetCurrentThreadId(), MainThreadID());
  std::atomic<int> calls{0};
  std::atomic<bool> allOnMain{true};
  std::atomic<bool> finished{false};
  TFuncThread worker(false, [&](TFuncThread& self) {
    for (int i = 0; i < 5; ++i)
      self.Synchronize([&] {
        if (GetCurrentThreadId() != MainThreadID()) allOnMain = false;
        ++calls;
      });
    finished = true;
  });
  // Only the hidden window's wake-up makes these calls run: the loop itself
  // never calls CheckSynchronize.
  ASSERT_TRUE(PumpUntil([&] { return finished.load(); }));
  EXPECT_EQ(calls, 5);
  EXPECT_TRUE(allOnMain);
  worker.WaitFor();
}

TEST(Thread, WaitForRunsSynchronisedCalls) {
  int value = 0;  // touched only on the main thread
  TFuncThread worker(false, [&](TFuncThread& self) {
    Sleep(50);
    self.Synchronize([&] { value = 42; });
    self.SetResult(7);
  });
  EXPECT_EQ(worker.WaitFor(), 7u);  // would deadlock if WaitFor did not serve the call
  EXPECT_EQ(value, 42);
  EXPECT_TRUE(worker.Finished());
}

TEST(Thread, OnTerminateFatalExceptionAndErrorsInCalls) {
  DWORD terminateThread = 0;
  bool callFailed = false;
  TFuncThread worker(true, [&](TFuncThread& self) {
    try {
      self.Synchronize([] { throw std::runtime_error("in main"); });
    } catch (const std::runtime_error&) {
      callFailed = true;  // raised again in the worker
    }
    throw Exception("worker failed");
  });
  worker.OnTerminate = [&](TObject* sender) {
    EXPECT_EQ(sender, &worker);
    terminateThread = GetCurrentThreadId();
  };
  EXPECT_TRUE(worker.Suspended());
  worker.Start();
  worker.WaitFor();
  EXPECT_TRUE(callFailed);
  EXPECT_EQ(terminateThread, MainThreadID());
  ASSERT_TRUE(worker.FatalException());
  try {
    std::rethrow_exception(worker.FatalException());
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "worker failed");
  }
}

TEST(Thread, SuspendedTerminatedAndPriority) {
  std::atomic<bool> ran{false};
  {
    TFuncThread never(true, [&](TFuncThread&) { ran = true; });
    never.SetPriority(tpLower);
    EXPECT_EQ(never.Priority(), tpLower);
    // Freed without being started: Execute must not run.
  }
  EXPECT_FALSE(ran);

  std::atomic<int> loops{0};
  TFuncThread looping(false, [&](TFuncThread& self) {
    while (!self.Terminated()) {
      ++loops;
      Sleep(1);
    }
  });
  while (loops == 0) Sleep(1);
  looping.Terminate();
  looping.WaitFor();
  EXPECT_TRUE(looping.Finished());
}

class TSelfFreeing : public TThread {
 public:
  explicit TSelfFreeing(HANDLE freed) : TThread(true), FFreed(freed) { SetFreeOnTerminate(true); }
  ~TSelfFreeing() override { SetEvent(FFreed); }

 protected:
  void Execute() override {}

 private:
  HANDLE FFreed;
};

TEST(Thread, FreeOnTerminate) {
  HANDLE freed = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  (new TSelfFreeing(freed))->Start();
  EXPECT_EQ(WaitForSingleObject(freed, 10000), WAIT_OBJECT_0);
  CloseHandle(freed);
}

// Many self-freeing workers queue calls at the same time: each call runs
// exactly once, on the main thread, and each worker's end is reported
// there before it frees itself.
class TBusyWorker : public TThread {
 public:
  TBusyWorker(int Calls, int& Counter, std::atomic<int>& Freed)
      : TThread(true), FCalls(Calls), FCounter(Counter), FFreed(Freed) {
    SetFreeOnTerminate(true);
  }
  ~TBusyWorker() override { ++FFreed; }

 protected:
  void Execute() override {
    for (int i = 0; i < FCalls; ++i)
      Synchronize([this] {
        if (GetCurrentThreadId() == MainThreadID()) ++FCounter;
      });
  }

 private:
  int FCalls;
  int& FCounter;
  std::atomic<int>& FFreed;
};

TEST(Thread, ManyWorkersSynchronizeAndFreeThemselves) {
  constexpr int kWorkers = 16, kCalls = 50;
  int calls = 0, ends = 0;  // touched on the main thread only
  std::atomic<int> freed{0};
  for (int i = 0; i < kWorkers; ++i) {
    auto* worker = new TBusyWorker(kCalls, calls, freed);
    worker->OnTerminate = [&](TObject*) { ++ends; };
    worker->Start();
  }
  ASSERT_TRUE(PumpUntil([&] { return freed.load() == kWorkers; }));
  EXPECT_EQ(calls, kWorkers * kCalls);
  EXPECT_EQ(ends, kWorkers);
}

TEST(Thread, SynchronizeOnTheMainThreadRunsAtOnce) {
  bool ran = false;
  TThread::Synchronize(nullptr, [&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_FALSE(CheckSynchronize());
}

TEST(Thread, CriticalSectionGuardsSharedData) {
  TCriticalSection lock;
  int64_t counter = 0;
  auto body = [&](TFuncThread&) {
    for (int i = 0; i < 100000; ++i) {
      lock.Enter();
      ++counter;
      lock.Leave();
    }
  };
  {
    TFuncThread a(false, body), b(false, body);
    a.WaitFor();
    b.WaitFor();
  }
  EXPECT_EQ(counter, 200000);
}

TEST(Timer, FiresOnlyInAPumpedLoop) {
  TTimer timer(nullptr);
  EXPECT_TRUE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 1000u);
  int ticks = 0;
  timer.SetInterval(20);
  timer.SetOnTimer([&](TObject* sender) {
    EXPECT_EQ(sender, &timer);
    ++ticks;
  });
  Sleep(100);
  EXPECT_EQ(ticks, 0);  // nobody pumped
  ASSERT_TRUE(PumpUntil([&] { return ticks >= 3; }));
  timer.SetEnabled(false);
  int stopped = ticks;
  PumpUntil([] { return false; }, 150);
  EXPECT_EQ(ticks, stopped);

  // A handler may disable its own timer.
  timer.SetOnTimer([&](TObject*) {
    ++ticks;
    timer.SetEnabled(false);
  });
  timer.SetEnabled(true);
  ASSERT_TRUE(PumpUntil([&] { return ticks > stopped; }));
  PumpUntil([] { return false; }, 150);
  EXPECT_EQ(ticks, stopped + 1);
}

// What escaped a handler the system called, as the user interface is told.
std::vector<std::string>* Shown = nullptr;
void RecordShown() {
  try {
    throw;
  } catch (const std::exception& e) {
    Shown->push_back(e.what());
  }
}

// A timer's or a thread's end handler that raises goes on working, and its
// failure reaches the user interface's one way of showing failures.
TEST(Timer, AFailingHandlerIsShownNotLost) {
  std::vector<std::string> shown;
  Shown = &shown;
  ApplicationHandleException = RecordShown;
  int ticks = 0;
  {
    TTimer timer(nullptr);
    timer.SetInterval(10);
    timer.SetOnTimer([&](TObject*) {
      ++ticks;
      throw Exception("tick failed");
    });
    EXPECT_TRUE(PumpUntil([&] { return ticks >= 2; })) << "the timer goes on";
    timer.SetEnabled(false);
  }
  TFuncThread worker(true, [](TFuncThread&) {});
  worker.OnTerminate = [](TObject*) { throw Exception("end failed"); };
  worker.Start();
  worker.WaitFor();
  ApplicationHandleException = nullptr;
  Shown = nullptr;
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[0], "tick failed");
  EXPECT_EQ(shown.back(), "end failed");
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "tick failed"), static_cast<long>(shown.size() - 1));
}

TEST(Timer, OwnedByAComponent) {
  TComponent owner(nullptr);
  auto* timer = new TTimer(&owner);
  int ticks = 0;
  timer->SetInterval(10);
  timer->SetOnTimer([&](TObject*) { ++ticks; });
  ASSERT_TRUE(PumpUntil([&] { return ticks > 0; }));
  // The owner frees the timer; no tick may reach a freed handler afterwards.
}

}  // namespace
