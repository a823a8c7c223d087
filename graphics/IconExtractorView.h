// The icon extractor (view 44, on the graphics panel): every icon of one
// program file, or of all ".EXE" and ".DLL" files of a folder tree, as
// numbered large icons; a chosen one at full size on the picture side.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"
#include "services/PEFileInfo.h"

class TFileListBox;
class TIcon;
class TImageList;
class TObject;
class TShellTreeView;
class TSortListView;
class TSpeedButton;
struct TWalkEntry;

class TIconExtractorView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }

  // Appends every icon of File to the image list and counts it; returns
  // how many were added (a file without icons adds none; a damaged one is
  // kept from the system and noted instead, and so is one the system finds
  // no program in).
  int AddIconsFromFile(const std::string& File);
  // The walker's mode 4 handler: the icons of a program file or library.
  void CheckIconFile(const TWalkEntry& Entry);
  // The list shows the icons of File alone.
  void ShowIconsInFile(const std::string& File);
  // The list shows the icons of every program file in Folder and below,
  // with the progress window; refused while another search runs.
  void ShowIconsInFolder(const std::string& Folder);

  void OpenIconFileClick(TObject* Sender);    // the file chosen below the tree
  void OpenIconFolderClick(TObject* Sender);  // the tree's folder
  void ShowSelectedIcon(TObject* Sender);     // a click on the list

  TImageList* Images() const { return FImages.get(); }
  TShellTreeView* Folders() const { return FTree.get(); }
  TFileListBox* Files() const { return FFiles.get(); }
  // Icons found by the last search.
  uint32_t IconCount() const { return FFound; }
  // The tool bar's copy (0) and save (1) buttons, shared with the graphics
  // viewer's handlers.
  TSpeedButton* Button(int Index) const { return (Index == 0 ? FCopy : FSave).get(); }
  // The icon on show on the picture side, with its mask; false when none is.
  bool ShownIcon(TIcon& Icon) const;
  // The files the last search skipped as damaged or as no program.
  const std::vector<std::string>& DamagedFiles() const { return FDamaged.Files(); }

 private:
  TSortListView* List() const;
  // Empties the list, the image list and the count.
  void Clear();
  // One numbered item for each image.
  void AddItems();
  // The status line names the skipped files, or says nothing.
  void ReportDamaged();
  TViewHost* FHost = nullptr;
  TViewPart<TImageList> FImages;
  TViewPart<TShellTreeView> FTree;
  TViewPart<TFileListBox> FFiles;
  TViewPart<TSpeedButton> FCopy, FSave;
  uint32_t FFound = 0;
  int FShown = -1;  // the image list's index of the icon on show
  TDamagedFiles FDamaged;
  // While a folder search shows the progress window its title counts.
  bool FCounting = false;
};
