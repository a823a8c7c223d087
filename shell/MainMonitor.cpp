#include "shell/MainMonitor.h"

#include "rtl/win32.h"
#include "sysinfo/Zorvek_Routines.h"
#include "ui/Gauges.h"
#include "ui/StdCtrls.h"

namespace {

void ReadDriveSpace(const std::string& Drive, uint64_t& Total, uint64_t& Free) {
  TDiskInfo info;
  GetDriveInfo(Drive, info);
  Total = info.Capacity > 0 ? static_cast<uint64_t>(info.Capacity) : 0;
  Free = info.FreeSpace > 0 ? static_cast<uint64_t>(info.FreeSpace) : 0;
}

void ReadMemoryStatus(uint64_t& Total, uint64_t& Available, uint32_t& Load) {
  MEMORYSTATUS status{};
  status.dwLength = sizeof status;
  GlobalMemoryStatus(&status);
  Total = status.dwTotalPhys;
  Available = status.dwAvailPhys;
  Load = status.dwMemoryLoad;
}

}  // namespace

TMainMonitor::TMainMonitor(const TMonitorGauges& Gauges)
    : DriveSpace(ReadDriveSpace), MemoryStatus(ReadMemoryStatus), FGauges(Gauges) {}

void TMainMonitor::SetGauge(TGauge* Gauge, int64_t Value, int64_t Threshold) {
  if (!Gauge) return;
  Gauge->SetForeColor(AtAlarm(Value, Threshold) ? clRed : clLime);
  Gauge->SetProgress(static_cast<int32_t>(Value));
}

// Only a changed text is assigned, so an unchanged value repaints nothing.
void TMainMonitor::SetLabel(TLabel* Label, const std::string& Text) {
  if (Label && Label->Caption() != Text) Label->SetCaption(Text);
}

void TMainMonitor::DriveGauge(const std::string& Letter, int32_t Threshold, TGauge* Gauge, TLabel* Label) {
  uint64_t total = 0, free = 0;
  DriveSpace(Letter + ":", total, free);
  SetGauge(Gauge, UsedPercent(total, free), Threshold);
  SetLabel(Label, DriveGaugeText(total, free));
}

void TMainMonitor::Sample(uint32_t Value, const TMonitorSettings& S) {
  if (!S.ShowMainMonitors) return;

  SetGauge(FGauges.Cpu, Value, S.G2THold);
  Cpu.Add(Value);
  SetLabel(FGauges.CpuText, Cpu.Text());

  uint64_t total = 0, available = 0;
  uint32_t load = 0;
  MemoryStatus(total, available, load);
  SetGauge(FGauges.Memory, load, S.G1THold);
  Memory.Add(load);
  SetLabel(FGauges.MemoryText, Memory.Text());

  if (S.ShowG3) DriveGauge(S.G3Drive.substr(0, 1), S.G3THold, FGauges.Third, FGauges.ThirdText);

  if (S.ShowG4) {
    if (S.G4Type == 0) {
      DriveGauge(S.G4Drive.substr(0, 1), S.G4THold, FGauges.Fourth, FGauges.FourthText);
    } else if (S.G4Type == 1) {
      SetGauge(FGauges.Fourth, UsedPercent(total, available), S.G4THold);
      SetLabel(FGauges.FourthText, MemoryGaugeText(total, available));
    }
    // Another source shows nothing new: the gauge keeps what it had.
  }
}
