// TDiskScan: the disk evaluation's scan. Walks a folder tree of one drive
// on the calling thread and builds the tree (TDirInfo, TFileInfo) with
// sizes, slack and totals, and the flat list of every file (TScanThread
// runs it on a worker thread). A cancel ends the walk with the totals of
// what was listed. Folders that are reparse points are listed but not
// entered.
//
//   TDiskScan scan;
//   scan.DriveLetter = "C"; scan.StartPath = "C:\\Data";
//   scan.Run();       // then Root, FlatList and ErrorText
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "filetools/DiskScanModel.h"
#include "rtl/WinScope.h"

class TDiskScan {
 public:
  virtual ~TDiskScan() = default;

  // Set before the scan.
  std::string DriveLetter;  // upper case
  std::string StartPath;    // without a trailing "\"
  // The progress line after each folder, and whether to stop (asked after
  // each folder and every few thousand entries of a large one).
  std::function<void(const std::string& Status)> OnProgress;
  std::function<bool()> CancelRequested;

  // Results (a TScanThread's once the thread has ended).
  std::string StatusText;
  uint32_t ClusterSize = 0;
  std::string VolumeText;
  std::unique_ptr<TDirInfo> Root;
  std::vector<TFileInfo*> FlatList;
  std::string ErrorText;  // the message of the failure that ended the scan
  int64_t FoldersDone = 0;
  bool Stopped() const { return FStopped; }

  // The whole scan: the drive's cluster size and label, then the tree of
  // StartPath. A failure ends it with ErrorText.
  void Run();
  // The filled folder Path; Name is stored as its name, or Path for the root.
  std::unique_ptr<TDirInfo> ScanFolder(const std::string& Path, const std::string* Name);

 protected:
  // Whether the walk has to end at once.
  virtual bool Ending() const { return false; }
  // Runs a call of OnProgress or CancelRequested.
  virtual void CallOut(const std::function<void()>& Call) { Call(); }

 private:
  bool StopNow();
  // Lists the open Folder (none: it could not be opened) at Depth below the start.
  std::unique_ptr<TDirInfo> ListFolder(TOwnedHandle Folder, const std::string& Path, const std::string* Name,
                                       size_t Depth);
  bool FStopped = false;
  // A listing buffer a folder level: a folder's entries stay in its own
  // while its subfolders are listed.
  std::vector<std::unique_ptr<char[]>> FListBuffers;
};
