#include "maintenance/SystemSnapshot.h"

#include <algorithm>
#include <cstring>

#include "rtl/AtomicFile.h"
#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/Format.h"
#include "rtl/MemIniFile.h"
#include "rtl/Streams.h"

namespace {

// Every file of a set but the descriptor, as TakeSnapshot names them.
const char* const kCompanions[] = {"devices", "SYSTEM", "WIN", "registry", "disks"};

const char* TrueFalse(bool B) { return B ? "True" : "False"; }

void WriteLines(const std::string& FileName, const std::vector<std::string>& Lines) {
  WriteFileAtomic(FileName, [&](TStream& Stream) {
    TLineWriter out(Stream);
    for (const std::string& l : Lines) out.Line(l);
    out.Flush();
  });
}

std::unique_ptr<TFileStream> OpenForReading(const std::string& FileName) {
  return std::make_unique<TFileStream>(FileName, fmOpenRead | fmShareDenyWrite);
}

int64_t CountLineBreaks(const char* Data, size_t Size) {
  int64_t n = 0;
  for (const char *p = Data, *end = Data + Size; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))); ++p)
    ++n;
  return n;
}

// Passes a recorder's output on and counts its lines for the descriptor.
class TLineCountingStream : public TStream {
 public:
  explicit TLineCountingStream(TStream& Out) : FOut(Out) {}
  int64_t Read(void* Buffer, int64_t Count) override { return FOut.Read(Buffer, Count); }
  int64_t Write(const void* Buffer, int64_t Count) override {
    const int64_t n = FOut.Write(Buffer, Count);
    if (n > 0) Lines += CountLineBreaks(static_cast<const char*>(Buffer), static_cast<size_t>(n));
    return n;
  }
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override { return FOut.Seek(Offset, Origin); }
  int64_t Size() override { return FOut.Size(); }
  void SetSize(int64_t NewSize) override { FOut.SetSize(NewSize); }
  std::string FailureReason() const override { return FOut.FailureReason(); }
  std::string WriteErrorMessage() const override { return FOut.WriteErrorMessage(); }

  int64_t Lines = 0;

 private:
  TStream& FOut;
};

const char* const kFilesSection = "[Files]";

// The change report as text lines or as HTML table rows.
class TChangeReport {
 public:
  explicit TChangeReport(bool Html) : FHtml(Html) {}

  void Header(const std::string& IdText) {
    if (!FHtml) return;
    Lines.push_back("<html>");
    Lines.push_back("<body bgcolor=\"#C0C0C0\" link=\"#0000FF\" alink=\"#008000\"");
    Lines.push_back("bgproperties=\"fixed\">");
    Lines.push_back("<p align=\"center\"><font color=\"#000000\" size=\"4\">Probewise XP - System Watch Report</font><br>");
    if (!IdText.empty()) Lines.push_back("<font color=\"#000000\" size=\"3\">" + IdText + "</font><br>");
    Lines.push_back("<table border=\"1\">");
    Lines.push_back("<tr><td><strong>Area Examined</strong></td><td><strong>Data</strong></td></tr>");
  }

  void Footer(const std::string& DateTimeText) {
    if (!FHtml) return;
    Lines.push_back("</table>");
    Lines.push_back("</center></div><font color=\"#000000\" size=\"2\">");
    Lines.push_back(DateTimeText + "<br>");
    Lines.push_back("Created by Probewise XP</p>");
    Lines.push_back("</body>");
    Lines.push_back("</html>");
  }

  // A line of its own ("No changes ..."): in HTML a row and a blank row.
  void Note(const std::string& Text) {
    if (!FHtml) {
      Lines.push_back(Text);
      return;
    }
    Lines.push_back("<tr><td>" + Text + "</td><td>&nbsp;</td></tr>");
    Lines.push_back(kBlankRow);
  }

  void ChangesMadeTo(const std::string& Path) {
    Lines.push_back(FHtml ? "<tr><td>Changes made to: " + Path + "...</td><td>&nbsp;</td></tr>"
                          : "Changes made to: " + Path);
  }

