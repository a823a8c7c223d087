#include "maintenance/SnapshotView.h"

#include "maintenance/SnapshotSources.h"
#include "maintenance/SnapshotView_frm.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "framework/BrelRegIniFile.h"
#include "framework/PanelLoader.h"
#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "ui/ComCtrls.h"
#include "rtl/Scope.h"
#include "ui/StdCtrls.h"

namespace {

const char* const kBusyMessage = "Probewise XP already has a search/discovery running..";
const char* const kHiveBoxes[] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5"};

// The hive options in the order of CheckBox1 to CheckBox5.
bool* HiveOption(TSnapshotOptions& O, int Box) {
  bool* options[] = {&O.ClassesRoot, &O.CurrentUser, &O.LocalMachine, &O.Users, &O.CurrentConfig};
  return options[Box];
}

}  // namespace

void TSnapshotView::Install(TViewHost& Host) {
  FHost = &Host;
  if (Place.Folder.empty()) Place = ProgramSnapshotPlace();
  if (ReportFolder.empty()) ReportFolder = IncludeTrailingBackslash(GetCurrentDir());
  Host.AddHandler("SnapSettingsBtnClick", this, &TSnapshotView::SnapSettingsBtnClick);
  Host.AddHandler("BitBtn2Click", this, &TSnapshotView::BitBtn2Click);
  Host.AddHandler("BitBtn3Click", this, &TSnapshotView::BitBtn3Click);
  Host.AddHandler("BitBtn4Click", this, &TSnapshotView::BitBtn4Click);
  Host.AddHandler("SnapListRefreshClick", this, &TSnapshotView::SnapListRefreshClick);
  LoadViewPanel(Host, SnapshotViewFrm, "SnapshotView.frm");
}

void TSnapshotView::Build(TViewHost& Host) {
  TViewBinder bind(Host, TViewId::SystemChangeMonitor);
  bind(FPages, "pcSnapshot")(FListPage, "TabSheet4")(FReportPage, "TabSheet5")(FIniFiles, "IniCheckCB");
  for (int i = 0; i < 5; ++i) bind(FHives[i], kHiveBoxes[i]);
  // A report can run to 100,000 lines and more, which the rich edit
  // control would take minutes to lay out: the viewer in its place shows
  // any length at once and is still the view's rich edit to the File menu.
  Host.NewSlot<TTextViewer>(TViewSlot::RichEdit, FReportPage);
  Host.SetupRichEdit();
  NewCheckList(Host, FSnapshots, "TabSheet4");
  FillDriveCheckList(*NewCheckList(Host, FDrives, "GroupBox23"));
}

void TSnapshotView::Fill(TViewHost&) {
  LoadSnapshotSettings();
  SnapListRefreshClick(nullptr);
}

TSnapshotOptions TSnapshotView::ControlOptions() {
  TSnapshotOptions o;
  for (int i = 0; i < 5; ++i) *HiveOption(o, i) = FHives[i]->Checked();
  o.CheckIni = FIniFiles->Checked();
  if (TCheckListBox* drives = FDrives.get())
    for (int i = 0; i < SnapshotDriveCount && i < drives->Items().Count(); ++i) o.Drives[i] = drives->Checked(i);
  return o;
}

void TSnapshotView::ShowOptions(const TSnapshotOptions& Options) {
  TSnapshotOptions o = Options;
  for (int i = 0; i < 5; ++i) FHives[i]->SetChecked(*HiveOption(o, i));
  FIniFiles->SetChecked(o.CheckIni);
  if (TCheckListBox* drives = FDrives.get())
    for (int i = 0; i < SnapshotDriveCount && i < drives->Items().Count(); ++i) drives->SetChecked(i, o.Drives[i]);
}

void TSnapshotView::LoadSnapshotSettings() { ShowOptions(ReadSnapshotOptions(*OpenSettingsStore())); }

void TSnapshotView::SnapSettingsBtnClick(TObject*) { WriteSnapshotOptions(*OpenSettingsStore(), ControlOptions()); }

void TSnapshotView::BitBtn2Click(TObject*) {
  TViewHost& host = *FHost;
  if (host.IsBusy()) {
    host.ShowMessageText(kBusyMessage);
    return;
  }
  // Read before the job: messages are let through while it runs.
  const TSnapshotOptions options = ControlOptions();
  {
    TBusyFrame frame(host, "System Snapshot");
    TWinSnapshotSources sources;
    TSnapshotSources s = sources.Sources();
    THostProgress progress(host);
    TakeSnapshot(options, Place, s, progress);
  }
  // The view may have been left meanwhile (the program closing).
  if (!FSnapshots) return;
  SnapListRefreshClick(nullptr);
  FPages->SetActivePage(FListPage);
}

void TSnapshotView::BitBtn3Click(TObject*) {
  TViewHost& host = *FHost;
  TCheckListBox* list = FSnapshots.get();
  if (!list) return;
  std::string first, second;
  int checked = 0;
  for (int i = 0; i < list->Items().Count(); ++i) {
    if (!list->Checked(i)) continue;
    if (++checked > 2) {
      host.ShowMessageText("Select only 2 snapshots for comparison..");
      return;
    }
    (checked == 1 ? first : second) = SnapshotItemPath(list->Items()[i]);
  }
  if (host.IsBusy()) {
    host.ShowMessageText(kBusyMessage);
  } else {
    TBusyFrame frame(host, "System Snapshot");
    TCompareSetup setup;
    setup.Place = Place;
    setup.CurrentFolder = ReportFolder;
    THostProgress progress(host);
    CompareSnapshots(first, second, setup, progress);
  }
  auto* edit = host.SlotAs<TRichEdit>(TViewSlot::RichEdit);
  if (!edit) return;
  // No report yet (nothing compared in this folder): an empty page.
  const std::string report = ReportFolder + "report.txt";
  if (FileExists(report)) edit->Lines().LoadFromFile(report);
  else edit->Lines().Clear();
  FPages->SetActivePage(FReportPage);
}

void TSnapshotView::BitBtn4Click(TObject*) {
  TViewHost& host = *FHost;
  TCheckListBox* list = FSnapshots.get();
  if (!list) return;
  if (list->SelCount() != 1) {
    host.ShowMessageText("Please select 1 item to delete...");
    return;
  }
  int selected = 0;
  while (!list->Selected(selected)) ++selected;
  const std::string path = SnapshotItemPath(list->Items()[selected]);
  if (!DeleteSnapshot(path)) {
    host.ShowMessageText(path + " not found");
    return;
  }
  // The deleted set's item would only mislead now.
  SnapListRefreshClick(nullptr);
}

void TSnapshotView::SnapListRefreshClick(TObject*) {
  TCheckListBox* list = FSnapshots.get();
  if (!list) return;
  TUpdateScope update(list->Items());
  list->Items().Clear();
  for (const std::string& item : ListSnapshots(Place.Folder)) list->Items().Add(item);
}

int RunSnapshotJob(TViewHost& Host, const TSnapshotPlace* Place) {
  const TSnapshotOptions options = ReadSnapshotOptions(*OpenSettingsStore());
  int number = 0;
  {
    TBusyFrame frame(Host, "System Snapshot");
    TWinSnapshotSources sources;
    TSnapshotSources s = sources.Sources();
    THostProgress progress(Host);
    number = TakeSnapshot(options, Place ? *Place : ProgramSnapshotPlace(), s, progress);
  }
  if (!number) throw ESnapshotStopped("The snapshot was cancelled");
  return number;
}
