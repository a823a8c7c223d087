// The file monitor's view: a folder tree to choose the folder, Start and
// Stop, and one row per change noticed in the folder or below it (time,
// action, file), the rows kept until the view is built again. A busy
// folder watched for long would fill memory: past MaxRows the oldest row
// goes for each new one, and the status line says how many went.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TDirMon;
class TListItem;
class TObject;
class TShellTreeView;

class TFileMonitorView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }

  // The Start and Stop buttons.
  void StartDirMonitor(TObject* Sender);
  void StopDirMonitor(TObject* Sender);
  // The monitor's events: one row each.
  void DirMonCreated(TObject* Sender, const std::string& FileName);
  void DirMonDeleted(TObject* Sender, const std::string& FileName);
  void DirMonModified(TObject* Sender, const std::string& FileName);
  void DirMonRenamed(TObject* Sender, const std::string& FromName, const std::string& ToName);

  // The most rows the list keeps; tests make it small.
  size_t MaxRows = 100000;

  // The folder tree and the monitor while the view is built.
  TShellTreeView* Tree() const { return FTree.get(); }
  TDirMon* Monitor() const { return FMonitor.get(); }

 private:
  void AddRow(const std::string& Action, const std::string& FileText);
  TViewHost* FHost = nullptr;
  TViewPart<TShellTreeView> FTree;
  TViewPart<TDirMon> FMonitor;
  // The rows in the order they came (the user may sort the list), and how
  // many were dropped since the list was made.
  std::deque<TListItem*> FRows;
  int64_t FDropped = 0;
};
