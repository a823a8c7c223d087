#include "maintenance/DirMon.h"

#include <cstring>

#include "rtl/Files.h"
#include "rtl/Scope.h"
#include "ui/Forms.h"

namespace {

// A name of the change buffer (UTF-16, Bytes long) in the ANSI code page.
std::string AnsiName(const uint8_t* Name, size_t Bytes) {
  const int chars = static_cast<int>(Bytes / 2);
  if (chars == 0) return {};
  // The records are DWORD-aligned, the names with them; copied anyway, so
  // the conversion never depends on it.
  std::wstring wide(static_cast<size_t>(chars), L'\0');
  std::memcpy(wide.data(), Name, static_cast<size_t>(chars) * 2);
  const int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), chars, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_ACP, 0, wide.data(), chars, text.data(), n, nullptr, nullptr);
  return text;
}

[[noreturn]] void RaiseDirMonError(DWORD Code) { throw EDirMonError(SysErrorMessage(static_cast<int>(Code))); }

// A cancelled read completes on its own time; its packet is awaited this
// long before the port goes, so the system never writes a freed buffer.
constexpr DWORD kCancelWaitMs = 2000;

}  // namespace

// ---- TDirMon ----

TDirMon::TDirMon(TComponent* AOwner) : TComponent(AOwner) {}

TDirMon::~TDirMon() {
  try {
    Stop();
  } catch (...) {
    // A destructor never throws; Stop raises only inside an event.
  }
}

void TDirMon::SetActive(bool Value) {
  if (Value) Start();
  else Stop();
}

void TDirMon::SetPath(const std::string& Value) {
  if (!DirectoryExists(Value)) return;
  FPath = IncludeTrailingBackslash(Value);
  if (FActive) {
    Stop();
    Start();
  }
}

bool TDirMon::ReadChanges() {
  std::memset(FBuffer, 0, sizeof(FBuffer));
  FBytes = 0;
  std::memset(&FOverlapped, 0, sizeof(FOverlapped));
  FReadPending = ReadDirectoryChangesW(FDirHandle, FBuffer, kBufferSize, FWatchSubtree, FNotifyFlags, nullptr,
                                       &FOverlapped, nullptr) != FALSE;
  return FReadPending;
}

void TDirMon::Start() {
  if (FActive) return;
  FNotifyFlags = WatchNotifyFlags(FWatchFilters);
  if (!FNotifyFlags) return;
  FDirHandle = CreateFileA(FPath.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
  if (FDirHandle == INVALID_HANDLE_VALUE) RaiseDirMonError(GetLastError());
  TFailGuard closeOnFailure([this] { CloseHandles(); });
  FPort = CreateIoCompletionPort(FDirHandle, nullptr, reinterpret_cast<ULONG_PTR>(this), 0);
  if (!FPort) RaiseDirMonError(GetLastError());
  if (!ReadChanges()) RaiseDirMonError(GetLastError());
  FWorker = std::make_unique<TWaitThread>(this);
  FActive = true;
}

void TDirMon::Stop() {
  if (!FActive || !FPort) return;
  // The worker waits for this very event to return: waiting for the worker
  // here would wait for ever.
  if (FDispatching) throw EDirMonError("The file monitor cannot be stopped from its own event");
  PostQueuedCompletionStatus(FPort, 0, 0, nullptr);
  FWorker->WaitFor();
  FWorker.reset();
  CloseHandles();
  FActive = false;
}

void TDirMon::CloseHandles() {
  if (FDirHandle != INVALID_HANDLE_VALUE) {
    // Closing the folder cancels the outstanding read.
    CloseHandle(FDirHandle);
    FDirHandle = INVALID_HANDLE_VALUE;
  }
  if (FPort) {
    while (FReadPending) {
      DWORD bytes;
      ULONG_PTR key;
      OVERLAPPED* done = nullptr;
      BOOL got = GetQueuedCompletionStatus(FPort, &bytes, &key, &done, kCancelWaitMs);
      if (done == &FOverlapped || (!got && !done)) FReadPending = false;
    }
    CloseHandle(FPort);
    FPort = nullptr;
  }
}

// ---- TWaitThread ----

TWaitThread::TWaitThread(TDirMon* Monitor) : TThread(true), FMonitor(Monitor) { Start(); }

TWaitThread::~TWaitThread() {
  if (!Finished()) {
    PostQueuedCompletionStatus(FMonitor->FPort, 0, 0, nullptr);
    WaitFor();
  }
}

void TWaitThread::Execute() {
  while (!Terminated()) {
    DWORD bytes = 0;
    ULONG_PTR key = 0;
    OVERLAPPED* done = nullptr;
    BOOL got = GetQueuedCompletionStatus(FMonitor->FPort, &bytes, &key, &done, INFINITE);
    if (!got && !done) break;  // the port itself failed
    if (key == 0) {
      Terminate();
      break;
    }
    FMonitor->FReadPending = false;
    // A failed read (the folder went away) has nothing to hand over.
    FMonitor->FBytes = got ? bytes : 0;
    if (FMonitor->FBytes) Synchronize([this] { DispatchChanges(); });
    // When the folder is gone the read cannot be issued again; the worker
    // then only waits for the stop packet.
    FMonitor->ReadChanges();
  }
}

void TWaitThread::DispatchChanges() {
  TDirMon& m = *FMonitor;
  m.FDispatching = true;
  TScopeGuard dispatched([&m] { m.FDispatching = false; });
  ForEachDirChange(m.FBuffer, m.FBytes, [&](uint32_t Action, const uint8_t* Name, size_t NameBytes) {
    std::string name = AnsiName(Name, NameBytes);
    // A failing handler is reported as any handler's failure is, and the
    // other changes still arrive.
    try {
      switch (Action) {
        case DirChangeAdded: FireEvent(m.OnCreated, &m, name); break;
        case DirChangeRemoved: FireEvent(m.OnDeleted, &m, name); break;
        case DirChangeModified: FireEvent(m.OnModified, &m, name); break;
        case DirChangeRenamedOld: FOldName = std::move(name); break;
        case DirChangeRenamedNew: FireEvent(m.OnRenamed, &m, FOldName, name); break;
        default: break;
      }
    } catch (const std::exception& e) {
      Application->HandleException(e);
    }
  });
}
