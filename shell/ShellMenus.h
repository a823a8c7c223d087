// The main menu's help, about and new-version items: their handlers join
// the main form's handler table, where the panels' description binds them.
#pragma once

class TViewHost;

// About1Click, ProbewiseXPHelp1Click, ProbewiseXPHelpTopics1Click (help on
// the view that shows) and Checkfornewversion1Click.
void InstallShellMenus(TViewHost& Host);