  // Nothing for an empty list; else Title + "(count)" and the entries.
  void Section(const std::vector<std::string>& List, const std::string& Title) {
    if (List.empty()) return;
    const std::string heading = Title + Format("(%d)", static_cast<int>(List.size()));
    if (!FHtml) {
      Lines.push_back(heading);
      for (const std::string& e : List)
        if (!e.empty()) Lines.push_back(e);
      return;
    }
    Lines.push_back("<tr><td>" + heading + "</td><td>&nbsp;</td></tr>");
    for (const std::string& e : List) Lines.push_back("<tr><td>&nbsp;</td><td>" + e + "</td></tr>");
    Lines.push_back(kBlankRow);
  }

  std::vector<std::string> Lines;

 private:
  static constexpr const char* kBlankRow = "<tr><td>&nbsp;</td><td>&nbsp;</td></tr>";
  bool FHtml;
};

bool IsSetFileName(const std::string& Name) {
  const size_t dot = Name.rfind('.');
  if (dot == std::string::npos || dot + 1 == Name.size()) return false;
  if (!std::all_of(Name.begin() + dot + 1, Name.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  const std::string base = Name.substr(0, dot);
  if (SameText(base, "snapshot")) return true;
  for (const char* c : kCompanions)
    if (SameText(base, c)) return true;
  return false;
}

// "~prbw<pid>-<n>.tmp", the atomic writer's file beside its target.
bool IsWriterTemporary(const std::string& Name) {
  return Name.size() > 9 && SameText(Name.substr(0, 5), "~prbw") && SameText(Name.substr(Name.size() - 4), ".tmp");
}

}  // namespace

std::vector<std::string> CheckedDriveRoots(const TDriveSet& Drives) {
  std::vector<std::string> roots;
  for (int i = 0; i < SnapshotDriveCount; ++i)
    if (Drives[i]) roots.push_back(std::string(1, static_cast<char>('c' + i)) + ":\\");
  return roots;
}

TRegHiveSet SnapshotHives(const TSnapshotOptions& O) {
  return {O.ClassesRoot, O.Users, O.LocalMachine, O.CurrentConfig, O.CurrentUser};
}

int NextSnapshotNumber(const std::string& Folder) {
  for (int n = 1; n <= MaxSnapshotNumber; ++n)
    if (!FileExists(Folder + "snapshot." + IntToStr(n))) return n;
  return 0;
}

std::vector<std::string> SnapshotDescriptorLines(const TSnapshotOptions& O, const std::string& DateText,
                                                 const std::string& TimeText, const std::vector<TSetFile>& Files) {
  std::vector<std::string> l = {
      "[Date]",
      "Date = " + DateText,
      "Time = " + TimeText,
      "[Inifiles]",
      std::string("SaveIniFiles = ") + TrueFalse(O.CheckIni),
      "[Registry]",
      std::string("RegClassesRoot = ") + TrueFalse(O.ClassesRoot),
      std::string("RegLocalMachine = ") + TrueFalse(O.LocalMachine),
      std::string("RegCurrentUser = ") + TrueFalse(O.CurrentUser),
      std::string("RegUsers = ") + TrueFalse(O.Users),
      std::string("RegCurrentConfig = ") + TrueFalse(O.CurrentConfig),
      "[Disks]",
  };
  for (const std::string& root : CheckedDriveRoots(O.Drives)) l.push_back(root + " = True");
  if (Files.empty()) return l;
  l.push_back(kFilesSection);
  for (const TSetFile& f : Files) l.push_back(f.Name + " = " + std::to_string(f.Lines));
  return l;
}

bool SnapshotSetFiles(const std::vector<std::string>& Lines, std::vector<TSetFile>& Files) {
  auto section = std::find(Lines.begin(), Lines.end(), kFilesSection);
  if (section == Lines.end()) return false;
  std::vector<TSetFile> files;
  for (auto it = section + 1; it != Lines.end() && !(it->size() && (*it)[0] == '['); ++it) {
    const size_t eq = it->find(" = ");
    int64_t count = 0;
    if (eq == std::string::npos || eq == 0 || !TryStrToInt64(it->substr(eq + 3), count) || count < 0)
      throw ESnapshotError("The file list has a line that is not \"name = lines\": \"" + *it + "\"");
    files.push_back({it->substr(0, eq), count});
  }
  Files = std::move(files);
  return true;
}

std::string SnapshotItemText(const std::vector<std::string>& Lines, const std::string& Path) {
  size_t i = 0;
  if (!Lines.empty() && !Lines[0].empty() && Lines[0][0] == '[') i = 1;
  const std::string date = i < Lines.size() ? Lines[i] : std::string();
  const std::string time = i + 1 < Lines.size() ? Lines[i + 1] : std::string();
  return date + " " + time + " File:" + Path;
}

std::string SnapshotItemPath(const std::string& ItemText) {
  const size_t p = ItemText.find("File:");
  return p == std::string::npos ? std::string() : ItemText.substr(p + 5);
}

std::vector<std::string> ListSnapshots(const std::string& Folder) {
  std::vector<std::string> items;
  for (int n = 1; n <= MaxSnapshotNumber; ++n) {
    const std::string path = Folder + "snapshot." + IntToStr(n);
    if (!FileExists(path)) continue;
    std::vector<std::string> lines;
    try {
      lines = ReadFileLines(path);
    } catch (const EStreamError&) {
      // Listed all the same, so the user can still delete it.
    }
    items.push_back(SnapshotItemText(lines, path));
  }
  return items;
}

bool DeleteSnapshot(const std::string& DescriptorPath) {
  if (!FileExists(DescriptorPath)) return false;
  DeleteFile(DescriptorPath);
  const std::string folder = ExtractFilePath(DescriptorPath), ext = ExtractFileExt(DescriptorPath);
  for (const char* c : kCompanions) {
    const std::string f = folder + c + ext;
    if (FileExists(f)) DeleteFile(f);
  }
  return true;
}

int TakeSnapshot(const TSnapshotOptions& Options, const TSnapshotPlace& Place, TSnapshotSources& Sources,
                 TSnapshotProgress& Progress) {
  const int number = NextSnapshotNumber(Place.Folder);
  if (!number)
    throw ESnapshotError("No free snapshot number in \"" + Place.Folder + "\": delete a snapshot first");
  const std::string ext = "." + IntToStr(number);
  // Files of this number without a descriptor are the rest of a run that
  // did not end (the program killed): they must not join the new set.
  for (const char* c : kCompanions)
    if (FileExists(Place.Folder + c + ext)) DeleteFile(Place.Folder + c + ext);
  const TDateTime started = Now();
  std::vector<std::string> written;
  std::vector<TSetFile> counted;
  auto write = [&](const std::string& Name, const TFileWriter& Writer) {
    written.push_back(Place.Folder + Name);
    int64_t lines = 0;
    WriteFileAtomic(written.back(), [&](TStream& s) {
      TLineCountingStream out(s);
      Writer(out);
      lines = out.Lines;
    });
    counted.push_back({Name, lines});
  };
  auto stop = [&] {
    if (Progress.Stopped()) throw ESnapshotStopped("Snapshot cancelled");
  };
  try {
    if (Options.CheckIni) {
      for (const char* name : {"WIN.INI", "SYSTEM.INI"}) {
        stop();
        const std::string path = IncludeTrailingPathDelimiter(Place.WindowsFolder) + name;
        Progress.Text(std::string("Recording INI file:") + name);
        if (FileExists(path)) {
          std::unique_ptr<TCustomIniFile> ini = Sources.OpenIni(path);
          write(ChangeFileExt(name, ext), [&](TStream& s) { WriteIniSnapshot(*ini, s); });
        }
        if (std::string(name) != "SYSTEM.INI") continue;
        std::vector<std::string> lines;
        try {
          lines = ReadFileLines(path);
        } catch (const EStreamError&) {
          continue;  // missing or unreadable: no devices file
        }
        write("devices" + ext, [&](TStream& s) { WriteIniDevices(lines, s); });
      }
    }
    stop();
    try {
      write("registry" + ext,
            [&](TStream& s) { RecordRegistry(s, SnapshotHives(Options), *Sources.Registry, Progress); });
    } catch (const ESnapshotStopped&) {
      throw;
    } catch (...) {
      Progress.RecordingFailed(Place.Folder + "registry" + ext);
      throw;
    }
    stop();
    write("disks" + ext,
          [&](TStream& s) { RecordDirectories(s, CheckedDriveRoots(Options.Drives), *Sources.Directories, Progress); });
    stop();
    // Last: a descriptor stands for a whole set.
    write("snapshot" + ext, [&](TStream& s) {
      TLineWriter out(s);
      for (const std::string& l : SnapshotDescriptorLines(Options, DateToStr(started), TimeToStr(started), counted))
        out.Line(l);
      out.Flush();
    });
  } catch (const ESnapshotStopped&) {
    for (const std::string& f : written) DeleteFile(f);
    return 0;
  } catch (...) {
    for (const std::string& f : written) DeleteFile(f);
    throw;
  }
  return number;
}

namespace {

bool IsCompanion(const std::string& Base) {
  return std::any_of(std::begin(kCompanions), std::end(kCompanions), [&](const char* c) { return SameText(Base, c); });
}

[[noreturn]] void RefuseSet(const std::string& FileName, const std::string& Why);

// The descriptor's lines are read back as found; only a line far too long
// for it is damage.
class TDescriptorLineCheck : public TSnapshotLineCheck {
 public:
  size_t MaxLine() const override { return 4096; }
  std::string Line(std::string_view) override { return {}; }
};

std::unique_ptr<TSnapshotLineCheck> LineCheckFor(const std::string& Base) {
  if (SameText(Base, "disks")) return NewDirLineCheck();
  if (SameText(Base, "registry")) return NewRegLineCheck();
  if (SameText(Base, "devices")) return NewIniDevicesLineCheck();
  return NewIniCopyLineCheck();
}

// Reads a file line by line through Check, holding at most one line of its
// MaxLine, and counts its lines; refuses the set at the first line that
// does not fit, or when the last line has no line break. False when
// Progress said stop first.
bool CheckLines(const std::string& FileName, TSnapshotLineCheck& Check, int64_t& Lines, TSnapshotProgress& Progress) {
  TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
  const int64_t size = file.Size();
  const size_t maxLine = Check.MaxLine();
  std::vector<char> buffer(64 * 1024);
  std::string line;
  bool tooLong = false;
  int64_t done = 0, lines = 0;
  auto refuse = [&](const std::string& Why) {
    RefuseSet(FileName, Format("is damaged at line %d: %s", lines + 1, Why));
  };
  while (done < size) {
    if (Progress.Stopped()) return false;
    const int64_t n = file.Read(buffer.data(), static_cast<int64_t>(buffer.size()));
    if (n <= 0) throw EReadError("Cannot read file \"" + FileName + "\"");
    const char *p = buffer.data(), *end = p + n;
    while (p < end) {
      const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
      const char* stop = lf ? lf : end;
      if (!tooLong) {
        const size_t take = std::min(static_cast<size_t>(stop - p), maxLine + 2 - std::min(line.size(), maxLine + 2));
        line.append(p, take);
        // The CR of the line break is still part of it.
        tooLong = line.size() > maxLine + 1;
      }
      p = stop;
      if (!lf) break;
      ++p;
      if (tooLong) refuse("a line longer than the file's lines can be");
      if (line.empty() || line.back() != '\r') refuse("a line break the file's writer does not write");
      line.pop_back();
      if (line.find('\r') != std::string::npos) refuse("a line break the file's writer does not write");
      const std::string why = Check.Line(line);
      if (!why.empty()) refuse(why);
      line.clear();
      ++lines;
    }
    done += n;
  }
  if (tooLong || !line.empty()) RefuseSet(FileName, "is cut short: its last line is incomplete");
  const std::string why = Check.End();
  if (!why.empty()) RefuseSet(FileName, Format("is damaged at line %d: %s", lines, why));
  Lines = lines;
  return true;
}

[[noreturn]] void RefuseSet(const std::string& FileName, const std::string& Why) {
  throw ESnapshotError("The snapshot cannot be compared: its file \"" + FileName + "\" " + Why);
}

}  // namespace

bool CheckSnapshotSet(const std::string& Descriptor, const std::string& Folder, TSnapshotProgress& Progress) {
  if (!FileExists(Descriptor)) RefuseSet(Descriptor, "is missing");
  int64_t lines = 0;
  TDescriptorLineCheck descriptorCheck;
  if (!CheckLines(Descriptor, descriptorCheck, lines, Progress)) return false;
  std::vector<TSetFile> files;
  bool counted = false;
  try {
    counted = SnapshotSetFiles(ReadFileLines(Descriptor), files);
  } catch (const ESnapshotError& e) {
    RefuseSet(Descriptor, "is damaged (" + e.Message + ")");
  }
  // Written before the descriptor counted lines: every set has these.
  if (!counted)
    for (const char* base : {"registry", "disks"}) files.push_back({base, -1});
  const std::string ext = ExtractFileExt(Descriptor);
  for (const TSetFile& f : files) {
    const std::string base = ChangeFileExt(f.Name, "");
    if (!IsCompanion(base)) RefuseSet(Descriptor, "names an unknown file \"" + f.Name + "\"");
    const std::string path = Folder + base + ext;
    if (!FileExists(path)) RefuseSet(path, "is missing");
    if (!CheckLines(path, *LineCheckFor(base), lines, Progress)) return false;
    if (f.Lines >= 0 && lines != f.Lines)
      RefuseSet(path, Format("is damaged: it holds %d lines where %d were written", lines, f.Lines));
  }
  return true;
}

bool IsMonitorFile(const std::string& Path, const TCompareSetup& Setup) {
  const std::string name = ExtractFileName(Path), folder = ExtractFilePath(Path);
  if (!Setup.Place.Folder.empty() && SameText(folder, Setup.Place.Folder) &&
      (IsSetFileName(name) || IsWriterTemporary(name)))
    return true;
  if (!Setup.CurrentFolder.empty() && SameText(folder, Setup.CurrentFolder) &&
      (SameText(name, "report.txt") || IsWriterTemporary(name)))
    return true;
  return false;
}

bool IsIgnoredChange(const std::string& Path, const TCompareSetup& Setup) {
  static const char* const kSystemFiles[] = {"386SPART.PAR", "WIN386.SWP", "PAGEFILE.SYS", "USER.DAT",
                                             "USER.DA0",     "SYSTEM.DAT", "SYSTEM.DA0"};
  const std::string name = ExtractFileName(Path);
  for (const char* s : kSystemFiles)
    if (SameText(name, s)) return true;
  return IsMonitorFile(Path, Setup);
}

std::vector<std::string> CompareSnapshots(const std::string& FirstDescriptor, const std::string& SecondDescriptor,
                                          const TCompareSetup& Setup, TSnapshotProgress& Progress) {
  const std::string& folder = Setup.Place.Folder;
  const std::string ext1 = ExtractFileExt(FirstDescriptor), ext2 = ExtractFileExt(SecondDescriptor);
  TChangeReport report(Setup.Html);
  bool stopped = false;

  auto disks = [&] {
    const std::string older = folder + "disks" + ext1, newer = folder + "disks" + ext2;
    if (!FileExists(older) || !FileExists(newer)) return;
    TDirChanges c;
    stopped = !CompareDirSnapshots(*OpenForReading(older), *OpenForReading(newer), c, Progress);
    for (auto* list : {&c.Modified, &c.Added})
      std::erase_if(*list, [&](const std::string& p) { return IsIgnoredChange(p, Setup); });
    // A swap or registry file that went away is a change worth seeing; the
    // monitor's own files (a set deleted meanwhile) are not.
    std::erase_if(c.Deleted, [&](const std::string& p) { return IsMonitorFile(p, Setup); });
    if (stopped) return;
    if (c.Added.empty() && c.Deleted.empty() && c.Modified.empty()) {
      report.Note("No changes to the disks that were watched");
      return;
    }
    report.Section(c.Added, "The following directories and files were added:");
    report.Section(c.Deleted, "The following directories and files were deleted:");
    report.Section(c.Modified, "The following files were modified:");
  };

  auto iniFile = [&](const std::string& Path) {
    Progress.Text("comparing INI File:" + Path);
    const std::string name = ExtractFileName(Path);
    const std::string older = folder + ChangeFileExt(name, ext1), newer = folder + ChangeFileExt(name, ext2);
    if (!FileExists(older) || !FileExists(newer)) return;
    TIniChanges c;
    stopped = !CompareIniSnapshots(*OpenForReading(older), *OpenForReading(newer), c, Progress);
    if (!stopped && UpperCase(Path).find("SYSTEM.INI") != std::string::npos) {
      Progress.Text("comparing SYSTEM.INI devices");
      const std::string od = folder + "devices" + ext1, nd = folder + "devices" + ext2;
      if (FileExists(od) && FileExists(nd))
        stopped = !CompareIniDevices(*OpenForReading(od), *OpenForReading(nd), c, Progress);
    }
    if (stopped) return;
    if (c.SectionsAdded.empty() && c.SectionsDeleted.empty() && c.KeysAdded.empty() && c.KeysDeleted.empty() &&
        c.KeysChanged.empty()) {
      report.Note("No changes made to INI file: " + Path);
      return;
    }
    report.ChangesMadeTo(Path);
    report.Section(c.SectionsAdded, "Sections added to: " + Path + ": ");
    report.Section(c.SectionsDeleted, "Sections deleted from: " + Path + ": ");
    report.Section(c.KeysAdded, "Keys added to: " + Path + ": ");
    report.Section(c.KeysDeleted, "Keys deleted from: " + Path + ": ");
    report.Section(c.KeysChanged, "Keys changed in: " + Path + ": ");
  };

  auto registry = [&] {
    Progress.Text("comparing REGISTRY values");
    const std::string older = folder + "registry" + ext1, newer = folder + "registry" + ext2;
    if (!FileExists(older) || !FileExists(newer)) return;
    TRegChanges c;
    stopped = !CompareRegistrySnapshots(*OpenForReading(older), *OpenForReading(newer), c, Progress);
    if (stopped) return;
    if (c.KeysAdded.empty() && c.KeysDeleted.empty() && c.Changes.empty() && c.ValuesAdded.empty() &&
        c.ValuesDeleted.empty()) {
      report.Note("No changes were made to the registry");
      return;
    }
    report.Section(c.KeysAdded, "Registry keys added: ");
    report.Section(c.KeysDeleted, "Registry keys deleted: ");
    report.Section(c.Changes, "Regis try key values changed: ");
    report.Section(c.ValuesAdded, "Registry key values added: ");
    report.Section(c.ValuesDeleted, "Registry key values deleted: ");
  };

  // Nothing is compared, and the last report stays, unless both sets are
  // whole. An empty path (one snapshot chosen) names no set.
  Progress.Text("checking snapshot files");
  for (const std::string* d : {&FirstDescriptor, &SecondDescriptor})
    if (!d->empty() && !stopped) stopped = !CheckSnapshotSet(*d, folder, Progress);

  const std::string reportFile = Setup.CurrentFolder + "report.txt";
  try {
    Progress.Text("comparing files and directories");
    report.Header(Setup.IdText);
    if (!stopped) disks();
    const std::string windows = IncludeTrailingPathDelimiter(Setup.Place.WindowsFolder);
    if (!stopped) iniFile(windows + "WIN.INI");
    if (!stopped) iniFile(windows + "SYSTEM.INI");
    if (!stopped) registry();
    report.Footer(Setup.DateTimeText);
  } catch (...) {
    // What was gathered is kept; the error still reaches the caller.
    try {
      WriteLines(reportFile, report.Lines);
    } catch (...) {
    }
    throw;
  }
  WriteLines(reportFile, report.Lines);
  return report.Lines;
}
