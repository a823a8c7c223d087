#include "maintenance/DirSnapshot.h"

#include <algorithm>
#include <deque>

#include "rtl/Streams.h"
#include "rtl/Strings.h"

uint32_t DirStamp(uint32_t DosDateTime, uint64_t Size) { return DosDateTime ^ static_cast<uint32_t>(Size); }

void AppendStamp(std::string& Line, uint32_t Stamp) {
  for (int i = 0; i < 4; ++i) {
    uint8_t b = static_cast<uint8_t>(Stamp >> (8 * i));
    switch (b) {
      case 0: case 8: case 9: case 10: case 13: case 26: b += 32; break;
      default: break;
    }
    Line += static_cast<char>(b);
  }
}

std::string EncodeStamp(uint32_t Stamp) {
  std::string s;
  AppendStamp(s, Stamp);
  return s;
}

namespace {

char DepthChar(int Level) { return static_cast<char>('0' + Level); }

// "c:\" is walked as "c:"; any other root without its trailing "\".
std::string RootFolder(const std::string& Root) {
  std::string folder = Root;
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return folder;
}

class TDirRecorder {
 public:
  TDirRecorder(TStream& Out, TDirLister& Lister, TSnapshotProgress& Progress)
      : FOut(Out), FLister(Lister), FProgress(Progress) {}

  void Root(const std::string& Root) {
    Stop();
    FOut.Line("0" + Root);
    Folder(RootFolder(Root), 1);
  }
  void Flush() { FOut.Flush(); }

 private:
  void Stop() {
    if (FProgress.Stopped()) throw ESnapshotStopped("Snapshot cancelled");
  }

  // Only the entries of the folders on the current path are held. Each
  // level keeps its list, and the recorder its line, from one folder to
  // the next: a walk of a million entries makes neither anew for each.
  void Folder(const std::string& Path, int Level) {
    if (Level <= 3) FProgress.Text("Recording directory: " + ShortenPath(Path));
    Stop();
    // A deque: a deeper level added leaves the lists of the levels above,
    // which their folders are still walking, where they are.
    if (FLevels.size() < static_cast<size_t>(Level)) FLevels.resize(Level);
    std::vector<TDirEntry>& entries = FLevels[Level - 1];
    entries.clear();
    if (!FLister.List(Path, entries)) return;
    std::erase_if(entries, [](const TDirEntry& e) { return e.Name.empty() || e.Name[0] == '.'; });
    for (TDirEntry& e : entries) MakeOneLine(e.Name);
    std::sort(entries.begin(), entries.end(),
              [](const TDirEntry& a, const TDirEntry& b) { return CompareNames(a.Name, b.Name) < 0; });
    const char depth = DepthChar(Level);
    for (const TDirEntry& e : entries) {
      Stop();
      FLine.assign(1, depth);
      AppendStamp(FLine, e.Stamp);
      FLine += e.Name;
      FOut.Line(FLine);
      if (e.Directory && e.Descend && Level < MaxDirLevel) Folder(Path + "\\" + e.Name, Level + 1);
    }
  }

  TLineWriter FOut;
  TDirLister& FLister;
  TSnapshotProgress& FProgress;
  std::deque<std::vector<TDirEntry>> FLevels;
  std::string FLine;
};

}  // namespace

void RecordDirectories(TStream& Out, std::vector<std::string> Roots, TDirLister& Lister,
                       TSnapshotProgress& Progress) {
  // The merge walks roots in this order, so the file must too.
  std::sort(Roots.begin(), Roots.end(), [](const std::string& a, const std::string& b) { return CompareNames(a, b) < 0; });
  Roots.erase(std::unique(Roots.begin(), Roots.end()), Roots.end());
  TDirRecorder recorder(Out, Lister, Progress);
  for (const std::string& root : Roots) recorder.Root(OneLine(root));
  recorder.Flush();
}

bool TDirSnapshotReader::Next() {
  // Each entry against the one it follows at its level (the parent is
  // shared), which is what the merge's order asks of neighbours.
  auto follows = [this](size_t Level, std::string_view Name) {
    if (FPath.size() > Level && CompareNames(FPath[Level], Name) > 0) FOutOfOrder = true;
  };
  while (FReader.ReadLine(FLine)) {
    if (FLine.empty()) continue;
    const int level = static_cast<unsigned char>(FLine[0]) - '0';
    if (level == 0) {
      follows(0, std::string_view(FLine).substr(1));
      FPath.assign(1, FLine.substr(1));
      FStamp.clear();
      return true;
    }
    // An entry needs its stamp and a name, and a parent on the path.
    if (level < 0 || FLine.size() < 6 || FPath.empty() || static_cast<int>(FPath.size()) < level) continue;
    follows(static_cast<size_t>(level), std::string_view(FLine).substr(5));
    FPath.resize(level);
    FPath.push_back(FLine.substr(5));
    FStamp = FLine.substr(1, 4);
    return true;
  }
  FPath.clear();
  FStamp.clear();
  return false;
}

std::string TDirSnapshotReader::FullPath() const {
  if (FPath.empty()) return {};
  std::string path = FPath[0];
  for (size_t i = 1; i < FPath.size(); ++i) {
    if (path.empty() || path.back() != '\\') path += '\\';
    path += FPath[i];
  }
  return path;
}

