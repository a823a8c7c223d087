// TNetworkThread: the network resources search's walk of the network
// neighbourhood (WNetOpenEnumA, WNetEnumResourceA, WNetCloseEnum) on a
// worker thread at idle priority. Each resource goes to the list through a
// synchronised call; the running count is posted to a window of the
// view's, so the worker never waits for the status line. Servers are
// listed but not opened.
//
//   auto thread = std::make_unique<TNetworkThread>(Enumerator);  // suspended
//   thread->Kind = 1; thread->List = list; thread->StatusWindow = wnd;
//   thread->Running = true; thread->Resume();
//   ... wait until !Running or cancel: thread->Cancel = true; thread.reset();
#pragma once

#include <atomic>
#include <cstdint>

#include "rtl/Thread.h"
#include "rtl/win32.h"

#include <winnetwk.h>

class TListView;

// The WNet calls the walk makes: the system's, or a test's network.
class TNetEnumerator {
 public:
  virtual ~TNetEnumerator() = default;
  virtual DWORD OpenEnum(DWORD Scope, DWORD Type, DWORD Usage, NETRESOURCEA* Container, HANDLE* Enum) = 0;
  virtual DWORD EnumResource(HANDLE Enum, DWORD* Count, void* Buffer, DWORD* BufferSize) = 0;
  virtual DWORD CloseEnum(HANDLE Enum) = 0;
};
// mpr.dll's functions.
TNetEnumerator& SystemNetEnumerator();

class TNetworkThread : public TThread {
 public:
  explicit TNetworkThread(TNetEnumerator& Enumerator);
  ~TNetworkThread() override;
  PRBW_CLASS(TNetworkThread)

  // Set before the start, cleared by the worker when the walk ends (also
  // after an exception).
  std::atomic<bool> Running{false};
  // Set by the user-interface thread: the walk stops after the current
  // entry.
  std::atomic<bool> Cancel{false};
  // 0 all resource types, 1 printers, 2 disks.
  int Kind = 0;
  TListView* List = nullptr;
  // Receives StatusMessage with the count so far in its WPARAM.
  HWND StatusWindow = nullptr;
  static constexpr UINT StatusMessage = WM_APP + 54;
  // Resources added so far (read once the thread has ended).
  int Count() const { return FCount.load(); }
  // Whether the walk reached the end of every container (read once the
  // thread has ended); an exception that ended it is FatalException().
  bool Complete() const { return FComplete.load(); }
  // The system's code of the first enumeration call that failed (0: none).
  DWORD FirstError() const { return FFirstError.load(); }

  // Walks one container (nullptr: the network's root); false when it or a
  // container in it was not walked to its end (cancelled, not opened, an
  // enumeration failed) or not closed.
  bool EnumerateResources(NETRESOURCEA* Container);
  void AddResource(const NETRESOURCEA& Entry);

  // Entries asked for in each round, and the buffer of a round.
  static constexpr DWORD EntriesPerRound = 64;
  static constexpr DWORD BufferBytes = 16384;

 protected:
  void Execute() override;

 private:
  bool Stopping() const { return Cancel.load() || Terminated(); }
  // Keeps the first failure's code; returns false for the caller's result.
  bool Failed(DWORD Error);
  TNetEnumerator& FEnumerator;
  std::atomic<int> FCount{0};
  std::atomic<bool> FComplete{false};
  std::atomic<DWORD> FFirstError{0};
};
