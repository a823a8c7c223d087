#include "maintenance/RegistryCleanupView.h"

#include "services/walk/FileWalker.h"
#include "maintenance/RegistryCleaner.h"
#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "framework/ViewHost.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/StdCtrls.h"
#include "widgets/sortlist/SortListView.h"

void TRegistryCleanupView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("BitBtn6Click", this, &TRegistryCleanupView::BitBtn6Click);
  Host.AddHandler("BitBtn5Click", this, &TRegistryCleanupView::BitBtn5Click);
}

void TRegistryCleanupView::Build(TViewHost& Host) {
  TControl* topBar = nullptr;
  TViewBinder(Host, TViewId::RegistryCleanup)(topBar, "GeneralTopPanel")(FCurrentUser, "GeneralCB1")(
      FUsers, "GeneralCB2")(FLocalMachine, "GeneralCB3")(FClassesRoot, "GeneralCB4")(FCurrentConfig, "GeneralCB5")(
      FSoftwareOnly, "GeneralCB6");
  topBar->Show();
  Host.ShowGeneralButton(Host.ActionButton(), "&Start Analysis", "BitBtn6Click");
  Host.ShowGeneralButton(Host.SecondButton(), "&Delete Selection", "BitBtn5Click");
  const struct {
    TCheckBox* Box;
    const char* Caption;
    bool Checked;
  } boxes[] = {
      {FCurrentUser, "Check HKEY_Current_User", false},   {FUsers, "Check HKEY_Users", false},
      {FLocalMachine, "Check HKEY_Local_Machine", true},  {FClassesRoot, "Check HKEY_Classes_Root", false},
      {FCurrentConfig, "Check HKEY_Current_Config", false}, {FSoftwareOnly, "Explore Software Keys only", true},
  };
  for (const auto& b : boxes) {
    b.Box->SetCaption(b.Caption);
    b.Box->SetChecked(b.Checked);
  }
  Host.NewList(TViewSlot::MainList, "GeneralPanel",
               {{"Registry Key", 250}, {"Last Modification", 100}, {"String Value", 150},
                {"Invalid File/Path reference", 400}});
}

void TRegistryCleanupView::BitBtn6Click(TObject*) {
  TViewHost& h = *FHost;
  if (h.IsBusy()) {
    h.ShowMessageText("Probewise XP already has a search/discovery running..");
    return;
  }
  auto* list = h.SlotAs<TListView>(TViewSlot::MainList);
  if (!list) return;
  TRegistryCleanupRoots roots;
  roots.CurrentUser = FCurrentUser->Checked();
  roots.Users = FUsers->Checked();
  roots.LocalMachine = FLocalMachine->Checked();
  roots.ClassesRoot = FClassesRoot->Checked();
  roots.CurrentConfig = FCurrentConfig->Checked();
  roots.SoftwareOnly = FSoftwareOnly->Checked();
  TRegistryCleaner cleaner;
  cleaner.OnRow = [list](const TRegistryCleanupRow& Row) {
    TListItem* item = list->Items().Add();
    item->SetCaption(Row.Caption);
    item->SubItems().Add(Row.Modified);
    item->SubItems().Add(Row.ValueName);
    item->SubItems().Add(Row.Data);
  };
  cleaner.OnProgress = [&h](const std::string& Text) { h.SetProgressText(Text); };
  cleaner.Cancelled = [] { return WalkCancelled(); };
  {
    TBusyFrame busy(h, "Registry Analysis");
    list->Clear();
    try {
      cleaner.Analyze(roots);
    } catch (const Exception&) {
      // The rows found so far stay.
      ShowMessage("Error encountered, operation cancelled...");
    }
  }
  h.SetStatusText(3, "Number of invalid references: " + IntToStr(list->Items().Count()));
}

void TRegistryCleanupView::BitBtn5Click(TObject*) {
  auto* list = FHost->SlotAs<TListView>(TViewSlot::MainList);
  TListItem* item = list ? list->Selected() : nullptr;
  // Nothing selected: nothing to ask about.
  if (!item || item->SubItems().Count() < 2) return;
  if (MessageDlg("Are you sure you want to remove selected entry from the Registry?", TMsgDlgType::mtWarning,
                 mbYesNo, 0) != mrYes)
    return;
  if (DeleteRegistryCleanupValue(item->Caption(), item->SubItems()[1])) item->SetCaption(RegistryDeletedCaption);
}
