#include "maintenance/IniSnapshot.h"

#include <algorithm>

#include "rtl/MemIniFile.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

namespace {

std::string_view SectionName(std::string_view Section) {
  if (!Section.empty() && Section.front() == '[') Section.remove_prefix(1);
  if (!Section.empty() && Section.back() == ']') Section.remove_suffix(1);
  return Section;
}

bool LineBefore(const std::string& A, const std::string& B) {
  return CompareIniLines(SplitIniLine(A), SplitIniLine(B)) < 0;
}

// Keeps the first of lines the merge would take for one.
void SortUnique(std::vector<std::string>& Lines) {
  std::stable_sort(Lines.begin(), Lines.end(), LineBefore);
  Lines.erase(std::unique(Lines.begin(), Lines.end(),
                          [](const std::string& a, const std::string& b) {
                            return CompareIniLines(SplitIniLine(a), SplitIniLine(b)) == 0;
                          }),
              Lines.end());
}

// Reads split lines of a copy, skipping empty ones. A copy of ours holds
// each line once, in order: a line that does not come after the one before
// it means another order.
class TIniReader {
 public:
  explicit TIniReader(TStream& Stream) : FReader(Stream) {}
  bool Next() {
    std::string line;
    while (FReader.ReadLine(line))
      if (!line.empty()) {
        TIniLine next = SplitIniLine(line);
        if (FStarted && CompareIniLines(Current, next) >= 0) OutOfOrder = true;
        Current = std::move(next);
        FStarted = true;
        return true;
      }
    Current = {};
    return false;
  }
  TIniLine Current;
  bool OutOfOrder = false;

 private:
  TLineReader FReader;
  bool FStarted = false;
};

// Devices lines may repeat; only a line before the one it follows means
// another order.
class TDeviceReader {
 public:
  explicit TDeviceReader(TStream& Stream) : FReader(Stream) {}
  bool Next() {
    std::string line;
    while (FReader.ReadLine(line))
      if (!line.empty()) {
        if (FStarted && CompareFolded(Current, line) > 0) OutOfOrder = true;
        Current = std::move(line);
        FStarted = true;
        return true;
      }
    Current.clear();
    return false;
  }
  std::string Current;
  bool OutOfOrder = false;

 private:
  TLineReader FReader;
  bool FStarted = false;
};

// The non-empty lines of In.
bool ReadNonEmptyLines(TStream& In, std::vector<std::string>& Lines, TSnapshotProgress& Progress) {
  TLineReader reader(In);
  std::string line;
  while (reader.ReadLine(line)) {
    if (Progress.Stopped()) return false;
    if (!line.empty()) Lines.push_back(line);
  }
  return true;
}

void WriteAll(const std::vector<std::string>& Lines, TStream& Out) {
  TLineWriter out(Out);
  for (const std::string& l : Lines) out.Line(l);
  out.Flush();
}

// A copy in our order, as WriteIniSnapshot would have written its lines.
bool SortIniCopy(TStream& In, TStream& Out, TSnapshotProgress& Progress) {
  std::vector<std::string> lines;
  if (!ReadNonEmptyLines(In, lines, Progress)) return false;
  SortUnique(lines);
  WriteAll(lines, Out);
  return true;
}

bool SortDevices(TStream& In, TStream& Out, TSnapshotProgress& Progress) {
  std::vector<std::string> lines;
  if (!ReadNonEmptyLines(In, lines, Progress)) return false;
  std::stable_sort(lines.begin(), lines.end(),
                   [](const std::string& a, const std::string& b) { return CompareFolded(a, b) < 0; });
  WriteAll(lines, Out);
  return true;
}

}  // namespace

void WriteIniSnapshot(const TCustomIniFile& Ini, TStream& Out) {
  TStringList names;
  Ini.ReadSections(names);
  std::vector<std::string> sections;
  for (int i = 0; i < names.Count(); ++i) sections.push_back("[" + OneLine(names[i]) + "]");
  SortUnique(sections);
  TLineWriter out(Out);
  TStringList values;
  for (const std::string& section : sections) {
    out.Line(section);
    Ini.ReadSectionValues(std::string(SectionName(section)), values);
    std::vector<std::string> keys;
    for (int i = 0; i < values.Count(); ++i) keys.push_back(section + OneLine(values[i]));
    SortUnique(keys);
    for (const std::string& k : keys) out.Line(k);
  }
  out.Flush();
}

std::vector<std::string> IniDeviceLines(const std::vector<std::string>& IniLines) {
  std::vector<std::string> devices;
  bool inSection = false;
  for (const std::string& raw : IniLines) {
    const std::string line = Trim(raw);
    if (!inSection) {
      inSection = SameText(line, "[386Enh]");
      continue;
    }
    if (line.empty()) continue;
    if (line[0] == '[') break;
    if (UpperCase(line).find("DEVICE=") != std::string::npos) devices.push_back(line);
  }
  std::stable_sort(devices.begin(), devices.end(),
                   [](const std::string& a, const std::string& b) { return CompareFolded(a, b) < 0; });
  return devices;
}

void WriteIniDevices(const std::vector<std::string>& IniLines, TStream& Out) {
  TLineWriter out(Out);
  for (const std::string& line : IniDeviceLines(IniLines)) out.Line(line);
  out.Flush();
}

TIniLine SplitIniLine(const std::string& Line) {
  TIniLine r;
  r.Line = Line;
  const size_t close = Line.find(']');
  if (close == std::string::npos) {
    r.Section = Line;
    return r;
  }
  r.Section = Line.substr(0, close + 1);
  const std::string rest = Line.substr(close + 1);
  if (rest.empty()) return r;
  r.IsSection = false;
  const size_t eq = rest.find('=');
  r.Key = rest.substr(0, eq);
  if (eq != std::string::npos) r.Value = rest.substr(eq + 1);
  return r;
}

