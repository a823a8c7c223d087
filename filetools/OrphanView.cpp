#include "filetools/OrphanView.h"

#include <memory>

#include "filetools/OrphanView_frm.h"
#include "services/PEFileInfo.h"
#include "filetools/VersionResource.h"
#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "framework/Helpers.h"
#include "framework/PanelLoader.h"
#include "framework/Progress.h"
#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"
#include "widgets/sortlist/SortListView.h"

namespace {

constexpr const char* BusyText = "Probewise XP already has a search/discovery running..";

std::vector<TListItem*> SelectedRows(TListView* List) {
  std::vector<TListItem*> Rows;
  if (!List) return Rows;
  // Through the window's own selection search: asking each of thousands
  // of rows costs a search for its index each, on every key.
  for (TListItem* Row = List->GetNextSelected(nullptr); Row; Row = List->GetNextSelected(Row)) Rows.push_back(Row);
  return Rows;
}

void AddRow(TListView& List, const std::string& Caption) { List.Items().Add()->SetCaption(Caption); }

// A detail row's file: its "Path" column, or its caption for a row that
// names no file.
std::string DetailPath(TListItem& Row) {
  return Row.SubItems().Count() > 3 && !Row.SubItems()[3].empty() ? Row.SubItems()[3] : Row.Caption();
}

// A list whose click fills the lists beside it does the same when a key
// (arrows, page keys, a typed letter) moves its selection: the lists
// never show another row's data than the one selected.
void FollowKeyboardSelection(TListView& List, const TNotifyEvent& Handler) {
  if (!Handler) return;
  // The rows shown last: a refilled list has new rows, so a key that
  // selects the first row of a new search still counts as a move.
  auto Shown = std::make_shared<std::vector<TListItem*>>();
  TNotifyEvent Click = [&List, Handler, Shown](TObject* Sender) {
    *Shown = SelectedRows(&List);
    Handler(Sender);
  };
  List.OnClick = Click;
  List.OnKeyUp = [&List, Click, Shown](TObject* Sender, uint16_t&, TShiftState) {
    if (SelectedRows(&List) != *Shown) Click(Sender);
  };
}

// "indexing: N of M" in status panel 3 while the lists are read. Each text
// asks the window system for a repaint, and only the one standing when
// the loop next looks at its messages is ever painted: so one per pump
// interval is written.
class TIndexingStatus {
 public:
  explicit TIndexingStatus(TViewHost& Host) : FHost(Host) {}
  void Show(size_t Position, size_t Length) {
    const uint32_t Now = GetTickCount();
    if (FShown && Now - FLast < TFillPump::PumpIntervalMs) return;
    FShown = true;
    FLast = Now;
    FHost.SetStatusText(3, "indexing: " + IntToStr(Position) + " of " + IntToStr(Length));
  }

 private:
  TViewHost& FHost;
  bool FShown = false;
  uint32_t FLast = 0;
};

}  // namespace

void CheckOrphanFile(const TWalkEntry& Entry, TOrphanIndex& Index) {
  // Mode 6 lists folders too; a folder named like a program is not one.
  if (Entry.IsFolder() || !WalkIsProgramFile(Entry.ShortName(), Entry.LongName())) return;
  ++Index.FilesExamined;
  const std::string Path = FileExists(Entry.Folder) ? Entry.Folder : Entry.Folder + Entry.LongName();
  std::vector<std::string> Imports;
  try {
    const TPEFileInfo Info(Path, 0);
    for (int i = 0; i < Info.ImportList().Count(); ++i) Imports.push_back(Info.ImportList()[i]);
  } catch (const Exception&) {
    return;  // unreadable: skipped without a word
  }
  Index.AddFile(Entry.LongName(), Entry.ShortName(), Entry.Folder, Imports);
}

void CheckFileDetail(const TWalkEntry& Entry, TVersionResource& Version, TListView& View) {
  Version.SetFileName(Entry.Folder);
  TListItem* Row = View.Items().Add();
  Row->SetCaption(Entry.LongName());
  Row->SubItems().Add(DateToStr(WalkEntryDateTime(Entry.Data.ftLastWriteTime, Entry.Data)));
  Row->SubItems().Add(IntToStr(Entry.Size()));
  const TVersionInfo& V = Version.VersionInfo();
  Row->SubItems().Add(V.FileOS.empty() ? "?" : V.FileVersion);
  Row->SubItems().Add(Entry.Folder);
}

