// The views of the application shell: the inventory topics (MachineView,
// CPUView ...: a class, its file pair and the description of its panel's
// controls each), the main monitor, the windows list with the loaded
// modules and running threads, the report-only sections
// (ReportSectionViews), Internet Explorer with the cache lists
// (IEInfoView), and the drive map, fonts, clipboard formats and
// performance data (SystemDataViews); with them the main menu's help
// items.
#pragma once

class TViewRegistry;

void RegisterShellViews(TViewRegistry& Registry);
