#include "shell/ReportSectionViews.h"

#include "rtl/StringList.h"
#include "services/ReportSections.h"
#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "ui/ComCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"
#include "widgets/sortlist/SortListView.h"

namespace {

TListView* List(TViewHost& Host) { return Host.SlotAs<TListView>(TViewSlot::MainList); }

// The view's list, emptied and filled with the section's rows.
void FillList(TViewHost& Host, const TReportSection& Section) {
  if (TListView* list = List(Host)) {
    TFitColumnsScope fit(list);
    list->Clear();
    FillSectionList(Host, Section, *list);
  }
}

}  // namespace

void TCMOSView::Build(TViewHost& Host) {
  Host.NewList(TViewSlot::MainList, "GeneralPanel",
               {{"Index", 50}, {"Item", 100}, {"Value", 50}, {"Hex", 50}, {"Chr", 50}});
}

void TCMOSView::Fill(TViewHost& Host) { FillList(Host, CMOSSection()); }

void THardwarePortsView::Build(TViewHost& Host) {
  Host.NewList(TViewSlot::MainList, "GeneralPanel",
               {{"Device Class", 90}, {"Device Key", 90}, {"Description", 90}, {"Port Data", 300}});
}

void THardwarePortsView::Fill(TViewHost& Host) { FillList(Host, HardwarePortsSection()); }

void TNTServicesView::Build(TViewHost& Host) {
  Host.NewList(TViewSlot::MainList, "GeneralPanel", {{"Service Name", 150}, {"Service Type", 150}, {"Status", 100}});
}

void TNTServicesView::Fill(TViewHost& Host) { FillList(Host, NTServicesSection()); }

void TDComServersView::Build(TViewHost& Host) {
  Host.NewList(TViewSlot::MainList, "GeneralPanel",
               {{"Server", 150}, {"Prog ID", 100}, {"Class ID", 100}, {"Location", 300}});
}

void TDComServersView::Fill(TViewHost& Host) { FillList(Host, DComServersSection()); }

void TGlobalAtomsView::Build(TViewHost& Host) {
  Host.NewList(TViewSlot::MainList, "GeneralPanel", {{"Atom ID", 80}, {"Size", 80}, {"String", 300}});
}

void TGlobalAtomsView::Fill(TViewHost& Host) { FillList(Host, GlobalAtomsSection()); }

void TInstalledSoftwareView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("RunUninstall", this, &TInstalledSoftwareView::RunUninstall);
  Host.AddHandler("RemoveUninstallEntry", this, &TInstalledSoftwareView::RemoveUninstallEntry);
}

void TInstalledSoftwareView::Build(TViewHost& Host) {
  Host.ShowGeneralButton(Host.ActionButton(), "&Uninstall", "RunUninstall");
  Host.SecondButton()->SetHint("Remove installed app from Registry");
  Host.ShowGeneralButton(Host.SecondButton(), "&Remove", "RemoveUninstallEntry");
  Host.NewList(TViewSlot::MainList, "GeneralPanel",
               {{"Software Title", 200}, {"Uninstall String", 200}, {"Data", 200}});
}

void TInstalledSoftwareView::Fill(TViewHost& Host) { FillList(Host, InstalledSoftwareSection()); }

bool TInstalledSoftwareView::Confirm(const std::string& Question) {
  return Application->MessageBox(FHost->TranslateMessage(Question), "Probewise XP",
                                 MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

void TInstalledSoftwareView::RemoveUninstallEntry(TObject*) {
  TListView* list = List(*FHost);
  TListItem* item = list ? list->Selected() : nullptr;
  if (!item || item->SubItems().Count() < 2) return;
  if (!Confirm("Are you sure you want to remove this application's uninstalling information from the Registry?"
               "\n\rDoing so may prevent you from uninstalling the application at a later time. Please act with "
               "caution."))
    return;
  if (DeleteUninstallEntry(item->SubItems()[1])) item->Delete();
  else FHost->ShowMessageText("Error removing information from the Registry.");
}

void TInstalledSoftwareView::RunUninstall(TObject*) {
  TListView* list = List(*FHost);
  TListItem* item = list ? list->Selected() : nullptr;
  if (!item || item->SubItems().Count() < 1) return;
  if (!Confirm("Are you sure you want to uninstall this application?")) return;
  if (!StartUninstall(item->SubItems()[0])) FHost->ShowMessageText("Unable to invoke uninstall routine");
}
