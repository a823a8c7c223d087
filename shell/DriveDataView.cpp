#include "shell/DriveDataView.h"

#include <cctype>

#include "rtl/Format.h"
#include "rtl/Scope.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "shell/DriveDataView_frm.h"
#include "shell/MonitorRules.h"
#include "framework/PanelLoader.h"
#include "shell/TopicShared.h"
#include "framework/ViewControls.h"
#include "sysinfo/BrelSystemInfo.h"
#include "sysinfo/SysInv_Disk.h"
#include "sysinfo/Zorvek_Text.h"
#include "ui/Gauges.h"
#include "ui/StdCtrls.h"

TDriveDataView::TDriveDataView() {
  SelectDrive = [](TDisk& Disk, const std::string& Drive) { Disk.SetDisk(Drive); };
}

void TDriveDataView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("cbDriveChange", this, &TDriveDataView::cbDriveChange);
  Host.AddHandler("clbClickCheck", this, &TDriveDataView::clbClickCheck);
  LoadViewPanel(Host, DriveDataViewFrm, "DriveDataView.frm");
}

void TDriveDataView::Build(TViewHost& Host) {
  TViewBinder(Host, TViewId::DriveData)(FDrive, "cbDrive")(FFlags, "clbFlags")(FType, "lDriveType")(FUNC, "eUNC")(
      FSerial, "eDSN")(FCapacity, "lCapacity")(FFree, "lFree")(FBytesPerSector, "lBPS")(FSectorsPerCluster, "lSPC")(
      FFreeClusters, "lFC")(FTotalClusters, "lTC");
  NewGauge(Host, FUsed, "Panel10");
}

void TDriveDataView::Fill(TViewHost& Host) {
  const TDisk& disk = Host.Engine().Disk;
  TComboBox* combo = FDrive;
  {
    TUpdateScope update(combo->Items());
    combo->Items().Clear();
    for (char letter : disk.AvailableDisks)
      combo->Items().Add(std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))) + ":");
  }
  // The Windows drive first; the first drive when it is not listed.
  const std::string windows = UpperCase(Host.Engine().OS.Folders.Values("Windows"));
  int selected = 0;
  for (int i = 0; i < combo->Items().Count(); ++i)
    if (!windows.empty() && combo->Items()[i][0] == windows[0]) {
      selected = i;
      break;
    }
  combo->SetItemIndex(combo->Items().Count() ? selected : -1);
  cbDriveChange(combo);
}

void TDriveDataView::cbDriveChange(TObject*) {
  TComboBox* combo = FDrive;
  if (!combo) return;
  TDisk& disk = FHost->Engine().Disk;
  TGauge* gauge = FUsed.get();
  if (gauge) gauge->SetProgress(0);
  const int index = combo->ItemIndex();
  if (index < 0) return;
  const std::string drive = combo->Items()[index].substr(0, 2);
  SelectDrive(disk, drive);
  FType->SetCaption(MediaTypeToText(disk.MediaType) + " - " + disk.FileSystem);
  FUNC->SetText(ExpandUNCFileName(drive));
  FSerial->SetText(disk.SerialNumber);
  // Labelled once, however often the drive is chosen.
  if (Pos("[", combo->Items()[index]) == 0) {
    combo->Items().Put(index, combo->Items()[index] + " [" + disk.VolumeLabel + "]");
    combo->SetItemIndex(index);
  }
  FCapacity->SetCaption(FormatFloat("Capacity: #,#0 B", disk.Capacity));
  FFree->SetCaption(FormatFloat("Free space: #,#0 B", disk.FreeSpace));
  if (gauge) {
    const uint64_t capacity = disk.Capacity > 0 ? static_cast<uint64_t>(disk.Capacity) : 0;
    const uint64_t free = disk.FreeSpace > 0 ? static_cast<uint64_t>(disk.FreeSpace) : 0;
    gauge->SetProgress(UsedPercent(capacity, free));
  }
  FBytesPerSector->SetCaption(FormatFloat("Bytes/sector: 0", disk.BytesPerSector));
  FSectorsPerCluster->SetCaption(FormatFloat("Sector/cluster: 0", disk.SectorsPerCluster));
  FFreeClusters->SetCaption(FormatFloat("Free clusters: #,#0", disk.FreeClusters));
  FTotalClusters->SetCaption(FormatFloat("Total clusters: #,#0", disk.TotalClusters));
  TStringList flags;
  disk.WriteFileFlags(flags);
  const TCheckItems items = CheckItems(flags, 0);
  FillCheckList(FFlags, items);
  FDriveFlags.clear();
  for (const auto& item : items) FDriveFlags.push_back(item.second);
}

void TDriveDataView::clbClickCheck(TObject*) {
  // The flags show the drive's state: a click (or the space bar) puts
  // every box back as the fill set it.
  TCheckListBox* list = FFlags;
  if (!list) return;
  TNotifyEvent saved = std::move(list->OnClickCheck);
  list->OnClickCheck = nullptr;
  TScopeGuard reattach([&] { list->OnClickCheck = std::move(saved); });
  for (int i = 0; i < list->Items().Count() && i < static_cast<int>(FDriveFlags.size()); ++i)
    if (list->Checked(i) != FDriveFlags[static_cast<size_t>(i)]) list->SetChecked(i, FDriveFlags[static_cast<size_t>(i)]);
}
