#include "filetools/SoftwareViews.h"

#include <memory>

#include "services/PEFileInfo.h"
#include "filetools/SoftwareViews_frm.h"
#include "filetools/VersionResource.h"
#include "rtl/Files.h"
#include "rtl/Scope.h"
#include "rtl/StringList.h"
#include "framework/PanelLoader.h"
#include "framework/Progress.h"
#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/FileListBox.h"
#include "ui/ShellCtrls.h"
#include "ui/StdCtrls.h"
#include "widgets/sortlist/SortListView.h"
#include "widgets/TabbedListView.h"

namespace {

const char* const BusyMessage = "Probewise XP already has a search/discovery running..";

void AddRow(TListView& View, const std::string& Caption, std::initializer_list<std::string> SubItems) {
  TListItem* item = View.Items().Add();
  item->SetCaption(Caption);
  for (const std::string& s : SubItems) item->SubItems().Add(s);
}

}  // namespace

void LoadSoftwareViewPanels(TViewHost& Host) {
  LoadViewPanel(Host, SoftwareViewsFrm, "SoftwareViews.frm");
  // The options page was added after the results page: put it first.
  auto* pages = Host.FindNamed<TPageControl>("pcSWSearch");
  auto* results = Host.FindNamed<TTabSheet>("TabSheet2");
  auto* options = Host.FindNamed<TTabSheet>("TabSheet1");
  if (pages && results && options && results->PageIndex() == 0) {
    results->SetPageControl(nullptr);
    results->SetPageControl(pages);
    // Through the results page, so every page but the options is hidden.
    pages->SetActivePage(results);
    pages->SetActivePage(options);
  }
}

// ---- walker handlers --------------------------------------------------------

void CheckSoftwareFile(const TWalkEntry& Entry, TVersionResource& Version, const TSoftwareFilter& Filter,
                       TListView& View, TDamagedFiles& Damaged) {
  if (!WalkIsProgramFile(Entry.ShortName(), Entry.LongName())) return;
  // The system's version reader would parse a damaged image past its end.
  if (std::string damage = ProgramFileDamage(Entry.Folder + Entry.LongName()); !damage.empty()) {
    Damaged.Add(Entry.Folder + Entry.LongName(), std::move(damage));
    return;
  }
  Version.SetFileName(Entry.Folder + Entry.LongName());
  const TVersionInfo& info = Version.VersionInfo();
  if (info.FileOS.empty()) {
    // A program without version data (an MS-DOS one too) is left out; an
    // empty file or one of text under a program's name is named, as the
    // other tools name it.
    if (std::string reason = NotProgramFileReason(Entry.Folder + Entry.LongName(), true); !reason.empty())
      Damaged.Add(Entry.Folder + Entry.LongName(), std::move(reason));
    return;
  }
  if (!SoftwareFilterKeeps(Filter, info.CompanyName, info.FileDescription)) return;
  AddRow(View, Entry.LongName(), {info.CompanyName, info.FileDescription, info.FileVersion, Entry.Folder});
}

void CheckExportFile(const TWalkEntry& Entry, const TSnifferSections& Sections, TListView& View) {
  if (!WalkIsProgramFile(Entry.ShortName(), Entry.LongName())) return;
  // Examining one file passes its path as the folder argument.
  const std::string path = FileExists(Entry.Folder) ? Entry.Folder : Entry.Folder + Entry.LongName();
  TPEFileInfo pe(path, 0);
  const struct {
    bool Chosen;
    const TStringList& Lines;
    const char* Section;
  } lists[] = {
      {Sections.MSDOSHeader, pe.MSDOSHeaderList(), "MSDos Header"},
      {Sections.PEHeader, pe.PEHeaderList(), "Program Header"},
      {Sections.OptionalHeader, pe.OptionalHeaderList(), "Optional Header"},
      {Sections.Imports, pe.ImportList(), "Import List"},
      {Sections.Exports, pe.ExportList(), "Export List"},
  };
  TUpdateScope update(View.Items());
  bool chosen = false;
  for (const auto& list : lists) {
    if (!list.Chosen) continue;
    chosen = true;
    for (int i = 0; i < list.Lines.Count(); ++i) AddRow(View, path, {list.Section, list.Lines[i]});
  }
  // The lists of a cut or malformed image stop where its bytes fail.
  if (const std::string damage = pe.ImageDamage(); chosen && !damage.empty()) AddRow(View, path, {"Damage", damage});
}

