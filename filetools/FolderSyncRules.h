// Folder synchronisation's decisions, apart from the file system: which
// pair of folders may be synchronised, which files of one pass are copied,
// and the text that tells the user how the passes went.
//
// A pass copies from a source folder to a target folder only: files the
// target lacks (unless only files in both take part) and files newer in
// the source. Nothing is ever written to the source; "both ways" is two
// passes with the roles swapped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Times are 100-ns ticks (file times, UTC).
inline constexpr int64_t SyncTicksPerSecond = 10'000'000;
// Differences below two seconds are no difference: FAT keeps times to two
// seconds, so a copy onto such a disk may come back up to two seconds off.
inline constexpr int64_t SyncTimeTolerance = 2 * SyncTicksPerSecond;

// Whether a file of time A is newer than one of time B.
bool SyncNewer(int64_t A, int64_t B);

// The folder with a trailing "\"; "" stays "".
std::string SyncFolderPath(const std::string& Folder);
// Whether a pass between the two folders is refused: either is empty, or
// both are one folder (without regard to case or a trailing "\").
bool SyncFoldersRefused(const std::string& Left, const std::string& Right);

struct TSyncFile {
  std::string Name;
  int64_t Time = 0;
};

enum class TSyncCopy { New, Newer };
struct TSyncStep {
  std::string Name;  // as the source spells it
  TSyncCopy Kind = TSyncCopy::New;
};

// The copies of one pass from Source to Target, in the source's order.
// Names match without regard to case, as the file system has them.
// MustExist leaves out files the target lacks.
std::vector<TSyncStep> PlanSyncPass(const std::vector<TSyncFile>& Source, const std::vector<TSyncFile>& Target,
                                    bool MustExist);

struct TSyncFailure {
  std::string Path;    // the file that could not be written
  std::string Reason;  // the system's text
};

// What one or more passes did.
struct TSyncOutcome {
  int Copied = 0;
  std::vector<TSyncFailure> Failed;
  void Add(const TSyncOutcome& Other);
};

// The closing message: "Synchronization complete..." when every copy
// succeeded, else how many files could not be copied and the first few
// of them with their reasons.
std::string SyncOutcomeText(const TSyncOutcome& Outcome);
// At most this many failures are named in the message.
inline constexpr size_t SyncFailuresNamed = 10;
