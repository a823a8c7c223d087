#include "maintenance/DiskCleanupView.h"

#include <algorithm>

#include "maintenance/DiskCleaner.h"
#include "maintenance/DiskCleanupView_frm.h"
#include "services/walk/UrlCacheWalker.h"
#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "rtl/WinScope.h"
#include "framework/BrelRegIniFile.h"
#include "framework/EditForm.h"
#include "framework/PanelLoader.h"
#include "framework/ViewControls.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/ShellCtrls.h"
#include "ui/StdCtrls.h"
#include "widgets/sortlist/SortListView.h"

namespace {

constexpr const char* BusyText = "Probewise XP already has a search/discovery running..";

std::vector<std::string> Lines(TListBox& Box) {
  std::vector<std::string> out;
  for (int i = 0; i < Box.Items().Count(); ++i) out.push_back(Box.Items()[i]);
  return out;
}

void DeleteSelectedLines(TListBox& Box) {
  for (int i = Box.Items().Count() - 1; i >= 0; --i)
    if (Box.Selected(i)) Box.Items().Delete(i);
}

}  // namespace

TDiskCleanupView::TDiskCleanupView() = default;
TDiskCleanupView::~TDiskCleanupView() = default;

void TDiskCleanupView::Install(TViewHost& Host) {
  FHost = &Host;
  using V = TDiskCleanupView;
  Host.AddHandler("btnFindClick", this, &V::btnFindClick);
  Host.AddHandler("BitBtn15Click", this, &V::BitBtn15Click);
  Host.AddHandler("BitBtn16Click", this, &V::BitBtn16Click);
  Host.AddHandler("AddFileTypeBtnClick", this, &V::AddFileTypeBtnClick);
  Host.AddHandler("DelFileTypBtnClick", this, &V::DelFileTypBtnClick);
  Host.AddHandler("AddFileBtnClick", this, &V::AddFileBtnClick);
  Host.AddHandler("DelFileBtnClick", this, &V::DelFileBtnClick);
  Host.AddHandler("AddFolderBtnClick", this, &V::AddFolderBtnClick);
  Host.AddHandler("DelFolderBtnClick", this, &V::DelFolderBtnClick);
  Host.AddHandler("SaveFolderBtnClick", this, &V::SaveFolderBtnClick);
  LoadViewPanel(Host, DiskCleanupViewFrm, "DiskCleanupView.frm");
}

void TDiskCleanupView::Build(TViewHost& Host) {
  TWinControl* treeSide = nullptr;
  TViewBinder(Host, TViewId::DiskCleanup)(treeSide, "Panel93")(FSubfolders, "SearchSubdirsCB")(
      FOldFiles, "CheckBox13")(FOldFileDays, "SpinEdit2")(FMatchTypes, "FileTypeCB")(FMatchNames, "FileCB")(
      FUseFolders, "FolderCB")(FRecycle, "CheckBox14")(FPages, "pcTidy")(FSettingsPage, "TabSheet22")(
      FResultsPage, "TabSheet23")(FSummary, "Panel102");
  NewListBox(Host, FTypes, "Panel97")->SetMultiSelect(true);
  NewListBox(Host, FNames, "Panel98")->SetMultiSelect(true);
  Host.NewList(FFolders, "Panel1", {{"Days", 50}, {"Folder", 200}})->SetMultiSelect(true);
  Host.NewList(TViewSlot::MainList, "TabSheet23",
               {{"File", 100}, {"Last write", 80}, {"Last access", 80}, {"Size", 80}, {"Path", 200}})
      ->SetMultiSelect(true);
  FTree.Make(Host, treeSide)->SetAlign(TAlign::alClient);
}

void TDiskCleanupView::Fill(TViewHost&) {
  TCleanupSettings settings;
  settings.SearchSubDirs = FSubfolders->Checked();
  settings.SearchOldFiles = FOldFiles->Checked();
  settings.SearchOldFileDays = FOldFileDays->Value();
  settings.Load(*OpenSettingsStore());
  ShowSettings(settings);
  FPages->SetActivePage(FSettingsPage);
}

