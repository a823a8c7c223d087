#include "filetools/SoftwareDebugView.h"

#include <algorithm>

#include "filetools/DebugMonitor.h"
#include "framework/ViewHost.h"
#include "ui/Dialogs.h"
#include "widgets/sortlist/SortListView.h"

TSoftwareDebugView::TSoftwareDebugView() = default;
TSoftwareDebugView::~TSoftwareDebugView() = default;

void TSoftwareDebugView::Build(TViewHost& Host) {
  TViewBinder(Host, TViewId::SoftwareDebug)(FOpenDialog, "OpenDialog1");
  Host.NewList(TViewSlot::MainList, "GeneralPanel",
               {{"Debug Even", 100}, {"Info", 150}, {"DLL Size", 75}, {"DLL Date", 75}, {"DLL Version", 75},
                {"Checksum", 75}, {"Address", 120}, {"DLL Path", 300}});
}

void TSoftwareDebugView::Fill(TViewHost& Host) {
  FOpenDialog->FileName = "";
  FOpenDialog->Filter = "Programs (*.exe)|*.exe";
  FOpenDialog->FilterIndex = 1;
  if (FOpenDialog->Execute()) StartSoftwareDebug(Host, FOpenDialog->FileName);
}

void TSoftwareDebugView::StartSoftwareDebug(TViewHost& Host, const std::string& Path) {
  // Runs that have ended go; one still going on keeps its threads but
  // writes no more rows: the list is the new run's.
  for (auto& run : FRuns) run->Detach();
  std::erase_if(FRuns, [](const std::unique_ptr<TDebugRun>& Run) { return Run->Finished(); });
  auto* list = Host.SlotAs<TSortListView>(TViewSlot::MainList);
  if (list) list->Clear();
  FRuns.push_back(std::make_unique<TDebugRun>(list));
  FRuns.back()->Start(Path);
}

TDebugRun* TSoftwareDebugView::CurrentRun() const {
  return FRuns.empty() || !FRuns.back()->List() ? nullptr : FRuns.back().get();
}
