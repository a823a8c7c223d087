#include "sysinfo/BrelSystemInfo.h"

#include "sysinfo/Zorvek_Routines.h"

TBrelSystemInfo::TBrelSystemInfo(TComponent* AOwner)
    : TComponent(AOwner), FAbout("TBrelSystemInfo - system information engine 5.6") {
  InitializeZorvekRoutines();
}

TBrelSystemInfo::~TBrelSystemInfo() { FinalizeZorvekRoutines(); }

void TBrelSystemInfo::Pump() {
  if (OnProcessMessages) OnProcessMessages();
}

void TBrelSystemInfo::Refresh() {
  Pump();
  Devices.GetInfo();
  Pump();
  CPU.GetInfo();
  Pump();
  Memory.GetInfo();
  Pump();
  OS.GetInfo();
  Pump();
  Disk.GetInfo();
  Pump();
  // The Windows folder's drive ("C:"); known only after the OS step.
  Disk.SetDisk(OS.Folders.Values("Windows").substr(0, 2));
  Pump();
  Machine.GetInfo();
  Pump();
  Network.GetInfo();
  Pump();
  Display.GetInfo();
  Pump();
  Media.GetInfo();
  Pump();
  Engines.GetInfo();
  Pump();
  APM.GetInfo();
  Pump();
  DirectX.GetInfo();
  Pump();
  Processes.GetInfo();
  Pump();
  Printers.GetInfo();
  Pump();
  Startup.GetInfo();
}

void TBrelSystemInfo::WriteReport(TStringList& Report) {
  Pump();
  Machine.WriteReport(Report);
  Pump();
  OS.WriteReport(Report);
  Pump();
  CPU.WriteReport(Report);
  Pump();
  Memory.WriteReport(Report);
  Pump();
  Display.WriteReport(Report);
  Pump();
  APM.WriteReport(Report);
  Pump();
  Media.WriteReport(Report);
  Pump();
  Network.WriteReport(Report);
  Pump();
  Devices.WriteReport(Report);
  Pump();
  Engines.WriteReport(Report);
  Pump();
  DirectX.WriteReport(Report);
  Pump();
  Disk.WriteReport(Report);
  Pump();
  Processes.WriteReport(Report);
  Pump();
  Printers.WriteReport(Report);
  Pump();
  Startup.WriteReport(Report);
  Pump();
}
