// The NT family's performance data as a tree of texts: performance
// objects, their instances and their counters with the value as display
// text. The data block (PERF_DATA_BLOCK and what follows it) is read by its
// byte layout, every offset and length checked against the size the
// registry returned; the walk stops at the first object, counter or
// instance that does not fit, keeping the nodes built before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rtl/Object.h"

class TStrings;
class TNTPerfObject;

// An owning list of nodes.
class TNTPerfObjectList : public TObject {
 public:
  PRBW_CLASS(TNTPerfObjectList)
  int GetCount() const { return static_cast<int>(FItems.size()); }
  // 0-based; raises EListError for an index out of range.
  TNTPerfObject* GetItem(int Index) const;
  // Takes ownership; returns the node.
  TNTPerfObject* Add(std::unique_ptr<TNTPerfObject> Item);
  // Frees the entries, the first one first.
  void Clear();
  void Swap(TNTPerfObjectList& Other) { FItems.swap(Other.FItems); }
  ~TNTPerfObjectList() override { Clear(); }

 private:
  std::vector<std::unique_ptr<TNTPerfObject>> FItems;
};

enum TNTPerfObjectKind : int32_t { pkPerfObject = 0, pkInstance = 1, pkCounter = 2 };

class TNTPerfObject : public TObject {
 public:
  PRBW_CLASS(TNTPerfObject)
  TNTPerfObject(int32_t AKind, std::string AName, std::string AValue = "")
      : Kind(AKind), Name(std::move(AName)), Value(std::move(AValue)) {}
  int32_t Kind = pkPerfObject;
  std::string Name;
  // Counters only.
  std::string Value;
  // An object's counters or instances, an instance's counters.
  TNTPerfObjectList Items;
};

// Index to name, from the counter-name table.
class TCounterNameTable {
 public:
  // From lines index "=" name; the first line of an index wins.
  explicit TCounterNameTable(const TStrings& Lines);
  // Empty when the index has no name.
  const std::string& NameOf(uint32_t Index) const;

 private:
  std::unordered_map<uint32_t, std::string> FNames;
};

// The value part of the first line whose name part is Index in decimal
// (without regard to case); empty when none.
std::string CounterNameOf(const TStrings& CounterNames, uint32_t Index);

// Adds index "=" name for each pair of NUL-terminated strings of a
// counter-name value (index, then name) until the first empty string or the
// end of the data; a pair cut short by the end is dropped.
void ParseCounterNames(const void* Data, size_t Size, TStrings& Lines);

// The fields of a PERF_COUNTER_DEFINITION that the tree uses.
struct TPerfCounterDefinition {
  uint32_t ByteLength = 0;
  uint32_t CounterNameTitleIndex = 0;
  uint32_t CounterType = 0;
  uint32_t CounterSize = 0;
  uint32_t CounterOffset = 0;
};
constexpr size_t PerfCounterDefinitionSize = 40;
// Reads a definition at Offset; false when it does not fit in Size bytes.
bool ReadPerfCounterDefinition(const void* Data, size_t Size, size_t Offset, TPerfCounterDefinition& Counter);

// Text of a wide string in the program's code page.
using TWideToAnsi = std::function<std::string(std::u16string_view)>;
// Characters up to 0xFF as themselves, others as "?".
std::string Latin1FromWide(std::u16string_view Text);

// The display text of one counter, whose counter block holds BlockSize
// bytes at Block: the value lies CounterOffset bytes in. Text counters
// ((type & 0xC00) = 0x800) are the string there, ANSI with bit 0x10000 set,
// else wide, up to a NUL or CounterSize bytes; zero counters (0xC00) "0";
// others by CounterSize: 1, 2 unsigned and 4 signed as "%d", 8 as
// "%.8x%.8x" (high half first), any other "<unhandled size %d>". Display
// field (bits 28 to 30) 1 adds " /sec", 2 "%", 3 " secs". False, with Text
// untouched, when the value does not lie inside the block.
bool FormatCounterValue(const TPerfCounterDefinition& Counter, const uint8_t* Block, size_t BlockSize,
                        std::string& Text, const TWideToAnsi& WideToAnsi = Latin1FromWide);

// Builds the tree of a performance data block into Objects (appending).
// Pump runs once per counter of an instance; when it returns false (the
// owner was freed meanwhile) the walk stops at once and false is returned.
bool ParsePerfDataBlock(const void* Data, size_t Size, const TCounterNameTable& Names,
                        TNTPerfObjectList& Objects, const std::function<bool()>& Pump = nullptr,
                        const TWideToAnsi& WideToAnsi = Latin1FromWide);

// Reads a value whose size is not known beforehand into Data: Query is
// called with a buffer of Data.size() bytes (InitialSize first) and sets
// Size to the bytes it filled; it returns 0 on success, MoreData when the
// buffer was too small, any other value on failure. The buffer doubles
// after each MoreData up to MaxSize bytes. Returns the last result of
// Query, or MoreData when the data would need more than MaxSize bytes;
// Data holds exactly the filled bytes only on success.
constexpr long PerfQueryMoreData = 234;  // ERROR_MORE_DATA
long QueryGrowingBuffer(const std::function<long(uint8_t* Buffer, uint32_t& Size)>& Query,
                        std::vector<uint8_t>& Data, size_t InitialSize, size_t MaxSize);
