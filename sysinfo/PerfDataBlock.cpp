#include "sysinfo/PerfDataBlock.h"

#include <algorithm>
#include <cstring>

#include "rtl/Format.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "sysinfo/SysInv_Tables.h"

TNTPerfObject* TNTPerfObjectList::GetItem(int Index) const {
  if (Index < 0 || Index >= GetCount()) throw EListError(Format("List index out of bounds (%d)", Index));
  return FItems[Index].get();
}

TNTPerfObject* TNTPerfObjectList::Add(std::unique_ptr<TNTPerfObject> Item) {
  FItems.push_back(std::move(Item));
  return FItems.back().get();
}

void TNTPerfObjectList::Clear() {
  // Deep trees free from the first entry on, each with its own children.
  for (auto& Item : FItems) Item.reset();
  FItems.clear();
}

namespace {

// Decimal text as IntToStr writes it, so "012" names no index.
bool CanonicalIndex(const std::string& Text, uint32_t& Index) {
  int64_t Value;
  if (Text.empty() || !TryStrToInt64(Text, Value) || Value < 0 || Value > UINT32_MAX) return false;
  if (IntToStr(Value) != Text) return false;
  Index = static_cast<uint32_t>(Value);
  return true;
}

}  // namespace

TCounterNameTable::TCounterNameTable(const TStrings& Lines) {
  for (int i = 0; i < Lines.Count(); ++i) {
    uint32_t Index;
    if (CanonicalIndex(Lines.Names(i), Index)) FNames.emplace(Index, Lines.ValueFromIndex(i));
  }
}

const std::string& TCounterNameTable::NameOf(uint32_t Index) const {
  static const std::string Empty;
  const auto It = FNames.find(Index);
  return It == FNames.end() ? Empty : It->second;
}

std::string CounterNameOf(const TStrings& CounterNames, uint32_t Index) {
  const std::string Key = IntToStr(Index);
  for (int i = 0; i < CounterNames.Count(); ++i)
    if (SameText(CounterNames.Names(i), Key)) return CounterNames.ValueFromIndex(i);
  return "";
}

void ParseCounterNames(const void* Data, size_t Size, TStrings& Lines) {
  const auto* P = static_cast<const char*>(Data);
  size_t At = 0;
  // The next NUL-terminated string; false at the end of the data.
  auto Next = [&](std::string& S) {
    if (!P || At >= Size) return false;
    const char* Nul = static_cast<const char*>(std::memchr(P + At, 0, Size - At));
    const size_t End = Nul ? static_cast<size_t>(Nul - P) : Size;
    S.assign(P + At, End - At);
    At = End + 1;
    return Nul != nullptr;
  };
  std::string Index, Name;
  while (Next(Index) && !Index.empty() && Next(Name) && !Name.empty()) Lines.Add(Index + "=" + Name);
}

bool ReadPerfCounterDefinition(const void* Data, size_t Size, size_t Offset, TPerfCounterDefinition& Counter) {
  if (Offset > Size || Size - Offset < PerfCounterDefinitionSize) return false;
  TPerfCounterDefinition C;
  ReadLE32(Data, Size, Offset, C.ByteLength);
  ReadLE32(Data, Size, Offset + 4, C.CounterNameTitleIndex);
  ReadLE32(Data, Size, Offset + 28, C.CounterType);
  ReadLE32(Data, Size, Offset + 32, C.CounterSize);
  ReadLE32(Data, Size, Offset + 36, C.CounterOffset);
  Counter = C;
  return true;
}

std::string Latin1FromWide(std::u16string_view Text) {
  std::string S;
  S.reserve(Text.size());
  for (char16_t C : Text) S += C <= 0xFF ? static_cast<char>(C) : '?';
  return S;
}

namespace {

// A wide string of up to MaxBytes bytes at P, ending at its first NUL.
std::u16string WideAt(const uint8_t* P, size_t MaxBytes) {
  std::u16string S;
  for (size_t i = 0; i + 1 < MaxBytes; i += 2) {
    const char16_t C = static_cast<char16_t>(P[i] | (P[i + 1] << 8));
    if (C == 0) break;
    S += C;
  }
  return S;
}

const char* DisplaySuffix(uint32_t CounterType) {
  switch ((CounterType >> 28) & 7) {
    case 1: return " /sec";
    case 2: return "%";
    case 3: return " secs";
    default: return "";
  }
}

}  // namespace

