#include "filetools/DiskScanModel.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <mutex>
#include <new>

#include "rtl/Format.h"
#include "rtl/Strings.h"

#if defined(__SANITIZE_ADDRESS__)
#define PRBW_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PRBW_POOL_ASAN 1
#endif
#endif
#ifdef PRBW_POOL_ASAN
#include <sanitizer/asan_interface.h>
// Free slots are poisoned: a file used after its delete is still caught.
#define PRBW_POISON(Slot, Bytes) ASAN_POISON_MEMORY_REGION(Slot, Bytes)
#define PRBW_UNPOISON(Slot, Bytes) ASAN_UNPOISON_MEMORY_REGION(Slot, Bytes)
#else
#define PRBW_POISON(Slot, Bytes) ((void)0)
#define PRBW_UNPOISON(Slot, Bytes) ((void)0)
#endif

namespace {

// The slots of TFileInfo, in chunks. A chunk goes back to the heap once
// all its slots are free again, so a scan's files leave no memory behind.
class TFilePool {
 public:
  static constexpr size_t SlotBytes = sizeof(TFileInfo);
  static constexpr size_t ChunkSlots = 1024;

  void* Take() {
    std::lock_guard<std::mutex> hold(FLock);
    if (FOpen.empty()) {
      std::unique_ptr<TChunk> chunk(new TChunk);  // slots left as they are: pages are touched as they fill
      PRBW_POISON(chunk->Slots, sizeof chunk->Slots);
      FOpen.push_back(chunk.get());
      FChunks.emplace(chunk->Slots, std::move(chunk));
    }
    TChunk& c = *FOpen.back();
    char* slot;
    if (c.Free) {
      slot = c.Free;
      PRBW_UNPOISON(slot, SlotBytes);
      c.Free = *reinterpret_cast<char**>(slot);
    } else {
      slot = c.Slots + c.Fresh++ * SlotBytes;
      PRBW_UNPOISON(slot, SlotBytes);
    }
    if (++c.Used == ChunkSlots) FOpen.pop_back();
    return slot;
  }

  void Give(void* Slot) {
    std::lock_guard<std::mutex> hold(FLock);
    char* slot = static_cast<char*>(Slot);
    auto at = std::prev(FChunks.upper_bound(slot));
    TChunk& c = *at->second;
    const bool wasFull = c.Used == ChunkSlots;
    *reinterpret_cast<char**>(slot) = c.Free;
    c.Free = slot;
    PRBW_POISON(slot, SlotBytes);
    if (--c.Used == 0) {
      if (!wasFull) FOpen.erase(std::find(FOpen.begin(), FOpen.end(), &c));
      PRBW_UNPOISON(c.Slots, sizeof c.Slots);
      FChunks.erase(at);
    } else if (wasFull) {
      FOpen.push_back(&c);
    }
  }

 private:
  struct TChunk {
    alignas(TFileInfo) char Slots[ChunkSlots * SlotBytes];
    char* Free = nullptr;  // the last slot given back; each holds the one before
    size_t Fresh = 0;      // slots never taken start here
    size_t Used = 0;
  };
  std::mutex FLock;
  std::map<const char*, std::unique_ptr<TChunk>> FChunks;  // by their slots' start
  std::vector<TChunk*> FOpen;                              // chunks with a free slot
};

TFilePool& FilePool() {
  static TFilePool* pool = new TFilePool();  // files may outlive static destruction
  return *pool;
}

}  // namespace

void* TFileInfo::operator new(std::size_t Size) {
  return Size == TFilePool::SlotBytes ? FilePool().Take() : ::operator new(Size);
}

void TFileInfo::operator delete(void* File, std::size_t Size) noexcept {
  if (!File) return;
  if (Size == TFilePool::SlotBytes) FilePool().Give(File);
  else ::operator delete(File);
}

TFileInfo* TDirInfo::AddFile(std::unique_ptr<TFileInfo> File) {
  File->Parent = this;
  Size += File->Size + File->Slack;
  Slack += File->Slack;
  FileCount += 1;
  Files.push_back(std::move(File));
  return Files.back().get();
}

TDirInfo* TDirInfo::AddSubfolder(std::unique_ptr<TDirInfo> Sub) {
  Sub->Parent = this;
  Size += Sub->Size;
  Slack += Sub->Slack;
  FolderCount += 1 + Sub->FolderCount;
  FileCount += Sub->FileCount;
  Subfolders.push_back(std::move(Sub));
  return Subfolders.back().get();
}

