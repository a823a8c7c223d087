// The disk evaluation's data: the scanned tree of folders and files with
// their sizes and slack (the bytes a file leaves empty in its last
// cluster), folder totals added up during the walk, and the duplicate
// finder over the flat list of every file (equal size and equal name
// without regard to case; contents are not compared). Sizes are 64-bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtl/DateTime.h"
#include "rtl/Errors.h"

PRBW_EXCEPTION(EDiskScanError, Exception);

class TDirInfo;

class TBaseInfo {
 public:
  virtual ~TBaseInfo() = default;
  // Own name; the root folder holds the start path instead.
  std::string Name;
  // A file: its size. A folder: the allocated total (size plus slack of
  // every file below it).
  uint64_t Size = 0;
  // A file: the unused bytes of its last cluster. A folder: their sum.
  uint64_t Slack = 0;
  TDirInfo* Parent = nullptr;
  virtual bool IsFolder() const = 0;
};

class TFileInfo : public TBaseInfo {
 public:
  // Local last-write time; 0 when none converts or it is in year 2300 or later.
  TDateTime Modified = 0;
  bool IsFolder() const override { return false; }

  // A drive holds hundreds of thousands: they come from a pool, packed
  // without a heap block's header each and quicker to make. Any thread.
  static void* operator new(std::size_t Size);
  static void operator delete(void* File, std::size_t Size) noexcept;
};

class TDirInfo : public TBaseInfo {
 public:
  void* Node = nullptr;     // its tree node in the view
  int32_t FolderCount = 0;  // every folder below it, at any depth
  int32_t FileCount = 0;    // every file below it, at any depth
  std::vector<std::unique_ptr<TDirInfo>> Subfolders;
  std::vector<std::unique_ptr<TFileInfo>> Files;
  bool IsFolder() const override { return true; }

  // Appends a file and counts it into this folder's totals.
  TFileInfo* AddFile(std::unique_ptr<TFileInfo> File);
  // Appends a finished subfolder and adds its totals to this folder's.
  TDirInfo* AddSubfolder(std::unique_ptr<TDirInfo> Sub);
};

// Name preceded by each ancestor's name and "\", up to the root (whose
// name is the start path): "C:" > "docs" > "a.txt" gives "C:\docs\a.txt".
std::string GetFullPath(const TBaseInfo& Entry);
// The folder part of the full path, without the trailing "\".
std::string GetFolderPath(const TBaseInfo& Entry);

// Bytes of the last cluster left empty; 0 for an exact multiple. A
// cluster size of 0 raises EDiskScanError (the cluster size is unknown).
uint64_t SlackOf(uint64_t Size, uint32_t ClusterSize);
// The modification time kept for a file: 0 from year 2300 on.
TDateTime KeptModTime(TDateTime Local);
// Folder progress line: "1,204: C:\WINDOWS".
std::string ScanStatusText(int64_t FoldersDone, const std::string& Path);

// Comparers of the duplicate list: names (and full paths) without regard
// to case, sizes larger first.
int CompareBySize(const TFileInfo& A, const TFileInfo& B, bool ByName, bool ByPath);
int CompareByName(const TFileInfo& A, const TFileInfo& B, bool ByPath);
// Sorts by CompareBySize or CompareByName with the path flag set; full
// paths are built once per entry, not per comparison.
void SortBySize(std::vector<TFileInfo*>& List);
void SortByName(std::vector<TFileInfo*>& List);

struct TDuplicateList {
  std::vector<TFileInfo*> List;  // the rows: each group's files adjacent
  int64_t Count = 0;             // extra copies
  uint64_t LostSpace = 0;        // bytes taken by the extra copies
  bool Cancelled = false;
};
// Sorts Flat (CompareBySize with name and path) and collects every group of
// two or more equal files. GoOn is asked before each pair; false stops the
// pass with the groups found so far.
TDuplicateList FindDuplicates(std::vector<TFileInfo*>& Flat, const std::function<bool()>& GoOn = {});
// Whether rows I and I + 1 of a duplicate list belong to different groups.
bool GroupEndsAfter(const std::vector<TFileInfo*>& List, size_t I);

// The duplicate list's texts: "mm/dd/yy hh:nn ampm"; the clipboard line
// (name, size, time, full path by tabs) and the printed line (by blanks).
std::string DupTimeText(TDateTime Modified);
// The duplicate list's status line: the count of extra copies and the
// space they take, and a word when the pass was cancelled (the list is
// then what was found so far).
std::string DuplicateTotalsText(const TDuplicateList& Dups);
std::string DupCopyLine(const TFileInfo& File);
std::string DupPrintLine(const TFileInfo& File);

// The disk evaluation's file list: a folder's subfolders then its files,
// sorted by size (larger first) or by name (folders first), the result
// turned round when Direction is -1.
std::vector<TBaseInfo*> FolderEntries(const TDirInfo& Folder, bool ByName, int Direction);
struct TEntrySums {
  uint64_t Total = 0;
  double Largest = 1.0;  // never below 1
};
TEntrySums SumEntries(const std::vector<TBaseInfo*>& Entries);
// The bar of one row: the width right of the "%" column less one pixel,
// scaled by Size / Largest, at least 1 pixel.
int32_t BarLength(int32_t ClientWidth, int32_t ColumnsWidth, uint64_t Size, double Largest);
// Where a row of the file list puts its texts, from the widths of the
// "File", "Disk Space" and "%" columns: each text inside its own column
// (numbers set against its right edge), so none runs into the next.
struct TEvalRowLayout {
  int32_t NameLeft, NameRight;    // from the row's left, after the glyph
  int32_t SizeLeft, SizeRight;    // the size, right-aligned
  int32_t ShareLeft, ShareRight;  // the percentage, right-aligned
  int32_t BarLeft;                // the bar, right of the "%" column
};
inline constexpr int32_t EvalCellPadding = 4;
TEvalRowLayout EvalRowLayout(int32_t RowLeft, int32_t FileWidth, int32_t SpaceWidth, int32_t ShareWidth);
// The "Disk Space" column's width for the widest size text shown: as it
// is while that fits, else just wide enough.
int32_t EvalSizeColumnWidth(int32_t Current, int32_t WidestText);
// The share of the total in whole percent; 0 for an empty total.
int32_t SharePercent(uint64_t Size, uint64_t Total);
// "%1.0n" of a size: 1,234,567.
std::string SizeText(uint64_t Size);