bool FormatCounterValue(const TPerfCounterDefinition& Counter, const uint8_t* Block, size_t BlockSize,
                        std::string& Text, const TWideToAnsi& WideToAnsi) {
  const size_t Offset = Counter.CounterOffset;
  const size_t Available = Offset <= BlockSize ? BlockSize - Offset : 0;
  auto Fits = [&](size_t Bytes) { return Block && Offset <= BlockSize && Available >= Bytes; };
  std::string Value;
  if ((Counter.CounterType & 0xC00) == 0x800) {
    if (!Fits(0)) return false;
    const uint8_t* P = Block + Offset;
    const size_t MaxBytes = std::min<size_t>(Available, Counter.CounterSize);
    if (Counter.CounterType & 0x10000) {
      Value = TextToFirstNul(P, MaxBytes);
    } else {
      Value = WideToAnsi(WideAt(P, MaxBytes));
    }
  } else if ((Counter.CounterType & 0xC00) == 0xC00) {
    Value = "0";
  } else {
    uint32_t V32 = 0, High = 0;
    uint16_t V16 = 0;
    switch (Counter.CounterSize) {
      case 1:
        if (!Fits(1)) return false;
        Value = Format("%d", static_cast<int32_t>(Block[Offset]));
        break;
      case 2:
        if (!ReadLE16(Block, BlockSize, Offset, V16)) return false;
        Value = Format("%d", static_cast<int32_t>(V16));
        break;
      case 4:
        if (!ReadLE32(Block, BlockSize, Offset, V32)) return false;
        Value = Format("%d", static_cast<int32_t>(V32));
        break;
      case 8:
        if (!ReadLE32(Block, BlockSize, Offset, V32) || !ReadLE32(Block, BlockSize, Offset + 4, High))
          return false;
        Value = Format("%.8x%.8x", High, V32);
        break;
      default:
        Value = Format("<unhandled size %d>", Counter.CounterSize);
        break;
    }
  }
  Text = Value + DisplaySuffix(Counter.CounterType);
  return true;
}

namespace {

// PERF_OBJECT_TYPE and PERF_INSTANCE_DEFINITION sizes; the title pointer
// fields of the object are 32 bits wide on both word sizes.
constexpr size_t kObjectTypeSize = 64;
constexpr size_t kInstanceSize = 24;

struct TWalk {
  const uint8_t* P;
  size_t Size;
  const TCounterNameTable& Names;
  const std::function<bool()>& Pump;
  const TWideToAnsi& WideToAnsi;
};

// Adds the counters of one counter block under Parent; stops at the first
// value outside the block. False when the pump says to stop.
bool AddCounters(const TWalk& W, const std::vector<TPerfCounterDefinition>& Counters, size_t Block,
                 size_t BlockSize, TNTPerfObject& Parent, bool PumpEach) {
  for (const TPerfCounterDefinition& C : Counters) {
    if (PumpEach && W.Pump && !W.Pump()) return false;
    std::string Value;
    if (!FormatCounterValue(C, W.P + Block, BlockSize, Value, W.WideToAnsi)) break;
    Parent.Items.Add(std::make_unique<TNTPerfObject>(pkCounter, W.Names.NameOf(C.CounterNameTitleIndex), Value));
  }
  return true;
}

// The counter block at Block inside an object that ends at End: its own
// length when that fits, else 0.
size_t CounterBlockSize(const TWalk& W, size_t Block, size_t End) {
  uint32_t Length;
  if (!ReadLE32(W.P, End, Block, Length) || Length < 4 || Length > End - Block) return 0;
  return Length;
}

bool WalkObject(const TWalk& W, size_t Start, size_t End, TNTPerfObject& Object, uint32_t DefinitionLength,
                uint32_t HeaderLength, uint32_t NumCounters, int32_t NumInstances) {
  // Definitions lie between the header and DefinitionLength.
  std::vector<TPerfCounterDefinition> Counters;
  const size_t DefEnd = DefinitionLength <= End - Start ? Start + DefinitionLength : End;
  size_t At = HeaderLength <= End - Start ? Start + HeaderLength : End;
  for (uint32_t i = 0; i < NumCounters; ++i) {
    TPerfCounterDefinition C;
    if (!ReadPerfCounterDefinition(W.P, DefEnd, At, C) || C.ByteLength < PerfCounterDefinitionSize) break;
    Counters.push_back(C);
    At += C.ByteLength;
  }
  if (DefinitionLength > End - Start) return true;
  size_t Instance = Start + DefinitionLength;
  if (NumInstances < 1) {
    const size_t BlockSize = CounterBlockSize(W, Instance, End);
    return BlockSize == 0 || AddCounters(W, Counters, Instance, BlockSize, Object, false);
  }
  for (int32_t i = 0; i < NumInstances; ++i) {
    uint32_t ByteLength, NameOffset;
    if (Instance > End || End - Instance < kInstanceSize) break;
    ReadLE32(W.P, End, Instance, ByteLength);
    ReadLE32(W.P, End, Instance + 16, NameOffset);
    if (ByteLength < kInstanceSize || ByteLength > End - Instance) break;
    // The name lies inside the instance definition.
    std::u16string Name;
    if (NameOffset < ByteLength) Name = WideAt(W.P + Instance + NameOffset, ByteLength - NameOffset);
    TNTPerfObject* Node = Object.Items.Add(std::make_unique<TNTPerfObject>(pkInstance, W.WideToAnsi(Name)));
    const size_t Block = Instance + ByteLength;
    const size_t BlockSize = CounterBlockSize(W, Block, End);
    if (BlockSize == 0) break;
    if (!AddCounters(W, Counters, Block, BlockSize, *Node, true)) return false;
    Instance = Block + BlockSize;
  }
  return true;
}

}  // namespace

