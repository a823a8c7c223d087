#include "maintenance/FileMonitorView.h"

#include "maintenance/DirMon.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "framework/Helpers.h"
#include "framework/ViewHost.h"
#include "ui/ShellCtrls.h"
#include "ui/StdCtrls.h"
#include "widgets/sortlist/SortListView.h"

void TFileMonitorView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("StartDirMonitor", this, &TFileMonitorView::StartDirMonitor);
  Host.AddHandler("StopDirMonitor", this, &TFileMonitorView::StopDirMonitor);
}

void TFileMonitorView::Build(TViewHost& Host) {
  TWinControl* left = nullptr;
  TViewBinder(Host, TViewId::FileMonitor)(left, "GeneralLeftPanel");
  left->Show();
  auto* tree = FTree.Make(Host, left);
  tree->SetAlign(TAlign::alClient);
  // Folders the monitored programs make or remove show up in it.
  tree->SetAutoRefresh(true);
  // A folder is always chosen: the first top node (the desktop).
  if (tree->Items().RootCount()) tree->SetSelected(tree->Items().Root(0));
  Host.ShowGeneralButton(Host.ActionButton(), "Start", "StartDirMonitor");
  Host.ShowGeneralButton(Host.SecondButton(), "Stop", "StopDirMonitor");
  Host.NewList(TViewSlot::MainList, "GeneralPanel", {{"Time", 70}, {"Action", 70}, {"File Name", 300}});
  FRows.clear();
  FDropped = 0;
  auto* monitor = FMonitor.Make(Host);
  monitor->OnCreated = [this](TObject* S, const std::string& F) { DirMonCreated(S, F); };
  monitor->OnDeleted = [this](TObject* S, const std::string& F) { DirMonDeleted(S, F); };
  monitor->OnModified = [this](TObject* S, const std::string& F) { DirMonModified(S, F); };
  monitor->OnRenamed = [this](TObject* S, const std::string& From, const std::string& To) {
    DirMonRenamed(S, From, To);
  };
}

void TFileMonitorView::StartDirMonitor(TObject*) {
  TDirMon* monitor = FMonitor.get();
  if (!monitor) return;
  if (monitor->Active()) {
    FHost->ShowMessageText("Directory monitoring already active..");
    return;
  }
  monitor->SetWatchSubtree(true);
  if (FTree) monitor->SetPath(FTree->Path());
  monitor->SetActive(true);
  EnableControls({FHost->ActionButton()}, false);
  EnableControls({FHost->SecondButton()}, true);
}

void TFileMonitorView::StopDirMonitor(TObject*) {
  TDirMon* monitor = FMonitor.get();
  if (!monitor) return;
  if (!monitor->Active()) {
    FHost->ShowMessageText("Directory monitoring not active..");
    return;
  }
  monitor->SetActive(false);
  EnableControls({FHost->ActionButton()}, true);
  EnableControls({FHost->SecondButton()}, false);
}

void TFileMonitorView::AddRow(const std::string& Action, const std::string& FileText) {
  auto* list = FHost->SlotAs<TSortListView>(TViewSlot::MainList);
  if (!list) return;
  // Rows removed or a list made anew without this view knowing: start the
  // order from what the list holds rather than keep rows that are gone.
  if (static_cast<size_t>(list->Items().Count()) != FRows.size()) {
    FRows.clear();
    for (int i = 0; i < list->Items().Count(); ++i) FRows.push_back(list->Items()[i]);
  }
  TListItem* item = list->Items().Add();
  item->SetCaption(TimeToStr(Time()));
  item->SubItems().Add(Action);
  item->SubItems().Add(FileText);
  FRows.push_back(item);
  if (FRows.size() <= MaxRows) return;
  while (FRows.size() > MaxRows) {
    FRows.front()->Delete();
    FRows.pop_front();
    ++FDropped;
  }
  FHost->SetStatusText(3, Format("Only the newest %d events are kept: %d dropped", static_cast<int64_t>(MaxRows),
                                 FDropped));
}

void TFileMonitorView::DirMonCreated(TObject*, const std::string& FileName) { AddRow("Created", FileName); }

void TFileMonitorView::DirMonDeleted(TObject* Sender, const std::string& FileName) {
  auto* monitor = dynamic_cast<TDirMon*>(Sender);
  AddRow("Deleted", (monitor ? monitor->Path() : std::string()) + FileName);
}

void TFileMonitorView::DirMonModified(TObject*, const std::string& FileName) { AddRow("Modified", FileName); }

void TFileMonitorView::DirMonRenamed(TObject*, const std::string& FromName, const std::string& ToName) {
  AddRow("Renamed", "from: " + FromName + " to: " + ToName);
}
