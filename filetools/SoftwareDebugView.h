// View 42, "Software Debug": asks for a program and watches it start (the
// program start monitor). Each start is a run of its own; an earlier run
// still going on stops writing into the list and ends by itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/ViewRegistry.h"

class TDebugRun;
class TOpenDialog;

class TSoftwareDebugView : public TView {
 public:
  TSoftwareDebugView();
  ~TSoftwareDebugView() override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  // Asks for a program ("*.exe") and starts it.
  void Fill(TViewHost& Host) override;

  // Clears the list and starts Path under a new run.
  void StartSoftwareDebug(TViewHost& Host, const std::string& Path);
  // The run writing into the list, or nullptr.
  TDebugRun* CurrentRun() const;

 private:
  TOpenDialog* FOpenDialog = nullptr;
  std::vector<std::unique_ptr<TDebugRun>> FRuns;
};
