// TThread with main-thread synchronisation (Windows only).
//
// Derive, override Execute, and check Terminated in its loops. Synchronize
// runs a call on the main thread (the thread that started the program)
// while the worker waits: the main thread runs queued calls whenever it
// pumps messages (a hidden window receives a wake-up), when it calls
// CheckSynchronize (the GUI's ProcessMessages and idle handler do), and
// inside WaitFor. Synchronize on the main thread runs the call at once.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "rtl/Events.h"
#include "rtl/Object.h"
#include "rtl/win32.h"

enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

class TThread : public TObject {
 public:
  // The thread is made at once; it runs Execute when not CreateSuspended,
  // else on Start/Resume. Failure raises EThread "Thread creation error: %s".
  // Not CreateSuspended starts it before the derived part is made, so a
  // derived class passes true and calls Start() at the end of its own
  // constructor.
  explicit TThread(bool CreateSuspended);
  // Terminates, resumes a suspended thread and waits for the end. The
  // derived part is gone by then: a derived class whose Execute uses its own
  // members calls Terminate() and WaitFor() in its destructor. A thread that
  // never ran does not run Execute. Do not free a FreeOnTerminate thread
  // yourself once it runs.
  ~TThread() override;
  PRBW_CLASS(TThread)

  void Start() { Resume(); }
  void Resume();
  void Suspend();
  // Sets Terminated; Execute decides when to stop.
  void Terminate();
  // Waits for the end (running queued synchronised calls meanwhile when
  // called on the main thread) and returns ReturnValue.
  uint32_t WaitFor();

  // Any thread may read these at any time.
  bool Terminated() const { return FTerminated.load(std::memory_order_acquire); }
  bool Suspended() const { return FSuspended.load(std::memory_order_acquire); }
  // True once Execute and OnTerminate are done; what Execute wrote is then
  // visible to the thread that saw it true.
  bool Finished() const { return FFinished.load(std::memory_order_acquire); }
  bool FreeOnTerminate() const { return FFreeOnTerminate.load(std::memory_order_acquire); }
  void SetFreeOnTerminate(bool Value) { FFreeOnTerminate.store(Value, std::memory_order_release); }
  TThreadPriority Priority() const;
  void SetPriority(TThreadPriority Value);
  HANDLE Handle() const { return FHandle; }
  DWORD ThreadID() const { return FThreadID; }
  // The exception that escaped Execute, if one did.
  std::exception_ptr FatalException() const { return FFatalException; }
  // Runs on the main thread after Execute returns (also after an exception).
  TNotifyEvent OnTerminate;

  // Runs Method on the main thread and waits for it; an exception it raises
  // is raised again in the caller.
  void Synchronize(const std::function<void()>& Method);
  // The same for any thread (AThread may be nullptr).
  static void Synchronize(TThread* AThread, const std::function<void()>& Method);
  // Drops AThread's synchronised calls that are queued and not yet running:
  // each returns to its caller without having run. For an owner that is
  // about to free what those calls would touch.
  static void RemoveQueuedCalls(TThread* AThread);

 protected:
  virtual void Execute() = 0;
  // The thread's exit code, returned by WaitFor.
  int32_t ReturnValue = 0;

 private:
  static unsigned __stdcall ThreadProc(void* Param);
  HANDLE FHandle = nullptr;
  DWORD FThreadID = 0;
  // Written by one thread and read by another: the worker polls
  // FTerminated, the owner polls FFinished; release on store and acquire
  // on load carry what was written before along with the flag.
  std::atomic<bool> FTerminated{false};
  std::atomic<bool> FSuspended{false};
  std::atomic<bool> FFinished{false};
  std::atomic<bool> FFreeOnTerminate{false};
  std::atomic<bool> FDestroying{false};
  std::exception_ptr FFatalException;
};

// The thread that started the program.
DWORD MainThreadID();
// Runs the queued synchronised calls; call on the main thread. Waits up to
// Timeout ms for one to arrive when none is queued. True when one ran.
bool CheckSynchronize(DWORD Timeout = 0);
// An event set while calls are queued, for message loops that wait on
// handles (MsgWaitForMultipleObjects).
HANDLE SyncEvent();
