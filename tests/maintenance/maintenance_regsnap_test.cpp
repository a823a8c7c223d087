// Registry snapshots: data texts by type and size, the recorder's lines,
// and merges of paired recordings that report exactly what changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SnapshotFakes.h"
#include "maintenance/RegSnapshot.h"
#include "rtl/Streams.h"

namespace {

using H = TRegHive;

std::string Bytes(std::initializer_list<int> B) {
  std::string s;
  for (int b : B) s += static_cast<char>(b);
  return s;
}

TRegChanges Compare(const std::string& Older, const std::string& Newer) {
  TStringStream o(Older), n(Newer);
  TRegChanges c;
  TSnapshotProgress p;
  EXPECT_TRUE(CompareRegistrySnapshots(o, n, c, p));
  return c;
}

using L = std::vector<std::string>;

TEST(RegSnapshot, DataTextByTypeAndSize) {
  std::string twenty;
  for (int i = 1; i <= 20; ++i) twenty += static_cast<char>(i);
  const struct {
    const char* Name;
    uint32_t Type;
    std::string Data;
    char TypeChar;
    std::string Text;
  } cases[] = {
      {"dword all bits", RegDword, Bytes({255, 255, 255, 255}), '6', "-1"},
      {"dword short data", RegDword, Bytes({1, 1}), '6', "257"},
      {"dword no data", RegDword, "", '6', "0"},
      {"big endian", RegDwordBigEndian, Bytes({0, 0, 1, 0}), '7', "256"},
      {"string with its NUL", RegSz, std::string("a\0", 2), '3', "a"},
      {"string with CR LF", RegExpandSz, "x\r\ny", '4', "x  y"},
      {"empty string", RegSz, "", '3', ""},
      {"binary of 3", RegBinary, Bytes({1, 10, 255}), '5', "01,0A,FF"},
      {"binary of 20 folds", RegBinary, twenty, 'E', "10,10,10,10,05,06,07,08,09,0A,0B,0C,0D,0E,0F,10"},
      {"string of 300 folds", RegSz, std::string(300, 'a'), 'C', "61,61,61,61,61,61,61,61,61,61,61,61,00,00,00,00"},
      {"none, empty", RegNone, "", '2', ""},
      {"over 32K", RegBinary, std::string(40000, 'x'), '5', "Binary data over 32K - changes not tracked"},
      {"multi string", 7, std::string("a\0b\0\0", 5), '9', "61,00,62,00,00"},
      {"qword", 11, Bytes({1, 0, 0, 0, 0, 0, 0, 0}), '=', "01,00,00,00,00,00,00,00"},
      {"type 188 keeps its own character", 188, "", static_cast<char>(238), ""},
      {"type 189 folded would pass 255", 189, std::string(17, 'a'), static_cast<char>(UnusualTypeChar),
       "00,61,61,61,61,61,61,61,61,61,61,61,61,61,61,61"},
      {"type 0xFFFFFFFF", 0xFFFFFFFFu, Bytes({1}), static_cast<char>(UnusualTypeChar), "01"},
  };
  for (const auto& c : cases) {
    const TRegDataText t = ValueDataText(c.Type, reinterpret_cast<const uint8_t*>(c.Data.data()), c.Data.size());
    EXPECT_EQ(static_cast<char>(t.Type), c.TypeChar) << c.Name;
    EXPECT_EQ(t.Text, c.Text) << c.Name;
  }
}

TEST(RegSnapshot, RecordsValuesBeforeSubkeysInFileOrder) {
  TFakeRegistry reg;
  reg.SetString(H::CurrentUser, "Software\\Tool", "Size", "10");
  reg.SetString(H::CurrentUser, "Software\\Tool", "", "x");
  reg.SetString(H::CurrentUser, "Software\\Tool", "1st", "one");
  reg.Key(H::CurrentUser, "Software\\Tool\\a");
  reg.Key(H::CurrentUser, "Software\\Tool\\Z");
  reg.Key(H::CurrentUser, "Software\\Gone").Vanished = true;
  reg.Key(H::CurrentUser, "Software\\Secret").Denied = true;
  reg.SetString(H::LocalMachine, "", "Top", "t");
  TRegHiveSet hives{};
  hives[static_cast<int>(H::CurrentUser)] = hives[static_cast<int>(H::LocalMachine)] = true;
  EXPECT_EQ(RecordReg(reg, hives), Lines({"00HKEY_LOCAL_MACHINE",
                                          "11Top",
                                          "23t",
                                          "00HKEY_CURRENT_USER",
                                          "10Software",
                                          "20Tool",
                                          "31@",
                                          "43x",
                                          "311st",
                                          "43one",
                                          "31Size",
                                          "4310",
                                          "30a",
                                          "30Z"}))
      << "hives in file order, the default value first, keys that vanished or are denied left out";
}

TEST(RegSnapshot, RecordingStopsAndReportsTopLevels) {
  TFakeRegistry reg;
  reg.Key(H::Users, "a\\b\\c\\d");
  TStringStream out;
  TCountingProgress p;
  RecordRegistry(out, OnlyHive(H::Users), reg, p);
  EXPECT_EQ(p.Texts, (L{"Recording Registry: HKEY_USERS", "Recording Registry: HKEY_USERS\\a",
                        "Recording Registry: HKEY_USERS\\a\\b"}));
  TStringStream cut;
  TCountingProgress stop(3);
  EXPECT_THROW(RecordRegistry(cut, OnlyHive(H::Users), reg, stop), ESnapshotStopped);
}

TEST(RegSnapshot, KeysTooDeepForADepthCharacterAreLeftOut) {
  TFakeRegistry reg;
  std::string path = "k";
  for (int i = 2; i <= MaxRegKeyLevel + 2; ++i) path += "\\k";
  reg.SetString(H::Users, path, "deepest", "v");
  const std::string text = RecordReg(reg, OnlyHive(H::Users));
  TStringStream s(text);
  TRegSnapshotReader r(s);
  int deepest = 0;
  while (r.Next()) deepest = std::max(deepest, r.Level());
  EXPECT_EQ(deepest, MaxRegKeyLevel);
  EXPECT_EQ(text.find("deepest"), std::string::npos);
}

struct TPairCase {
  const char* Name;
  std::function<void(TFakeRegistry&)> Change;
  L KeysAdded = {}, KeysDeleted = {}, Changes = {}, ValuesAdded = {}, ValuesDeleted = {};
};

TEST(RegSnapshot, MergeOfPairedRecordings) {
  auto base = [](TFakeRegistry& r) {
    r.SetString(H::CurrentUser, "Software\\Tool", "", "x");
    r.SetString(H::CurrentUser, "Software\\Tool", "Name", "tool");
    r.Set(H::CurrentUser, "Software\\Tool", "Blob", RegBinary, std::string(40000, 'b'));
    r.Set(H::CurrentUser, "Software\\Tool", "Bin", RegBinary, std::string(20, 'b'));
    r.SetString(H::CurrentUser, "Software\\Tool", "Long", std::string(300, 's'));
    r.SetString(H::CurrentUser, "Software\\Tool\\Sub", "In", "1");
    r.SetString(H::Users, "S-1\\Env", "Path", "c:\\");
    r.SetString(H::LocalMachine, "Software\\Last", "Z", "z");
  };
  const TPairCase cases[] = {
      {"nothing changed", [](TFakeRegistry&) {}},
      {"a value added beside a subkey",
       [](TFakeRegistry& r) { r.SetString(H::CurrentUser, "Software\\Tool", "Zed", "new"); },
       {}, {}, {}, {"HKEY_CURRENT_USER\\Software\\Tool\\Zed=\"new\""}},
      {"the default value changed",
       [](TFakeRegistry& r) { r.SetString(H::CurrentUser, "Software\\Tool", "", "y"); },
       {}, {}, {"HKEY_CURRENT_USER\\Software\\Tool", "Value \"@\": from: \"x\" to: \"y\""}},
      {"a new key with one value",
       [](TFakeRegistry& r) { r.SetString(H::CurrentUser, "Software\\Tool\\New", "V", "1"); },
       {"HKEY_CURRENT_USER\\Software\\Tool\\New"}, {}, {}, {"HKEY_CURRENT_USER\\Software\\Tool\\New\\V=\"1\""}},
      {"a key with its value deleted",
       [](TFakeRegistry& r) { r.Key(H::CurrentUser, "Software\\Tool").Keys.erase("Sub"); },
       {}, {"HKEY_CURRENT_USER\\Software\\Tool\\Sub"}, {}, {}, {"HKEY_CURRENT_USER\\Software\\Tool\\Sub\\In=\"1\""}},
      {"data over 32K is never reported as changed",
       [](TFakeRegistry& r) { r.Set(H::CurrentUser, "Software\\Tool", "Blob", RegBinary, std::string(40000, 'c')); }},
      {"a long string changed",
       [](TFakeRegistry& r) { r.SetString(H::CurrentUser, "Software\\Tool", "Long", std::string(299, 's') + "t"); },
       {}, {}, {"HKEY_CURRENT_USER\\Software\\Tool", "<bold>Value</bold> \"Long\": string data changed"}},
      {"folded binary changed",
       [](TFakeRegistry& r) { r.Set(H::CurrentUser, "Software\\Tool", "Bin", RegBinary, std::string(19, 'b') + "c"); },
       {}, {}, {"HKEY_CURRENT_USER\\Software\\Tool", "Value \"Bin\": binary data changed"}},
      {"the last entries differ",
       [](TFakeRegistry& r) {
         r.Key(H::LocalMachine, "Software\\Last").Values.clear();
         r.SetString(H::LocalMachine, "Software\\Last", "Y", "y");
       },
       {}, {}, {}, {"HKEY_LOCAL_MACHINE\\Software\\Last\\Y=\"y\""}, {"HKEY_LOCAL_MACHINE\\Software\\Last\\Z=\"z\""}},
      {"a hive emptied between others",
       [](TFakeRegistry& r) { r.Hives[static_cast<int>(H::Users)].Keys.clear(); },
       {}, {"HKEY_USERS\\S-1", "HKEY_USERS\\S-1\\Env"}, {}, {}, {"HKEY_USERS\\S-1\\Env\\Path=\"c:\\\""}},
  };
  TRegHiveSet hives{};
  hives.fill(true);
  for (const TPairCase& c : cases) {
    TFakeRegistry older, newer;
    base(older);
    base(newer);
    c.Change(newer);
    const TRegChanges r = Compare(RecordReg(older, hives), RecordReg(newer, hives));
    EXPECT_EQ(r.KeysAdded, c.KeysAdded) << c.Name;
    EXPECT_EQ(r.KeysDeleted, c.KeysDeleted) << c.Name;
    EXPECT_EQ(r.Changes, c.Changes) << c.Name;
    EXPECT_EQ(r.ValuesAdded, c.ValuesAdded) << c.Name;
    EXPECT_EQ(r.ValuesDeleted, c.ValuesDeleted) << c.Name;
  }
}

TEST(RegSnapshot, HivesMergeInFileOrderNotByName) {
  // HKEY_USERS comes before HKEY_LOCAL_MACHINE in the file, though "U"
  // sorts after "L".
  const std::string older = Lines({"00HKEY_USERS", "10a", "10z", "00HKEY_LOCAL_MACHINE", "10m"});
  const std::string newer = Lines({"00HKEY_USERS", "10a", "00HKEY_LOCAL_MACHINE", "10m"});
  const TRegChanges c = Compare(older, newer);
  EXPECT_EQ(c.KeysDeleted, (L{"HKEY_USERS\\z"}));
  EXPECT_TRUE(c.KeysAdded.empty());
}

// A key as another program writes it: values and subkeys each sorted by
// the locale's compare without regard to case, where "_" comes before the
// letters and "\xE9" (e acute) beside "e"; ours puts "_" after "Z" and
// "\xE9" after everything.
void ForeignTool(TFakeRegistry& R) {
  const std::string tool = "Software\\Tool";
  for (const char* v : {"", "_Private", "Alpha", "\xE9", "Zed"}) R.SetString(H::CurrentUser, tool, v, "x");
  R.SetString(H::CurrentUser, tool + "\\_Cache", "v", "1");
  for (const char* k : {"Beta", "\xE9" "b\xE8" "ne", "Zulu"}) R.Key(H::CurrentUser, tool + "\\" + k);
  R.SetString(H::LocalMachine, "_Top", "", "t");
  R.Key(H::LocalMachine, "Top");
}

std::string ForeignToolText() {
  return Lines({"00HKEY_LOCAL_MACHINE", "10_Top", "21@", "33t", "10Top", "00HKEY_CURRENT_USER", "10Software",
                "20Tool", "31@", "43x", "31_Private", "43x", "31Alpha", "43x", "31\xE9", "43x", "31Zed", "43x",
                "30_Cache", "41v", "531", "30Beta", "30\xE9" "b\xE8" "ne", "30Zulu"});
}

TEST(RegSnapshot, AFileInAnotherWritersOrderComparesWithoutFalseChanges) {
  TRegHiveSet hives{};
  hives[static_cast<int>(H::CurrentUser)] = hives[static_cast<int>(H::LocalMachine)] = true;
  TFakeRegistry reg;
  ForeignTool(reg);
  const std::string foreign = ForeignToolText(), ours = RecordReg(reg, hives);
  auto outOfOrder = [](const std::string& Text) {
    TStringStream s(Text);
    TRegSnapshotReader r(s);
    while (r.Next()) {
    }
    return r.OutOfOrder();
  };
  EXPECT_FALSE(outOfOrder(ours));
  EXPECT_TRUE(outOfOrder(foreign));
  {
    TStringStream in(foreign), out;
    TSnapshotProgress p;
    ASSERT_TRUE(SortRegSnapshot(in, out, p));
    EXPECT_EQ(out.DataString(), ours) << "sorted on load into what we write";
  }

  // A real change on top: "Zed" changed, "_Cache" deleted, "_New" added.
  TFakeRegistry changed;
  ForeignTool(changed);
  changed.SetString(H::CurrentUser, "Software\\Tool", "Zed", "y");
  changed.Key(H::CurrentUser, "Software\\Tool").Keys.erase("_Cache");
  changed.SetString(H::CurrentUser, "Software\\Tool", "_New", "n");
  const std::string oursChanged = RecordReg(changed, hives);
  std::string foreignChanged = foreign;
  foreignChanged.replace(foreignChanged.find("33t"), 3, "33u");
  const std::string tool = "HKEY_CURRENT_USER\\Software\\Tool";
  const struct {
    const char* Name;
    std::string Older, Newer;
    L KeysAdded = {}, KeysDeleted = {}, Changes = {}, ValuesAdded = {}, ValuesDeleted = {};
  } cases[] = {
      {"another's, then ours", foreign, ours},
      {"ours, then another's", ours, foreign},
      {"another's with itself", foreign, foreign},
      {"another's, then ours changed", foreign, oursChanged, {}, {tool + "\\_Cache"},
       {tool, "Value \"Zed\": from: \"x\" to: \"y\""}, {tool + "\\_New=\"n\""}, {tool + "\\_Cache\\v=\"1\""}},
      {"another's, then another's changed", foreign, foreignChanged, {}, {},
       {"HKEY_LOCAL_MACHINE\\_Top", "Value \"@\": from: \"t\" to: \"u\""}},
  };
  for (const auto& c : cases) {
    const TRegChanges r = Compare(c.Older, c.Newer);
    EXPECT_EQ(r.KeysAdded, c.KeysAdded) << c.Name;
    EXPECT_EQ(r.KeysDeleted, c.KeysDeleted) << c.Name;
    EXPECT_EQ(r.Changes, c.Changes) << c.Name;
    EXPECT_EQ(r.ValuesAdded, c.ValuesAdded) << c.Name;
    EXPECT_EQ(r.ValuesDeleted, c.ValuesDeleted) << c.Name;
  }
}

TEST(RegSnapshot, MalformedLinesAreSkipped) {
  const std::string text = Lines({"10orphan", "00HKEY_USERS", "ERROR GETTING KEYS/VALUES: \\x", "30tooDeep", "11v",
                                  "10notData", "11w", "23ww", "23stray", "20child", "X"}) +
                           "11last";
  TStringStream s(text);
  TRegSnapshotReader r(s);
  std::vector<std::string> seen;
  while (r.Next()) seen.push_back(JoinRegPath(r.Path()) + (r.IsValue() ? "=" + std::string(1, r.Type()) + r.Data() : ""));
  EXPECT_EQ(seen, (L{"HKEY_USERS", "HKEY_USERS\\v=1", "HKEY_USERS\\notData", "HKEY_USERS\\w=3ww",
                     "HKEY_USERS\\last=1"}))
      << "a value's missing data line leaves the next entry whole; nothing hangs below a value";
}

TEST(RegSnapshot, MergeStopsWhenAsked) {
  const std::string a = Lines({"00HKEY_USERS", "10a", "10b"});
  TStringStream o(a), n("");
  TRegChanges c;
  TCountingProgress stop(2);
  EXPECT_FALSE(CompareRegistrySnapshots(o, n, c, stop));
  EXPECT_EQ(c.KeysDeleted, (L{"HKEY_USERS"}));
}

}  // namespace
