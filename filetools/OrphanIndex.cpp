#include "filetools/OrphanIndex.h"

#include "services/walk/FileWalkRules.h"
#include "rtl/AtomicFile.h"
#include "rtl/Errors.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"

int64_t CountOccurrences(std::string_view Separator, std::string_view Text,
                         const std::function<void(size_t, size_t)>& Progress) {
  if (Separator.empty()) return 0;
  int64_t Count = 0;
  size_t From = 0;
  for (size_t At; (At = Text.find(Separator, From)) != std::string_view::npos;) {
    ++Count;
    From = At + Separator.size();
    if (Progress) Progress(From, Text.size());
  }
  return Count;
}

std::vector<std::string> SplitOrphanParts(std::string_view Value, const std::function<void(size_t)>& Progress) {
  std::vector<std::string> Parts;
  std::string_view Rest = Value;
  while (Rest.size() >= 3) {
    if (Progress) Progress(Rest.size());
    const size_t At = Rest.find(OrphanItemSeparator);
    const std::string_view Part = Rest.substr(0, At);
    if (Part.empty()) break;
    Parts.emplace_back(Part);
    Rest = At == std::string_view::npos ? std::string_view() : Rest.substr(At + OrphanItemSeparator.size());
  }
  return Parts;
}

std::string OrphanDeleteQuestion(const std::vector<std::string>& Paths, size_t MaxNamed) {
  std::string Text = "Are you sure you want to delete the selected files?\r\n";
  for (size_t i = 0; i < Paths.size() && i < MaxNamed; ++i) Text += "\r\n" + Paths[i];
  if (Paths.size() > MaxNamed) Text += "\r\n... and " + std::to_string(Paths.size() - MaxNamed) + " more";
  return Text;
}

std::string OrphanSearchSummary(bool Cancelled, int64_t FilesExamined, int64_t Candidates, int64_t ZeroReferences) {
  const std::string Head = Cancelled ? "DLL Orphan Search Cancelled\r\n\r\nBefore it was cancelled:\r\n"
                                     : "DLL Orphan Search Complete\r\n\r\n";
  return Head + std::to_string(FilesExamined) + " files evaluated..\r\n" + std::to_string(Candidates) +
         " DLLs examined as orphan candidates..\r\n\r\n" + std::to_string(ZeroReferences) +
         " DLLs with zero(0) references - potential orphans";
}

TOrphanIndex::TOrphanIndex() {
  // Duplicates stay: one importer may lie in several folders.
  for (TStringList* L : {&Importers, &References, &Locations}) L->SetDuplicates(dupAccept);
}

void TOrphanIndex::ForgetIndexes() {
  FReferenceIndex.clear();
  FLocationIndex.clear();
}

void TOrphanIndex::Clear() {
  Importers.Clear();
  References.Clear();
  Locations.Clear();
  ForgetIndexes();
  FilesExamined = 0;
  ZeroReferences = 0;
}

void TOrphanIndex::AppendTo(TStringList& List, std::unordered_map<std::string, int>& Index, const std::string& Name,
                            const std::string& Item) {
  // The map is rebuilt after a sort or a load moved the lines.
  if (Index.empty() && List.Count() > 0)
    for (int i = 0; i < List.Count(); ++i) Index.emplace(UpperCase(List.Names(i)), i);
  const auto [It, New] = Index.emplace(UpperCase(Name), List.Count());
  const std::string Part = Item + std::string(OrphanItemSeparator);
  if (New) {
    List.SetSorted(false);
    List.Add(Name + "=" + Part);
  } else {
    List.SetSorted(false);
    List.Put(It->second, List[It->second] + Part);
  }
}

void TOrphanIndex::AddFile(const std::string& LongName, const std::string& ShortName, const std::string& Folder,
                           const std::vector<std::string>& Imports) {
  if (WalkIsDllFile(ShortName, LongName)) AppendTo(Locations, FLocationIndex, LongName, Folder);
  if (Imports.empty()) return;
  std::string Line = LongName + "=" + Folder + std::string(OrphanFolderSeparator);
  for (const std::string& Module : Imports) {
    Line += Module + std::string(OrphanItemSeparator);
    AppendTo(References, FReferenceIndex, Module, LongName);
  }
  Importers.SetSorted(false);
  Importers.Add(Line);
}

