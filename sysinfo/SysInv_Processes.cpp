#include "sysinfo/SysInv_Processes.h"

#include "rtl/Files.h"
#include "rtl/Format.h"
#include "rtl/Strings.h"
#include "rtl/WinScope.h"
#include "sysinfo/SysInv_Errors.h"
#include "sysinfo/SysInv_Tables.h"
#include "sysinfo/Zorvek_Routines.h"

namespace {

template <class T>
T Bind(HMODULE Module, const char* Name) {
  return Module ? reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(Module, Name))) : nullptr;
}

// psapi binding: the library, a loaded flag and the functions by name.
struct TPsapi {
  using TEnumProcesses = BOOL(WINAPI*)(DWORD*, DWORD, DWORD*);
  using TGetModuleName = DWORD(WINAPI*)(HANDLE, HMODULE, char*, DWORD);
  HMODULE Library = nullptr;
  bool Loaded = false;
  bool OwnsLibrary = false;
  TEnumProcesses EnumProcesses = nullptr;
  void* EnumProcessModules = nullptr;
  TGetModuleName GetModuleBaseNameA = nullptr;
  TGetModuleName GetModuleFileNameExA = nullptr;
  void* GetModuleInformation = nullptr;
  void* EmptyWorkingSet = nullptr;
  void* QueryWorkingSet = nullptr;
  void* InitializeProcessForWsWatch = nullptr;
  void* GetWsChanges = nullptr;
  void* GetMappedFileNameA = nullptr;
  void* EnumDeviceDrivers = nullptr;
  void* GetDeviceDriverBaseNameA = nullptr;
  void* GetDeviceDriverFileNameA = nullptr;
  void* GetProcessMemoryInfo = nullptr;
};
TPsapi Psapi;

struct TToolhelp {
  using TCreateSnapshot = HANDLE(WINAPI*)(DWORD, DWORD);
  using TProcessWalk = BOOL(WINAPI*)(HANDLE, PROCESSENTRY32*);
  HMODULE Kernel = nullptr;
  bool Tried = false;
  TCreateSnapshot CreateToolhelp32Snapshot = nullptr;
  void* Heap32ListFirst = nullptr;
  void* Heap32ListNext = nullptr;
  void* Heap32First = nullptr;
  void* Heap32Next = nullptr;
  void* Toolhelp32ReadProcessMemory = nullptr;
  TProcessWalk Process32First = nullptr;
  TProcessWalk Process32Next = nullptr;
  void* Process32FirstW = nullptr;
  void* Process32NextW = nullptr;
  void* Thread32First = nullptr;
  void* Thread32Next = nullptr;
  void* Module32First = nullptr;
  void* Module32Next = nullptr;
  void* Module32FirstW = nullptr;
  void* Module32NextW = nullptr;
};
TToolhelp Toolhelp;

// Frees psapi at program end when we loaded it.
struct TPsapiUnit {
  ~TPsapiUnit() { UnloadPsapi(); }
} PsapiUnit;

// Image name of a process: "" when it cannot be opened.
std::string GetProcessImageName(DWORD ProcessId, bool FullPath) {
  const TOwnedHandle Process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, ProcessId));
  if (!Process) return "";
  char Buffer[MAX_PATH + 1] = {};
  const DWORD n = FullPath ? PsapiGetModuleFileNameEx(Process.Get(), nullptr, Buffer, MAX_PATH)
                           : PsapiGetModuleBaseName(Process.Get(), nullptr, Buffer, MAX_PATH);
  return std::string(Buffer, n < MAX_PATH ? n : MAX_PATH);
}

}  // namespace

