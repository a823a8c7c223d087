#include "shell/ModulesThreadsViews.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "rtl/Files.h"
#include "rtl/Format.h"
#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "rtl/WinScope.h"
#include "services/SystemViewText.h"
#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "sysinfo/SysInv_Processes.h"
#include "ui/ComCtrls.h"

namespace {

struct TProcessRecord {
  DWORD ID;
  std::string ExeFile;
};

// Every process of a toolhelp snapshot: ID and executable name.
std::vector<TProcessRecord> ProcessTable() {
  std::vector<TProcessRecord> table;
  const TOwnedHandle snapshot(ToolhelpCreateSnapshot(TH32CS_SNAPALL, 0));
  if (!snapshot) return table;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL ok = ToolhelpProcessFirst(snapshot.Get(), &entry); ok;
       ok = ToolhelpProcessNext(snapshot.Get(), &entry))
    table.push_back({entry.th32ProcessID, std::string(entry.szExeFile, strnlen(entry.szExeFile, MAX_PATH))});
  return table;
}

template <class F>
F Bind(const char* Name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), Name)));
}

using TModuleWalk = BOOL(WINAPI*)(HANDLE, MODULEENTRY32*);
using TThreadWalk = BOOL(WINAPI*)(HANDLE, THREADENTRY32*);

}  // namespace

void ListLoadedModules(TListView& List) {
  static const TModuleWalk first = Bind<TModuleWalk>("Module32First");
  static const TModuleWalk next = Bind<TModuleWalk>("Module32Next");
  if (!first || !next) return;
  TUpdateScope update(List);
  for (const TProcessRecord& p : ProcessTable()) {
    // A module snapshot of process 0 would be this process's own.
    if (p.ID == 0) continue;
    const TOwnedHandle snapshot(ToolhelpCreateSnapshot(TH32CS_SNAPMODULE, p.ID));
    if (!snapshot) continue;
    MODULEENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL ok = first(snapshot.Get(), &entry); ok; ok = next(snapshot.Get(), &entry)) {
      TListItem* item = List.Items().Add();
      item->SetCaption(std::string(entry.szModule, strnlen(entry.szModule, sizeof entry.szModule)));
      item->SubItems().Add(IntToStr(entry.GlblcntUsage));
      item->SubItems().Add(Format("%.8X", reinterpret_cast<uintptr_t>(entry.hModule)));
      item->SubItems().Add(OwnerProcessText(entry.th32ProcessID, p.ExeFile));
      item->SubItems().Add(std::string(entry.szExePath, strnlen(entry.szExePath, sizeof entry.szExePath)));
    }
  }
}

void ListRunningThreads(TListView& List) {
  static const TThreadWalk first = Bind<TThreadWalk>("Thread32First");
  static const TThreadWalk next = Bind<TThreadWalk>("Thread32Next");
  if (!first || !next) return;
  std::unordered_map<DWORD, std::string> owners;
  for (const TProcessRecord& p : ProcessTable()) owners.emplace(p.ID, p.ExeFile);
  if (owners.empty()) return;
  const TOwnedHandle snapshot(ToolhelpCreateSnapshot(TH32CS_SNAPTHREAD, 0));
  if (!snapshot) return;
  TUpdateScope update(List);
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL ok = first(snapshot.Get(), &entry); ok; ok = next(snapshot.Get(), &entry)) {
    const auto owner = owners.find(entry.th32OwnerProcessID);
    TListItem* item = List.Items().Add();
    item->SetCaption(Format("%.8X", entry.th32ThreadID));
    item->SubItems().Add(
        OwnerProcessText(entry.th32OwnerProcessID, owner == owners.end() ? "?" : ExtractFileName(owner->second)));
    item->SubItems().Add(IntToStr(entry.tpBasePri));
    item->SubItems().Add(IntToStr(entry.tpDeltaPri));
    item->SubItems().Add(IntToStr(entry.dwFlags));
  }
}

void TLoadedModulesView::Build(TViewHost& Host) {
  Host.NewList(TViewSlot::MainList, "GeneralPanel",
               {{"Module Name", 120}, {"Global Count", 80}, {"Module ID", 80}, {"Owner Process", 110},
                {"Full Path", 300}});
}

void TLoadedModulesView::Fill(TViewHost& Host) {
  if (auto* list = Host.SlotAs<TListView>(TViewSlot::MainList)) {
    TFitColumnsScope fit(list);
    list->Clear();
    ListLoadedModules(*list);
  }
}

void TRunningThreadsView::Build(TViewHost& Host) {
  Host.NewList(TViewSlot::MainList, "GeneralPanel",
               {{"Thread ID", 80}, {"Owner Process", 150}, {"Base Priority", 80}, {"Delta Priority", 80},
                {"Flags", 80}});
}

void TRunningThreadsView::Fill(TViewHost& Host) {
  if (auto* list = Host.SlotAs<TListView>(TViewSlot::MainList)) {
    TFitColumnsScope fit(list);
    list->Clear();
    ListRunningThreads(*list);
  }
}
