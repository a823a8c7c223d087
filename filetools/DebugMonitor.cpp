#include "filetools/DebugMonitor.h"

#include <psapi.h>
#include <zlib.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/UtilWindow.h"
#include "rtl/WinDateTime.h"
#include "ui/ListView.h"

namespace {

constexpr uint32_t BreakpointCode = 0x80000003;
// How often a waiting debug thread looks whether it is to stop.
constexpr DWORD DebugPollMs = 100;
// Posted to a run's window when rows wait to be added.
constexpr UINT RowsWaitingMessage = WM_APP + 1;
// While rows keep coming, the next ones are added on this timer: a timer
// comes when input and painting are done, so the window stays usable.
constexpr UINT_PTR RowsTimer = 1;
constexpr UINT RowsTimerMs = 50;

std::string WideToAnsi(const wchar_t* Text, size_t Length) {
  if (Length == 0) return std::string();
  const int n = WideCharToMultiByte(CP_ACP, 0, Text, static_cast<int>(Length), nullptr, 0, nullptr, nullptr);
  std::string out(std::max(n, 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_ACP, 0, Text, static_cast<int>(Length), out.data(), n, nullptr, nullptr);
  return out;
}

// Text read from the debuggee: UTF-16 up to its first zero character, or
// single-byte up to its first zero.
std::string DebuggeeText(const std::vector<char>& Bytes, bool Unicode) {
  if (!Unicode) return TextUpToZero(std::string_view(Bytes.data(), Bytes.size()));
  std::vector<wchar_t> wide(Bytes.size() / sizeof(wchar_t));
  std::copy_n(Bytes.data(), wide.size() * sizeof(wchar_t), reinterpret_cast<char*>(wide.data()));
  const size_t end = std::find(wide.begin(), wide.end(), L'\0') - wide.begin();
  return WideToAnsi(wide.data(), end);
}

// Drive letters and the devices behind them ("C:", "\Device\HarddiskVolume1").
std::vector<std::pair<std::string, std::string>> DriveDevices() {
  std::vector<std::pair<std::string, std::string>> out;
  const DWORD drives = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    if (!(drives & (1u << i))) continue;
    const std::string drive = std::string(1, static_cast<char>('A' + i)) + ":";
    char target[1024];
    if (QueryDosDeviceA(drive.c_str(), target, sizeof target)) out.emplace_back(drive, target);
  }
  return out;
}

[[noreturn]] void RaiseDebugError(DWORD Code) { throw EDebugMonitor(SysErrorMessage(static_cast<int>(Code))); }

}  // namespace

TModuleDetails GetModuleFileDetails(const std::string& Path) {
  TModuleDetails details;
  std::tie(details.Name, details.Folder) = SplitModulePath(Path);
  if (Path.empty()) return details;
  WIN32_FIND_DATAA found;
  TOwnedFind search(FindFirstFileA(Path.c_str(), &found));
  if (search) {
    details.Size = ModuleSizeText((static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow);
    TDateTime written;
    if (FileTimeToLocalDateTime(found.ftLastWriteTime, written)) details.Date = FormatDateTime("mm/dd/yy", written);
  }
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeA(Path.c_str(), &handle);
  if (size == 0) return details;
  std::vector<char> data(size);
  if (!GetFileVersionInfoA(Path.c_str(), 0, size, data.data())) return details;
  char* text = nullptr;
  UINT length = 0;
  if (VerQueryValueA(data.data(), "\\StringFileInfo\\040904E4\\FileVersion", reinterpret_cast<void**>(&text),
                     &length) &&
      text && length > 0 && *text) {
    details.Version = std::string(text, strnlen(text, length));
    return details;
  }
  VS_FIXEDFILEINFO* fixed = nullptr;
  if (VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length) && fixed &&
      length >= sizeof(VS_FIXEDFILEINFO))
    details.Version = FixedVersionText(HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS));
  return details;
}

