// The file walker: lists one folder (or one file) and hands each entry to
// the handler of the caller's mode; the sub-folder walk does the same for
// every folder below, depth first. Both pump messages before every entry
// and stop when the progress window's Cancel was pressed or the program
// is closing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "services/walk/FileWalkRules.h"
#include "rtl/DateTime.h"
#include "rtl/win32.h"

struct TWalkEntry {
  const WIN32_FIND_DATAA& Data;
  // The walker's folder argument as given.
  const std::string& Folder;
  uint16_t MinAgeDays;

  std::string LongName() const { return Data.cFileName; }
  std::string ShortName() const { return Data.cAlternateFileName; }
  uint64_t Size() const { return static_cast<uint64_t>(Data.nFileSizeHigh) << 32 | Data.nFileSizeLow; }
  bool IsFolder() const { return (Data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
};

using TWalkHandler = std::function<void(const TWalkEntry& Entry)>;
// The progress window's second line: "checking: " and the sub-folder.
using TWalkProgress = std::function<void(const std::string& Text)>;

// A folder that cannot be listed yields nothing; an entry whose handler
// raises an Exception is skipped and the listing goes on (anything else
// is a fault and leaves the walk).
void ScanFolderFiles(const std::string& Folder, TWalkMode Mode, uint16_t MinAgeDays, const TWalkHandler& Handler);
// Every sub-folder of Folder, not Folder itself. Hidden and system
// folders and reparse points (links, junctions) are not entered.
void ScanSubfolders(const std::string& Folder, TWalkMode Mode, uint16_t MinAgeDays, const TWalkHandler& Handler,
                    const TWalkProgress& Progress = {});

// True once the walk has to stop: Cancel on the progress window, or the
// program closing. Pumps messages.
bool WalkCancelled();

// A UTC file time as local date-time; a zero time (a file system that
// keeps none) falls back on the DOS stamp of the last write.
TDateTime WalkEntryDateTime(const FILETIME& Time, const WIN32_FIND_DATAA& Data);
