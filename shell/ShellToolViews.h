// The controls of the shell's views whose fills come later: the
// report-only sections (installed software, CMOS, IE info, hardware ports,
// NT services, DCOM servers, global atoms), the windows list with loaded
// modules and running threads, and the drive map, fonts, clipboard
// formats and performance data. Each becomes a view with its fill in a
// file of its own when its tool is built.
#pragma once

class TViewHost;

void BuildInstalledSoftwareView(TViewHost& Host);
void BuildWindowsListView(TViewHost& Host);
void BuildCMOSView(TViewHost& Host);
void BuildIEInfoView(TViewHost& Host);
void BuildHardwarePortsView(TViewHost& Host);
void BuildNTServicesView(TViewHost& Host);
void BuildDriveMapView(TViewHost& Host);
void BuildFontsView(TViewHost& Host);
void BuildClipboardView(TViewHost& Host);
void BuildPerformanceDataView(TViewHost& Host);
void BuildDComServersView(TViewHost& Host);
void BuildGlobalAtomsView(TViewHost& Host);
void BuildLoadedModulesView(TViewHost& Host);
void BuildRunningThreadsView(TViewHost& Host);