uint32_t FileChecksum(const std::string& Path) {
  // Readers may share the file, writers may not: the checksum is of one
  // version of it.
  TOwnedHandle file(CreateFileA(Path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (file.Get() == INVALID_HANDLE_VALUE) {
    file.Release();
    throw EDebugMonitor("Cannot read \"" + Path + "\". " + SysErrorMessage(static_cast<int>(GetLastError())));
  }
  // In pieces: a module may be larger than the memory we would like to take.
  std::vector<unsigned char> buffer(1 << 20);
  uLong adler = 0;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr))
      throw EDebugMonitor("Cannot read \"" + Path + "\". " + SysErrorMessage(static_cast<int>(GetLastError())));
    if (got == 0) break;
    adler = adler32(adler, buffer.data(), got);
  }
  return static_cast<uint32_t>(adler);
}

std::string MappedModuleName(HANDLE Process, const void* Base) {
  std::vector<wchar_t> name(32768);
  const DWORD n = GetMappedFileNameW(Process, const_cast<void*>(Base), name.data(), static_cast<DWORD>(name.size()));
  if (n == 0) return std::string();
  return DevicePathToDrivePath(WideToAnsi(name.data(), n), DriveDevices());
}

// ---- TDebugThread ----

TDebugThread::TDebugThread(TDebugRun& Run, std::string ProgramPath)
    : TThread(true), FRun(Run), FProgramPath(std::move(ProgramPath)) {}

TDebugThread::~TDebugThread() {
  Terminate();
  WaitFor();
}

void TDebugThread::Execute() {
  try {
    Run();
  } catch (const Exception& e) {
    FErrorText = e.Message;
  } catch (const std::exception& e) {
    FErrorText = e.what();
  }
}

void TDebugThread::Run() {
  STARTUPINFOA startup;
  GetStartupInfoA(&startup);
  // The path as the application name: a blank in it must not cut the
  // program's name short; the command line repeats it quoted.
  std::string commandLine = "\"" + FProgramPath + "\"";
  PROCESS_INFORMATION info{};
  if (!CreateProcessA(FProgramPath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, DEBUG_PROCESS, nullptr,
                      nullptr, &startup, &info))
    RaiseDebugError(GetLastError());
  TOwnedHandle process(info.hProcess), thread(info.hThread);
  SetDebugErrorLevel(1);
  bool started = false;
  for (;;) {
    DEBUG_EVENT event{};
    if (!WaitForDebugEvent(&event, DebugPollMs)) {
      const DWORD error = GetLastError();
      if (Terminated()) {
        DetachAll();
        return;
      }
      if (error == ERROR_SEM_TIMEOUT || error == WAIT_TIMEOUT) continue;
      RaiseDebugError(error);
    }
    TDebugRow row;
    std::string checkPath;
    Describe(event, row, checkPath);
    if (event.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT) started = true;
    FRun.HandOver(std::move(row), std::move(checkPath));
    DWORD status = DBG_CONTINUE;
    if (event.dwDebugEventCode == EXCEPTION_DEBUG_EVENT &&
        event.u.Exception.ExceptionRecord.ExceptionCode != BreakpointCode)
      status = DBG_EXCEPTION_NOT_HANDLED;
    if (!ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status)) RaiseDebugError(GetLastError());
    // The run ends when the last process it debugs has ended (a program
    // may start others, which are debugged too).
    if (started && FProcesses.empty()) return;
    if (Terminated()) {
      DetachAll();
      return;
    }
  }
}

HANDLE TDebugThread::ProcessOf(DWORD ProcessId) const {
  auto it = FProcesses.find(ProcessId);
  return it == FProcesses.end() ? nullptr : it->second;
}

