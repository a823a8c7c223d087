#include "maintenance/RegistryCleanupView.h"

#include "filetools/FileWalker.h"
#include "maintenance/RegistryCleaner.h"
#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "shell/ViewHost.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/StdCtrls.h"
#include "widgets/SortListView.h"

void TRegistryCleanupView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("BitBtn6Click", this, &TRegistryCleanupView::BitBtn6Click);
  Host.AddHandler("BitBtn5Click", this, &TRegistryCleanupView::BitBtn5Click);
}

void TRegistryCleanupView::Build(TViewHost& Host) {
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

void TRegistryCleanupView::BitBtn6Click(TObject*) {
  TViewHost& h = *FHost;
  if (h.IsBusy()) {
    h.ShowMessageText("Probewise XP already has a search/discovery running..");
    return;
  }
  auto* list = h.SlotAs<TListView>(TViewSlot::MainList);
  if (!list) return;
  TRegistryCleanupRoots roots;
  roots.CurrentUser = h.Named<TCheckBox>("GeneralCB1")->Checked();
  roots.Users = h.Named<TCheckBox>("GeneralCB2")->Checked();
  roots.LocalMachine = h.Named<TCheckBox>("GeneralCB3")->Checked();
  roots.ClassesRoot = h.Named<TCheckBox>("GeneralCB4")->Checked();
  roots.CurrentConfig = h.Named<TCheckBox>("GeneralCB5")->Checked();
  roots.SoftwareOnly = h.Named<TCheckBox>("GeneralCB6")->Checked();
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
