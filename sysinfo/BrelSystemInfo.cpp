#include "sysinfo/BrelSystemInfo.h"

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
  const std::function<void()> Steps[] = {
      [this] { Devices.GetInfo(); },
      [this] { CPU.GetInfo(); },
      [this] { Memory.GetInfo(); },
      [this] { OS.GetInfo(); },
      [this] { Disk.GetInfo(); },
      // The Windows folder's drive ("C:"); known only after the OS step.
      [this] { Disk.SetDisk(OS.Folders.Values("Windows").substr(0, 2)); },
      [this] { Machine.GetInfo(); },
      [this] { Network.GetInfo(); },
      [this] { Display.GetInfo(); },
      [this] { Media.GetInfo(); },
      [this] { Engines.GetInfo(); },
      [this] { APM.GetInfo(); },
      [this] { DirectX.GetInfo(); },
      [this] { Processes.GetInfo(); },
      [this] { Printers.GetInfo(); },
      [this] { Startup.GetInfo(); },
  };
  for (const auto& Step : Steps) {
    if (!Pump(Alive)) return;
    Step();
  }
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