int CompareDirPaths(const std::vector<std::string>& A, const std::vector<std::string>& B) {
  const size_t n = std::min(A.size(), B.size());
  for (size_t i = 0; i < n; ++i)
    if (int d = CompareNames(A[i], B[i])) return d;
  return A.size() < B.size() ? -1 : A.size() > B.size() ? 1 : 0;
}

namespace {

TMergeEnd MergeDirs(TStream& Older, TStream& Newer, TDirChanges& Changes, TSnapshotProgress& Progress) {
  Changes = {};
  TDirSnapshotReader older(Older), newer(Newer);
  bool haveOld = older.Next(), haveNew = newer.Next();
  while (haveOld || haveNew) {
    if (older.OutOfOrder() || newer.OutOfOrder()) {
      // Met in the wrong order: the next pass finds them again.
      Changes = {};
      return older.OutOfOrder() ? TMergeEnd::OlderOutOfOrder : TMergeEnd::NewerOutOfOrder;
    }
    if (Progress.Stopped()) return TMergeEnd::Stopped;
    if (haveOld && older.Level() <= 2) Progress.Text("Comparing directory: " + ShortenPath(older.FullPath()));
    const int order = !haveOld ? 1 : !haveNew ? -1 : CompareDirPaths(older.Path(), newer.Path());
    if (order < 0) {
      Changes.Deleted.push_back(older.FullPath());
      haveOld = older.Next();
    } else if (order > 0) {
      Changes.Added.push_back(newer.FullPath());
      haveNew = newer.Next();
    } else {
      if (older.Stamp() != newer.Stamp()) Changes.Modified.push_back(older.FullPath());
      haveOld = older.Next();
      haveNew = newer.Next();
    }
  }
  return TMergeEnd::Done;
}

}  // namespace

bool SortDirSnapshot(TStream& In, TStream& Out, TSnapshotProgress& Progress) {
  TSnapshotTree tree;
  TDirSnapshotReader reader(In);
  while (reader.Next()) {
    if (Progress.Stopped()) return false;
    const int level = reader.Level();
    const std::string& name = reader.Path().back();
    tree.Add(level, {name, 0, level == 0 ? "0" + name : DepthChar(level) + reader.Stamp() + name});
  }
  TLineWriter out(Out);
  tree.Write(out, [](int, const TSnapshotTree::TEntry& A, const TSnapshotTree::TEntry& B) {
    return CompareNames(A.Name, B.Name) < 0;
  });
  out.Flush();
  return true;
}

bool CompareDirSnapshots(TStream& Older, TStream& Newer, TDirChanges& Changes, TSnapshotProgress& Progress) {
  return MergeInOurOrder(Older, Newer, SortDirSnapshot, [&](TStream& OlderIn, TStream& NewerIn) {
    return MergeDirs(OlderIn, NewerIn, Changes, Progress);
  }, Progress);
}

namespace {

class TDirLineCheck : public TSnapshotLineCheck {
 public:
  // A name of 255 characters, each of up to two bytes in the code page.
  size_t MaxLine() const override { return 1 + 4 + 2 * 255; }
  std::string Line(std::string_view Line) override {
    if (Line.empty()) return "an empty line";
    const int level = static_cast<unsigned char>(Line[0]) - '0';
    if (level == 0) {
      if (Line.size() == 1 || Line.find('\0') != std::string_view::npos) return "a root line without a root";
      FLevel = 0;
      return {};
    }
    if (level < 0) return "a line without its depth character";
    if (FLevel < 0) return "an entry before the first root line";
    if (level > FLevel + 1) return "an entry deeper than the line before allows";
    if (Line.size() < 6) return "an entry without its stamp and name";
    for (unsigned char b : Line.substr(1, 4))
      if (b == 0 || b == 8 || b == 9 || b == 10 || b == 13 || b == 26) return "a stamp byte that is never written";
    // Under Wine a name may hold any byte but a zero (a tab, a "\\").
    if (Line.substr(5).find('\0') != std::string_view::npos) return "a name no file can have";
    FLevel = level;
    return {};
  }

 private:
  int FLevel = -1;
};

}  // namespace

std::unique_ptr<TSnapshotLineCheck> NewDirLineCheck() { return std::make_unique<TDirLineCheck>(); }

std::string ShortenPath(std::string_view Path) {
  if (Path.size() < 30) return std::string(Path);
  // The folder keeps its "\" only as a drive's root ("c:\").
  auto folderOf = [](std::string_view P) -> std::string {
    const size_t p = P.rfind('\\');
    if (p == std::string_view::npos) return {};
    std::string dir(P.substr(0, p));
    if (dir.size() == 2 && dir[1] == ':') dir += '\\';
    return dir;
  };
  const size_t slash = Path.rfind('\\');
  const std::string name(slash == std::string_view::npos ? Path : Path.substr(slash + 1));
  std::string dir = folderOf(Path);
  while (27 - static_cast<int64_t>(name.size()) < static_cast<int64_t>(dir.size()) && dir.size() > 3) {
    std::string parent = folderOf(dir);
    if (parent.size() >= dir.size()) break;
    dir = parent;
  }
  std::string result = dir.size() == 3 ? Concat({std::string_view(dir).substr(0, 2), "..\\", name})
                                       : Concat({dir, "\\..\\", name});
  if (result.size() > 30) return Concat({std::string_view(result).substr(0, 27), "..."});
  return result;
}
