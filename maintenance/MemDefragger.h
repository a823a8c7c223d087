// TMemDefragger: frees physical memory by committing and touching up to
// the installed amount one mebibyte at a time (at most 1024 blocks), so
// the system pages other programs out, and then releasing it all.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "rtl/Component.h"
#include "rtl/Events.h"

class TMemDefragger : public TComponent {
 public:
  using TOnProgress = std::function<void(TObject* Sender, int Percent)>;
  using TOnStatus = std::function<void(TObject* Sender, const std::string& Text)>;

  explicit TMemDefragger(TComponent* AOwner);
  PRBW_CLASS(TMemDefragger)

  // Installed and available physical memory in bytes (64-bit: machines
  // with 2 GiB and more).
  uint64_t TotalMemory() const { return FTotalMemory; }
  uint64_t FreeMemory() const;

  TNotifyEvent OnBeforeDefrag;
  TNotifyEvent OnAfterDefrag;
  TOnProgress OnProgress;
  TOnStatus OnStatus;

  // Defrag of the installed memory in whole mebibytes.
  void DefragAll();
  // Commits Mebibytes blocks (at most 1024) and releases them. A block the
  // system refuses ends the allocation: what was taken is released and
  // the progress still ends at 100. A second start while one runs
  // returns at once.
  void Defrag(uint64_t Mebibytes);
  // Blocks committed by the last run.
  uint32_t BlocksTaken() const { return FBlocksTaken; }

  // Tests make the allocation fail from a block on (-1: never).
  static void SetFailingBlockForTest(int Block);

 private:
  uint64_t FTotalMemory = 0;
  bool FRunning = false;
  uint32_t FBlocksTaken = 0;
};