// ---- software search --------------------------------------------------------

void TSoftwareSearchView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("BitBtn1Click", this, &TSoftwareSearchView::BitBtn1Click);
}

void TSoftwareSearchView::Build(TViewHost& Host) {
  FHost = &Host;
  TViewBinder(Host, TViewId::SoftwareSearch)(FPages, "pcSWSearch")(FOptionsPage, "TabSheet1")(FResultsPage, "TabSheet2")(
      FCompanyOn, "CompanyNameCB")(FCompanyWord, "CompanyNameEdit")(FDescriptionOn, "FileDescCB")(FDescriptionWord,
                                                                                                "FileDescEdit");
  FillDriveCheckList(*NewCheckList(Host, FDrives, "GroupBox15"));
  Host.NewList(TViewSlot::MainList, "TabSheet2",
               {{"File", 100}, {"Company Name", 100}, {"Description", 100}, {"Version", 100}, {"Path", 300}});
}

void TSoftwareSearchView::Fill(TViewHost&) { FPages->SetActivePage(FOptionsPage); }

void TSoftwareSearchView::SearchSoftwareDrives(TListView& View) {
  TViewHost& h = *FHost;
  TCheckListBox* drives = FDrives.get();
  if (!drives) return;
  TSoftwareFilter filter;
  filter.CompanyOn = FCompanyOn->Checked();
  filter.CompanyWord = FCompanyWord->Text();
  filter.DescriptionOn = FDescriptionOn->Checked();
  filter.DescriptionWord = FDescriptionWord->Text();
  auto version = std::make_unique<TVersionResource>(nullptr);
  TDamagedFiles damaged;
  auto handler = [&](const TWalkEntry& E) { CheckSoftwareFile(E, *version, filter, View, damaged); };
  auto progress = [&](const std::string& Text) { h.SetProgressText(Text); };
  for (int i = 0; i < drives->Items().Count() && i < SoftwareDriveCount; ++i) {
    if (!drives->Checked(i)) continue;
    if (WalkCancelled() || h.LeavingView()) break;
    const std::string root = SoftwareSearchRoot(i);
    ScanFolderFiles(root, TWalkMode::SoftwareSearch, 0, handler);
    ScanSubfolders(root, TWalkMode::SoftwareSearch, 0, handler, progress);
  }
  // Named as the icon extractor names those it skips.
  h.SetStatusText(3, damaged.Text());
}

void TSoftwareSearchView::BitBtn1Click(TObject*) {
  TViewHost& h = *FHost;
  if (h.IsBusy()) {
    h.ShowMessageText(BusyMessage);
    return;
  }
  auto* results = h.SlotAs<TListView>(TViewSlot::MainList);
  if (!results) return;
  results->Clear();
  FPages->SetActivePage(FResultsPage);
  h.RunFill([&] {
    TBusyFrame busy(h, "Software Version Information Search");
    SearchSoftwareDrives(*results);
  });
}

// ---- software sniffer -------------------------------------------------------

void TSoftwareSnifferView::Install(TViewHost& Host) {
  FHost = &Host;
  using V = TSoftwareSnifferView;
  Host.AddHandler("BitBtn7Click", this, &V::BitBtn7Click);
  Host.AddHandler("BitBtn8Click", this, &V::BitBtn8Click);
  Host.AddHandler("ShellTreeView1DblClick", this, &V::ShellTreeView1DblClick);
}

