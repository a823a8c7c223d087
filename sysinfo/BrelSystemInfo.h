// TBrelSystemInfo: the inventory engine. Owns one object per area of the
// machine, gathers them all in a fixed order (Refresh) and appends all their
// report sections to a report list in another fixed order (WriteReport).
//
//   TBrelSystemInfo Info(this);          // or nullptr as owner
//   Info.OnProcessMessages = [] { Application.ProcessMessages(); };
//   Info.Refresh();
//   Info.WriteReport(ReportList);        // appends, never clears
//
// Failures inside an area are shown through the GetInfo error sink
// (SysInv_Errors.h) and the next area is gathered.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "rtl/Component.h"
#include "rtl/StringList.h"
#include "rtl/WinScope.h"
#include "sysinfo/SysInv_APM.h"
#include "sysinfo/SysInv_CPU.h"
#include "sysinfo/SysInv_Devices.h"
#include "sysinfo/SysInv_DirectX.h"
#include "sysinfo/SysInv_Disk.h"
#include "sysinfo/SysInv_Display.h"
#include "sysinfo/SysInv_Engines.h"
#include "sysinfo/SysInv_Errors.h"
#include "sysinfo/SysInv_Machine.h"
#include "sysinfo/SysInv_Media.h"
#include "sysinfo/SysInv_Memory.h"
#include "sysinfo/SysInv_Network.h"
#include "sysinfo/SysInv_OS.h"
#include "sysinfo/SysInv_Printers.h"
#include "sysinfo/SysInv_Processes.h"
#include "sysinfo/SysInv_Startup.h"

class TBrelSystemInfo : public TComponent {
 public:
  explicit TBrelSystemInfo(TComponent* AOwner);
  ~TBrelSystemInfo() override;
  PRBW_CLASS(TBrelSystemInfo)

  // Name and version of the component; fixed at construction.
  const std::string& About() const { return FAbout; }
  // Ignores the value.
  void SetAbout(const std::string& Value) {}

  void Refresh();
  // Starts a gather on two threads of its own, so that it goes on while
  // the window is made. The next Refresh waits for it (pumping) instead of
  // gathering again, then hands its failures to the error sink in order
  // and raises again what stopped it. Does nothing while one runs.
  void StartRefresh();
  // Waits, without pumping, for a gather StartRefresh began: nothing may
  // read the areas while it writes them. Refresh still takes its failures.
  void WaitForStartedRefresh();
  // Gathers again only what moves while the program runs: the up time,
  // the memory figures and the running processes. Every report calls it
  // before it is written, so that it tells the time it was made rather
  // than the time of the last full gather.
  void RefreshVolatile();
  void WriteReport(TStringList& Report);

  // Called before each step of Refresh and WriteReport so the window stays
  // responsive; the shell sets it to Application.ProcessMessages. Should the
  // engine be freed while messages are pumped, the gather or report stops
  // there. Callers keep a second gather from starting during the pump (the
  // main form's busy flag) and keep the report list alive.
  std::function<void()> OnProcessMessages;

  // The areas, created in this order.
  TCPU CPU;
  TMemory Memory;
  TOperatingSystem OS;
  TDisk Disk;
  TMachine Machine;
  TNetwork Network;
  TDisplay Display;
  TMedia Media;
  TDevices Devices;
  TEngines Engines;
  TAPM APM;
  TDirectX DirectX;
  TProcesses Processes;
  TPrinters Printers;
  TStartup Startup;

 private:
  // Pumps; false when the engine was freed meanwhile.
  bool Pump(const std::shared_ptr<bool>& Alive);
  // Waits, pumping, for the gather StartRefresh began; false when the
  // engine was freed meanwhile.
  bool FinishEarlyGather(const std::shared_ptr<bool>& Alive);
  // The gather ahead: its two threads, and per step the failures held and
  // what stopped its thread there.
  struct TEarlyStep {
    std::vector<THeldGetInfoError> Held;
    std::exception_ptr Failure;
  };
  std::thread FEarly[2];
  std::vector<TEarlyStep> FEarlySteps;
  std::atomic<int> FEarlyLanesLeft{0};
  // From StartRefresh until a Refresh has taken its result.
  bool FEarlyPending = false;
  std::atomic<bool> FEarlyStop{false};
  TOwnedHandle FEarlyDone;
  std::string FAbout;
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};
