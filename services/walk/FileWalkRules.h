// The file walker's mode table apart from the file system: the search
// pattern and attribute set of each mode, and which entries a search with
// an attribute set returns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The walker's modes; each has its own per-entry handler.
enum class TWalkMode : uint16_t {
  SoftwareSearch = 0, ExportScan = 1, Cleanup = 2, OldFiles = 3, Icons = 4, WebPages = 5, Orphans = 6,
  FileDetail = 7
};

// Modes 1, 2 and 7 take a folder without a trailing "\" as the pattern
// itself (one file); the others search Folder + "\*.*".
std::string WalkPattern(std::string_view Folder, TWalkMode Mode);
// 7 (read-only, hidden, system) for modes 0 to 2 and 7, 63 (any entry)
// for the others.
uint32_t WalkAttributes(TWalkMode Mode);

// The attribute bits of a directory entry (those of the system).
inline constexpr uint32_t faReadOnly = 0x01, faHidden = 0x02, faSysFile = 0x04, faVolumeID = 0x08,
                          faDirectory = 0x10, faArchive = 0x20, faAnyFile = 0x3F;
// An entry with hidden, system, volume or directory is returned only when
// that attribute is in the set.
bool WalkFindMatches(uint32_t EntryAttributes, uint32_t Set);

// Folder + Name + "\", with "\" between when Folder lacks it.
std::string WalkSubfolderPath(std::string_view Folder, std::string_view Name);

// The system's reparse-point attribute: a link or junction, which no walk
// enters (a prefix's user folders link back into the home folder).
inline constexpr uint32_t faReparsePoint = 0x400;
// Whether the sub-folder walk enters an entry: a folder that is neither
// hidden nor system (its search set is 16) nor a reparse point.
bool WalkEntersFolder(uint32_t EntryAttributes);

// The program-file test of the software search, the sniffer and the orphan
// index: the upper-cased extension of the short 8.3 name, or failing that
// of the long name, is ".EXE", ".DLL", ".VXD" or ".DRV".
bool WalkIsProgramFile(std::string_view ShortName, std::string_view LongName);
// Whether the short or the long name ends in ".DLL" (any case).
bool WalkIsDllFile(std::string_view ShortName, std::string_view LongName);
// The icon extractor's test: the short or the long name ends in ".EXE" or
// ".DLL" (any case).
bool WalkIsIconFile(std::string_view ShortName, std::string_view LongName);
