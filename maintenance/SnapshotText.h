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
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Errors.h"

class TStream;

// Case-folded ordinal order ("A" to "Z" fold onto "a" to "z"): the order of
// registry and INI names, which the system matches without regard to case.
int CompareFolded(std::string_view A, std::string_view B);
// CompareFolded, then the bytes themselves: a total order for file names,
// which a case-sensitive file system (under Wine) can hold in both cases.
int CompareNames(std::string_view A, std::string_view B);

// Line breaks inside a name or a data text would split its line: each CR
// and LF becomes a blank.
std::string OneLine(std::string_view Text);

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
};

// A recording stopped by its progress (Cancel, or the program closing).
PRBW_EXCEPTION(ESnapshotStopped, Exception);
// A snapshot that cannot be taken or read as asked.
PRBW_EXCEPTION(ESnapshotError, Exception);
