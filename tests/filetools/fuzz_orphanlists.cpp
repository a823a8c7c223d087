// libFuzzer target: the DLL orphan manager's list files as it loads them
// ("Orphan1.lst" to "Orphan3.lst": the input split at its first two NUL
// bytes), sorted and counted into DLL rows and read back as the views
// read them. Each location line gives its row with the importers of its
// reference line counted, each copy's path ends in the DLL's name, each
// importer line is found by its own file name, and the lists save to text
// that loads to the same lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "filetools/OrphanIndex.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

// Views and checks look at this many rows and lines at most: each look
// searches a list from its start, and a full pass would be quadratic.
constexpr int Looked = 48;

std::vector<std::string> Lines(const TStrings& L) {
  std::vector<std::string> V;
  for (int i = 0; i < L.Count(); ++i) V.push_back(L[i]);
  return V;
}

// The first line of List named Name (without regard to case), or -1.
int FirstNamed(const TStrings& List, std::string_view Name) {
  for (int i = 0; i < List.Count(); ++i) {
    const std::string Line = List[i];
    const size_t Eq = Line.find('=');
    if (Eq != std::string::npos && SameText(std::string_view(Line).substr(0, Eq), Name)) return i;
  }
  return -1;
}

int64_t Separators(std::string_view Text) {
  int64_t N = 0;
  for (size_t i = 0; i + 1 < Text.size(); ++i)
    if (Text[i] == '!' && Text[i + 1] == '!') ++N, ++i;
  return N;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  std::string_view In(reinterpret_cast<const char*>(Data), Size);
  std::string_view Files[3];
  for (int n = 0; n < 2; ++n) {
    const size_t At = In.find('\0');
    Files[n] = In.substr(0, At);
    In = At == std::string_view::npos ? std::string_view() : In.substr(At + 1);
  }
  Files[2] = In;

  TOrphanIndex X;
  for (int n = 1; n <= 3; ++n) {
    TStringStream File(Files[n - 1]);
    X.LoadList(n, File);
  }
  // Saved and loaded again: the same lines.
  for (int n = 1; n <= 3; ++n) {
    TStringStream Saved;
    X.SaveList(n, Saved);
    Saved.Seek(0, soBeginning);
    TOrphanIndex Y;
    Y.LoadList(n, Saved);
    const TStringList* Mine[] = {&X.Importers, &X.References, &X.Locations};
    const TStringList* Theirs[] = {&Y.Importers, &Y.References, &Y.Locations};
    FUZZ_CHECK(Lines(*Theirs[n - 1]) == Lines(*Mine[n - 1]));
  }

  const auto Rows = X.SortAndCount({}, {}, [](size_t Position, size_t Length) { FUZZ_CHECK(Position <= Length); });
  FUZZ_CHECK(Rows.size() == static_cast<size_t>(X.Locations.Count()));
  for (const TStringList* L : {&X.Importers, &X.References, &X.Locations})
    for (int i = 0; i + 1 < L->Count() && i < Looked; ++i) FUZZ_CHECK(CompareText((*L)[i], (*L)[i + 1]) <= 0);

  int64_t Zeros = 0;
  for (size_t r = 0; r < Rows.size(); ++r) {
    const TOrphanDllRow& Row = Rows[r];
    FUZZ_CHECK(Row.Name == X.Locations.Names(static_cast<int>(r)));
    if (r >= static_cast<size_t>(Looked)) continue;
    const int Ref = FirstNamed(X.References, Row.Name);
    if (Ref < 0) ++Zeros;
    FUZZ_CHECK(Row.Count == (Ref < 0 ? 0 : Separators(X.References.ValueFromIndex(Ref))));

    // The DLL's copies, as a click on its row lists them.
    size_t Before = SIZE_MAX;
    const auto Paths = X.LocationsOf(Row.Name, [&](size_t Remaining, size_t Length) {
      FUZZ_CHECK(Remaining < Before && Remaining <= Length);
      Before = Remaining;
    });
    for (const std::string& P : Paths) {
      FUZZ_CHECK(P.size() > Row.Name.size());
      FUZZ_CHECK(P.compare(P.size() - Row.Name.size(), std::string::npos, Row.Name) == 0);
      FUZZ_CHECK(P.substr(0, P.size() - Row.Name.size()).find("!!") == std::string::npos);
    }
    bool HasLine, Short;
    const auto Importers = X.ImportersOf(Row.Name, HasLine, Short);
    FUZZ_CHECK(HasLine == (Ref >= 0));
    FUZZ_CHECK(!Short || Importers.empty());
    for (const std::string& F : Importers) FUZZ_CHECK(!F.empty() && F.find("!!") == std::string::npos);
  }
  if (Rows.size() <= static_cast<size_t>(Looked)) FUZZ_CHECK(Zeros == X.ZeroReferences);

  // A click on an importer finds the folders of each of its lines.
  for (int i = 0; i < X.Importers.Count() && i < Looked; ++i) {
    const std::string Line = X.Importers[i];
    const size_t Eq = Line.find('=');
    if (Eq == std::string::npos) continue;
    const std::string Name = Line.substr(0, Eq);
    const std::string Value = Line.substr(Eq + 1);
    const std::string Path = Value.substr(0, Value.find(OrphanFolderSeparator)) + Name;
    bool Found = false;
    for (const std::string& P : X.ImporterPaths(Name)) Found = Found || P == Path;
    FUZZ_CHECK(Found);
  }
  return 0;
}
