// View 31, the disk evaluation: a drive and folder to scan, the scanned
// folders as a tree, the chosen folder's contents with their space as a
// bar graph, and the duplicate list of the last scan (TDupForm). The scan
// runs on TScanThread; leaving the view, or the program closing, stops it
// first.
#pragma once

#include <memory>
#include <vector>

#include "filetools/DiskScanModel.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"
#include "ui/StdCtrls.h"

class TControl;
class TDirectoryListBox;
class TDriveComboBox;
class THeaderControl;
class TImageList;
class TLabel;
class TObject;
class TScanThread;
class TTreeNode;
class TTreeView;
class TDupForm;

class TDiskEvalView : public TView {
 public:
  TDiskEvalView();
  ~TDiskEvalView() override;
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  // The tree of the last scan again (the view's controls are new).
  void Fill(TViewHost& Host) override;
  // A running scan is stopped (its partial result kept) before the view goes.
  bool CanLeave(TViewHost& Host) override;

  void ScanButClick(TObject* Sender);
  void BackButClick(TObject* Sender);
  void DriveComboBox2Change(TObject* Sender);
  void DirTreeChange(TObject* Sender, TTreeNode* Node);
  void DirTreeClick(TObject* Sender);
  void FileListDblClick(TObject* Sender);
  void FileListDrawItem(TWinControl* Control, int Index, const TRectI& Rect, TOwnerDrawState State);
  void BitBtn11Click(TObject* Sender);
  void ScanDone(TObject* Sender);

  // Test access: the scan result, the running scan, the rows shown.
  const TDirInfo* Root() const { return FRoot.get(); }
  const std::vector<TFileInfo*>& FlatList() const { return FFlat; }
  bool Scanning() const { return FScan != nullptr; }
  const std::vector<TBaseInfo*>& Shown() const { return FShown; }
  // The folder's contents while the view is built.
  TListBox* FileList() const { return FFiles.get(); }
  // Runs the dialog the duplicate list shows (tests look at it before it goes).
  std::function<void(TDupForm&)> OnDupForm;

 private:
  TTreeView* Tree() const;
  void AddDirNodes(TDirInfo& Folder, TTreeNode* Parent);
  void ShowFolderContents(const TDirInfo& Folder);
  void ShowTree();
  // The last column ("Graph") as wide as the header's room after the others.
  void FitGraphColumn();
  void StopScan();

  TViewHost* FHost = nullptr;
  // The panel's controls, bound when its description is loaded.
  TDriveComboBox* FDrives = nullptr;
  TDirectoryListBox* FFolders = nullptr;
  THeaderControl* FHeader = nullptr;
  TLabel* FPathLabel = nullptr;
  TControl *FScanButton = nullptr, *FBackButton = nullptr, *FDupButton = nullptr;
  TViewPart<TImageList> FImages;
  TViewPart<TListBox> FFiles;
  std::unique_ptr<TDirInfo> FRoot;
  std::vector<TFileInfo*> FFlat;
  std::vector<TBaseInfo*> FShown;
  TEntrySums FSums;
  int32_t FFileColumnWidth = 120;
  bool FSortByName = false;
  int FDirection = 1;
  bool FTreeReady = false;
  bool FChoosersSet = false;
  TColor FBarColor = 0xC08040;
  TScanThread* FScan = nullptr;
  // A finished scan is freed later: its OnTerminate runs inside the thread's end.
  std::unique_ptr<TScanThread> FEnded;
};
