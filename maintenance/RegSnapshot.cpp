#include "maintenance/RegSnapshot.h"

#include <algorithm>

#include "rtl/Format.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"

namespace {

const char* const kHiveNames[RegHiveCount] = {"HKEY_CLASSES_ROOT", "HKEY_USERS", "HKEY_LOCAL_MACHINE",
                                              "HKEY_CURRENT_CONFIG", "HKEY_CURRENT_USER"};

char DepthChar(int Level) { return static_cast<char>('0' + Level); }

// The default value is written "@" and sorts first.
std::string WrittenValueName(const std::string& Name) { return Name.empty() ? "@" : OneLine(Name); }
std::string_view ValueSortName(std::string_view Written) { return Written == "@" ? std::string_view() : Written; }

int Sign(int V) { return V < 0 ? -1 : V > 0 ? 1 : 0; }

int HiveRank(const std::string& Name) {
  for (int i = 0; i < RegHiveCount; ++i)
    if (Name == kHiveNames[i]) return i;
  return RegHiveCount;
}

// The order of two path elements at one level: hives in file order, then
// under a key its values before its subkeys, each by name.
int CompareRegItems(size_t Level, const TRegPathItem& A, const TRegPathItem& B) {
  if (Level == 0) {
    if (int d = HiveRank(A.Name) - HiveRank(B.Name)) return Sign(d);
    return CompareFolded(A.Name, B.Name);
  }
  if (A.SubKey != B.SubKey) return A.SubKey ? 1 : -1;
  return A.SubKey ? CompareFolded(A.Name, B.Name) : CompareFolded(ValueSortName(A.Name), ValueSortName(B.Name));
}

uint32_t Dword(const uint8_t* Data, size_t Size, bool BigEndian) {
  uint8_t b[4] = {};
  std::copy_n(Data, std::min<size_t>(Size, 4), b);
  return BigEndian ? (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3]
                   : (uint32_t(b[3]) << 24) | (uint32_t(b[2]) << 16) | (uint32_t(b[1]) << 8) | b[0];
}

}  // namespace

const char* RegHiveName(TRegHive Hive) { return kHiveNames[static_cast<int>(Hive)]; }

std::string DigestText(const uint8_t* Data, size_t Size, bool& Folded) {
  Folded = false;
  if (Size >= 0x8000) return "Binary data over 32K - changes not tracked";
  uint8_t fold[16];
  const size_t shown = std::min<size_t>(Size, 16);
  std::copy_n(Data, shown, fold);
  if (Size > 16) {
    for (size_t i = 16; i < Size; ++i) fold[i % 16] ^= Data[i];
    Folded = true;
  }
  static const char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (size_t i = 0; i < shown; ++i) {
    if (i) text += ',';
    text += kHex[fold[i] >> 4];
    text += kHex[fold[i] & 15];
  }
  return text;
}

unsigned char RegTypeChar(uint32_t Type, bool Folded) {
  if (Type >= 189) return UnusualTypeChar;
  return static_cast<unsigned char>(Type + 50 + (Folded ? 16 : 0));
}

TRegDataText ValueDataText(uint32_t Type, const uint8_t* Data, size_t Size) {
  TRegDataText r;
  bool folded = false;
  if ((Type == RegSz || Type == RegExpandSz) && Size < 256) {
    size_t n = Size;
    if (n > 0 && Data[n - 1] == 0) --n;
    r.Text = OneLine(std::string_view(reinterpret_cast<const char*>(Data), n));
  } else if (Type == RegDword || Type == RegDwordBigEndian) {
    r.Text = IntToStr(static_cast<int32_t>(Dword(Data, Size, Type == RegDwordBigEndian)));
  } else if (Size > 0) {
    r.Text = DigestText(Data, Size, folded);
  }
  r.Type = RegTypeChar(Type, folded);
  return r;
}

namespace {

struct TValueLine {
  std::string Name;  // as written
  TRegDataText Data;
  bool Default = false;
};

class TRegRecorder {
 public:
  TRegRecorder(TStream& Out, TRegistrySource& Source, TSnapshotProgress& Progress)
      : FOut(Out), FSource(Source), FProgress(Progress) {}

  void Hive(TRegHive Hive) {
    Stop();
    FOut.Line(std::string("00") + RegHiveName(Hive));
    std::unique_ptr<TRegistrySource::TKey> key = FSource.OpenHive(Hive);
    TKeyContent content;
    if (key && Read(*key, content)) Write(*key, content, RegHiveName(Hive), 0);
  }
  void Flush() { FOut.Flush(); }

