// The system change monitor (view 23): its settings page (hives, drives
// and INI files to watch, stored in the "Snapshot" section), the list of
// stored snapshots with delete and compare, and the change report. And the
// unattended snapshot of "/SNAPSHOT".
#pragma once

#include <string>

#include "maintenance/SystemSnapshot.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TCheckBox;
class TCheckListBox;
class TObject;
class TPageControl;
class TTabSheet;

class TSnapshotView : public TView {
 public:
  void Install(TViewHost& Host) override;
  // The report page's rich edit, the snapshot list and the drive list.
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  // The stored settings into the controls and the snapshot list refreshed.
  void Fill(TViewHost& Host) override;

  // The settings as the controls show them, and back.
  TSnapshotOptions ControlOptions();
  void ShowOptions(const TSnapshotOptions& Options);
  void LoadSnapshotSettings();

  // The view's handlers.
  void SnapSettingsBtnClick(TObject* Sender);
  void BitBtn2Click(TObject* Sender);  // Take Snapshot
  void BitBtn3Click(TObject* Sender);  // Run Comparison
  void BitBtn4Click(TObject* Sender);  // Delete Selected
  void SnapListRefreshClick(TObject* Sender);

  // Where the sets lie (the program's folder) and the report is written
  // (the current folder); set at install, tests point them elsewhere.
  TSnapshotPlace Place;
  std::string ReportFolder;

  // The snapshot list and the drive list while the view is built.
  TCheckListBox* Snapshots() const { return FSnapshots.get(); }
  TCheckListBox* Drives() const { return FDrives.get(); }

 private:
  TViewHost* FHost = nullptr;
  TViewPart<TCheckListBox> FSnapshots, FDrives;
  TPageControl* FPages = nullptr;
  TTabSheet *FListPage = nullptr, *FReportPage = nullptr;
  // The hives in the order of CheckBox1 to CheckBox5, and the INI files.
  TCheckBox* FHives[5] = {};
  TCheckBox* FIniFiles = nullptr;
};

// "/SNAPSHOT": a snapshot with the stored settings in the busy frame
// "System Snapshot", whose Cancel starts cleared (a Cancel pressed during
// the start-up gather does not stop it). A snapshot cut short by Cancel or
// by the program closing raises ESnapshotStopped (nothing of it stays).
// Place is the program's own unless a test gives another.
int RunSnapshotJob(TViewHost& Host, const TSnapshotPlace* Place = nullptr);
