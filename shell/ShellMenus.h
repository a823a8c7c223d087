// The main menu's help, about and new-version items and the version
// checker behind the last.
#pragma once

class TViewHost;

// Adds About1Click, ProbewiseXPHelp1Click, ProbewiseXPHelpTopics1Click
// (help on the view that shows) and Checkfornewversion1Click to the form's
// handlers, then the items and VersionChecker1 that use them.
void InstallShellMenus(TViewHost& Host);
