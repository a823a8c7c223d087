// Performance data as a tree: counter texts of every kind, a block with
// and without instances, every truncation of it, damaged lengths and
// counts, the counter-name table and the growing query buffer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PerfBlockBuilder.h"
#include "rtl/StringList.h"
#include "sysinfo/PerfDataBlock.h"

namespace {

// Counter types: display field in bits 28 to 30, text 0x800, zero 0xC00.
constexpr uint32_t kRaw = 0x00010000;
constexpr uint32_t kRate = 0x10410400;
constexpr uint32_t kFraction = 0x20020400;
constexpr uint32_t kElapsed = 0x30240500;
constexpr uint32_t kLarge = 0x00010100;
constexpr uint32_t kAnsiText = 0x00010800;
constexpr uint32_t kWideText = 0x00000800;
constexpr uint32_t kZero = 0x00000C00;

TEST(PerfData, CounterValueTexts) {
  TByteBlob Block;
  Block.U8(0xFF).U8(0).U16(0xFFFF).U32(0xFFFFFFFF).U64(0x0000000A0000000Bull);  // 0, 2, 4, 8
  Block.Ansi("ansi").PadTo(24).Wide(u"wide");  // 16, 24
  const struct {
    const char* Case;
    uint32_t Type, Size, Offset;
    bool Ok;
    const char* Text;
  } kCases[] = {
      {"byte", kRaw, 1, 0, true, "255"},
      {"word", kRaw, 2, 2, true, "65535"},
      {"32-bit, signed", kRaw, 4, 4, true, "-1"},
      {"64-bit, high half first", kLarge, 8, 8, true, "0000000A0000000B"},
      {"rate", kRate, 4, 4, true, "-1 /sec"},
      {"percentage", kFraction, 1, 0, true, "255%"},
      {"seconds", kElapsed, 8, 8, true, "0000000A0000000B secs"},
      {"display field 4 adds nothing", 0x40000000, 2, 2, true, "65535"},
      {"ANSI text", kAnsiText, 8, 16, true, "ansi"},
      {"wide text", kWideText, 10, 24, true, "wide"},
      {"wide text cut at its size", kWideText, 4, 24, true, "wi"},
      {"zero counter", kZero, 4, 9999, true, "0"},
      {"other size", kRaw, 3, 0, true, "<unhandled size 3>"},
      {"value past the block", kRaw, 4, 32, false, ""},
      {"64-bit value half outside", kLarge, 8, 30, false, ""},
      {"text past the block", kAnsiText, 8, 35, false, ""},
      {"offset near 4 GB", kRaw, 4, 0xFFFFFFFE, false, ""},
  };
  const std::vector<uint8_t> Bytes = Block.Bytes;  // exactly 34 bytes
  ASSERT_EQ(Bytes.size(), 34u);
  for (const auto& C : kCases) {
    SCOPED_TRACE(C.Case);
    std::string Text = "unchanged";
    const bool Ok = FormatCounterValue({40, 1, C.Type, C.Size, C.Offset}, Bytes.data(), Bytes.size(), Text);
    EXPECT_EQ(Ok, C.Ok);
    EXPECT_EQ(Text, C.Ok ? C.Text : "unchanged");
  }
}

TStringList& Names() {
  static TStringList L;
  if (L.Count() == 0) {
    for (const char* Line : {"2=System", "230=Process", "784=ID Process", "248=Processes", "250=Threads",
                             "1=1847", "2=Shadowed"})
      L.Add(Line);
  }
  return L;
}

// "System" without instances, "Process" with two.
std::vector<TPerfObjectSpec> Fixture() {
  TByteBlob System;
  System.U32(42).U32(7);
  TByteBlob Idle, Prbw;
  Idle.U32(0);
  Prbw.U32(1234);
  return {
      {2, {{248, kRaw, 4, 4}, {250, kRate, 4, 8}, {999, kZero, 0, 0}}, System.Bytes, {}},
      {230, {{784, kRaw, 4, 4}}, {}, {{u"Idle", Idle.Bytes}, {u"prbw", Prbw.Bytes}}},
  };
}

// One line per node, indented by depth: kind, name, value.
void Dump(const TNTPerfObjectList& List, std::vector<std::string>& Lines, const std::string& Indent = "") {
  for (int i = 0; i < List.GetCount(); ++i) {
    const TNTPerfObject* O = List.GetItem(i);
    Lines.push_back(Indent + std::to_string(O->Kind) + " " + O->Name + (O->Kind == pkCounter ? " = " + O->Value : ""));
    Dump(O->Items, Lines, Indent + "  ");
  }
}

std::vector<std::string> Parse(const std::vector<uint8_t>& Bytes, bool* Result = nullptr,
                               const std::function<bool()>& Pump = nullptr) {
  const std::vector<uint8_t> Copy = Bytes;  // exact size for the sanitizers
  TNTPerfObjectList Tree;
  const bool Ok = ParsePerfDataBlock(Copy.data(), Copy.size(), TCounterNameTable(Names()), Tree, Pump);
  if (Result) *Result = Ok;
  std::vector<std::string> Lines;
  Dump(Tree, Lines);
  return Lines;
}

const std::vector<std::string> kFullTree = {
    "0 System",       "  2 Processes = 42", "  2 Threads = 7 /sec", "  2  = 0",
    "0 Process",      "  1 Idle",           "    2 ID Process = 0", "  1 prbw",
    "    2 ID Process = 1234",
};

TEST(PerfData, TreeOfObjectsInstancesAndCounters) {
  bool Ok = false;
  int Pumps = 0;
  EXPECT_EQ(Parse(PerfDataBlock(Fixture()).Bytes, &Ok, [&] { return ++Pumps, true; }), kFullTree);
  EXPECT_TRUE(Ok);
  EXPECT_EQ(Pumps, 2);  // once per counter of an instance

  // The owner freed during a pump: the walk stops there.
  EXPECT_EQ(Parse(PerfDataBlock(Fixture()).Bytes, &Ok, [] { return false; }).size(), 6u);
  EXPECT_FALSE(Ok);
}

TEST(PerfData, EveryTruncationKeepsWhatFits) {
  const TByteBlob Full = PerfDataBlock(Fixture());
  size_t Last = 0;
  for (size_t Length = 0; Length <= Full.Size(); ++Length) {
    const std::vector<std::string> Tree = Parse(Full.Cut(Length));
    ASSERT_GE(Tree.size(), Last) << "cut at " << Length;
    // What was read is the start of the whole tree.
    for (size_t i = 0; i < Tree.size(); ++i) ASSERT_EQ(Tree[i], kFullTree[i]) << "cut at " << Length;
    Last = Tree.size();
  }
  EXPECT_EQ(Last, kFullTree.size());
}

TEST(PerfData, DamagedLengthsAndCountsEndTheWalk) {
  TPerfLayout L;
  const TByteBlob Full = PerfDataBlock(Fixture(), &L);
  auto Damaged = [&](size_t At, uint32_t Value) {
    TByteBlob B = Full;
    B.Put32(At, Value);
    return B.Bytes;
  };
  const size_t Obj0 = L.Objects[0], Obj1 = L.Objects[1];
  const struct {
    const char* Case;
    std::vector<uint8_t> Bytes;
    size_t Nodes;
  } kCases[] = {
      {"object of length 0", Damaged(Obj0, 0), 0},
      {"object count 0xFFFFFFFF", Damaged(28, 0xFFFFFFFF), kFullTree.size()},
      {"data header length past the end", Damaged(24, 0x7FFFFFF0), 0},
      {"counter count 0xFFFFFFFF", Damaged(Obj0 + 32, 0xFFFFFFFF), kFullTree.size()},
      {"counter definition of length 0", Damaged(Obj0 + 64, 0), 6},
      {"definition length past the object", Damaged(Obj0 + 4, 0xFFFFFF00), 6},
      {"counter block of length 2", Damaged(Obj0 + 64 + 3 * 40, 2), 6},
      {"instance count 0x7FFFFFFF", Damaged(Obj1 + 40, 0x7FFFFFFF), kFullTree.size()},
      {"instance of length 0", Damaged(L.Instances[0], 0), 5},
      {"instance name offset past it", Damaged(L.Instances[0] + 16, 0xFFFFFFF0), kFullTree.size()},
      {"second instance's block past the end", Damaged(L.Instances[1] + 40, 0x10000), 8},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(C.Case);
    EXPECT_EQ(Parse(C.Bytes).size(), C.Nodes);
  }
}

TEST(PerfData, CounterNames) {
  TByteBlob Value;
  Value.Ansi("1").Ansi("1847").Ansi("2").Ansi("System").Ansi("").Ansi("4").Ansi("After end");
  const struct {
    const char* Case;
    std::vector<uint8_t> Bytes;
    std::vector<std::string> Lines;
  } kCases[] = {
      {"ends at the empty string", Value.Bytes, {"1=1847", "2=System"}},
      {"pair cut short", Value.Cut(9), {"1=1847"}},
      {"last name without its NUL", Value.Cut(13), {"1=1847"}},
      {"empty", {}, {}},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(C.Case);
    const std::vector<uint8_t> Copy = C.Bytes;
    TStringList Lines;
    ParseCounterNames(Copy.data(), Copy.size(), Lines);
    std::vector<std::string> Got;
    for (int i = 0; i < Lines.Count(); ++i) Got.push_back(Lines[i]);
    EXPECT_EQ(Got, C.Lines);
  }

  // The first line of an index wins; "012" names no index.
  TStringList L;
  L.Add("2=System");
  L.Add("2=Shadowed");
  L.Add("012=Padded");
  const TCounterNameTable Table(L);
  for (uint32_t Index : {2u, 12u, 7u}) {
    SCOPED_TRACE(Index);
    EXPECT_EQ(Table.NameOf(Index), CounterNameOf(L, Index));
  }
  EXPECT_EQ(CounterNameOf(L, 2), "System");
  EXPECT_EQ(CounterNameOf(L, 12), "");
}

TEST(PerfData, QueryBufferDoublesUpToItsCap) {
  std::vector<size_t> Asked;
  // A query of Needed bytes; "fails" with 5 when Needed is 0.
  auto Query = [&](size_t Needed) {
    return [&Asked, Needed](uint8_t* Buffer, uint32_t& Size) -> long {
      Asked.push_back(Size);
      if (Needed == 0) return 5;
      if (Size < Needed) return PerfQueryMoreData;
      Buffer[Needed - 1] = 0x5A;
      Size = static_cast<uint32_t>(Needed);
      return 0;
    };
  };
  const struct {
    const char* Case;
    size_t Needed, Initial, Max;
    long Result;
    std::vector<size_t> Asked;
  } kCases[] = {
      {"fits at once", 100, 65536, 1 << 20, 0, {65536}},
      {"doubles", 200000, 65536, 1 << 20, 0, {65536, 131072, 262144}},
      {"last step stops at the cap", 700000, 65536, 800000, 0, {65536, 131072, 262144, 524288, 800000}},
      {"more than the cap", 1000001, 65536, 1000000, PerfQueryMoreData,
       {65536, 131072, 262144, 524288, 1000000}},
      {"failure", 0, 65536, 1 << 20, 5, {65536}},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(C.Case);
    Asked.clear();
    std::vector<uint8_t> Data(3, 1);
    EXPECT_EQ(QueryGrowingBuffer(Query(C.Needed), Data, C.Initial, C.Max), C.Result);
    EXPECT_EQ(Asked, C.Asked);
    if (C.Result == 0) {
      ASSERT_EQ(Data.size(), C.Needed);
      EXPECT_EQ(Data.back(), 0x5A);
    } else {
      EXPECT_TRUE(Data.empty());
    }
  }
}

}  // namespace