bool ParsePerfDataBlock(const void* Data, size_t Size, const TCounterNameTable& Names, TNTPerfObjectList& Objects,
                        const std::function<bool()>& Pump, const TWideToAnsi& WideToAnsi) {
  const TWalk W{static_cast<const uint8_t*>(Data), Size, Names, Pump, WideToAnsi};
  uint32_t HeaderLength, NumObjectTypes;
  if (!ReadLE32(Data, Size, 24, HeaderLength) || !ReadLE32(Data, Size, 28, NumObjectTypes)) return true;
  size_t Object = HeaderLength;
  for (uint32_t o = 0; o < NumObjectTypes; ++o) {
    if (Object > Size || Size - Object < kObjectTypeSize) break;
    uint32_t Total, DefinitionLength, ObjHeaderLength, NameIndex, NumCounters, NumInstances;
    ReadLE32(Data, Size, Object, Total);
    ReadLE32(Data, Size, Object + 4, DefinitionLength);
    ReadLE32(Data, Size, Object + 8, ObjHeaderLength);
    ReadLE32(Data, Size, Object + 12, NameIndex);
    ReadLE32(Data, Size, Object + 32, NumCounters);
    ReadLE32(Data, Size, Object + 40, NumInstances);
    // Too short for its own header: the next one could never move on.
    if (Total < kObjectTypeSize) break;
    const size_t End = Total <= Size - Object ? Object + Total : Size;
    TNTPerfObject* Node = Objects.Add(std::make_unique<TNTPerfObject>(pkPerfObject, Names.NameOf(NameIndex)));
    if (!WalkObject(W, Object, End, *Node, DefinitionLength, ObjHeaderLength, NumCounters,
                    static_cast<int32_t>(NumInstances)))
      return false;
    if (End == Size) break;
    Object = End;
  }
  return true;
}

long QueryGrowingBuffer(const std::function<long(uint8_t* Buffer, uint32_t& Size)>& Query,
                        std::vector<uint8_t>& Data, size_t InitialSize, size_t MaxSize) {
  size_t Capacity = std::min(std::max<size_t>(InitialSize, 1), MaxSize);
  for (;;) {
    Data.assign(Capacity, 0);
    uint32_t Filled = static_cast<uint32_t>(Capacity);
    const long Result = Query(Data.data(), Filled);
    if (Result == 0) {
      Data.resize(std::min<size_t>(Filled, Capacity));
      return 0;
    }
    if (Result != PerfQueryMoreData || Capacity >= MaxSize) {
      Data.clear();
      return Result;
    }
    Capacity = std::min(Capacity * 2, MaxSize);
  }
}