 private:
  struct TKeyContent {
    std::vector<TValueLine> Values;
    std::vector<std::pair<std::string, std::string>> SubKeys;  // written name, real name
  };

  void Stop() {
    if (FProgress.Stopped()) throw ESnapshotStopped("Snapshot cancelled");
  }

  // False when the key went away meanwhile: it is then not recorded at all.
  bool Read(TRegistrySource::TKey& Key, TKeyContent& Content) {
    const bool present = FSource.Values(Key, [&](const std::string& Name, uint32_t Type, const uint8_t* Data, size_t Size) {
      Content.Values.push_back({WrittenValueName(Name), ValueDataText(Type, Data, Size), Name.empty()});
    });
    std::vector<std::string> names;
    if (!present || !FSource.SubKeys(Key, names)) return false;
    std::stable_sort(Content.Values.begin(), Content.Values.end(), [](const TValueLine& a, const TValueLine& b) {
      if (int d = CompareFolded(ValueSortName(a.Name), ValueSortName(b.Name))) return d < 0;
      return a.Default && !b.Default;
    });
    // Sorted as the merge reads them back: by the written name.
    for (std::string& n : names)
      if (!n.empty()) Content.SubKeys.emplace_back(OneLine(n), std::move(n));
    std::stable_sort(Content.SubKeys.begin(), Content.SubKeys.end(),
                     [](const auto& a, const auto& b) { return CompareFolded(a.first, b.first) < 0; });
    return true;
  }

  // The content of a key at Level; only the subkey names of the keys on
  // the current path are held.
  void Write(TRegistrySource::TKey& Key, TKeyContent& Content, const std::string& Path, int Level) {
    if (Level <= 2) FProgress.Text("Recording Registry: " + Path);
    const std::string depth(1, DepthChar(Level + 1)), dataDepth(1, DepthChar(Level + 2));
    for (const TValueLine& v : Content.Values) {
      Stop();
      FOut.Line(depth + "1" + v.Name);
      FOut.Line(dataDepth + static_cast<char>(v.Data.Type) + v.Data.Text);
    }
    Content.Values = {};
    if (Level + 1 > MaxRegKeyLevel) return;
    for (const auto& [written, real] : Content.SubKeys) {
      Stop();
      std::unique_ptr<TRegistrySource::TKey> sub = FSource.OpenKey(Key, real);
      TKeyContent inner;
      if (!sub || !Read(*sub, inner)) continue;
      FOut.Line(depth + "0" + written);
      Write(*sub, inner, Path + "\\" + written, Level + 1);
    }
  }

  TLineWriter FOut;
  TRegistrySource& FSource;
  TSnapshotProgress& FProgress;
};

}  // namespace

void RecordRegistry(TStream& Out, const TRegHiveSet& Hives, TRegistrySource& Source, TSnapshotProgress& Progress) {
  TRegRecorder recorder(Out, Source, Progress);
  for (int i = 0; i < RegHiveCount; ++i)
    if (Hives[i]) recorder.Hive(static_cast<TRegHive>(i));
  recorder.Flush();
}

bool TRegSnapshotReader::ReadLine(std::string& Line) {
  if (FHavePending) {
    FHavePending = false;
    Line.swap(FPending);
    return true;
  }
  return FReader.ReadLine(Line);
}

// Each entry against the one it follows at its level (the parent is
// shared), which is what the merge's order asks of neighbours.
void TRegSnapshotReader::Follows(size_t Level, const TRegPathItem& Item) {
  if (FPath.size() > Level && CompareRegItems(Level, FPath[Level], Item) > 0) FOutOfOrder = true;
}

bool TRegSnapshotReader::Next() {
  while (ReadLine(FLine)) {
    if (FLine.size() < 2) continue;
    if (FLine[0] == '0' && FLine[1] == '0') {
      TRegPathItem hive{true, FLine.substr(2)};
      Follows(0, hive);
      FPath.assign(1, std::move(hive));
      FType = '0';
      FData.clear();
      return true;
    }
    const int level = static_cast<unsigned char>(FLine[0]) - '0';
    const char kind = FLine[1];
    // Data lines without their value, error lines and the like.
    if (level < 1 || (kind != '0' && kind != '1')) continue;
    if (FPath.empty() || static_cast<int>(FPath.size()) < level || !FPath[level - 1].SubKey) continue;
    TRegPathItem item{kind == '0', FLine.substr(2)};
    Follows(static_cast<size_t>(level), item);
    FPath.resize(level);
    FPath.push_back(std::move(item));
    FData.clear();
    FType = static_cast<unsigned char>(kind);
    if (kind == '1' && ReadLine(FPending)) {
      if (FPending.size() >= 2 && static_cast<unsigned char>(FPending[0]) == static_cast<unsigned char>(FLine[0]) + 1 &&
          static_cast<unsigned char>(FPending[1]) >= '2') {
        FType = static_cast<unsigned char>(FPending[1]);
        FData = FPending.substr(2);
      } else {
        // Not its data line: read it as the next entry.
        FHavePending = true;
      }
    }
    return true;
  }
  FPath.clear();
  FData.clear();
  return false;
}