std::vector<TOrphanDllRow> TOrphanIndex::SortAndCount(const std::function<void(int)>& Step,
                                                      const std::function<void()>& Pump,
                                                      const std::function<void(size_t, size_t)>& Counting) {
  int N = 0;
  for (TStringList* L : {&Importers, &References, &Locations}) {
    if (Step) Step(N++);
    L->Sort();
  }
  if (Step) Step(3);
  ForgetIndexes();
  // Only a line with "=" has a name: a damaged one without it must not
  // lend its count to a DLL row of an empty name.
  std::unordered_map<std::string, int> Refs;
  for (int i = 0; i < References.Count(); ++i) {
    const std::string Line = References[i];
    const size_t Eq = Line.find('=');
    if (Eq != std::string::npos) Refs.emplace(UpperCase(std::string_view(Line).substr(0, Eq)), i);
  }

  std::vector<TOrphanDllRow> Rows;
  Rows.reserve(static_cast<size_t>(Locations.Count()));
  ZeroReferences = 0;
  for (int i = 0; i < Locations.Count(); ++i) {
    if (Pump) Pump();
    const std::string Name = Locations.Names(i);
    const auto It = Refs.find(UpperCase(Name));
    int64_t Count = 0;
    if (It == Refs.end()) {
      ++ZeroReferences;
    } else {
      // Only the importers are counted, but the progress speaks of the
      // whole line.
      const std::string Line = References[It->second];
      const size_t ValueAt = Line.find('=') + 1;
      std::function<void(size_t, size_t)> Progress;
      if (Counting) Progress = [&](size_t Next, size_t) { Counting(ValueAt + Next, Line.size()); };
      Count = CountOccurrences(OrphanItemSeparator, std::string_view(Line).substr(ValueAt), Progress);
    }
    Rows.push_back({Name, Count});
  }
  return Rows;
}

std::vector<std::string> TOrphanIndex::LocationsOf(const std::string& Dll,
                                                   const std::function<void(size_t, size_t)>& Progress) const {
  std::vector<std::string> Paths;
  const int i = Locations.IndexOfName(Dll);
  if (i < 0) return Paths;
  const std::string Line = Locations[i];
  const std::string Value = Locations.ValueFromIndex(i);
  auto Report = [&](size_t Remaining) {
    if (Progress) Progress(Remaining, Line.size());
  };
  for (const std::string& Folder : SplitOrphanParts(Value, Report)) Paths.push_back(Folder + Dll);
  return Paths;
}

std::vector<std::string> TOrphanIndex::ImportersOf(const std::string& Module, bool& HasLine, bool& Short) const {
  const int i = References.IndexOfName(Module);
  HasLine = i >= 0;
  Short = false;
  if (!HasLine) return {};
  const std::string Value = References.ValueFromIndex(i);
  Short = Value.size() < 3;
  return Short ? std::vector<std::string>{} : SplitOrphanParts(Value);
}

std::vector<std::string> TOrphanIndex::ImporterPaths(const std::string& FileName) const {
  // The list is sorted without regard to case: lines of this name in
  // another case may come first or lie between its own, so the whole run
  // of the name in any case is walked and this name's lines taken.
  std::vector<std::string> Paths;
  for (int i = Importers.IndexOfName(FileName); i >= 0 && i < Importers.Count(); ++i) {
    const std::string Line = Importers[i];
    const size_t Eq = Line.find('=');
    if (Eq == std::string::npos || !SameText(std::string_view(Line).substr(0, Eq), FileName)) break;
    if (Line.compare(0, Eq, FileName) != 0) continue;
    const std::string_view Value = std::string_view(Line).substr(Eq + 1);
    Paths.push_back(std::string(Value.substr(0, Value.find(OrphanFolderSeparator))) + FileName);
  }
  return Paths;
}

std::string TOrphanIndex::ListFileName(const std::string& Folder, int Number) {
  return Folder + "Orphan" + IntToStr(Number) + ".lst";
}

TStringList& TOrphanIndex::List(int Number) {
  TStringList* Lists[] = {&Importers, &References, &Locations};
  if (Number < 1 || Number > 3) throw EListError("Orphan list " + IntToStr(Number) + " does not exist");
  return *Lists[Number - 1];
}

const TStringList& TOrphanIndex::List(int Number) const { return const_cast<TOrphanIndex*>(this)->List(Number); }

void TOrphanIndex::SaveList(int Number, TStream& Stream) const { List(Number).SaveToStream(Stream); }

void TOrphanIndex::LoadList(int Number, TStream& Stream) {
  TStringList Loaded;
  Loaded.LoadFromStream(Stream);
  TStringList& L = List(Number);
  L.SetSorted(false);
  L.Assign(Loaded);
  ForgetIndexes();
}

void TOrphanIndex::Save(const std::string& Folder, const std::function<void(int)>& Report) const {
  for (int n = 1; n <= 3; ++n) {
    if (Report) Report(n);
    WriteFileAtomic(ListFileName(Folder, n), [&](TStream& S) { SaveList(n, S); });
  }
}

void TOrphanIndex::Load(const std::string& Folder, const std::function<void(int)>& Report) {
  for (int n = 1; n <= 3; ++n) {
    if (Report) Report(n);
    TFileStream File(ListFileName(Folder, n), fmOpenRead | fmShareDenyWrite);
    LoadList(n, File);
  }
}