std::string GetFullPath(const TBaseInfo& Entry) {
  std::vector<const TBaseInfo*> chain;
  size_t length = 0;
  for (const TBaseInfo* e = &Entry; e; e = e->Parent) {
    chain.push_back(e);
    length += e->Name.size() + 1;
  }
  std::string path;
  path.reserve(length);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (it != chain.rbegin()) path += '\\';
    path += (*it)->Name;
  }
  return path;
}

std::string GetFolderPath(const TBaseInfo& Entry) {
  return Entry.Parent ? GetFullPath(*Entry.Parent) : std::string();
}

uint64_t SlackOf(uint64_t Size, uint32_t ClusterSize) {
  if (ClusterSize == 0) throw EDiskScanError("The cluster size of the drive is unknown");
  const uint64_t rest = Size % ClusterSize;
  return rest > 0 ? ClusterSize - rest : 0;
}

TDateTime KeptModTime(TDateTime Local) {
  int year = 0, month = 0, day = 0;
  DecodeDate(Local, year, month, day);
  return year < 2300 ? Local : 0;
}

std::string ScanStatusText(int64_t FoldersDone, const std::string& Path) {
  return Format("%1.0n: %s", static_cast<double>(FoldersDone), Path);
}

namespace {

int Sign(int Value) { return (Value > 0) - (Value < 0); }

int BySizeDesc(uint64_t A, uint64_t B) { return A > B ? -1 : A < B ? 1 : 0; }

// A list entry with its full path built once for the sort.
struct TKeyed {
  TFileInfo* File;
  std::string Path;
};

template <class Less>
void SortKeyed(std::vector<TFileInfo*>& List, Less L) {
  std::vector<TKeyed> keyed;
  keyed.reserve(List.size());
  for (TFileInfo* f : List) keyed.push_back({f, GetFullPath(*f)});
  std::stable_sort(keyed.begin(), keyed.end(), L);
  for (size_t i = 0; i < keyed.size(); ++i) List[i] = keyed[i].File;
}

}  // namespace

int CompareBySize(const TFileInfo& A, const TFileInfo& B, bool ByName, bool ByPath) {
  int r = BySizeDesc(A.Size, B.Size);
  if (r == 0 && ByName) r = Sign(CompareText(A.Name, B.Name));
  if (r == 0 && ByPath) r = Sign(CompareText(GetFullPath(A), GetFullPath(B)));
  return r;
}

int CompareByName(const TFileInfo& A, const TFileInfo& B, bool ByPath) {
  int r = Sign(CompareText(A.Name, B.Name));
  if (r == 0) r = BySizeDesc(A.Size, B.Size);
  if (r == 0 && ByPath) r = Sign(CompareText(GetFullPath(A), GetFullPath(B)));
  return r;
}

void SortBySize(std::vector<TFileInfo*>& List) {
  SortKeyed(List, [](const TKeyed& a, const TKeyed& b) {
    if (a.File->Size != b.File->Size) return a.File->Size > b.File->Size;
    const int n = CompareText(a.File->Name, b.File->Name);
    if (n) return n < 0;
    return CompareText(a.Path, b.Path) < 0;
  });
}

void SortByName(std::vector<TFileInfo*>& List) {
  SortKeyed(List, [](const TKeyed& a, const TKeyed& b) {
    const int n = CompareText(a.File->Name, b.File->Name);
    if (n) return n < 0;
    if (a.File->Size != b.File->Size) return a.File->Size > b.File->Size;
    return CompareText(a.Path, b.Path) < 0;
  });
}

TDuplicateList FindDuplicates(std::vector<TFileInfo*>& Flat, const std::function<bool()>& GoOn) {
  TDuplicateList d;
  // SortBySize's order in two steps: by size and name alone, then by path
  // within each run of equal size and name. Only those runs, the groups,
  // need their paths, which otherwise take more memory than the scan.
  std::stable_sort(Flat.begin(), Flat.end(), [](const TFileInfo* a, const TFileInfo* b) {
    if (a->Size != b->Size) return a->Size > b->Size;
    return CompareText(a->Name, b->Name) < 0;
  });
  // Whether each file is one group with the next, from the one pass that
  // finds the groups: the files lie anywhere in memory, each look costs.
  std::vector<bool> sameAsNext(Flat.size());
  std::vector<TKeyed> keyed;
  for (size_t i = 0, end; i < Flat.size(); i = end) {
    for (end = i + 1; end < Flat.size() && CompareBySize(*Flat[i], *Flat[end], true, false) == 0;) ++end;
    if (end - i < 2) continue;
    for (size_t k = i; k + 1 < end; ++k) sameAsNext[k] = true;
    keyed.clear();
    for (size_t k = i; k < end; ++k) keyed.push_back({Flat[k], GetFullPath(*Flat[k])});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const TKeyed& a, const TKeyed& b) { return CompareText(a.Path, b.Path) < 0; });
    for (size_t k = i; k < end; ++k) Flat[k] = keyed[k - i].File;
  }
  d.List.reserve(4096);
  bool inGroup = false;
  for (size_t i = 0; i + 1 < Flat.size(); ++i) {
    if (GoOn && !GoOn()) {
      d.Cancelled = true;
      break;
    }
    if (sameAsNext[i]) {
      d.LostSpace += Flat[i + 1]->Size;
      d.Count += 1;
      if (!inGroup) d.List.push_back(Flat[i]);
      d.List.push_back(Flat[i + 1]);
      inGroup = true;
    } else {
      inGroup = false;
    }
  }
  return d;
}