int CompareIniLines(const TIniLine& A, const TIniLine& B) {
  if (int d = CompareFolded(SectionName(A.Section), SectionName(B.Section))) return d;
  if (A.IsSection != B.IsSection) return A.IsSection ? -1 : 1;
  return CompareFolded(A.Key, B.Key);
}

bool CompareIniSnapshots(TStream& Older, TStream& Newer, TIniChanges& Changes, TSnapshotProgress& Progress) {
  return MergeInOurOrder(Older, Newer, SortIniCopy, [&](TStream& OlderIn, TStream& NewerIn) {
    Changes = {};
    TIniReader older(OlderIn), newer(NewerIn);
    bool haveOld = older.Next(), haveNew = newer.Next();
    while (haveOld || haveNew) {
      if (older.OutOfOrder || newer.OutOfOrder) {
        // Met in the wrong order: the next pass finds them again.
        Changes = {};
        return older.OutOfOrder ? TMergeEnd::OlderOutOfOrder : TMergeEnd::NewerOutOfOrder;
      }
      if (Progress.Stopped()) return TMergeEnd::Stopped;
      const TIniLine &o = older.Current, &n = newer.Current;
      const int order = !haveOld ? 1 : !haveNew ? -1 : CompareIniLines(o, n);
      if (order < 0) {
        (o.IsSection ? Changes.SectionsDeleted : Changes.KeysDeleted).push_back(o.Line);
        haveOld = older.Next();
      } else if (order > 0) {
        (n.IsSection ? Changes.SectionsAdded : Changes.KeysAdded).push_back(n.Line);
        haveNew = newer.Next();
      } else {
        if (!o.IsSection && CompareFolded(o.Value, n.Value) != 0)
          Changes.KeysChanged.push_back(o.Line + " to " + n.Value);
        haveOld = older.Next();
        haveNew = newer.Next();
      }
    }
    return TMergeEnd::Done;
  }, Progress);
}

bool CompareIniDevices(TStream& Older, TStream& Newer, TIniChanges& Changes, TSnapshotProgress& Progress) {
  auto isDevice = [](const std::string& s) { return UpperCase(s).find("[386ENH]DEVICE=") != std::string::npos; };
  std::erase_if(Changes.KeysAdded, isDevice);
  std::erase_if(Changes.KeysDeleted, isDevice);
  std::erase_if(Changes.KeysChanged, isDevice);
  const size_t added = Changes.KeysAdded.size(), deleted = Changes.KeysDeleted.size();
  return MergeInOurOrder(Older, Newer, SortDevices, [&](TStream& OlderIn, TStream& NewerIn) {
    Changes.KeysAdded.resize(added);
    Changes.KeysDeleted.resize(deleted);
    TDeviceReader older(OlderIn), newer(NewerIn);
    bool haveOld = older.Next(), haveNew = newer.Next();
    while (haveOld || haveNew) {
      if (older.OutOfOrder || newer.OutOfOrder) {
        // Met in the wrong order: the next pass finds them again.
        Changes.KeysAdded.resize(added);
        Changes.KeysDeleted.resize(deleted);
        return older.OutOfOrder ? TMergeEnd::OlderOutOfOrder : TMergeEnd::NewerOutOfOrder;
      }
      if (Progress.Stopped()) return TMergeEnd::Stopped;
      const int order = !haveOld ? 1 : !haveNew ? -1 : CompareFolded(older.Current, newer.Current);
      if (order < 0) {
        Changes.KeysDeleted.push_back("[386Enh]" + older.Current);
        haveOld = older.Next();
      } else if (order > 0) {
        Changes.KeysAdded.push_back("[386Enh]" + newer.Current);
        haveNew = newer.Next();
      } else {
        haveOld = older.Next();
        haveNew = newer.Next();
      }
    }
    return TMergeEnd::Done;
  }, Progress);
}

namespace {

// Section and key names of the profile functions' lists, values of at most
// 2047 characters: a line far past that was never written.
constexpr size_t kMaxIniLine = 64 * 1024;

class TIniCopyLineCheck : public TSnapshotLineCheck {
 public:
  size_t MaxLine() const override { return kMaxIniLine; }
  std::string Line(std::string_view Line) override {
    if (!FSection.empty() && Line.size() > FSection.size() && Line.starts_with(FSection)) {
      const std::string_view rest = Line.substr(FSection.size());
      if (rest.find('=') == std::string_view::npos) return "a key line without \"=\"";
      return {};
    }
    if (Line.size() < 2 || Line.front() != '[' || Line.back() != ']') return "a line outside its section";
    FSection = Line;
    return {};
  }

 private:
  std::string FSection;
};

class TIniDevicesLineCheck : public TSnapshotLineCheck {
 public:
  size_t MaxLine() const override { return kMaxIniLine; }
  std::string Line(std::string_view Line) override {
    const std::string line(Line);
    if (line.empty() || Trim(line) != line || UpperCase(line).find("DEVICE=") == std::string::npos)
      return "a line that is not a trimmed DEVICE= line";
    return {};
  }
};

}  // namespace

std::unique_ptr<TSnapshotLineCheck> NewIniCopyLineCheck() { return std::make_unique<TIniCopyLineCheck>(); }
std::unique_ptr<TSnapshotLineCheck> NewIniDevicesLineCheck() { return std::make_unique<TIniDevicesLineCheck>(); }