void TOrphanView::Install(TViewHost& Host) {
  FHost = &Host;
  using V = TOrphanView;
  Host.AddHandler("SearchDllOrphans", this, &V::SearchDllOrphans);
  Host.AddHandler("ListOrphanImporters", this, &V::ListOrphanImporters);
  Host.AddHandler("ShowOrphanDetails", this, &V::ShowOrphanDetails);
  Host.AddHandler("ShowImporterDetails", this, &V::ShowImporterDetails);
  Host.AddHandler("DeleteOrphanFiles", this, &V::DeleteOrphanFiles);
  Host.AddHandler("GeneralSaveBtnClick", this, &V::GeneralSaveBtnClick);
  Host.AddHandler("GeneralLoadBtnClick", this, &V::GeneralLoadBtnClick);
  LoadViewPanel(Host, OrphanViewFrm, "OrphanView.frm");
  if (ListFolder.empty()) ListFolder = ExtractFilePath(ParamStr(0));
}

void TOrphanView::Build(TViewHost& Host) {
  TSortListView* located = Host.NewList(FLocated, "GeneralPanel", {{"Located in file(s)", 400}}, 1);
  located->SetWidth(190);
  located->SetMultiSelect(true);
  FollowKeyboardSelection(*located, Host.HandlerNamed<TNotifyEvent>("ShowOrphanDetails"));
  TSortListView* dlls = Host.NewList(TViewSlot::MainList, "GeneralPanel", {{"DLL Name", 140}, {"Count", 50}}, 1);
  dlls->SetWidth(200);
  dlls->SetMultiSelect(true);
  FollowKeyboardSelection(*dlls, Host.HandlerNamed<TNotifyEvent>("ListOrphanImporters"));
  TSortListView* importers = Host.NewList(FImporters, "GeneralPanel", {{"Imported By", 200}});
  importers->SetMultiSelect(true);
  FollowKeyboardSelection(*importers, Host.HandlerNamed<TNotifyEvent>("ShowImporterDetails"));
  TControl* lowerCenter = nullptr;
  TViewBinder(Host, TViewId::DllOrphans)(lowerCenter, "GeneralLowerPanelCenter");
  lowerCenter->Show();
  Host.BringPanelToFront("GeneralPanel");
  TSortListView* details = Host.NewList(FDetails, "GeneralPanel",
                                        {{"File", 120}, {"Date", 80}, {"Size", 80}, {"Ver", 80}, {"Path", 300}}, 2);
  details->SetHeight(120);
  details->SetMultiSelect(true);
  Host.ShowGeneralButton(Host.ActionButton(), "Start Search", "SearchDllOrphans");
  Host.ShowGeneralButton(Host.SecondButton(), "Delete File", "DeleteOrphanFiles");
  FVersion.Make(Host);
  // The index outlives the view: coming back shows what was found.
  TListView& List = *dlls;
  for (const TOrphanDllRow& R : FIndex.SortAndCount()) {
    TListItem* Row = List.Items().Add();
    Row->SetCaption(R.Name);
    Row->SubItems().Add(IntToStr(R.Count));
  }
}

void TOrphanView::SearchDllOrphans(TObject*) {
  TViewHost& H = *FHost;
  // Tested before anything is touched: a second click while a search runs
  // must not clear the lists under it.
  if (H.IsBusy()) {
    H.ShowMessageText(BusyText);
    return;
  }
  std::vector<std::string> Roots;
  const DWORD Drives = GetLogicalDrives();
  for (int Number = 3; Number <= 26; ++Number) {
    if (!(Drives & (1u << (Number - 1)))) continue;
    const std::string Root = std::string(1, static_cast<char>('a' + Number - 1)) + ":\\";
    if (GetDriveTypeA(Root.c_str()) == DRIVE_REMOTE) continue;  // a mapped network drive
    Roots.push_back(Root);
  }
  Search(Roots);
}

