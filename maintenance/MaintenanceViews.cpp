#include "maintenance/MaintenanceViews.h"

#include "maintenance/AssociationsView.h"
#include "maintenance/FileMonitorView.h"
#include "maintenance/RegistryBrowserView.h"
#include "maintenance/SnapshotView.h"

#include "shell/ViewControls.h"
#include "shell/ViewRegistry.h"
#include "ui/ComCtrls.h"
#include "ui/ImgList.h"
#include "ui/StdCtrls.h"
#include "widgets/SortListView.h"

namespace {

void BuildRegistryCleanupView(TViewHost& Host) {
  Host.Named<TControl>("GeneralTopPanel")->Show();
  Host.ShowGeneralButton(Host.ActionButton(), "&Start Analysis", "BitBtn6Click");
  Host.ShowGeneralButton(Host.SecondButton(), "&Delete Selection", "BitBtn5Click");
  const struct {
    const char* Box;
    const char* Caption;
    bool Checked;
  } boxes[] = {
      {"GeneralCB1", "Check HKEY_Current_User", false},   {"GeneralCB2", "Check HKEY_Users", false},
      {"GeneralCB3", "Check HKEY_Local_Machine", true},   {"GeneralCB4", "Check HKEY_Classes_Root", false},
      {"GeneralCB5", "Check HKEY_Current_Config", false}, {"GeneralCB6", "Explore Software Keys only", true},
  };
  for (const auto& b : boxes) {
    auto* box = Host.Named<TCheckBox>(b.Box);
    box->SetCaption(b.Caption);
    box->SetChecked(b.Checked);
  }
  Host.NewList(TViewSlot::MainList, "GeneralPanel",
               {{"Registry Key", 250}, {"Last Modification", 100}, {"String Value", 150},
                {"Invalid File/Path reference", 400}});
}

void BuildDiskCleanupView(TViewHost& Host) {
  NewListBox(Host, TViewSlot::FirstListBox, "Panel97")->SetMultiSelect(true);
  NewListBox(Host, TViewSlot::SecondListBox, "Panel98")->SetMultiSelect(true);
  Host.NewList(TViewSlot::SecondList, "Panel1", {{"Days", 50}, {"Folder", 200}})->SetMultiSelect(true);
  Host.NewList(TViewSlot::MainList, "TabSheet23",
               {{"File", 100}, {"Last write", 80}, {"Last access", 80}, {"Size", 80}, {"Path", 200}})
      ->SetMultiSelect(true);
}

void BuildTweakUIView(TViewHost& Host) {
  TSortListView* list =
      Host.NewList(TViewSlot::MainList, "GeneralPanel", {{"Modify? Setting", 200}, {"Value", 300}, {"Source", 200}});
  list->SetStateImages(Host.Named<TImageList>("img"));
  list->OnDblClick = Host.HandlerNamed<TNotifyEvent>("EditTweakSetting");
}

void BuildMemoryDefragView(TViewHost& Host) {
  NewRichEdit(Host, "GeneralPanel");
  Host.ShowGeneralButton(Host.ActionButton(), "&Start Defrag", "DefragMemory");
}

std::unique_ptr<TView> BuildOnly(TCallbackView::TStep Build) { return std::make_unique<TCallbackView>(std::move(Build)); }

}  // namespace

void RegisterMaintenanceViews(TViewRegistry& R) {
  using V = TViewId;
  R.Add(V::SystemChangeMonitor, std::make_unique<TSnapshotView>());
  R.Add(V::RegistryCleanup, BuildOnly(BuildRegistryCleanupView));
  R.Add(V::Associations, std::make_unique<TAssociationsView>());
  R.Add(V::DiskCleanup, BuildOnly(BuildDiskCleanupView));
  R.Add(V::FileMonitor, std::make_unique<TFileMonitorView>());
  R.Add(V::TweakUI, BuildOnly(BuildTweakUIView));
  R.Add(V::MemoryDefrag, BuildOnly(BuildMemoryDefragView));
  R.Add(V::RegistryBrowser, std::make_unique<TRegistryBrowserView>());
}
