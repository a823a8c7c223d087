// The system as the snapshot recorders read it (Windows): folders through
// ntdll's listing, the registry through RegEnumValue and RegEnumKeyEx, INI
// files through the profile functions; and the progress of snapshots and
// comparisons in the shared progress window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "maintenance/SystemSnapshot.h"

class TViewHost;

// Lists a folder straight from ntdll, names as FindFirstFileA gives them.
// Stamps use the local last-write time as the listing reports it. Folders
// that are junctions or symbolic links are listed but not walked (under
// Wine a user's Desktop leads to the home folder, which may hold the prefix
// itself).
class TWinDirLister : public TDirLister {
 public:
  bool List(const std::string& Folder, std::vector<TDirEntry>& Entries) override;

 private:
  // One buffer serves every folder: a listing ends before the next begins.
  std::unique_ptr<char[]> FBuffer;
};

// Reads keys with query and enumerate rights only (a user who may not
// change a key can still record it). A key or value deleted while it is
// read is left out, as is a key that opens but cannot be listed, and what
// is added to a key after it was measured; any other failure of a listing
// raises ERegistryException naming the key.
class TWinRegistrySource : public TRegistrySource {
 public:
  std::unique_ptr<TKey> OpenHive(TRegHive Hive) override;
  std::unique_ptr<TKey> OpenKey(TKey& Parent, const std::string& Name) override;
  bool Values(TKey& Key, const TValueSink& Sink) override;
  bool SubKeys(TKey& Key, std::vector<std::string>& Names) override;
};

// The program's sources: the two above and TIniFile.
struct TWinSnapshotSources {
  TWinDirLister Directories;
  TWinRegistrySource Registry;
  TSnapshotSources Sources();
};

// The progress window's line and Cancel for a job on the user-interface
// thread. Window messages are let through at most every 50 ms, so the
// window stays alive without slowing a walk of a million entries; a stop
// is Cancel pressed or the program closing. A failed registry recording
// is told as "An error occurred: " + its file, before its error.
class THostProgress : public TSnapshotProgress {
 public:
  explicit THostProgress(TViewHost& Host) : FHost(Host) {}
  void Text(const std::string& Text) override;
  bool Stopped() override;
  void RecordingFailed(const std::string& FileName) override;

 private:
  void Poll();
  TViewHost& FHost;
  std::string FText;
  bool FTextDue = false;
  bool FStopped = false;
  uint32_t FLastPoll = 0;
  bool FPolled = false;
};

// The folder of the running program with its trailing "\", in long names
// (a directory snapshot lists long names only, and the comparison must
// know the monitor's own files there).
std::string SnapshotProgramFolder();
// Where the program's sets lie and where Windows is.
TSnapshotPlace ProgramSnapshotPlace();
