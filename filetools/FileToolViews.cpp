#include "filetools/FileToolViews.h"

#include "filetools/DiskEvalView.h"
#include "filetools/FolderSyncView.h"
#include "filetools/HexViews.h"
#include "filetools/OrphanView.h"
#include "filetools/ResourceExplorerView.h"
#include "filetools/SoftwareDebugView.h"
#include "shell/ViewControls.h"
#include "shell/ViewRegistry.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"
#include "widgets/SortListView.h"

namespace {

void BuildSoftwareSearchView(TViewHost& Host) {
  FillDriveCheckList(*NewCheckList(Host, TViewSlot::FirstCheckList, "GroupBox15"));
  Host.NewList(TViewSlot::MainList, "TabSheet2",
               {{"File", 100}, {"Company Name", 100}, {"Description", 100}, {"Version", 100}, {"Path", 300}});
}

void BuildSoftwareSnifferView(TViewHost& Host) {
  Host.NewList(TViewSlot::MainList, "TabSheet7", {{"File", 200}, {"Reference", 100}, {"Data", 300}});
}

std::unique_ptr<TView> BuildOnly(TCallbackView::TStep Build) { return std::make_unique<TCallbackView>(std::move(Build)); }

}  // namespace

void RegisterFileToolViews(TViewRegistry& R) {
  using V = TViewId;
  R.Add(V::SoftwareSearch, BuildOnly(BuildSoftwareSearchView));
  R.Add(V::SoftwareSniffer, BuildOnly(BuildSoftwareSnifferView));
  R.Add(V::DiskEvaluator, std::make_unique<TDiskEvalView>());
  R.Add(V::DiskAnalysis, BuildOnly(nullptr));
  R.Add(V::FolderSync, std::make_unique<TFolderSyncView>());
  R.AddSetUp(LoadFolderSyncPanel);
  R.Add(V::SoftwareDebug, std::make_unique<TSoftwareDebugView>());
  R.Add(V::ResourceExplorer, std::make_unique<TResourceExplorerView>());
  R.Add(V::HexEditor, std::make_unique<THexEditorView>());
  R.Add(V::SectorViewer, std::make_unique<TSectorView>());
  R.Add(V::RomBios, std::make_unique<TRomView>());
  R.AddSetUp(LoadHexViewPanels);
  R.Add(V::DllOrphans, std::make_unique<TOrphanView>());
}
