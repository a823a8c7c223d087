// What the three snapshot formats (directories, registry, INI files) share:
// the one name order their writers sort by and their merges compare by,
// line input and output over streams, and the progress and stop test of
// long recordings and comparisons.
//
// A writer and the merge that reads its files back must agree on the order
// of names exactly, or a change near two similar names reads as whole
// subtrees deleted and added again. Both use the functions below, name by
// name (path component by component), never whole lines.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Errors.h"

class TStream;
class TSnapshotProgress;

// Case-folded ordinal order ("A" to "Z" fold onto "a" to "z"): the order of
// registry and INI names, which the system matches without regard to case.
int CompareFolded(std::string_view A, std::string_view B);
// CompareFolded, then the bytes themselves: a total order for file names,
// which a case-sensitive file system (under Wine) can hold in both cases.
int CompareNames(std::string_view A, std::string_view B);

// Line breaks inside a name or a data text would split its line: each CR
// and LF becomes a blank.
std::string OneLine(std::string_view Text);
// The same, in place.
void MakeOneLine(std::string& Text);

// Reads lines ended by LF or CR LF from a stream, buffered; the line break
// is not part of the line. A last line without a break is still a line.
class TLineReader {
 public:
  explicit TLineReader(TStream& Stream) : FStream(Stream) {}
  TLineReader(const TLineReader&) = delete;
  TLineReader& operator=(const TLineReader&) = delete;
  // False at the end of the stream.
  bool ReadLine(std::string& Line);

 private:
  bool Fill();
  TStream& FStream;
  std::vector<char> FBuffer = std::vector<char>(64 * 1024);
  size_t FStart = 0, FEnd = 0;
  bool FEof = false;
};

// Writes lines ended by CR LF to a stream, buffered. Flush before the
// stream is closed; a write error raises the stream's error.
class TLineWriter {
 public:
  explicit TLineWriter(TStream& Stream) : FStream(Stream) {}
  TLineWriter(const TLineWriter&) = delete;
  TLineWriter& operator=(const TLineWriter&) = delete;
  void Line(std::string_view Text);
  void Flush();

 private:
  TStream& FStream;
  std::string FBuffer;
};

// ---- Files in another writer's order ----
// Another program may write these formats sorted by a compare of its own
// (the locale's: "_" before the letters, "e" with an accent beside "e",
// where ours puts them after "Z" and after everything). Each reader
// compares every entry with the one before it at its level (one name
// compare); a merge that meets a pair out of our order loads that file
// whole, puts it into our order and starts again. Files of ours stay
// streamed.

// How one pass of a merge ended.
enum class TMergeEnd { Done, Stopped, OlderOutOfOrder, NewerOutOfOrder };
// One pass over two inputs, each read from its start.
using TMergePass = std::function<TMergeEnd(TStream& Older, TStream& Newer)>;
// Writes the entries read from In to Out in our order; false when Progress
// said stop first.
using TSnapshotSort = std::function<bool(TStream& In, TStream& Out, TSnapshotProgress& Progress)>;
// Runs Pass until it is done or stopped; an input it finds out of order
// is sorted (once) and the pass runs again. False when stopped.
bool MergeInOurOrder(TStream& Older, TStream& Newer, const TSnapshotSort& Sort, const TMergePass& Pass,
                     TSnapshotProgress& Progress);

// The entries of a snapshot file as a tree, for sorting a file whole: each
// entry's text (its lines as written) and what the order looks at.
class TSnapshotTree {
 public:
  struct TEntry {
    std::string Name;
    char Kind = 0;
    std::string Text;
  };
  // Level is 0 for a root entry, and the function gets the level the two
  // entries share.
  using TBefore = std::function<bool(int Level, const TEntry& A, const TEntry& B)>;

  // Adds an entry below the one last added at Level - 1; dropped when there
  // is none.
  void Add(int Level, TEntry Entry);
  // Every entry before those below it, entries of one parent ordered by
  // Before (stable: equal ones keep their order).
  void Write(TLineWriter& Out, const TBefore& Before) const;

 private:
  static constexpr uint32_t None = UINT32_MAX;
  struct TNode {
    TEntry Entry;
    uint32_t FirstChild = None, LastChild = None, Next = None;
  };
  void WriteChildren(TLineWriter& Out, const TBefore& Before, uint32_t Parent, int Level) const;
  // Node 0 holds the roots.
  std::vector<TNode> FNodes = std::vector<TNode>(1);
  // The nodes on the path of the entry last added, node 0 first.
  std::vector<uint32_t> FPath = {0};
};

// ---- Checking a file before it is compared ----
// A damaged file (bytes overwritten, a line cut or taken from another file)
// still reads: its readers skip what they do not know, so the merge would
// report the damage as changes of the system. Each line is checked against
// the format first.
class TSnapshotLineCheck {
 public:
  virtual ~TSnapshotLineCheck() = default;
  // The longest line the format can hold.
  virtual size_t MaxLine() const = 0;
  // "" when Line fits after the lines before it, else what is wrong.
  virtual std::string Line(std::string_view Line) = 0;
  // At the end of the file: "" or what is missing.
  virtual std::string End() { return {}; }
};

// Lines of a whole stream (or file), for small files such as descriptors.
std::vector<std::string> ReadLines(TStream& Stream);
// EFOpenError when the file cannot be opened.
std::vector<std::string> ReadFileLines(const std::string& FileName);

// Progress and the stop test of long jobs. The program's implementation
// writes the text into the progress window, lets window messages through
// now and then, and answers true once Cancel was pressed or the program
// is closing; the default does neither.
class TSnapshotProgress {
 public:
  virtual ~TSnapshotProgress() = default;
  virtual void Text(const std::string& Text) {}
  virtual bool Stopped() { return false; }
  // The registry recording into FileName failed; its error passes on to
  // the caller after this. The program tells the user which file it was.
  virtual void RecordingFailed(const std::string& FileName) {}
};

// A recording stopped by its progress (Cancel, or the program closing).
PRBW_EXCEPTION(ESnapshotStopped, Exception);
// A snapshot that cannot be taken or read as asked.
PRBW_EXCEPTION(ESnapshotError, Exception);