void TDiskCleanupView::ShowSettings(const TCleanupSettings& S) {
  FSubfolders->SetChecked(S.SearchSubDirs);
  FOldFiles->SetChecked(S.SearchOldFiles);
  FOldFileDays->SetValue(S.SearchOldFileDays);
  FTypes->Items().Clear();
  for (const std::string& t : S.Types) FTypes->Items().Add(t);
  FNames->Items().Clear();
  for (const std::string& n : S.Names) FNames->Items().Add(n);
  TListView* folders = FFolders.get();
  TFitColumnsScope fit(folders);
  folders->Clear();
  for (const TCleanupFolderRow& f : S.Folders) {
    TListItem* item = folders->Items().Add();
    item->SetCaption(f.Days);
    item->SubItems().Add(f.Folder);
  }
}

TCleanupSettings TDiskCleanupView::ControlsSettings() const {
  TCleanupSettings s;
  s.SearchSubDirs = FSubfolders->Checked();
  s.SearchOldFiles = FOldFiles->Checked();
  s.SearchOldFileDays = FOldFileDays->Value();
  s.Types = Lines(*FTypes.get());
  s.Names = Lines(*FNames.get());
  s.Folders.clear();
  for (int i = 0; i < FFolders->Items().Count(); ++i) {
    TListItem* item = FFolders->Items()[i];
    s.Folders.push_back({item->Caption(), item->SubItems().Count() > 0 ? item->SubItems()[0] : std::string()});
  }
  return s;
}

std::string TDiskCleanupView::SelectedFolder() const { return FTree ? FTree->Path() : std::string(); }

bool TDiskCleanupView::SelectFolder(const std::string& Folder) { return FTree && FTree->SetPath(Folder); }

void TDiskCleanupView::btnFindClick(TObject*) {
  TViewHost& h = *FHost;
  const std::string folder = SelectedFolder();
  if (folder.empty()) {
    ShowMessage("Select a folder to examine");
    return;
  }
  auto* results = h.SlotAs<TListView>(TViewSlot::MainList);
  if (h.IsBusy()) {
    h.ShowMessageText(BusyText);
    FPages->SetActivePage(FResultsPage);
    return;
  }
  results->Clear();
  const TCleanupSettings s = ControlsSettings();
  if (!FCacheWalker) FCacheWalker = std::make_unique<TUrlCacheWalker>(nullptr);
  TDiskCleaner cleaner;
  cleaner.Options.MatchTypes = FMatchTypes->Checked();
  cleaner.Options.MatchNames = FMatchNames->Checked();
  cleaner.Options.OldFiles = s.SearchOldFiles;
  cleaner.Options.OldFileDays = s.SearchOldFileDays;
  cleaner.Options.Types = s.Types;
  cleaner.Options.Names = s.Names;
  cleaner.SearchSubfolders = s.SearchSubDirs;
  cleaner.UseFolders = FUseFolders->Checked();
  cleaner.Folders = s.Folders;
  cleaner.CacheWalker = FCacheWalker.get();
  cleaner.OnProgress = [&](const std::string& Text) { h.SetProgressText(Text); };
  cleaner.OnRow = [&](const TCleanupRow& Row) {
    TListItem* item = results->Items().Add();
    item->SetCaption(Row.Caption);
    item->SubItems().Add(DateToStr(Row.LastWrite));
    item->SubItems().Add(DateToStr(Row.LastAccess));
    item->SubItems().Add(IntToStr(Row.Size));
    item->SubItems().Add(Row.Path);
  };
  {
    TBusyFrame busy(h, "Disk Cleaner");
    cleaner.Search(folder);
  }
  FSummary->SetCaption(CleanupSummaryText(cleaner.FileCount, cleaner.TotalBytes));
  FPages->SetActivePage(FResultsPage);
  FitColumnsToTexts(*results);
}

