#include "maintenance/DiskCleanupView.h"

#include <algorithm>

#include "maintenance/DiskCleaner.h"
#include "maintenance/DiskCleanupView_frm.h"
#include "nettools/UrlCacheWalker.h"
#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "rtl/WinScope.h"
#include "shell/BrelRegIniFile.h"
#include "shell/EditForm.h"
#include "shell/PanelLoader.h"
#include "shell/ViewControls.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/ShellCtrls.h"
#include "ui/StdCtrls.h"
#include "widgets/SortListView.h"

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
  NewListBox(Host, TViewSlot::FirstListBox, "Panel97")->SetMultiSelect(true);
  NewListBox(Host, TViewSlot::SecondListBox, "Panel98")->SetMultiSelect(true);
  Host.NewList(TViewSlot::SecondList, "Panel1", {{"Days", 50}, {"Folder", 200}})->SetMultiSelect(true);
  Host.NewList(TViewSlot::MainList, "TabSheet23",
               {{"File", 100}, {"Last write", 80}, {"Last access", 80}, {"Size", 80}, {"Path", 200}})
      ->SetMultiSelect(true);
  auto* tree = Host.NewSlot<TShellTreeView>(TViewSlot::FirstShellTree, Host.FindPanel("Panel93"));
  tree->SetAlign(TAlign::alClient);
}

void TDiskCleanupView::Fill(TViewHost& Host) {
  TCleanupSettings settings;
  settings.SearchSubDirs = Host.Named<TCheckBox>("SearchSubdirsCB")->Checked();
  settings.SearchOldFiles = Host.Named<TCheckBox>("CheckBox13")->Checked();
  settings.SearchOldFileDays = Host.Named<TSpinEdit>("SpinEdit2")->Value();
  settings.Load(*OpenSettingsStore());
  ShowSettings(settings);
  Host.Named<TPageControl>("pcTidy")->SetActivePage(Host.Named<TTabSheet>("TabSheet22"));
}

void TDiskCleanupView::ShowSettings(const TCleanupSettings& S) {
  TViewHost& h = *FHost;
  h.Named<TCheckBox>("SearchSubdirsCB")->SetChecked(S.SearchSubDirs);
  h.Named<TCheckBox>("CheckBox13")->SetChecked(S.SearchOldFiles);
  h.Named<TSpinEdit>("SpinEdit2")->SetValue(S.SearchOldFileDays);
  auto* types = h.SlotAs<TListBox>(TViewSlot::FirstListBox);
  auto* names = h.SlotAs<TListBox>(TViewSlot::SecondListBox);
  auto* folders = h.SlotAs<TListView>(TViewSlot::SecondList);
  types->Items().Clear();
  for (const std::string& t : S.Types) types->Items().Add(t);
  names->Items().Clear();
  for (const std::string& n : S.Names) names->Items().Add(n);
  TFitColumnsScope fit(folders);
  folders->Clear();
  for (const TCleanupFolderRow& f : S.Folders) {
    TListItem* item = folders->Items().Add();
    item->SetCaption(f.Days);
    item->SubItems().Add(f.Folder);
  }
}

TCleanupSettings TDiskCleanupView::ControlsSettings() const {
  TViewHost& h = *FHost;
  TCleanupSettings s;
  s.SearchSubDirs = h.Named<TCheckBox>("SearchSubdirsCB")->Checked();
  s.SearchOldFiles = h.Named<TCheckBox>("CheckBox13")->Checked();
  s.SearchOldFileDays = h.Named<TSpinEdit>("SpinEdit2")->Value();
  s.Types = Lines(*h.SlotAs<TListBox>(TViewSlot::FirstListBox));
  s.Names = Lines(*h.SlotAs<TListBox>(TViewSlot::SecondListBox));
  s.Folders.clear();
  auto* folders = h.SlotAs<TListView>(TViewSlot::SecondList);
  for (int i = 0; i < folders->Items().Count(); ++i) {
    TListItem* item = folders->Items()[i];
    s.Folders.push_back({item->Caption(), item->SubItems().Count() > 0 ? item->SubItems()[0] : std::string()});
  }
  return s;
}