std::string JoinRegPath(const std::vector<TRegPathItem>& Path) {
  std::string s;
  for (size_t i = 0; i < Path.size(); ++i) {
    if (i) s += '\\';
    s += Path[i].Name;
  }
  return s;
}

std::string JoinRegKeyPath(const std::vector<TRegPathItem>& Path) {
  if (Path.empty()) return {};
  return JoinRegPath(std::vector<TRegPathItem>(Path.begin(), Path.end() - 1));
}

int CompareRegPaths(const std::vector<TRegPathItem>& A, const std::vector<TRegPathItem>& B) {
  const size_t n = std::min(A.size(), B.size());
  for (size_t i = 0; i < n; ++i)
    if (int d = CompareRegItems(i, A[i], B[i])) return d;
  return A.size() < B.size() ? -1 : A.size() > B.size() ? 1 : 0;
}

std::string RegChangeLine(const std::string& Name, unsigned char OlderType, const std::string& OlderData,
                          const std::string& NewerData) {
  if (OlderType < 'B') return Format("Value \"%s\": from: \"%s\" to: \"%s\"", Name, OlderData, NewerData);
  if (OlderType == 'C' || OlderType == 'D') return Format("<bold>Value</bold> \"%s\": string data changed", Name);
  return Format("Value \"%s\": binary data changed", Name);
}

bool SortRegSnapshot(TStream& In, TStream& Out, TSnapshotProgress& Progress) {
  TSnapshotTree tree;
  TRegSnapshotReader reader(In);
  while (reader.Next()) {
    if (Progress.Stopped()) return false;
    const int level = reader.Level();
    const TRegPathItem& item = reader.Path().back();
    std::string text;
    if (level == 0) {
      text = "00" + item.Name;
    } else {
      text = DepthChar(level) + std::string(item.SubKey ? "0" : "1") + item.Name;
      if (!item.SubKey && reader.Type() >= '2')
        text += "\r\n" + (DepthChar(level + 1) + (static_cast<char>(reader.Type()) + reader.Data()));
    }
    tree.Add(level, {item.Name, item.SubKey ? '0' : '1', std::move(text)});
  }
  TLineWriter out(Out);
  tree.Write(out, [](int Level, const TSnapshotTree::TEntry& A, const TSnapshotTree::TEntry& B) {
    return CompareRegItems(static_cast<size_t>(Level), {A.Kind == '0', A.Name}, {B.Kind == '0', B.Name}) < 0;
  });
  out.Flush();
  return true;
}

namespace {

TMergeEnd MergeRegistry(TStream& Older, TStream& Newer, TRegChanges& Changes, TSnapshotProgress& Progress) {
  Changes = {};
  TRegSnapshotReader older(Older), newer(Newer);
  bool haveOld = older.Next(), haveNew = newer.Next();
  auto entry = [](const TRegSnapshotReader& r) { return JoinRegPath(r.Path()) + "=\"" + r.Data() + "\""; };
  while (haveOld || haveNew) {
    if (older.OutOfOrder() || newer.OutOfOrder()) {
      // Met in the wrong order: the next pass finds them again.
      Changes = {};
      return older.OutOfOrder() ? TMergeEnd::OlderOutOfOrder : TMergeEnd::NewerOutOfOrder;
    }
    if (Progress.Stopped()) return TMergeEnd::Stopped;
    if (haveOld && older.Level() <= 2) Progress.Text("Comparing Registry keys: " + JoinRegPath(older.Path()));
    const int order = !haveOld ? 1 : !haveNew ? -1 : CompareRegPaths(older.Path(), newer.Path());
    if (order < 0) {
      if (older.IsValue()) Changes.ValuesDeleted.push_back(entry(older));
      else Changes.KeysDeleted.push_back(JoinRegPath(older.Path()));
      haveOld = older.Next();
    } else if (order > 0) {
      if (newer.IsValue()) Changes.ValuesAdded.push_back(entry(newer));
      else Changes.KeysAdded.push_back(JoinRegPath(newer.Path()));
      haveNew = newer.Next();
    } else {
      if (older.Data() != newer.Data()) {
        Changes.Changes.push_back(JoinRegKeyPath(older.Path()));
        Changes.Changes.push_back(RegChangeLine(older.Path().back().Name, older.Type(), older.Data(), newer.Data()));
      }
      haveOld = older.Next();
      haveNew = newer.Next();
    }
  }
  return TMergeEnd::Done;
}

}  // namespace

