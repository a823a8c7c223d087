// The views of the application shell: the inventory topics (MachineView,
// CPUView ...: a class, its file pair and the description of its panel's
// controls each), the main monitor, and the controls of the shell's other
// views (ShellToolViews); with them the main menu's help items.
#pragma once

class TViewRegistry;

void RegisterShellViews(TViewRegistry& Registry);
