#include "shell/ProcessesView.h"

#include <algorithm>

#include "rtl/Files.h"
#include "rtl/Format.h"
#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"
#include "framework/Helpers.h"
#include "shell/TopicShared.h"
#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "sysinfo/BrelSystemInfo.h"
#include "sysinfo/Zorvek_Routines.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"

void TProcessesView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("cmProcProps", this, &TProcessesView::cmProcProps);
  Host.AddHandler("cmTerminate", this, &TProcessesView::cmTerminate);
}

void TProcessesView::Build(TViewHost& Host) {
  Host.ShowGeneralButton(Host.ActionButton(), "&Properties", "cmProcProps");
  Host.ShowGeneralButton(Host.SecondButton(), "&Terminate", "cmTerminate");
  Host.NewList(TViewSlot::MainList, "GeneralPanel", {{"PID", 100}, {"Image Name", 200}, {"Location", 200}});
}

void TProcessesView::Fill(TViewHost& Host) {
  const TProcesses& p = Host.Engine().Processes;
  if (auto* list = Host.SlotAs<TListView>(TViewSlot::MainList)) {
    TFitColumnsScope fit(list);
    TUpdateScope update(*list);
    list->Clear();
    for (int i = 0; i < p.ProcessCount(); ++i) {
      const std::string name = p.GetProcessName(i);
      // The entry's own identifier: two running copies of one program are two rows.
      const int64_t id = p.GetProcessID(i);
      TListItem* item = AddItem(list, IsNT() ? Format("%d", id) : Format("0x%x", id), imgProgram);
      item->SubItems().Add(ExtractFileName(name));
      item->SubItems().Add(ExtractFilePath(name));
    }
  }
  Host.SetStatusText(3, Format("  %d processes", p.ProcessCount()));
}

void TProcessesView::cmProcProps(TObject*) {
  auto* list = FHost->SlotAs<TListView>(TViewSlot::MainList);
  TListItem* item = list ? list->Selected() : nullptr;
  if (!item || item->SubItems().Count() < 2) return;
  const std::string file = item->SubItems()[1] + item->SubItems()[0];
  DWORD error = ERROR_FILE_NOT_FOUND;
  if (FileExists(file)) {
    if (ShowFileProperties(FHost->HostForm().Handle(), file)) return;
    error = GetLastError();
  }
  // Name the process and the system's reason rather than do nothing (no
  // file) or leave the shell's bare error box (no properties page).
  std::string text =
      FHost->TranslateFormat("Cannot show the properties of %s (PID %s).", item->SubItems()[0], item->Caption());
  if (error) text += "\r\n\r\n" + TrimRight(NTErrorMessage(error));
  MessageDlg(text, TMsgDlgType::mtWarning, mbOK, 0);
}

void TProcessesView::cmTerminate(TObject*) {
  auto* list = FHost->SlotAs<TListView>(TViewSlot::MainList);
  TListItem* item = list ? list->Selected() : nullptr;
  if (!item) return;
  // Decimal on the NT family, "0x..." on Windows 9x.
  int64_t pid = 0;
  const std::string caption = item->Caption();
  const bool ok = IsNT() ? TryStrToInt64(caption, pid)
                       : TryStrToInt64("$" + caption.substr(std::min<size_t>(2, caption.size())), pid);
  if (!ok || pid < 0 || pid > 0xFFFFFFFFll) return;
  const std::string image = item->SubItems().Count() ? item->SubItems()[0] : std::string();
  const std::string question =
      image + "\r\n\r\n" +
      FHost->TranslateMessage(
          "Terminating a process can cause undesired results.\r\n\r\nAre you sure you want to terminate the process?");
  if (MessageDlg(question, TMsgDlgType::mtWarning, mbYesNo, 0) != mrYes) return;
  bool done = false;
  if (TOwnedHandle process{OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid))}) {
    // Only a process that really ended leaves the list.
    done = TerminateProcess(process.Get(), 0) != 0;
  }
  if (done) item->Delete();
  else MessageDlg(FHost->TranslateMessage("Cannot terminate this process."), TMsgDlgType::mtWarning, mbOK, 0);
}
