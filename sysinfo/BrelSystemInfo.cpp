#include "sysinfo/BrelSystemInfo.h"

#include "rtl/Trace.h"

TBrelSystemInfo::TBrelSystemInfo(TComponent* AOwner)
    : TComponent(AOwner), FAbout("TBrelSystemInfo - system information engine 5.6") {}

TBrelSystemInfo::~TBrelSystemInfo() {
  *FAlive = false;
}

bool TBrelSystemInfo::Pump(const std::shared_ptr<bool>& Alive) {
  // A copy: the handler may free this object, and with it the member.
  const std::function<void()> Handler = OnProcessMessages;
  if (Handler) Handler();
  return *Alive;
}

void TBrelSystemInfo::Refresh() {
  const std::shared_ptr<bool> Alive = FAlive;
  // Each step's name marks its end in a start-up trace.
  const struct {
    const char* Name;
    std::function<void()> Run;
  } Steps[] = {
      {"gather: devices", [this] { Devices.GetInfo(); }},
      {"gather: CPU", [this] { CPU.GetInfo(); }},
      {"gather: memory", [this] { Memory.GetInfo(); }},
      {"gather: OS", [this] { OS.GetInfo(); }},
      {"gather: disk", [this] { Disk.GetInfo(); }},
      // The Windows folder's drive ("C:"); known only after the OS step.
      {"gather: system disk", [this] { Disk.SetDisk(OS.Folders.Values("Windows").substr(0, 2)); }},
      {"gather: machine", [this] { Machine.GetInfo(); }},
      {"gather: network", [this] { Network.GetInfo(); }},
      {"gather: display", [this] { Display.GetInfo(); }},
      {"gather: media", [this] { Media.GetInfo(); }},
      {"gather: engines", [this] { Engines.GetInfo(); }},
      {"gather: APM", [this] { APM.GetInfo(); }},
      {"gather: DirectX", [this] { DirectX.GetInfo(); }},
      {"gather: processes", [this] { Processes.GetInfo(); }},
      {"gather: printers", [this] { Printers.GetInfo(); }},
      {"gather: startup", [this] { Startup.GetInfo(); }},
  };
  for (const auto& Step : Steps) {
    if (!Pump(Alive)) return;
    Step.Run();
    TracePoint(Step.Name);
  }
}

void TBrelSystemInfo::RefreshVolatile() {
  Machine.GetUpTime();
  Memory.GetInfo();
  Processes.GetInfo();
}

void TBrelSystemInfo::WriteReport(TStringList& Report) {
  const std::shared_ptr<bool> Alive = FAlive;
  const std::function<void()> Steps[] = {
      [&] { Machine.WriteReport(Report); },
      [&] { OS.WriteReport(Report); },
      [&] { CPU.WriteReport(Report); },
      [&] { Memory.WriteReport(Report); },
      [&] { Display.WriteReport(Report); },
      [&] { APM.WriteReport(Report); },
      [&] { Media.WriteReport(Report); },
      [&] { Network.WriteReport(Report); },
      [&] { Devices.WriteReport(Report); },
      [&] { Engines.WriteReport(Report); },
      [&] { DirectX.WriteReport(Report); },
      [&] { Disk.WriteReport(Report); },
      [&] { Processes.WriteReport(Report); },
      [&] { Printers.WriteReport(Report); },
      [&] { Startup.WriteReport(Report); },
  };
  for (const auto& Step : Steps) {
    if (!Pump(Alive)) return;
    Step();
  }
  Pump(Alive);
}
