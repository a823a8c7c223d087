// The loaded modules of every process (view 64) and the threads of the
// system (view 65), read through the toolhelp functions.
#pragma once

#include "framework/ViewRegistry.h"

class TListView;

// One row per module of each process: name, global usage count, module
// handle, owner ("00000ABC:prbw.exe") and full path. Nothing when the
// process walk finds no process.
void ListLoadedModules(TListView& List);
// One row per thread: ID, owner (its executable's file name, "?" when the
// owner ended between the two walks), base and delta priority, flags.
void ListRunningThreads(TListView& List);

class TLoadedModulesView : public TView {
 public:
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;
};

class TRunningThreadsView : public TView {
 public:
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;
};