void TOrphanView::Search(const std::vector<std::string>& Roots) {
  TViewHost& H = *FHost;
  if (H.IsBusy()) {
    H.ShowMessageText(BusyText);
    return;
  }
  bool Cancelled = false;
  H.RunFill([&] {
    TBusyFrame Busy(H, "Search File System for DLL Orphans..");
    FIndex.Clear();
    const TWalkHandler Handler = [&](const TWalkEntry& E) {
      CheckOrphanFile(E, FIndex);
      H.SetStatusText(3, "Files examined: " + IntToStr(FIndex.Importers.Count()));
    };
    const TWalkProgress Progress = [&](const std::string& Text) { H.SetProgressText(Text); };
    for (const std::string& Root : Roots) {
      if (WalkCancelled() || H.LeavingView()) break;
      ScanFolderFiles(Root, TWalkMode::Orphans, 0, Handler);
      ScanSubfolders(Root, TWalkMode::Orphans, 0, Handler, Progress);
    }
    Cancelled = WalkCancelled();
    // Cancel stops the walk; what was gathered is still sorted and counted.
    if (!H.LeavingView()) SortOrphanLists();
  });
  if (H.ShownView() != ViewNumber(TViewId::DllOrphans)) return;
  ShowMessage(OrphanSearchSummary(Cancelled, FIndex.FilesExamined, FIndex.Locations.Count(), FIndex.ZeroReferences));
}

void TOrphanView::SortOrphanLists() {
  TViewHost& H = *FHost;
  auto* List = H.SlotAs<TListView>(TViewSlot::MainList);
  if (!List) return;
  List->Items().BeginUpdate();
  TScopeGuard EndUpdate([&] { List->Items().EndUpdate(); });
  List->Clear();
  // Loading sorts with the progress window of its own; the search already
  // shows it.
  std::unique_ptr<TBusyFrame> Busy;
  if (!ProgressForm || !ProgressForm->Visible()) Busy = std::make_unique<TBusyFrame>(H, "Sorting DLL Orphan Data(0)..");
  TFillPump Pump(H);
  TIndexingStatus Indexing(H);
  const auto Rows = FIndex.SortAndCount(
      [&](int Step) { H.SetProgressTitle("Sorting DLL Orphan Data(" + IntToStr(Step) + ").."); },
      [&] { Pump.Next(); },
      [&](size_t Position, size_t Length) {
        Indexing.Show(Position, Length);
        Pump.Next();
      });
  for (const TOrphanDllRow& R : Rows) {
    TListItem* Row = List->Items().Add();
    Row->SetCaption(R.Name);
    Row->SubItems().Add(IntToStr(R.Count));
  }
  H.SetStatusText(3, "");
}

void TOrphanView::ListOrphanImporters(TObject*) {
  TViewHost& H = *FHost;
  auto* Dlls = H.SlotAs<TListView>(TViewSlot::MainList);
  TListView* Located = FLocated.get();
  TListView* Importers = FImporters.get();
  TListView* Details = FDetails.get();
  if (ProgressForm) ProgressForm->Cancelled = false;
  const auto Selected = SelectedRows(Dlls);
  if (Selected.empty() || !Located || !Importers || !Details) return;
  std::vector<std::string> Names;
  for (TListItem* R : Selected) Names.push_back(R->Caption());
  THourGlass Cursor;
  Located->Items().BeginUpdate();
  Importers->Items().BeginUpdate();
  TScopeGuard End([&] {
    Located->Items().EndUpdate();
    Importers->Items().EndUpdate();
  });
  Located->Clear();
  Importers->Clear();
  H.RunFill([&] {
    TFillPump Pump(H);
    TIndexingStatus Indexing(H);
    for (const std::string& Name : Names) {
      for (const std::string& Path : FIndex.LocationsOf(Name, [&](size_t Remaining, size_t Length) {
             Indexing.Show(Remaining, Length);
             Pump.Next();
           }))
        AddRow(*Located, Path);
      bool HasLine, Short;
      const auto Files = FIndex.ImportersOf(Name, HasLine, Short);
      if (Short) AddRow(*Details, "No import references");
      for (const std::string& F : Files) AddRow(*Importers, F);
    }
  });
  H.SetStatusText(3, "");
}

