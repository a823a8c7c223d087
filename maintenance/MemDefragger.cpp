#include "maintenance/MemDefragger.h"

#include <cstring>
#include <vector>

#include "maintenance/ThemeRules.h"
#include "rtl/Scope.h"
#include "rtl/win32.h"

namespace {

int FailingBlock = -1;

MEMORYSTATUSEX MemoryStatus() {
  MEMORYSTATUSEX ms{};
  ms.dwLength = sizeof(ms);
  GlobalMemoryStatusEx(&ms);
  return ms;
}

constexpr size_t BlockSize = 1048576;

}  // namespace

void TMemDefragger::SetFailingBlockForTest(int Block) { FailingBlock = Block; }

TMemDefragger::TMemDefragger(TComponent* AOwner) : TComponent(AOwner), FTotalMemory(MemoryStatus().ullTotalPhys) {}

uint64_t TMemDefragger::FreeMemory() const { return MemoryStatus().ullAvailPhys; }

void TMemDefragger::DefragAll() { Defrag(FTotalMemory / BlockSize); }

void TMemDefragger::Defrag(uint64_t Mebibytes) {
  if (FRunning) return;
  FRunning = true;
  std::vector<void*> blocks;
  size_t released = 0;
  // Also when a handler raises: nothing stays committed.
  TScopeGuard release([&] {
    for (size_t i = released; i < blocks.size(); ++i) VirtualFree(blocks[i], 0, MEM_RELEASE);
    FRunning = false;
  });
  const TDefragPlan plan = DefragPlanFor(Mebibytes);
  blocks.reserve(plan.Blocks);
  uint32_t done = 0;
  if (OnBeforeDefrag) OnBeforeDefrag(this);
  if (OnStatus) OnStatus(this, "Allocating Memory..");
  for (uint32_t i = 0; i < plan.Blocks; ++i) {
    void* p = FailingBlock >= 0 && i >= static_cast<uint32_t>(FailingBlock)
                  ? nullptr
                  : VirtualAlloc(nullptr, BlockSize, MEM_COMMIT, PAGE_READWRITE | PAGE_NOCACHE);
    // The system refused: no more pages to force out; release what was
    // taken.
    if (!p) break;
    blocks.push_back(p);
    std::memset(p, 0, BlockSize);
    ++done;
    if (OnProgress) OnProgress(this, DefragPercent(done, plan.Steps));
  }
  FBlocksTaken = static_cast<uint32_t>(blocks.size());
  // The steps of the blocks never taken count as done, so the progress
  // still ends at 100.
  done = plan.Steps - FBlocksTaken;
  if (OnStatus) OnStatus(this, "Deallocating Memory..");
  while (released < blocks.size()) {
    VirtualFree(blocks[released++], 0, MEM_RELEASE);
    ++done;
    if (OnProgress) OnProgress(this, DefragPercent(done, plan.Steps));
  }
  release.Dismiss();
  FRunning = false;
  if (OnAfterDefrag) OnAfterDefrag(this);
}