bool LoadPsapi() {
  if (Psapi.Loaded) return true;
  HMODULE Library = GetModuleHandleA("psapi.dll");
  bool Owns = false;
  if (!Library) {
    Library = LoadLibraryA("psapi.dll");
    Owns = Library != nullptr;
  }
  if (!Library) return false;
  Psapi.Library = Library;
  Psapi.OwnsLibrary = Owns;
  Psapi.EnumProcesses = Bind<TPsapi::TEnumProcesses>(Library, "EnumProcesses");
  Psapi.EnumProcessModules = Bind<void*>(Library, "EnumProcessModules");
  Psapi.GetModuleBaseNameA = Bind<TPsapi::TGetModuleName>(Library, "GetModuleBaseNameA");
  Psapi.GetModuleFileNameExA = Bind<TPsapi::TGetModuleName>(Library, "GetModuleFileNameExA");
  Psapi.GetModuleInformation = Bind<void*>(Library, "GetModuleInformation");
  Psapi.EmptyWorkingSet = Bind<void*>(Library, "EmptyWorkingSet");
  Psapi.QueryWorkingSet = Bind<void*>(Library, "QueryWorkingSet");
  Psapi.InitializeProcessForWsWatch = Bind<void*>(Library, "InitializeProcessForWsWatch");
  Psapi.GetWsChanges = Bind<void*>(Library, "GetWsChanges");
  Psapi.GetMappedFileNameA = Bind<void*>(Library, "GetMappedFileNameA");
  Psapi.EnumDeviceDrivers = Bind<void*>(Library, "EnumDeviceDrivers");
  Psapi.GetDeviceDriverBaseNameA = Bind<void*>(Library, "GetDeviceDriverBaseNameA");
  Psapi.GetDeviceDriverFileNameA = Bind<void*>(Library, "GetDeviceDriverFileNameA");
  Psapi.GetProcessMemoryInfo = Bind<void*>(Library, "GetProcessMemoryInfo");
  Psapi.Loaded = Psapi.EnumProcesses != nullptr;
  return Psapi.Loaded;
}

bool UnloadPsapi() {
  bool Ok = true;
  if (Psapi.Library && Psapi.OwnsLibrary) Ok = FreeLibrary(Psapi.Library) != FALSE;
  Psapi = TPsapi{};
  return Ok;
}

BOOL PsapiEnumProcesses(DWORD* ProcessIds, DWORD Bytes, DWORD* BytesReturned) {
  LoadPsapi();
  return Psapi.EnumProcesses ? Psapi.EnumProcesses(ProcessIds, Bytes, BytesReturned) : FALSE;
}

DWORD PsapiGetModuleBaseName(HANDLE Process, HMODULE Module, char* BaseName, DWORD Size) {
  LoadPsapi();
  return Psapi.GetModuleBaseNameA ? Psapi.GetModuleBaseNameA(Process, Module, BaseName, Size) : 0;
}

DWORD PsapiGetModuleFileNameEx(HANDLE Process, HMODULE Module, char* FileName, DWORD Size) {
  LoadPsapi();
  return Psapi.GetModuleFileNameExA ? Psapi.GetModuleFileNameExA(Process, Module, FileName, Size) : 0;
}

bool BindToolhelp() {
  if (Toolhelp.Tried) return Toolhelp.CreateToolhelp32Snapshot != nullptr;
  Toolhelp.Tried = true;
  const HMODULE K = GetModuleHandleA("kernel32.dll");
  Toolhelp.Kernel = K;
  Toolhelp.CreateToolhelp32Snapshot = Bind<TToolhelp::TCreateSnapshot>(K, "CreateToolhelp32Snapshot");
  Toolhelp.Heap32ListFirst = Bind<void*>(K, "Heap32ListFirst");
  Toolhelp.Heap32ListNext = Bind<void*>(K, "Heap32ListNext");
  Toolhelp.Heap32First = Bind<void*>(K, "Heap32First");
  Toolhelp.Heap32Next = Bind<void*>(K, "Heap32Next");
  Toolhelp.Toolhelp32ReadProcessMemory = Bind<void*>(K, "Toolhelp32ReadProcessMemory");
  Toolhelp.Process32First = Bind<TToolhelp::TProcessWalk>(K, "Process32First");
  Toolhelp.Process32Next = Bind<TToolhelp::TProcessWalk>(K, "Process32Next");
  Toolhelp.Process32FirstW = Bind<void*>(K, "Process32FirstW");
  Toolhelp.Process32NextW = Bind<void*>(K, "Process32NextW");
  Toolhelp.Thread32First = Bind<void*>(K, "Thread32First");
  Toolhelp.Thread32Next = Bind<void*>(K, "Thread32Next");
  Toolhelp.Module32First = Bind<void*>(K, "Module32First");
  Toolhelp.Module32Next = Bind<void*>(K, "Module32Next");
  Toolhelp.Module32FirstW = Bind<void*>(K, "Module32FirstW");
  Toolhelp.Module32NextW = Bind<void*>(K, "Module32NextW");
  return Toolhelp.CreateToolhelp32Snapshot != nullptr;
}

