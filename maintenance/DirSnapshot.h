// Directory snapshots: every file and folder below one or more drive roots,
// each with a 4-byte stamp of its last-write time and size, and the merge
// of two such files into the entries added, deleted and modified.
//
// File (text, CR LF):
//   "0" + root                       for each root ("0c:\")
//   depth + stamp + name             for each entry below it
// The depth character is "0" + the entry's level below its root ("1" for
// the root's own entries); the stamp is 4 bytes, least significant first.
// Within a folder the entries are sorted by name (CompareNames), and a
// folder's line is followed at once by everything below it. A reader tells
// folders by the deeper lines that follow them.
//
// A file of another writer whose entries are in an order of its own is put
// into ours when the merge meets it (see SnapshotText.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "maintenance/SnapshotText.h"

class TStream;

// The last-write time as a packed DOS date (high word) and time, XOR the
// low 32 bits of the size.
uint32_t DirStamp(uint32_t DosDateTime, uint64_t Size);
// The 4 stored bytes. A byte 0, 8, 9, 10, 13 or 26 is stored plus 32, so a
// line holds no NUL, backspace, tab, line break or end-of-file character.
std::string EncodeStamp(uint32_t Stamp);
// The same 4 bytes added to the end of Line.
void AppendStamp(std::string& Line, uint32_t Stamp);

// The deepest level a line can carry (its depth character is 255).
constexpr int MaxDirLevel = 255 - '0';

struct TDirEntry {
  std::string Name;
  uint32_t Stamp = 0;
  bool Directory = false;
  // False for a folder whose content lies elsewhere (a junction or a
  // symbolic link): it is listed but not walked, so no walk leaves its
  // drive or runs in a circle.
  bool Descend = true;
};

// The file system as the recorder sees it.
class TDirLister {
 public:
  virtual ~TDirLister() = default;
  // The entries of Folder ("c:" for the root of drive C, "c:\dir" below
  // it) in any order, volume labels left out; false when the folder
  // cannot be searched (it then adds no entries).
  virtual bool List(const std::string& Folder, std::vector<TDirEntry>& Entries) = 0;
};

// Writes the snapshot of Roots ("c:\", in root order; a root given twice is
// recorded once). Names that begin with "." are left out. Reports
// "Recording directory: " + the shortened folder for the top three levels,
// and raises ESnapshotStopped when Progress says stop.
void RecordDirectories(TStream& Out, std::vector<std::string> Roots, TDirLister& Lister,
                       TSnapshotProgress& Progress);

// One entry read back: its root and names below it, and its stamp.
class TDirSnapshotReader {
 public:
  explicit TDirSnapshotReader(TStream& Stream) : FReader(Stream) {}
  // The next entry; false at the end. Lines of no known form, and entries
  // deeper than the line before allows, are skipped.
  bool Next();
  // The root, then one name per level.
  const std::vector<std::string>& Path() const { return FPath; }
  // Empty for a root line.
  const std::string& Stamp() const { return FStamp; }
  int Level() const { return static_cast<int>(FPath.size()) - 1; }
  // Root and names joined with "\" ("c:\WINDOWS\win.ini").
  std::string FullPath() const;
  // True once an entry came before the one it followed at its level
  // (CompareDirPaths): the file is not in our order.
  bool OutOfOrder() const { return FOutOfOrder; }

 private:
  TLineReader FReader;
  std::vector<std::string> FPath;
  std::string FStamp;
  std::string FLine;
  bool FOutOfOrder = false;
};

// Writes the entries of a snapshot file in our order (what the reader
// takes of it, each folder's subtree kept with it); false when Progress
// said stop.
bool SortDirSnapshot(TStream& In, TStream& Out, TSnapshotProgress& Progress);

// -1, 0 or 1: the order of two entries in a snapshot file (root, then name
// by name; a folder before everything below it).
int CompareDirPaths(const std::vector<std::string>& A, const std::vector<std::string>& B);

// Full paths, in the order met.
struct TDirChanges {
  std::vector<std::string> Added, Deleted, Modified;
};

// Merges two snapshots: every entry of either file is reported once, the
// whole subtree of a folder on one side only entry by entry, the folder
// first; an entry in both whose stamp differs is modified (older path). A
// file out of our order is sorted first (SortDirSnapshot).
// Reports "Comparing directory: " + the shortened path for the top two
// levels. False when Progress said stop (the lists hold what was found).
bool CompareDirSnapshots(TStream& Older, TStream& Newer, TDirChanges& Changes, TSnapshotProgress& Progress);

// The line check of a directory snapshot: a root line first, each entry
// at most one level below the line before, a stamp the writer can store
// and a name a file can have.
std::unique_ptr<TSnapshotLineCheck> NewDirLineCheck();

// A path of 30 characters or more shortened for a progress line:
// "c:\WINDOWS\SYSTEM32\DRIVERS\ETC\somefile.txt" -> "c:\WINDOWS\..\somefile.txt".
std::string ShortenPath(std::string_view Path);
