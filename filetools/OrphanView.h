// The DLL orphan manager (view 63): indexes every program file of the
// local drives through the file walker, lists each DLL with the number of
// files importing it, shows where each lies and who imports it with the
// file details of each copy, deletes chosen files to the recycle bin, and
// saves and loads the index as "Orphan1.lst" to "Orphan3.lst".
#pragma once

#include <string>
#include <vector>

#include "services/walk/FileWalker.h"
#include "filetools/OrphanIndex.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TListView;
class TObject;
class TSortListView;
class TVersionResource;

// Walker mode 6: one directory entry into the index. A program file that
// cannot be read is counted and skipped.
void CheckOrphanFile(const TWalkEntry& Entry, TOrphanIndex& Index);
// Walker mode 7: a row for the one file Entry.Folder names: name, date,
// size, version ("?" without a version resource), path.
void CheckFileDetail(const TWalkEntry& Entry, TVersionResource& Version, TListView& View);

class TOrphanView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }

  void SearchDllOrphans(TObject* Sender);
  void ListOrphanImporters(TObject* Sender);
  void ShowOrphanDetails(TObject* Sender);
  void ShowImporterDetails(TObject* Sender);
  void DeleteOrphanFiles(TObject* Sender);
  void GeneralSaveBtnClick(TObject* Sender);
  void GeneralLoadBtnClick(TObject* Sender);

  // The search over given roots (ending in "\"); the button walks every
  // local drive C: to Z: that is not a mapped network drive.
  void Search(const std::vector<std::string>& Roots);
  // Sorts the lists and fills the DLL list.
  void SortOrphanLists();

  TOrphanIndex& Index() { return FIndex; }
  // The lists beside the DLL list while the view is built: where the
  // chosen DLLs lie, who imports them, and the details of chosen files.
  TSortListView* Located() const { return FLocated.get(); }
  TSortListView* Importers() const { return FImporters.get(); }
  TSortListView* Details() const { return FDetails.get(); }
  // Where the list files go: the program's folder unless a test says.
  std::string ListFolder;

 private:
  TViewHost* FHost = nullptr;
  TViewPart<TSortListView> FLocated, FImporters, FDetails;
  TViewPart<TVersionResource> FVersion;
  TOrphanIndex FIndex;
};
