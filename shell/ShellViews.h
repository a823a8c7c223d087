// The views of the application shell: the inventory topics (one file pair
// each: MachineView, CPUView ...), the main monitor, and the controls of
// the shell's other views (ShellToolViews); with them the main menu's
// help items and the topic panels' controls.
#pragma once

class TViewRegistry;

void RegisterShellViews(TViewRegistry& Registry);

// The topic panels' description (embedded), loaded into the main form
// when the views are installed.
extern const char* const TopicPanelsDescription;