void TOrphanView::ShowOrphanDetails(TObject*) {
  TViewHost& H = *FHost;
  TListView* Located = FLocated.get();
  TListView* Details = FDetails.get();
  TVersionResource* Version = FVersion.get();
  if (ProgressForm) ProgressForm->Cancelled = false;
  const auto Selected = SelectedRows(Located);
  if (Selected.empty() || !Details || !Version) return;
  std::vector<std::string> Paths;
  for (TListItem* R : Selected) Paths.push_back(R->Caption());
  Details->Clear();
  H.RunFill([&] {
    for (const std::string& P : Paths)
      ScanFolderFiles(P, TWalkMode::FileDetail, 0, [&](const TWalkEntry& E) { CheckFileDetail(E, *Version, *Details); });
  });
}

void TOrphanView::ShowImporterDetails(TObject*) {
  TViewHost& H = *FHost;
  TListView* Importers = FImporters.get();
  TListView* Details = FDetails.get();
  TVersionResource* Version = FVersion.get();
  if (ProgressForm) ProgressForm->Cancelled = false;
  const auto Selected = SelectedRows(Importers);
  if (Selected.empty() || !Details || !Version) return;
  std::vector<std::string> Paths;
  for (TListItem* R : Selected)
    for (const std::string& P : FIndex.ImporterPaths(R->Caption())) Paths.push_back(P);
  Details->Clear();
  H.RunFill([&] {
    for (const std::string& P : Paths)
      ScanFolderFiles(P, TWalkMode::FileDetail, 0, [&](const TWalkEntry& E) { CheckFileDetail(E, *Version, *Details); });
  });
}

void TOrphanView::DeleteOrphanFiles(TObject*) {
  TListView* Details = FDetails.get();
  const auto Selected = SelectedRows(Details);
  if (Selected.empty()) return;
  // The question names what goes, so a slip in the selection shows.
  std::vector<std::string> Named;
  for (TListItem* Row : Selected) Named.push_back(DetailPath(*Row));
  if (Application->MessageBox(OrphanDeleteQuestion(Named), "Probewise XP", MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  std::vector<std::string> Failed;
  for (int i = Details->Items().Count() - 1; i >= 0; --i) {
    TListItem* Row = Details->Items()[i];
    if (!Row->Selected()) continue;
    const std::string Path = Row->SubItems().Count() > 3 ? Row->SubItems()[3] : std::string();
    // A row whose file is still there stays, so the list never shows a
    // file as gone that is not.
    if (!Path.empty() && DeleteOrRecycleFile(Path, true) && !FileExists(Path)) Details->Items().Delete(i);
    else Failed.push_back(DetailPath(*Row));
  }
  if (Failed.empty()) return;
  std::string Text = IntToStr(Failed.size()) + " file(s) could not be deleted:";
  for (size_t i = 0; i < Failed.size() && i < 10; ++i) Text += "\r\n" + Failed[i];
  ShowMessage(Text);
}

void TOrphanView::GeneralSaveBtnClick(TObject*) {
  TViewHost& H = *FHost;
  if (H.ShownView() != ViewNumber(TViewId::DllOrphans)) return;
  {
    THourGlass Cursor;
    TScopeGuard Clear([&] { H.SetStatusText(3, ""); });
    FIndex.Save(ListFolder, [&](int N) { H.SetStatusText(3, "saving orphan list " + IntToStr(N) + ".."); });
  }
  ShowMessage("Orphan lists saved to disk..");
}

void TOrphanView::GeneralLoadBtnClick(TObject*) {
  TViewHost& H = *FHost;
  if (H.ShownView() != ViewNumber(TViewId::DllOrphans)) return;
  if (H.IsBusy()) {
    H.ShowMessageText(BusyText);
    return;
  }
  {
    THourGlass Cursor;
    TScopeGuard Clear([&] { H.SetStatusText(3, ""); });
    FIndex.Load(ListFolder, [&](int N) { H.SetStatusText(3, "loading orphan list " + IntToStr(N) + ".."); });
    H.RunFill([&] { SortOrphanLists(); });
  }
  ShowMessage("Orphan lists loaded from disk..");
}
