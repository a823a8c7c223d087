// TScanThread: the disk evaluation's scan (TDiskScan) on a worker thread.
// It touches the user interface only through synchronised calls: the
// progress line after each folder, and the cancel question (also every few
// thousand entries of a large folder). Cancel or Terminate ends the walk
// with the totals of what was listed.
//
//   auto* scan = new TScanThread();           // suspended
//   scan->DriveLetter = "C"; scan->StartPath = "C:\\Data";
//   scan->OnTerminate = ...;  scan->Resume();
//   ... on termination take Root, FlatList and ErrorText; delete scan.
#pragma once

#include <functional>

#include "filetools/DiskScan.h"
#include "rtl/Thread.h"

class TScanThread : public TThread, public TDiskScan {
 public:
  TScanThread();
  ~TScanThread() override;
  PRBW_CLASS(TScanThread)

 protected:
  void Execute() override { Run(); }
  bool Ending() const override { return Terminated(); }
  void CallOut(const std::function<void()>& Call) override { Synchronize(Call); }
};