void TDebugThread::Describe(const DEBUG_EVENT& Event, TDebugRow& Row, std::string& CheckPath) {
  switch (Event.dwDebugEventCode) {
    case EXCEPTION_DEBUG_EVENT:
      Row.Event = "Exception";
      Row.Info = ExceptionCodeName(Event.u.Exception.ExceptionRecord.ExceptionCode);
      break;
    case CREATE_THREAD_DEBUG_EVENT:
      Row.Event = "Create Thread";
      Row.Info = CreateThreadInfo(Event.dwThreadId);
      break;
    case CREATE_PROCESS_DEBUG_EVENT:
      Row.Event = "Create Process";
      if (Event.u.CreateProcessInfo.hFile) CloseHandle(Event.u.CreateProcessInfo.hFile);
      FProcesses[Event.dwProcessId] = Event.u.CreateProcessInfo.hProcess;
      break;
    case EXIT_THREAD_DEBUG_EVENT:
      Row.Event = "Exit Thread";
      Row.Info = ExitThreadInfo(Event.dwThreadId, Event.u.ExitThread.dwExitCode);
      break;
    case EXIT_PROCESS_DEBUG_EVENT:
      Row.Event = "Exit Process";
      FProcesses.erase(Event.dwProcessId);
      break;
    case LOAD_DLL_DEBUG_EVENT: {
      const LOAD_DLL_DEBUG_INFO& load = Event.u.LoadDll;
      if (load.hFile) CloseHandle(load.hFile);
      const uint64_t base = reinterpret_cast<uintptr_t>(load.lpBaseOfDll);
      const std::string path = ReadImageName(ProcessOf(Event.dwProcessId), load);
      TModuleDetails details = GetModuleFileDetails(path);
      Row = LoadDllRow(base, details);
      FModules.Loaded(base, std::move(details));
      CheckPath = path;
      break;
    }
    case UNLOAD_DLL_DEBUG_EVENT:
      Row = UnloadDllRow(reinterpret_cast<uintptr_t>(Event.u.UnloadDll.lpBaseOfDll), FModules);
      break;
    case OUTPUT_DEBUG_STRING_EVENT:
      Row.Event = "Debug Output";
      Row.Info = ReadDebugString(ProcessOf(Event.dwProcessId), Event.u.DebugString);
      break;
    default:
      Row.Event = "Unknown Event!";
      break;
  }
}

std::string TDebugThread::ReadImageName(HANDLE Process, const LOAD_DLL_DEBUG_INFO& Info) {
  std::string name;
  void* address = nullptr;
  SIZE_T got = 0;
  // The event points at a pointer to the name, both in the debuggee; either
  // may be missing (the system gives none for some modules).
  if (Process && Info.lpImageName &&
      ReadProcessMemory(Process, Info.lpImageName, &address, sizeof address, &got) && got == sizeof address &&
      address) {
    const size_t unit = Info.fUnicode ? sizeof(wchar_t) : 1;
    std::vector<char> bytes(DebuggeeTextMax * unit, '\0');
    // The name may end close to the end of readable memory: read less
    // until a read succeeds.
    for (size_t size = bytes.size(); size > 0; --size) {
      if (ReadProcessMemory(Process, address, bytes.data(), size, &got)) break;
      std::fill(bytes.begin(), bytes.end(), '\0');
    }
    name = DebuggeeText(bytes, Info.fUnicode != 0);
  }
  if (name.empty() && Process) name = MappedModuleName(Process, Info.lpBaseOfDll);
  return name;
}

std::string TDebugThread::ReadDebugString(HANDLE Process, const OUTPUT_DEBUG_STRING_INFO& Info) {
  const size_t unit = Info.fUnicode ? sizeof(wchar_t) : 1;
  // The event gives the length in bytes.
  size_t size = std::min<size_t>(Info.nDebugStringLength, DebuggeeTextMax);
  size -= size % unit;
  if (size == 0 || !Process) return std::string();
  std::vector<char> bytes(size, '\0');
  SIZE_T got = 0;
  if (!ReadProcessMemory(Process, Info.lpDebugStringData, bytes.data(), size, &got)) RaiseDebugError(GetLastError());
  return DebuggeeText(bytes, Info.fUnicode != 0);
}