bool GroupEndsAfter(const std::vector<TFileInfo*>& List, size_t I) {
  return I + 1 < List.size() && CompareBySize(*List[I], *List[I + 1], true, false) != 0;
}

std::string DupTimeText(TDateTime Modified) { return FormatDateTime("mm/dd/yy hh:nn ampm", Modified); }

std::string DuplicateTotalsText(const TDuplicateList& Dups) {
  std::string text = Format("Duplicates = %1.0n", static_cast<double>(Dups.Count)) +
                     "; Lost Space (to duplicates) = " + SizeText(Dups.LostSpace) + " bytes";
  if (Dups.Cancelled) text += " (cancelled: only the duplicates found before)";
  return text;
}

std::string DupCopyLine(const TFileInfo& File) {
  return Format("%s\t%s\t%s\t%s", File.Name, SizeText(File.Size), DupTimeText(File.Modified), GetFullPath(File));
}

std::string DupPrintLine(const TFileInfo& File) {
  return Format("%s %s %s %s", File.Name, SizeText(File.Size), DupTimeText(File.Modified), GetFullPath(File));
}

std::vector<TBaseInfo*> FolderEntries(const TDirInfo& Folder, bool ByName, int Direction) {
  std::vector<TBaseInfo*> entries;
  entries.reserve(Folder.Subfolders.size() + Folder.Files.size());
  for (const auto& d : Folder.Subfolders) entries.push_back(d.get());
  for (const auto& f : Folder.Files) entries.push_back(f.get());
  const int dir = Direction < 0 ? -1 : 1;
  std::stable_sort(entries.begin(), entries.end(), [&](const TBaseInfo* a, const TBaseInfo* b) {
    int r;
    if (ByName) {
      r = a->IsFolder() != b->IsFolder() ? (a->IsFolder() ? -1 : 1) : Sign(CompareText(a->Name, b->Name));
    } else {
      r = BySizeDesc(a->Size, b->Size);
    }
    return r * dir < 0;
  });
  return entries;
}

TEntrySums SumEntries(const std::vector<TBaseInfo*>& Entries) {
  TEntrySums s;
  for (const TBaseInfo* e : Entries) {
    s.Total += e->Size;
    s.Largest = std::max(s.Largest, static_cast<double>(e->Size));
  }
  return s;
}

int32_t BarLength(int32_t ClientWidth, int32_t ColumnsWidth, uint64_t Size, double Largest) {
  const double room = static_cast<double>(ClientWidth - ColumnsWidth - 1);
  const double length = std::round(room * static_cast<double>(Size) / std::max(Largest, 1.0));
  return length < 1 ? 1 : static_cast<int32_t>(length);
}

TEvalRowLayout EvalRowLayout(int32_t RowLeft, int32_t FileWidth, int32_t SpaceWidth, int32_t ShareWidth) {
  const int32_t space = FileWidth, share = FileWidth + SpaceWidth, bar = share + ShareWidth;
  TEvalRowLayout l{};
  l.NameLeft = RowLeft + 20;
  l.NameRight = std::max(l.NameLeft, FileWidth - EvalCellPadding);
  l.SizeLeft = space + EvalCellPadding / 2;
  l.SizeRight = std::max(l.SizeLeft, share - EvalCellPadding);
  l.ShareLeft = share + EvalCellPadding / 2;
  l.ShareRight = std::max(l.ShareLeft, bar - EvalCellPadding);
  l.BarLeft = bar;
  return l;
}

int32_t EvalSizeColumnWidth(int32_t Current, int32_t WidestText) {
  // The row's padding on both sides, and a pixel or two for the glyphs'
  // overhang.
  return std::max(Current, WidestText + 2 * EvalCellPadding);
}

int32_t SharePercent(uint64_t Size, uint64_t Total) {
  if (Total == 0) return 0;
  return static_cast<int32_t>(std::lround(static_cast<double>(Size) / static_cast<double>(Total) * 100.0));
}

std::string SizeText(uint64_t Size) { return FormatFloat("#,##0", Size); }