void TDiskCleanupView::DeleteRows(bool SelectedOnly) {
  TViewHost& h = *FHost;
  const std::string what = SelectedOnly ? "selected" : "all";
  if (MessageDlg("Are you sure you want to delete " + what + " files?\r\n\r\nNOTE: Files may not be recoverable!",
                 TMsgDlgType::mtWarning, mbYesNo, 0) != mrYes)
    return;
  auto* results = h.SlotAs<TListView>(TViewSlot::MainList);
  if (!FCacheWalker) FCacheWalker = std::make_unique<TUrlCacheWalker>(nullptr);
  const bool recycle = FRecycle->Checked();
  std::vector<std::string> failed;
  for (int i = 0; i < results->Items().Count(); ++i) {
    TListItem* item = results->Items()[i];
    if (SelectedOnly && !item->Selected()) continue;
    if (item->Caption() == CleanupDeletedCaption) continue;
    const std::string path = item->SubItems().Count() > 3 ? item->SubItems()[3] : std::string();
    if (DeleteCleanupRow(item->Caption(), path, recycle, FCacheWalker.get()))
      item->SetCaption(CleanupDeletedCaption);
    else
      failed.push_back(IsCacheEntryCaption(item->Caption()) ? item->Caption() : path + item->Caption());
  }
  if (failed.empty()) return;
  // The rows not deleted keep their names, so the user sees which are left.
  std::string text = IntToStr(failed.size()) + " file(s) could not be deleted:";
  for (size_t i = 0; i < failed.size() && i < 10; ++i) text += "\r\n" + failed[i];
  if (failed.size() > 10) text += "\r\n...";
  ShowMessage(text);
}

void TDiskCleanupView::BitBtn15Click(TObject*) { DeleteRows(false); }
void TDiskCleanupView::BitBtn16Click(TObject*) { DeleteRows(true); }

namespace {

// The edit form's answer; "" after Cancel. Days is 0 for no day count.
std::string AskText(TViewHost& Host, const std::string& Prompt, uint16_t& Days) {
  auto form = std::make_unique<TEditForm>(Application);
  form->Prompt = Prompt;
  form->Days = Days;
  if (Host.ShowModalDialog(*form) != mrOk) return {};
  Days = form->Days;
  return form->Value;
}

}  // namespace

void TDiskCleanupView::AddFileTypeBtnClick(TObject*) {
  uint16_t days = 0;
  const std::string t = AskText(*FHost, "Enter file extension:", days);
  if (!t.empty()) FTypes->Items().Add(t);
}

void TDiskCleanupView::AddFileBtnClick(TObject*) {
  uint16_t days = 0;
  const std::string t = AskText(*FHost, "Enter file name:", days);
  if (!t.empty()) FNames->Items().Add(t);
}

void TDiskCleanupView::AddFolderBtnClick(TObject*) {
  uint16_t days = 30;
  const std::string t = AskText(*FHost, "Enter folder name:", days);
  if (t.empty()) return;
  TListItem* item = FFolders->Items().Add();
  item->SetCaption(IntToStr(days));
  item->SubItems().Add(t);
}

void TDiskCleanupView::DelFileTypBtnClick(TObject*) {
  DeleteSelectedLines(*FTypes.get());
}

void TDiskCleanupView::DelFileBtnClick(TObject*) {
  DeleteSelectedLines(*FNames.get());
}

void TDiskCleanupView::DelFolderBtnClick(TObject*) {
  TListView* folders = FFolders.get();
  for (int i = folders->Items().Count() - 1; i >= 0; --i)
    if (folders->Items()[i]->Selected()) folders->Items().Delete(i);
}

void TDiskCleanupView::SaveFolderBtnClick(TObject*) { ControlsSettings().Save(*OpenSettingsStore()); }
