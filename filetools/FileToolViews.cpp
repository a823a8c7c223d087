#include "filetools/FileToolViews.h"

#include "filetools/DiskEvalView.h"
#include "filetools/FolderSyncView.h"
#include "filetools/HexViews.h"
#include "filetools/OrphanView.h"
#include "filetools/ResourceExplorerView.h"
#include "filetools/SoftwareDebugView.h"
#include "filetools/SoftwareViews.h"
#include "framework/ViewControls.h"
#include "framework/ViewRegistry.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"
#include "widgets/sortlist/SortListView.h"

namespace {

std::unique_ptr<TView> BuildOnly(TCallbackView::TStep Build) { return std::make_unique<TCallbackView>(std::move(Build)); }

}  // namespace

void RegisterFileToolViews(TViewRegistry& R) {
  using V = TViewId;
  R.Add(V::SoftwareSearch, std::make_unique<TSoftwareSearchView>());
  R.Add(V::SoftwareSniffer, std::make_unique<TSoftwareSnifferView>());
  R.AddSetUp("the software views' panels", LoadSoftwareViewPanels);
  R.Add(V::DiskEvaluator, std::make_unique<TDiskEvalView>());
  R.Add(V::DiskAnalysis, BuildOnly(nullptr));
  R.Add(V::FolderSync, std::make_unique<TFolderSyncView>());
  R.AddSetUp("the folder sync panel", LoadFolderSyncPanel);
  R.Add(V::SoftwareDebug, std::make_unique<TSoftwareDebugView>());
  R.Add(V::ResourceExplorer, std::make_unique<TResourceExplorerView>());
  R.Add(V::HexEditor, std::make_unique<THexEditorView>());
  R.Add(V::SectorViewer, std::make_unique<TSectorView>());
  R.Add(V::RomBios, std::make_unique<TRomView>());
  R.AddSetUp("the hex views' panels", LoadHexViewPanels);
  R.Add(V::DllOrphans, std::make_unique<TOrphanView>());
}