void TDebugThread::DetachAll() {
  for (const auto& entry : FProcesses) DebugActiveProcessStop(entry.first);
  FProcesses.clear();
}

// ---- TChecksumThread ----

TChecksumThread::TChecksumThread(TDebugRun& Run) : TThread(true), FRun(Run) {}

TChecksumThread::~TChecksumThread() {
  Terminate();
  SetEvent(FRun.WorkEvent());
  WaitFor();
}

void TChecksumThread::Execute() {
  while (!Terminated()) {
    // Read before looking at the queue: once the debug thread has ended,
    // everything it queued is there to be seen.
    const bool ended = FRun.DebugEnded();
    std::unique_ptr<TCheckFile> item = FRun.Take();
    if (!item) {
      if (ended) return;
      WaitForSingleObject(FRun.WorkEvent(), INFINITE);
      continue;
    }
    std::string text;
    try {
      text = ChecksumText(FileChecksum(item->FileName));
    } catch (const Exception&) {
      // This module only: the others still get theirs.
      text = "Unreadable";
    }
    if (Terminated()) return;
    Synchronize([&] { FRun.SetChecksum(item->Row, text); });
  }
}

// ---- TDebugRun ----

TDebugRun::TDebugRun(TListView* List) : TComponent(nullptr), FList(List) {
  FWorkEvent.Reset(CreateEventA(nullptr, FALSE, FALSE, nullptr));
  if (!FWorkEvent) RaiseDebugError(GetLastError());
  FWindow = AllocateHWnd([this](HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) -> LRESULT {
    if (Msg != RowsWaitingMessage && !(Msg == WM_TIMER && WParam == RowsTimer))
      return DefWindowProcA(Wnd, Msg, WParam, LParam);
    try {
      AddWaitingRows();
    } catch (...) {
      // Not through the system's dispatcher.
      if (ApplicationHandleException) ApplicationHandleException();
    }
    return 0;
  });
  if (!FWindow) RaiseDebugError(GetLastError());
  if (FList) FList->FreeNotification(this);
}

TDebugRun::~TDebugRun() {
  Detach();
  OnDone = nullptr;
  FDebugThread.reset();
  FChecksumThread.reset();
  TList* queue = FQueue.LockList();
  for (int i = 0; i < queue->Count(); ++i) delete static_cast<TCheckFile*>(queue->Items(i));
  queue->Clear();
  FQueue.UnlockList();
  DeallocateHWnd(FWindow);
}

void TDebugRun::Start(const std::string& ProgramPath) {
  if (FDebugThread) throw EDebugMonitor("The run has started already");
  FDebugThread = std::make_unique<TDebugThread>(*this, ProgramPath);
  FDebugThread->OnTerminate = [this](TObject* Sender) { DebugThreadDone(Sender); };
  FChecksumThread = std::make_unique<TChecksumThread>(*this);
  FChecksumThread->SetPriority(tpIdle);
  FDebugThread->Start();
  FChecksumThread->Start();
}

void TDebugRun::Detach() {
  if (FList) FList->RemoveFreeNotification(this);
  FList = nullptr;
}

bool TDebugRun::Finished() const {
  return (!FDebugThread || FDebugThread->Finished()) && (!FChecksumThread || FChecksumThread->Finished());
}

void TDebugRun::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == FList) FList = nullptr;
}

void TDebugRun::HandOver(TDebugRow Row, std::string CheckPath) {
  bool wake = false;
  {
    std::lock_guard<TCriticalSection> lock(FWaitingLock);
    FWaiting.push_back({std::move(Row), std::move(CheckPath)});
    wake = !FWakePosted;
    FWakePosted = true;
  }
  if (wake) PostMessageA(FWindow, RowsWaitingMessage, 0, 0);
}

