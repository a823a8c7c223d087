// TDirMon: watches a folder (and, with WatchSubtree, everything below it)
// and fires an event for every file created, deleted, modified or renamed.
//
// The system reports changes through ReadDirectoryChangesW on the folder,
// opened for overlapped input and output; their completions arrive on an
// I/O completion port that a TWaitThread waits on. The worker only waits
// and re-arms the read: every record is parsed, and every event runs, on
// the main thread inside a synchronised call while the worker waits, so
// the change buffer is never read and written at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "maintenance/DirChanges.h"
#include "rtl/Component.h"
#include "rtl/Errors.h"
#include "rtl/Thread.h"
#include "rtl/win32.h"

// Its message is the system's text for the failed call's error code.
PRBW_EXCEPTION(EDirMonError, Exception);

using TFileChangedEvent = std::function<void(TObject* Sender, const std::string& FileName)>;
using TFileRenamedEvent =
    std::function<void(TObject* Sender, const std::string& fromFileName, const std::string& toFileName)>;

class TWaitThread;

class TDirMon : public TComponent {
 public:
  explicit TDirMon(TComponent* AOwner);
  // Stops an active monitor first.
  ~TDirMon() override;
  PRBW_CLASS(TDirMon)

  bool Active() const { return FActive; }
  // True starts watching (EDirMonError when the folder cannot be opened
  // or read; no filters: stays inactive without an error); false stops.
  void SetActive(bool Value);
  // The watched folder, always with a trailing "\". A folder that does not
  // exist leaves Path as it was; an active monitor restarts on the new one.
  const std::string& Path() const { return FPath; }
  void SetPath(const std::string& Value);
  bool WatchSubtree() const { return FWatchSubtree; }
  void SetWatchSubtree(bool Value) { FWatchSubtree = Value; }
  TWatchFilters WatchFilters() const { return FWatchFilters; }
  void SetWatchFilters(TWatchFilters Value) { FWatchFilters = Value; }

  // Names are relative to Path, in the system's ANSI code page. The events
  // must not stop the monitor (Stop from one raises EDirMonError).
  TFileChangedEvent OnCreated;
  TFileChangedEvent OnDeleted;
  TFileChangedEvent OnModified;
  TFileRenamedEvent OnRenamed;

  void Start();
  // Returns once the worker has ended and the handles are closed; changes
  // the worker was handing over meanwhile are still dispatched.
  void Stop();

 private:
  friend class TWaitThread;
  // Clears the buffer and issues the next read; false (with the system's
  // code in GetLastError) when the system refuses it.
  bool ReadChanges();
  void CloseHandles();

  static constexpr size_t kBufferSize = 4097;
  bool FActive = false;
  std::string FPath;
  bool FWatchSubtree = false;
  TWatchFilters FWatchFilters{nfFILE_NAME, nfDIR_NAME, nfLAST_WRITE, nfCREATION};
  HANDLE FDirHandle = INVALID_HANDLE_VALUE;
  HANDLE FPort = nullptr;
  // Read by the system: DWORD-aligned, and alive until every read issued
  // on it has completed.
  alignas(8) uint8_t FBuffer[kBufferSize] = {};
  DWORD FBytes = 0;
  OVERLAPPED FOverlapped{};
  DWORD FNotifyFlags = 0;
  // A read is outstanding (its completion not yet taken from the port).
  bool FReadPending = false;
  bool FDispatching = false;
  std::unique_ptr<TWaitThread> FWorker;
};

class TWaitThread : public TThread {
 public:
  explicit TWaitThread(TDirMon* Monitor);
  ~TWaitThread() override;
  PRBW_CLASS(TWaitThread)

 protected:
  void Execute() override;

 private:
  // On the main thread: the records of the last read, as events.
  void DispatchChanges();
  TDirMon* FMonitor;
  // The old name of a rename, kept until its new name arrives.
  std::string FOldName;
};
