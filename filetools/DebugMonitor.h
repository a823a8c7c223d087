// The program start monitor: a debug thread starts a program under the
// debugging interface and adds one row per debug event to a list view; an
// idle-priority checksum thread puts the checksum of every loaded module's
// file into its row. A run (TDebugRun) owns its threads, its queue and its
// handles; a run whose list goes away, or that a newer run replaced, goes
// on without writing rows. The debug thread hands each event's row over
// and lets the program go on at once; the user-interface thread adds the
// rows waiting in one go, so a busy list never holds the program up.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "filetools/DebugMonitorText.h"
#include "rtl/Component.h"
#include "rtl/SyncObjs.h"
#include "rtl/Thread.h"
#include "rtl/WinScope.h"

class TListView;
class TListItem;

PRBW_EXCEPTION(EDebugMonitor, Exception);

// Size, date and version texts of a module file (each empty when the file
// or its version resource gives none), with its name and folder.
TModuleDetails GetModuleFileDetails(const std::string& Path);
// The Adler-32 of the whole file, started from 0. Raises EDebugMonitor
// naming the file and the reason when it cannot be read.
uint32_t FileChecksum(const std::string& Path);
// The file of the image mapped at Base in Process, as a drive path; empty
// when the system names none.
std::string MappedModuleName(HANDLE Process, const void* Base);

// A module file waiting for its checksum, and its row.
struct TCheckFile {
  std::string FileName;
  TListItem* Row = nullptr;
};

class TDebugRun;

class TDebugThread : public TThread {
 public:
  TDebugThread(TDebugRun& Run, std::string ProgramPath);
  ~TDebugThread() override;
  PRBW_CLASS(TDebugThread)
  // Empty, or the message of the failure that ended the run; read once
  // the thread has finished.
  const std::string& ErrorText() const { return FErrorText; }

 protected:
  void Execute() override;

 private:
  void Run();
  // Fills Row for Event; a loaded module's file goes to CheckPath.
  void Describe(const DEBUG_EVENT& Event, TDebugRow& Row, std::string& CheckPath);
  HANDLE ProcessOf(DWORD ProcessId) const;
  std::string ReadImageName(HANDLE Process, const LOAD_DLL_DEBUG_INFO& Info);
  std::string ReadDebugString(HANDLE Process, const OUTPUT_DEBUG_STRING_INFO& Info);
  // Stops debugging every live process; they run on.
  void DetachAll();

  TDebugRun& FRun;
  std::string FProgramPath;
  std::string FErrorText;
  TLoadedModules FModules;
  // The processes being debugged and the handles their create events gave
  // (the system closes those when their exit event is continued).
  std::map<DWORD, HANDLE> FProcesses;
};

class TChecksumThread : public TThread {
 public:
  explicit TChecksumThread(TDebugRun& Run);
  ~TChecksumThread() override;
  PRBW_CLASS(TChecksumThread)

 protected:
  void Execute() override;

 private:
  TDebugRun& FRun;
};

class TDebugRun : public TComponent {
 public:
  // Rows go to List (nullptr: nowhere).
  explicit TDebugRun(TListView* List);
  // Stops both threads; a program still running is let go, not ended.
  ~TDebugRun() override;
  PRBW_CLASS(TDebugRun)

  // Starts ProgramPath under the debug thread and the checksum thread
  // beside it. Once.
  void Start(const std::string& ProgramPath);
  // From now on the run writes no rows (user-interface thread).
  void Detach();
  TListView* List() const { return FList; }
  // Both threads have ended.
  bool Finished() const;
  // Runs on the user-interface thread when the debug thread has ended and
  // its "Done" row is in.
  TNotifyEvent OnDone;

  // ---- For the two threads ----
  // Any thread: Row waits for the user-interface thread, which adds it
  // with the others waiting (AddWaitingRows) and then queues CheckPath,
  // when not empty, for its checksum.
  void HandOver(TDebugRow Row, std::string CheckPath);
  // User-interface thread: adds the rows handed over so far, in order, in
  // one update of the list; the selection follows as it would row by row.
  void AddWaitingRows();
  // User-interface thread: the checksum column of Row, if the row is
  // still this run's.
  void SetChecksum(TListItem* Row, const std::string& Text);
  void Queue(std::unique_ptr<TCheckFile> Item);
  // The first waiting item, or nullptr; the lock is not held afterwards.
  std::unique_ptr<TCheckFile> Take();
  HANDLE WorkEvent() const { return FWorkEvent.Get(); }
  bool DebugEnded() const { return FDebugEnded.load(std::memory_order_acquire); }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void DebugThreadDone(TObject* Sender);
  // The selection is on the last row, or the list is empty and nothing is
  // selected: new rows are followed.
  bool FollowsNewRows() const;
  TListItem* AppendRow(const TDebugRow& Row);

  struct TWaitingRow {
    TDebugRow Row;
    std::string CheckPath;
  };

  TListView* FList;
  // Rows handed over and not yet added; FWakePosted while a message or
  // the timer of FWindow is to add them.
  TCriticalSection FWaitingLock;
  std::vector<TWaitingRow> FWaiting;
  bool FWakePosted = false;
  HWND FWindow = nullptr;
  TThreadList FQueue;
  TOwnedHandle FWorkEvent;
  std::atomic<bool> FDebugEnded{false};
  std::unique_ptr<TDebugThread> FDebugThread;
  std::unique_ptr<TChecksumThread> FChecksumThread;
};