HANDLE ToolhelpCreateSnapshot(DWORD Flags, DWORD ProcessId) {
  if (!BindToolhelp()) return nullptr;
  return Toolhelp.CreateToolhelp32Snapshot(Flags, ProcessId);
}

BOOL ToolhelpProcessFirst(HANDLE Snapshot, PROCESSENTRY32* Entry) {
  BindToolhelp();
  return Toolhelp.Process32First ? Toolhelp.Process32First(Snapshot, Entry) : FALSE;
}

BOOL ToolhelpProcessNext(HANDLE Snapshot, PROCESSENTRY32* Entry) {
  BindToolhelp();
  return Toolhelp.Process32Next ? Toolhelp.Process32Next(Snapshot, Entry) : FALSE;
}

void TProcesses::Clear() { FEntries.clear(); }

void TProcesses::EnumProcessesPsapi(bool FullPath) {
  DWORD Ids[1025];
  DWORD Bytes = 0;
  if (!PsapiEnumProcesses(Ids, sizeof Ids, &Bytes)) return;
  const DWORD Count = (Bytes < sizeof Ids ? Bytes : sizeof Ids) / sizeof(DWORD);
  for (DWORD i = 0; i < Count; ++i) {
    std::string Name = FixedProcessName(Ids[i], OSVersionCode());
    if (Name.empty()) Name = GetProcessImageName(Ids[i], FullPath);
    if (!Name.empty()) FEntries.push_back({Name, Ids[i]});
  }
}

void TProcesses::EnumProcessesToolhelp(bool FullPath) {
  const TOwnedHandle Snapshot(ToolhelpCreateSnapshot(TH32CS_SNAPPROCESS, 0));
  if (!Snapshot) return;
  PROCESSENTRY32 Entry{};
  Entry.dwSize = sizeof Entry;
  for (BOOL Ok = ToolhelpProcessFirst(Snapshot.Get(), &Entry); Ok; Ok = ToolhelpProcessNext(Snapshot.Get(), &Entry)) {
    std::string Name;
    if (Entry.th32ProcessID == 0) {
      Name = "System Idle Process";
    } else {
      Name = TextToFirstNul(Entry.szExeFile, sizeof Entry.szExeFile);
      if (!FullPath) Name = ExtractFileName(Name);
    }
    FEntries.push_back({Name, Entry.th32ProcessID});
    Entry.dwSize = sizeof Entry;
  }
}

void TProcesses::FillList(bool FullPath) {
  if (IsNT())
    EnumProcessesPsapi(FullPath);
  else
    EnumProcessesToolhelp(FullPath);
}

void TProcesses::GetInfo() {
  GuardGetInfo(*this, "GetInfo", [this] {
    Clear();
    FillList(true);
  });
}

std::string TProcesses::GetProcessName(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(FEntries.size())) return "";
  return FEntries[Index].Name;
}

int64_t TProcesses::GetProcessID(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(FEntries.size())) return -1;
  return FEntries[Index].ID;
}

int64_t TProcesses::FindProcessID(const std::string& Name) const {
  for (const TEntry& E : FEntries)
    if (SameText(E.Name, Name)) return E.ID;
  return -1;
}

void TProcesses::WriteReport(TStringList& Report) const {
  Report.Add("[Processes]");
  Report.Add(Format("Count=%d", ProcessCount()));
  for (const TEntry& E : FEntries) Report.Add(Format("%d=%s", E.ID, E.Name));
}
