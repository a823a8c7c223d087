#include "shell/ShellViews.h"

#include "shell/CPUView.h"
#include "shell/DatabaseView.h"
#include "shell/DateTimeView.h"
#include "shell/DevicesView.h"
#include "shell/DirectXView.h"
#include "shell/DisplayView.h"
#include "shell/DriveDataView.h"
#include "shell/MachineView.h"
#include "shell/MainMonitorView.h"
#include "shell/MediaView.h"
#include "shell/MemoryView.h"
#include "shell/NetworkView.h"
#include "shell/OperatingSystemView.h"
#include "shell/PowerView.h"
#include "shell/PrintersView.h"
#include "shell/ProcessesView.h"
#include "shell/ShellMenus.h"
#include "shell/ShellToolViews.h"
#include "shell/StartupView.h"
#include "shell/ViewHost.h"

namespace {

template <class T>
std::unique_ptr<TView> View() {
  return std::make_unique<T>();
}

std::unique_ptr<TView> BuildOnly(TCallbackView::TStep Build) { return std::make_unique<TCallbackView>(std::move(Build)); }

}  // namespace

void RegisterShellViews(TViewRegistry& R) {
  using V = TViewId;
  R.Add(V::Machine, View<TMachineView>());
  R.Add(V::OperatingSystem, View<TOperatingSystemView>());
  R.Add(V::CPU, View<TCPUView>());
  R.Add(V::Memory, View<TMemoryView>());
  R.Add(V::Display, View<TDisplayView>());
  R.Add(V::Power, View<TPowerView>());
  R.Add(V::Media, View<TMediaView>());
  R.Add(V::Network, View<TNetworkView>());
  R.Add(V::Devices, View<TDevicesView>());
  R.Add(V::Printers, View<TPrintersView>());
  R.Add(V::Database, View<TDatabaseView>());
  R.Add(V::DriveData, View<TDriveDataView>());
  R.Add(V::DateTime, View<TDateTimeView>());
  R.Add(V::Processes, View<TProcessesView>());
  R.Add(V::Startup, View<TStartupView>());
  R.Add(V::DirectX, View<TDirectXView>());
  R.Add(V::MainMonitor, View<TMainMonitorView>());

  R.Add(V::InstalledSoftware, BuildOnly(BuildInstalledSoftwareView));
  R.Add(V::WindowsList, BuildOnly(BuildWindowsListView));
  R.Add(V::CMOS, BuildOnly(BuildCMOSView));
  R.Add(V::IEInfo, BuildOnly(BuildIEInfoView));
  R.Add(V::HardwarePorts, BuildOnly(BuildHardwarePortsView));
  R.Add(V::NTServices, BuildOnly(BuildNTServicesView));
  R.Add(V::DriveMap, BuildOnly(BuildDriveMapView));
  R.Add(V::Fonts, BuildOnly(BuildFontsView));
  R.Add(V::Clipboard, BuildOnly(BuildClipboardView));
  R.Add(V::PerformanceData, BuildOnly(BuildPerformanceDataView));
  R.Add(V::DComServers, BuildOnly(BuildDComServersView));
  R.Add(V::GlobalAtoms, BuildOnly(BuildGlobalAtomsView));
  R.Add(V::LoadedModules, BuildOnly(BuildLoadedModulesView));
  R.Add(V::RunningThreads, BuildOnly(BuildRunningThreadsView));

  R.AddSetUp(InstallShellMenus);
}
