// Registry snapshots: every key and value below the chosen hives, each
// value with a short text of its data, and the merge of two such files
// into keys and values added, deleted and changed.
//
// File (text, CR LF); each line starts with its depth character, "0" + the
// level (the hive is level 0):
//   "00" + hive name                      "00HKEY_LOCAL_MACHINE"
//   depth + "0" + key name
//   depth + "1" + value name              "@" for the default value
//   (depth + 1) + type character + data   directly after its value line
// Within a key its values come first, then its subkeys, each group sorted
// by name (CompareFolded, the default value first); a key's line is
// followed at once by everything below it.
//
// Long data is not stored whole: 17 bytes or more (256 or more for
// strings) are folded to 16 bytes, 32 KB or more give a fixed text, so the
// file grows with the number of values, not with their size.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "maintenance/SnapshotText.h"

class TStream;

// The hives in file order.
enum class TRegHive { ClassesRoot, Users, LocalMachine, CurrentConfig, CurrentUser };
constexpr int RegHiveCount = 5;
// "HKEY_CLASSES_ROOT" ... "HKEY_CURRENT_USER".
const char* RegHiveName(TRegHive Hive);
using TRegHiveSet = std::array<bool, RegHiveCount>;

// Value types 0 to 11 as the system numbers them.
constexpr uint32_t RegNone = 0, RegSz = 1, RegExpandSz = 2, RegBinary = 3, RegDword = 4, RegDwordBigEndian = 5;

// The text of data of any length: "" for none, the bytes in upper-case
// hex joined by "," for 1 to 16 bytes, the 16 bytes of the fold for 17 to
// 32767 (Folded set: byte i mod 16 XOR byte i for every i from 16 on), and
// "Binary data over 32K - changes not tracked" from 32768 bytes on.
std::string DigestText(const uint8_t* Data, size_t Size, bool& Folded);

// The data line's type character: the type + 50, + 16 more when folded
// ("3" a string, "C" a folded string). Types from 189 on, whose character
// would pass 255 once folded, all get UnusualTypeChar.
constexpr unsigned char UnusualTypeChar = 255;
unsigned char RegTypeChar(uint32_t Type, bool Folded);

struct TRegDataText {
  unsigned char Type = 0;
  std::string Text;
};
// Strings up to 255 bytes as text (a final NUL dropped, CR and LF as
// blanks), DWORDs as signed decimal (short data padded with zeros), the
// rest by DigestText.
TRegDataText ValueDataText(uint32_t Type, const uint8_t* Data, size_t Size);

// The registry as the recorder sees it.
class TRegistrySource {
 public:
  class TKey {
   public:
    virtual ~TKey() = default;
  };
  using TValueSink = std::function<void(const std::string& Name, uint32_t Type, const uint8_t* Data, size_t Size)>;

  virtual ~TRegistrySource() = default;
  // nullptr when the hive or key cannot be opened (missing, gone since it
  // was listed, access denied): it is left out with everything below it.
  virtual std::unique_ptr<TKey> OpenHive(TRegHive Hive) = 0;
  virtual std::unique_ptr<TKey> OpenKey(TKey& Parent, const std::string& Name) = 0;
  // Every value of Key, to Sink; false when the key was deleted meanwhile
  // (its values then count as gone). Other failures raise.
  virtual bool Values(TKey& Key, const TValueSink& Sink) = 0;
  // The subkey names of Key; false and other failures as Values.
  virtual bool SubKeys(TKey& Key, std::vector<std::string>& Names) = 0;
};

// Keys deeper than this level are left out: the data line of a value in
// such a key would need a depth character past 255.
constexpr int MaxRegKeyLevel = 255 - '0' - 2;

// Writes the snapshot of the hives set in Hives. What vanishes while it is
// recorded is left out. Reports "Recording Registry: " + the key path for
// the top two levels; raises ESnapshotStopped when Progress says stop.
void RecordRegistry(TStream& Out, const TRegHiveSet& Hives, TRegistrySource& Source, TSnapshotProgress& Progress);

// One path element: the hive (element 0), a key or a value.
struct TRegPathItem {
  bool SubKey = true;
  std::string Name;
};

class TRegSnapshotReader {
 public:
  explicit TRegSnapshotReader(TStream& Stream) : FReader(Stream) {}
  // The next key or value; false at the end. Error lines, lines of no
  // known form and entries deeper than the line before allows are skipped.
  bool Next();
  const std::vector<TRegPathItem>& Path() const { return FPath; }
  bool IsValue() const { return !FPath.empty() && !FPath.back().SubKey; }
  // A value's type character ("1" when its data line is missing) and data.
  unsigned char Type() const { return FType; }
  const std::string& Data() const { return FData; }
  int Level() const { return static_cast<int>(FPath.size()) - 1; }
  // True once an entry came before the one it followed at its level
  // (CompareRegPaths): the file is not in our order.
  bool OutOfOrder() const { return FOutOfOrder; }

 private:
  bool ReadLine(std::string& Line);
  void Follows(size_t Level, const TRegPathItem& Item);
  TLineReader FReader;
  std::vector<TRegPathItem> FPath;
  unsigned char FType = '0';
  std::string FData;
  std::string FLine, FPending;
  bool FHavePending = false;
  bool FOutOfOrder = false;
};

// Writes the entries of a snapshot file in our order (what the reader
// takes of it, each key's values and subkeys kept with it); false when
// Progress said stop.
bool SortRegSnapshot(TStream& In, TStream& Out, TSnapshotProgress& Progress);

// "HKEY_CURRENT_USER\Software\Tool\Size", and without its last element.
std::string JoinRegPath(const std::vector<TRegPathItem>& Path);
std::string JoinRegKeyPath(const std::vector<TRegPathItem>& Path);
// -1, 0 or 1: the order of two entries in a snapshot file (hives in file
// order; under a key its values before its subkeys, each by name).
int CompareRegPaths(const std::vector<TRegPathItem>& A, const std::vector<TRegPathItem>& B);

// The change line of a value, chosen by the older type character.
std::string RegChangeLine(const std::string& Name, unsigned char OlderType, const std::string& OlderData,
                          const std::string& NewerData);

struct TRegChanges {
  std::vector<std::string> KeysAdded, KeysDeleted;
  // Two lines per changed value: its key path, then its change line.
  std::vector<std::string> Changes;
  // Full path + "=" + the data in double quotes.
  std::vector<std::string> ValuesAdded, ValuesDeleted;
};

// The line check of a registry snapshot: hive lines of the five hives,
// each key or value at most one level below the key before, every value
// followed by its data line and every data text of the form its type
// character gives. The recorder's error lines are taken too.
std::unique_ptr<TSnapshotLineCheck> NewRegLineCheck();

// Merges two snapshots; reports "Comparing Registry keys: " + the older
// path for the top two levels. A file out of our order is sorted first
// (SortRegSnapshot). False when Progress said stop.
bool CompareRegistrySnapshots(TStream& Older, TStream& Newer, TRegChanges& Changes, TSnapshotProgress& Progress);
