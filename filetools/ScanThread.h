// TScanThread: walks a folder tree of one drive on a worker thread and
// builds the disk evaluation's tree (TDirInfo, TFileInfo) with sizes,
// slack and totals, and the flat list of every file. It touches the user
// interface only through synchronised calls: the progress line after each
// folder, and the cancel question (also every few thousand entries of a
// large folder). Cancel or Terminate ends the walk with the totals of what
// was listed. Folders that are reparse points are listed but not entered.
//
//   auto* scan = new TScanThread();           // suspended
//   scan->DriveLetter = "C"; scan->StartPath = "C:\\Data";
//   scan->OnTerminate = ...;  scan->Resume();
//   ... on termination take Root, FlatList and ErrorText; delete scan.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "filetools/DiskScanModel.h"
#include "rtl/Thread.h"

class TScanThread : public TThread {
 public:
  TScanThread();
  ~TScanThread() override;
  PRBW_CLASS(TScanThread)

  // Set before Resume.
  std::string DriveLetter;  // upper case
  std::string StartPath;    // without a trailing "\"
  // Run on the main thread: the progress line, and whether to stop.
  std::function<void(const std::string& Status)> OnProgress;
  std::function<bool()> CancelRequested;

  // Results, to be taken once the thread has ended.
  std::string StatusText;
  uint32_t ClusterSize = 0;
  std::string VolumeText;
  std::unique_ptr<TDirInfo> Root;
  std::vector<TFileInfo*> FlatList;
  std::string ErrorText;  // the message of the failure that ended the scan
  int64_t FoldersDone = 0;
  bool Stopped() const { return FStopped; }

  // The filled folder Path; Name is stored as its name, or Path for the root.
  std::unique_ptr<TDirInfo> ScanFolder(const std::string& Path, const std::string* Name);

 protected:
  void Execute() override;

 private:
  bool StopNow();
  bool FStopped = false;
};