bool TDebugRun::FollowsNewRows() const {
  // Asked of the last row and the selection count: looking for the first
  // selected row would walk a long list.
  TListItems& items = FList->Items();
  const int count = items.Count();
  if (count == 0) return FList->SelCount() == 0;
  return items[count - 1]->Selected() && FList->SelCount() == 1;
}

TListItem* TDebugRun::AppendRow(const TDebugRow& Row) {
  TListItem* item = FList->Items().Add();
  item->SetCaption(Row.Event);
  for (const std::string* text : {&Row.Info, &Row.Size, &Row.Date, &Row.Version, &Row.Checksum, &Row.Address,
                                  &Row.Path})
    item->SubItems().Add(*text);
  return item;
}

void TDebugRun::AddWaitingRows() {
  std::vector<TWaitingRow> rows;
  {
    std::lock_guard<TCriticalSection> lock(FWaitingLock);
    rows.swap(FWaiting);
    // Rows now: more are likely, and the timer fetches them; none: the
    // next row posts its own wake-up.
    FWakePosted = !rows.empty() && SetTimer(FWindow, RowsTimer, RowsTimerMs, nullptr) != 0;
    if (!FWakePosted) KillTimer(FWindow, RowsTimer);
  }
  if (rows.empty() || !FList) return;
  TListItems& items = FList->Items();
  const bool follow = FollowsNewRows();
  TListItem* previous = follow && items.Count() > 0 ? items[items.Count() - 1] : nullptr;
  TListItem* last = nullptr;
  // One update for the lot: the control lays out and paints once, and the
  // selection moves once, where it would have ended row by row.
  struct TUpdate {
    TListView& List;
    explicit TUpdate(TListView& L) : List(L) { List.BeginUpdate(); }
    ~TUpdate() { List.EndUpdate(); }
  };
  {
    TUpdate update(*FList);
    for (TWaitingRow& waiting : rows) {
      last = AppendRow(waiting.Row);
      if (waiting.CheckPath.empty()) continue;
      auto check = std::make_unique<TCheckFile>();
      check->FileName = std::move(waiting.CheckPath);
      check->Row = last;
      Queue(std::move(check));
    }
    if (follow) {
      if (previous) previous->SetSelected(false);
      last->SetSelected(true);
      last->SetFocused(true);
    }
  }
  if (follow) last->MakeVisible(false);
}

void TDebugRun::SetChecksum(TListItem* Row, const std::string& Text) {
  if (!FList || !Row || FList->Items().IndexOf(Row) < 0) return;
  if (Row->SubItems().Count() > 4) Row->SubItems().SetStrings(4, Text);
  FList->Invalidate();
}

void TDebugRun::Queue(std::unique_ptr<TCheckFile> Item) {
  TList* queue = FQueue.LockList();
  queue->Add(Item.get());
  Item.release();
  FQueue.UnlockList();
  SetEvent(FWorkEvent.Get());
}

std::unique_ptr<TCheckFile> TDebugRun::Take() {
  std::unique_ptr<TCheckFile> item;
  TList* queue = FQueue.LockList();
  if (queue->Count() > 0) {
    item.reset(static_cast<TCheckFile*>(queue->Items(0)));
    queue->Delete(0);
  }
  FQueue.UnlockList();
  return item;
}

void TDebugRun::DebugThreadDone(TObject* Sender) {
  // The thread's last rows go in before its end is told.
  AddWaitingRows();
  FDebugEnded.store(true, std::memory_order_release);
  SetEvent(FWorkEvent.Get());
  TDebugRow done;
  done.Event = "Done";
  const std::string& error = static_cast<TDebugThread*>(Sender)->ErrorText();
  if (!error.empty()) done.Info = "ERROR: " + error;
  if (FList) {
    TListItem* item = FList->Items().Add();
    item->SetCaption(done.Event);
    if (!done.Info.empty()) item->SubItems().Add(done.Info);
  }
  if (OnDone) OnDone(this);
}
