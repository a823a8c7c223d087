// The disk cleanup view: the folder to search, the file types, file
// names and special folders to look for, the search and the results,
// deleted all or by selection, to the recycle bin or for good.
#pragma once

#include <memory>
#include <string>

#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TCheckBox;
class TListBox;
class TObject;
class TPageControl;
class TPanel;
class TShellTreeView;
class TSortListView;
class TSpinEdit;
class TTabSheet;
class TUrlCacheWalker;
struct TCleanupSettings;

class TDiskCleanupView : public TView {
 public:
  TDiskCleanupView();
  ~TDiskCleanupView() override;
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;

  // The folder chosen in the tree, with "\"; "" when none.
  std::string SelectedFolder() const;
  // Selects (and opens the way to) a folder in the tree; false when the
  // tree does not have it.
  bool SelectFolder(const std::string& Folder);

  void btnFindClick(TObject* Sender);
  void BitBtn15Click(TObject* Sender);
  void BitBtn16Click(TObject* Sender);
  void AddFileTypeBtnClick(TObject* Sender);
  void DelFileTypBtnClick(TObject* Sender);
  void AddFileBtnClick(TObject* Sender);
  void DelFileBtnClick(TObject* Sender);
  void AddFolderBtnClick(TObject* Sender);
  void DelFolderBtnClick(TObject* Sender);
  void SaveFolderBtnClick(TObject* Sender);

  // The folder tree, file types, file names and special folders while the
  // view is built.
  TShellTreeView* Tree() const { return FTree.get(); }
  TListBox* Types() const { return FTypes.get(); }
  TListBox* Names() const { return FNames.get(); }
  TSortListView* Folders() const { return FFolders.get(); }

 private:
  void DeleteRows(bool SelectedOnly);
  TCleanupSettings ControlsSettings() const;
  void ShowSettings(const TCleanupSettings& Settings);
  TViewHost* FHost = nullptr;
  std::unique_ptr<TUrlCacheWalker> FCacheWalker;
  TViewPart<TListBox> FTypes, FNames;
  TViewPart<TSortListView> FFolders;
  TViewPart<TShellTreeView> FTree;
  TCheckBox *FSubfolders = nullptr, *FOldFiles = nullptr, *FMatchTypes = nullptr, *FMatchNames = nullptr,
            *FUseFolders = nullptr, *FRecycle = nullptr;
  TSpinEdit* FOldFileDays = nullptr;
  TPageControl* FPages = nullptr;
  TTabSheet *FSettingsPage = nullptr, *FResultsPage = nullptr;
  TPanel* FSummary = nullptr;
};