std::string TDiskCleanupView::SelectedFolder() const {
  auto* tree = FHost ? FHost->SlotAs<TShellTreeView>(TViewSlot::FirstShellTree) : nullptr;
  return tree ? tree->Path() : std::string();
}

bool TDiskCleanupView::SelectFolder(const std::string& Folder) {
  auto* tree = FHost ? FHost->SlotAs<TShellTreeView>(TViewSlot::FirstShellTree) : nullptr;
  return tree && tree->SetPath(Folder);
}

void TDiskCleanupView::btnFindClick(TObject*) {
  TViewHost& h = *FHost;
  const std::string folder = SelectedFolder();
  if (folder.empty()) {
    ShowMessage("Select a folder to examine");
    return;
  }
  auto* results = h.SlotAs<TListView>(TViewSlot::MainList);
  auto* pages = h.Named<TPageControl>("pcTidy");
  auto* resultsPage = h.Named<TTabSheet>("TabSheet23");
  if (h.IsBusy()) {
    h.ShowMessageText(BusyText);
    pages->SetActivePage(resultsPage);
    return;
  }
  results->Clear();
  const TCleanupSettings s = ControlsSettings();
  if (!FCacheWalker) FCacheWalker = std::make_unique<TUrlCacheWalker>(nullptr);
  TDiskCleaner cleaner;
  cleaner.Options.MatchTypes = h.Named<TCheckBox>("FileTypeCB")->Checked();
  cleaner.Options.MatchNames = h.Named<TCheckBox>("FileCB")->Checked();
  cleaner.Options.OldFiles = s.SearchOldFiles;
  cleaner.Options.OldFileDays = s.SearchOldFileDays;
  cleaner.Options.Types = s.Types;
  cleaner.Options.Names = s.Names;
  cleaner.SearchSubfolders = s.SearchSubDirs;
  cleaner.UseFolders = h.Named<TCheckBox>("FolderCB")->Checked();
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
  h.Named<TPanel>("Panel102")->SetCaption(CleanupSummaryText(cleaner.FileCount, cleaner.TotalBytes));
  pages->SetActivePage(resultsPage);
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
  const bool recycle = h.Named<TCheckBox>("CheckBox14")->Checked();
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
  if (!t.empty()) FHost->SlotAs<TListBox>(TViewSlot::FirstListBox)->Items().Add(t);
}

void TDiskCleanupView::AddFileBtnClick(TObject*) {
  uint16_t days = 0;
  const std::string t = AskText(*FHost, "Enter file name:", days);
  if (!t.empty()) FHost->SlotAs<TListBox>(TViewSlot::SecondListBox)->Items().Add(t);
}

void TDiskCleanupView::AddFolderBtnClick(TObject*) {
  uint16_t days = 30;
  const std::string t = AskText(*FHost, "Enter folder name:", days);
  if (t.empty()) return;
  TListItem* item = FHost->SlotAs<TListView>(TViewSlot::SecondList)->Items().Add();
  item->SetCaption(IntToStr(days));
  item->SubItems().Add(t);
}

void TDiskCleanupView::DelFileTypBtnClick(TObject*) {
  DeleteSelectedLines(*FHost->SlotAs<TListBox>(TViewSlot::FirstListBox));
}

void TDiskCleanupView::DelFileBtnClick(TObject*) {
  DeleteSelectedLines(*FHost->SlotAs<TListBox>(TViewSlot::SecondListBox));
}

void TDiskCleanupView::DelFolderBtnClick(TObject*) {
  auto* folders = FHost->SlotAs<TListView>(TViewSlot::SecondList);
  for (int i = folders->Items().Count() - 1; i >= 0; --i)
    if (folders->Items()[i]->Selected()) folders->Items().Delete(i);
}

void TDiskCleanupView::SaveFolderBtnClick(TObject*) { ControlsSettings().Save(*OpenSettingsStore()); }