void TSoftwareSnifferView::Build(TViewHost& Host) {
  FHost = &Host;
  TWinControl *treeSide = nullptr, *resultsSide = nullptr;
  TViewBinder(Host, TViewId::SoftwareSniffer)(treeSide, "Panel36")(resultsSide, "TabSheet7")(FPages, "pcSWExport")(
      FFilesPage, "TabSheet6")(FResultsPage, "TabSheet7")(FMSDOSHeader, "msdosheadercb")(FPEHeader, "peheadercb")(
      FOptionalHeader, "peoptionalcb")(FImports, "importcb")(FExports, "exportcb");
  auto* tree = FTree.Make(Host, treeSide);
  tree->SetAlign(TAlign::alClient);
  const auto pointFileList = Host.HandlerNamed<TNotifyEvent>("ShellTreeView1DblClick");
  tree->OnClick = tree->OnDblClick = pointFileList;
  // A folder chosen with the keys shows its files as well.
  tree->OnChange = [pointFileList](TObject* Sender, TTreeNode*) {
    if (pointFileList) pointFileList(Sender);
  };
  auto* files = FFiles.Make(Host, FFilesPage);
  files->SetAlign(TAlign::alClient);
  files->SetMask("*.exe;*.dll;*.drv;*.vxd");
  // The header lines are "label<TAB>value": the list lines the values up
  // instead of showing the TAB as a box.
  auto* results = Host.NewSlot<TTabbedListView>(TViewSlot::MainList, resultsSide);
  Host.SetupListColumns(results, 0, "File", "Reference", "Data", "", "", 200, 100, 300, 0, 0, false);
  FPages->SetActivePage(FFilesPage);
}

TSnifferSections TSoftwareSnifferView::Sections() const {
  TSnifferSections s;
  s.MSDOSHeader = FMSDOSHeader->Checked();
  s.PEHeader = FPEHeader->Checked();
  s.OptionalHeader = FOptionalHeader->Checked();
  s.Imports = FImports->Checked();
  s.Exports = FExports->Checked();
  return s;
}

void TSoftwareSnifferView::ShowResults() { FPages->SetActivePage(FResultsPage); }

void TSoftwareSnifferView::ShellTreeView1DblClick(TObject*) {
  if (FTree && FFiles) FFiles->SetDirectory(FTree->Path());
}

void TSoftwareSnifferView::BitBtn7Click(TObject*) {
  TViewHost& h = *FHost;
  auto* results = h.SlotAs<TListView>(TViewSlot::MainList);
  if (!FTree || !results) return;
  const std::string folder = FTree->Path();
  if (folder.empty()) {
    ShowMessage("Select a folder to examine");
    return;
  }
  if (h.IsBusy()) {
    h.ShowMessageText(BusyMessage);
    return;
  }
  const std::string root = IncludeTrailingBackslash(folder);
  const TSnifferSections sections = Sections();
  auto handler = [&](const TWalkEntry& E) { CheckExportFile(E, sections, *results); };
  h.RunFill([&] {
    TBusyFrame busy(h, "Software Sniffer");
    results->Clear();
    ScanFolderFiles(root, TWalkMode::ExportScan, 0, handler);
    ScanSubfolders(root, TWalkMode::ExportScan, 0, handler, [&](const std::string& T) { h.SetProgressText(T); });
  });
  ShowResults();
}

void TSoftwareSnifferView::BitBtn8Click(TObject*) {
  TViewHost& h = *FHost;
  auto* results = h.SlotAs<TListView>(TViewSlot::MainList);
  if (!FFiles || !results) return;
  const std::string path = FFiles->FileName();
  if (path.empty()) {
    ShowMessage("Select a file to examine");
    return;
  }
  results->Clear();
  if (ProgressForm) ProgressForm->Cancelled = false;
  const TSnifferSections sections = Sections();
  ScanFolderFiles(path, TWalkMode::ExportScan, 0, [&](const TWalkEntry& E) { CheckExportFile(E, sections, *results); });
  ShowResults();
}
