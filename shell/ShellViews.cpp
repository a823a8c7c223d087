#include "shell/ShellViews.h"

#include "shell/CPUView.h"
#include "shell/DatabaseView.h"
#include "shell/DateTimeView.h"
#include "shell/DevicesView.h"
#include "shell/DirectXView.h"
#include "shell/DisplayView.h"
#include "shell/DriveDataView.h"
#include "shell/IEInfoView.h"
#include "shell/MachineView.h"
#include "shell/MainMonitorView.h"
#include "shell/MediaView.h"
#include "shell/MemoryView.h"
#include "shell/ModulesThreadsViews.h"
#include "shell/NetworkView.h"
#include "shell/OperatingSystemView.h"
#include "shell/PowerView.h"
#include "shell/PrintersView.h"
#include "shell/ProcessesView.h"
#include "shell/ReportSectionViews.h"
#include "shell/ShellMenus.h"
#include "shell/StartupView.h"
#include "shell/SystemDataViews.h"
#include "framework/ViewHost.h"
#include "shell/WindowsListView.h"

namespace {

template <class T>
std::unique_ptr<TView> View() {
  return std::make_unique<T>();
}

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

  R.Add(V::InstalledSoftware, View<TInstalledSoftwareView>());
  R.Add(V::WindowsList, View<TWindowsListView>());
  R.Add(V::CMOS, View<TCMOSView>());
  R.Add(V::IEInfo, View<TIEInfoView>());
  R.Add(V::HardwarePorts, View<THardwarePortsView>());
  R.Add(V::NTServices, View<TNTServicesView>());
  R.Add(V::DriveMap, View<TDriveMapView>());
  R.Add(V::Fonts, View<TFontsView>());
  R.Add(V::Clipboard, View<TClipboardView>());
  R.Add(V::PerformanceData, View<TPerformanceDataView>());
  R.Add(V::DComServers, View<TDComServersView>());
  R.Add(V::GlobalAtoms, View<TGlobalAtomsView>());
  R.Add(V::LoadedModules, View<TLoadedModulesView>());
  R.Add(V::RunningThreads, View<TRunningThreadsView>());

  R.AddSetUp("the shell menus", InstallShellMenus);
}
