// The DLL orphan index: which modules every program file imports, which
// files import each module, and where each DLL lies, kept as three lists
// of name=value lines (saved as "Orphan1.lst" to "Orphan3.lst"), and the
// DLL rows counted from them. Portable: the walk and the views feed it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rtl/StringList.h"

class TStream;

// Separators inside the lines' values.
inline constexpr std::string_view OrphanItemSeparator = "!!";
inline constexpr std::string_view OrphanFolderSeparator = "%%";

// Occurrences of Separator in Text, each search starting after the one
// before; Progress (when given) hears the next search position and the
// text's length after each one.
int64_t CountOccurrences(std::string_view Separator, std::string_view Text,
                         const std::function<void(size_t Position, size_t Length)>& Progress = {});

// The parts of a value "a!!b!!...": splitting stops at the first empty
// part, when the separator is all that is left, or when fewer than 3
// characters remain. Progress hears the remaining length before each part.
std::vector<std::string> SplitOrphanParts(std::string_view Value,
                                          const std::function<void(size_t Remaining)>& Progress = {});

// The delete question naming the files it deletes: the first MaxNamed
// paths one a line, then how many more.
std::string OrphanDeleteQuestion(const std::vector<std::string>& Paths, size_t MaxNamed = 15);

// The message at the end of a search; a cancelled one says so, and that
// the counts are of what was examined before.
std::string OrphanSearchSummary(bool Cancelled, int64_t FilesExamined, int64_t Candidates, int64_t ZeroReferences);

struct TOrphanDllRow {
  std::string Name;
  int64_t Count;
};

class TOrphanIndex {
 public:
  TOrphanIndex();

  // Importer list: file name "=" folder "%%" module "!!" ...
  TStringList Importers;
  // Reference list: module "=" importer "!!" ...
  TStringList References;
  // Location list: DLL file name "=" folder "!!" ...
  TStringList Locations;
  // Program files indexed by AddFile, DLL rows with zero references.
  int64_t FilesExamined = 0;
  int64_t ZeroReferences = 0;

  void Clear();
  // One program file of Folder (ending in "\"): its location when it is a
  // DLL, its line of imports and its references when it imports anything.
  void AddFile(const std::string& LongName, const std::string& ShortName, const std::string& Folder,
               const std::vector<std::string>& Imports);
  // Sorts the three lists without regard to case and gives one row per
  // location line with the number of files importing it; ZeroReferences
  // counts those with none. Step hears 0 to 3 as the sorting goes on and
  // Pump is called before each row. Counting hears, after each importer
  // counted, the next search position in the reference line and the line's
  // length.
  std::vector<TOrphanDllRow> SortAndCount(const std::function<void(int Step)>& Step = {},
                                          const std::function<void()>& Pump = {},
                                          const std::function<void(size_t Position, size_t Length)>& Counting = {});

  // Full paths of a DLL's copies (folder + name); Progress hears the
  // remaining value's length before each and the location line's length.
  std::vector<std::string> LocationsOf(const std::string& Dll,
                                       const std::function<void(size_t Remaining, size_t Length)>& Progress = {}) const;
  // Files importing a module; HasLine is false when the module has no
  // reference line, and Short true when its value is under 3 characters.
  std::vector<std::string> ImportersOf(const std::string& Module, bool& HasLine, bool& Short) const;
  // Full paths of an importer's copies: each line of exactly that file
  // name (case-sensitive) in the sorted list's run of lines of that name
  // in any case, in list order.
  std::vector<std::string> ImporterPaths(const std::string& FileName) const;

  // The list files in Folder (ending in "\"); Report hears 1 to 3 before
  // each. Save raises the atomic writer's errors; Load raises EFOpenError
  // for a missing file, keeping the lists loaded before it.
  static std::string ListFileName(const std::string& Folder, int Number);
  void Save(const std::string& Folder, const std::function<void(int)>& Report = {}) const;
  void Load(const std::string& Folder, const std::function<void(int)>& Report = {});
  // One list file's bytes (1 importers, 2 references, 3 locations), as
  // Save writes and Load reads them.
  void SaveList(int Number, TStream& Stream) const;
  void LoadList(int Number, TStream& Stream);

 private:
  // Appends Item + "!!" to the line named Name, or adds Name "=" Item "!!".
  void AppendTo(TStringList& List, std::unordered_map<std::string, int>& Index, const std::string& Name,
                const std::string& Item);
  void ForgetIndexes();
  TStringList& List(int Number);
  const TStringList& List(int Number) const;

  // Line numbers by upper-cased name while the walk appends to the lists.
  std::unordered_map<std::string, int> FReferenceIndex, FLocationIndex;
};
