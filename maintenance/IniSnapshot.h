// INI snapshots: a normalised copy of one INI file, one line per section
// and one per key, each key line carrying its section, sorted, so that two
// copies merge into the sections and keys added, deleted and changed. And
// the "devices" file of SYSTEM.INI, whose [386Enh] section repeats the key
// DEVICE=, which the system's profile functions read only once.
//
// Copy (text, CR LF), sections in order, each followed by its keys:
//   "[" + section + "]"
//   "[" + section + "]" + key + "=" + value
// Sections are sorted by name, keys within their section by name, both by
// CompareFolded; of two names the system would take for one (equal but for
// case), the first is kept, as the profile functions read it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "maintenance/SnapshotText.h"

class TCustomIniFile;
class TStream;

// Reads the INI file through Ini (its sections and "key=value" lines).
void WriteIniSnapshot(const TCustomIniFile& Ini, TStream& Out);

// The lines of SYSTEM.INI's [386Enh] section (found without regard to
// case) that hold "DEVICE=" in any case, trimmed and sorted: empty when
// the section is missing.
std::vector<std::string> IniDeviceLines(const std::vector<std::string>& IniLines);
void WriteIniDevices(const std::vector<std::string>& IniLines, TStream& Out);

// A copy's line split for the merge: Section is the text up to and
// including the first "]"; a key line's Key is the text after it up to
// the first "=", Value the rest. A section line has nothing after its "]".
struct TIniLine {
  std::string Line, Section, Key, Value;
  bool IsSection = true;
};
TIniLine SplitIniLine(const std::string& Line);
// -1, 0 or 1: the order of two lines in a copy (by section name, the
// section line before its keys, then by key).
int CompareIniLines(const TIniLine& A, const TIniLine& B);

// Whole lines of the copies.
struct TIniChanges {
  std::vector<std::string> KeysAdded, KeysDeleted;
  // The older line + " to " + the newer value.
  std::vector<std::string> KeysChanged;
  std::vector<std::string> SectionsAdded, SectionsDeleted;
};

// Merges two copies into Changes (cleared first): a key is matched by its
// section and name together; a value that differs only in case is the
// same. A copy out of our order (or holding a line twice) is first sorted
// as WriteIniSnapshot sorts. False when Progress said stop.
bool CompareIniSnapshots(TStream& Older, TStream& Newer, TIniChanges& Changes, TSnapshotProgress& Progress);

// Replaces the [386Enh] DEVICE= entries of Changes by the merge of two
// devices files: "[386Enh]" + a line only in the older file is a deleted
// key, only in the newer an added one. A file out of our order is sorted
// first.
bool CompareIniDevices(TStream& Older, TStream& Newer, TIniChanges& Changes, TSnapshotProgress& Progress);

// The line checks of a copy (every line a section line "[name]" or a key
// line of the section line before it, "[name]key=value") and of a devices
// file (trimmed lines holding "DEVICE=").
std::unique_ptr<TSnapshotLineCheck> NewIniCopyLineCheck();
std::unique_ptr<TSnapshotLineCheck> NewIniDevicesLineCheck();