bool CompareRegistrySnapshots(TStream& Older, TStream& Newer, TRegChanges& Changes, TSnapshotProgress& Progress) {
  return MergeInOurOrder(Older, Newer, SortRegSnapshot, [&](TStream& OlderIn, TStream& NewerIn) {
    return MergeRegistry(OlderIn, NewerIn, Changes, Progress);
  }, Progress);
}

namespace {

bool IsHexList(std::string_view Text) {
  // "01,0A,FF": 1 to 16 upper-case pairs.
  if (Text.size() % 3 != 2 || Text.size() > 16 * 3 - 1) return false;
  for (size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    if (i % 3 == 2 ? c != ',' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

bool IsDecimal32(std::string_view Text) {
  std::string_view digits = Text;
  if (!digits.empty() && digits[0] == '-') digits.remove_prefix(1);
  if (digits.empty() || digits.size() > 10 || (digits.size() > 1 && digits[0] == '0')) return false;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  int32_t v = 0;
  return TryStrToInt(Text, v);
}

// What ValueDataText can give for a type character.
bool IsDataText(unsigned char Type, std::string_view Text) {
  const unsigned char sz = RegTypeChar(RegSz, false), expandSz = RegTypeChar(RegExpandSz, false);
  if (Type == sz || Type == expandSz) return Text.size() <= 255;
  if (Type == RegTypeChar(RegDword, false) || Type == RegTypeChar(RegDwordBigEndian, false)) return IsDecimal32(Text);
  return Text.empty() || IsHexList(Text) || Text == "Binary data over 32K - changes not tracked";
}

class TRegLineCheck : public TSnapshotLineCheck {
 public:
  // A value name of 16383 characters, each of up to two bytes.
  size_t MaxLine() const override { return 2 + 2 * 16383; }
  std::string Line(std::string_view Line) override {
    if (Line.starts_with("ERROR GETTING DATA: ") || Line.starts_with("ERROR GETTING KEYS/VALUES: ")) return {};
    if (FValueLevel >= 0) {
      const int level = FValueLevel;
      FValueLevel = -1;
      if (Line.size() < 2 || static_cast<unsigned char>(Line[0]) != '0' + level + 1 ||
          static_cast<unsigned char>(Line[1]) < '2')
        return "a value without its data line";
      if (!IsDataText(static_cast<unsigned char>(Line[1]), Line.substr(2))) return "data its type cannot have";
      return {};
    }
    if (Line.size() < 2) return "a line too short for its form";
    if (Line.starts_with("00")) {
      if (HiveRank(std::string(Line.substr(2))) == RegHiveCount) return "an unknown hive";
      FKeyLevel = 0;
      return {};
    }
    const int level = static_cast<unsigned char>(Line[0]) - '0';
    const char kind = Line[1];
    if (level < 1 || (kind != '0' && kind != '1')) return "a line of no known form";
    if (FKeyLevel < 0) return "a key or value before the first hive line";
    if (level > FKeyLevel + 1) return "a key or value deeper than the line before allows";
    const std::string_view name = Line.substr(2);
    // Any byte but a zero: the system hands names over as C strings.
    if (name.empty() || name.find('\0') != std::string_view::npos) return "a name no key or value can have";
    if (kind == '0') {
      if (name.find('\\') != std::string_view::npos || name.size() > 2 * 255) return "a name no key can have";
      FKeyLevel = level;
    } else {
      FKeyLevel = level - 1;
      FValueLevel = level;
    }
    return {};
  }
  std::string End() override { return FValueLevel >= 0 ? "a value without its data line" : std::string(); }

 private:
  // The level of the key new lines may lie below, and of a value whose
  // data line comes next (-1: none).
  int FKeyLevel = -1, FValueLevel = -1;
};

}  // namespace

std::unique_ptr<TSnapshotLineCheck> NewRegLineCheck() { return std::make_unique<TRegLineCheck>(); }
