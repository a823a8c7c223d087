// The DLL orphan index apart from the walk: lines as the list files keep
// them, counts per DLL, the parts of a line, progress along a line, lists
// loaded with odd lines, and a save and load that gives the same rows and
// the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "filetools/OrphanIndex.h"
#include "rtl/Errors.h"
#include "rtl/Streams.h"

namespace {

std::vector<std::string> Lines(const TStrings& L) {
  std::vector<std::string> V;
  for (int i = 0; i < L.Count(); ++i) V.push_back(L[i]);
  return V;
}

// Two copies of a.dll, b.dll imported by nothing, c.dll imported twice
// (by app.exe, whose two descriptors the reader already merged, and by
// a.dll), and an EXE importing a module not found on disk.
void Fill(TOrphanIndex& X) {
  X.AddFile("app.exe", "", "c:\\prog\\", {"a.dll", "C.DLL"});
  X.AddFile("a.dll", "", "c:\\prog\\", {"c.dll"});
  X.AddFile("A.dll", "", "d:\\", {});
  X.AddFile("b.dll", "B.DLL", "c:\\prog\\", {});
  X.AddFile("c.dll", "", "c:\\windows\\", {});
  X.AddFile("Long Name Library.dll", "LONGNA~1.DLL", "c:\\x\\", {});
  X.AddFile("tool.exe", "", "d:\\", {"missing.dll"});
}

TEST(OrphanIndex, LinesRowsAndCounts) {
  TOrphanIndex X;
  Fill(X);
  const auto Rows = X.SortAndCount();
  EXPECT_EQ(Lines(X.Importers), (std::vector<std::string>{"a.dll=c:\\prog\\%%c.dll!!", "app.exe=c:\\prog\\%%a.dll!!C.DLL!!",
                                                          "tool.exe=d:\\%%missing.dll!!"}));
  EXPECT_EQ(Lines(X.References), (std::vector<std::string>{"a.dll=app.exe!!", "C.DLL=app.exe!!a.dll!!",
                                                           "missing.dll=tool.exe!!"}));
  EXPECT_EQ(Lines(X.Locations),
            (std::vector<std::string>{"a.dll=c:\\prog\\!!d:\\!!", "b.dll=c:\\prog\\!!", "c.dll=c:\\windows\\!!",
                                      "Long Name Library.dll=c:\\x\\!!"}));
  ASSERT_EQ(Rows.size(), 4u);
  const std::pair<const char*, int64_t> Want[] = {{"a.dll", 1}, {"b.dll", 0}, {"c.dll", 2}, {"Long Name Library.dll", 0}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Rows[i].Name, Want[i].first);
    EXPECT_EQ(Rows[i].Count, Want[i].second) << Want[i].first;
  }
  EXPECT_EQ(X.ZeroReferences, 2);

  EXPECT_EQ(X.LocationsOf("A.DLL"), (std::vector<std::string>{"c:\\prog\\A.DLL", "d:\\A.DLL"}));
  bool Has, Short;
  EXPECT_EQ(X.ImportersOf("c.dll", Has, Short), (std::vector<std::string>{"app.exe", "a.dll"}));
  EXPECT_TRUE(Has);
  X.ImportersOf("b.dll", Has, Short);
  EXPECT_FALSE(Has);
  EXPECT_EQ(X.ImporterPaths("a.dll"), (std::vector<std::string>{"c:\\prog\\a.dll"}));
  EXPECT_TRUE(X.ImporterPaths("A.dll").empty());  // the importer's name is compared with its case

  TOrphanIndex Empty;
  EXPECT_TRUE(Empty.SortAndCount().empty());
}

TEST(OrphanIndex, SplittingAndCounting) {
  struct {
    const char* Value;
    std::vector<std::string> Parts;
  } Cases[] = {{"a!!bb!!ccc!!", {"a", "bb", "ccc"}},
               {"", {}},
               {"!!", {}},
               {"abc!!!!def!!", {"abc"}},  // an empty part ends the split
               {"abc!!de", {"abc"}},       // fewer than 3 characters left
               {"abc", {"abc"}}};
  for (const auto& C : Cases) EXPECT_EQ(SplitOrphanParts(C.Value), C.Parts) << C.Value;
  std::vector<size_t> Positions;
  EXPECT_EQ(CountOccurrences("!!", "a!!b!!!c", [&](size_t P, size_t L) { Positions.push_back(P * 100 + L); }), 2);
  EXPECT_EQ(Positions, (std::vector<size_t>{308, 608}));
  EXPECT_EQ(CountOccurrences("!!", "none"), 0);
}

// Progress while the importers are counted and while a DLL's copies are
// listed: positions and lengths of the whole line, name included.
TEST(OrphanIndex, ProgressSpeaksOfTheWholeLine) {
  TOrphanIndex X;
  Fill(X);
  std::vector<std::pair<size_t, size_t>> Counted;
  X.SortAndCount({}, {}, [&](size_t P, size_t L) { Counted.emplace_back(P, L); });
  // "a.dll=app.exe!!", then "C.DLL=app.exe!!a.dll!!".
  EXPECT_EQ(Counted, (std::vector<std::pair<size_t, size_t>>{{15, 15}, {15, 22}, {22, 22}}));
  std::vector<std::pair<size_t, size_t>> Listed;
  X.LocationsOf("a.dll", [&](size_t R, size_t L) { Listed.emplace_back(R, L); });
  // "a.dll=c:\prog\!!d:\!!": the whole value left, then "d:\!!".
  EXPECT_EQ(Listed, (std::vector<std::pair<size_t, size_t>>{{15, 21}, {5, 21}}));
}

void LoadTexts(TOrphanIndex& X, const char* Importers, const char* References, const char* Locations) {
  const char* Texts[] = {Importers, References, Locations};
  for (int n = 1; n <= 3; ++n) {
    TStringStream S(Texts[n - 1]);
    X.LoadList(n, S);
  }
}

// Lists as another copy of the program or a damaged disk may leave them.
TEST(OrphanIndex, LoadedListsWithOddLines) {
  TOrphanIndex X;
  // One importer name in two cases, lying between each other once sorted.
  LoadTexts(X, "A.dll=c:\\%%c.dll!!\r\na.dll=d:\\%%c.dll!!\r\nA.dll=e:\\%%c.dll!!\r\n",
            "c.dll=A.dll!!a.dll!!A.dll!!\r\nno name at all!!\r\n", "c.dll=c:\\windows\\!!\r\nbroken line\r\n");
  const auto Rows = X.SortAndCount();
  ASSERT_EQ(Rows.size(), 2u);
  // A line without "=" names nothing: its row has no importers, and the
  // reference line without "=" counts for none.
  EXPECT_EQ(Rows[0].Name, "");
  EXPECT_EQ(Rows[0].Count, 0);
  EXPECT_EQ(Rows[1].Name, "c.dll");
  EXPECT_EQ(Rows[1].Count, 3);
  EXPECT_EQ(X.ZeroReferences, 1);
  EXPECT_EQ(X.ImporterPaths("A.dll"), (std::vector<std::string>{"c:\\A.dll", "e:\\A.dll"}));
  EXPECT_EQ(X.ImporterPaths("a.dll"), (std::vector<std::string>{"d:\\a.dll"}));
  EXPECT_TRUE(X.ImporterPaths("").empty());
}

std::string Bytes(const std::filesystem::path& P) {
  std::ifstream F(P, std::ios::binary);
  std::ostringstream S;
  S << F.rdbuf();
  return S.str();
}

TEST(OrphanIndex, MessagesNameTheFilesAndACancelledSearch) {
  EXPECT_EQ(OrphanDeleteQuestion({"C:\\a\\x.dll", "D:\\y.dll"}),
            "Are you sure you want to delete the selected files?\r\n\r\nC:\\a\\x.dll\r\nD:\\y.dll");
  // A long selection: the first ones, then how many more.
  std::vector<std::string> Many;
  for (int i = 0; i < 20; ++i) Many.push_back("f" + std::to_string(i));
  const std::string Long = OrphanDeleteQuestion(Many, 3);
  EXPECT_EQ(Long, "Are you sure you want to delete the selected files?\r\n\r\nf0\r\nf1\r\nf2\r\n... and 17 more");
  EXPECT_EQ(OrphanDeleteQuestion(Many, 20).find("more"), std::string::npos);

  EXPECT_EQ(OrphanSearchSummary(false, 5, 4, 3),
            "DLL Orphan Search Complete\r\n\r\n5 files evaluated..\r\n4 DLLs examined as orphan candidates..\r\n\r\n"
            "3 DLLs with zero(0) references - potential orphans");
  EXPECT_EQ(OrphanSearchSummary(true, 5, 4, 3),
            "DLL Orphan Search Cancelled\r\n\r\nBefore it was cancelled:\r\n5 files evaluated..\r\n"
            "4 DLLs examined as orphan candidates..\r\n\r\n3 DLLs with zero(0) references - potential orphans");
}

TEST(OrphanIndex, SaveThenLoadGivesTheSameRowsAndBytes) {
  const auto Dir = std::filesystem::temp_directory_path() / ("orphan_test_" + std::to_string(std::random_device()()));
  std::filesystem::create_directories(Dir);
  const std::string Folder = Dir.string() + "/";
  TOrphanIndex A;
  Fill(A);
  const auto RowsA = A.SortAndCount();
  std::vector<int> Reports;
  A.Save(Folder, [&](int N) { Reports.push_back(N); });
  EXPECT_EQ(Reports, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Bytes(Dir / "Orphan3.lst"),
            "a.dll=c:\\prog\\!!d:\\!!\r\nb.dll=c:\\prog\\!!\r\nc.dll=c:\\windows\\!!\r\nLong Name Library.dll=c:\\x\\!!\r\n");

  TOrphanIndex B;
  B.Load(Folder);
  const auto RowsB = B.SortAndCount();
  ASSERT_EQ(RowsB.size(), RowsA.size());
  for (size_t i = 0; i < RowsA.size(); ++i) {
    EXPECT_EQ(RowsB[i].Name, RowsA[i].Name);
    EXPECT_EQ(RowsB[i].Count, RowsA[i].Count);
  }
  const std::string Again = Folder + "again/";
  std::filesystem::create_directories(Again);
  B.Save(Again);
  for (int n = 1; n <= 3; ++n) {
    const std::string Name = "Orphan" + std::to_string(n) + ".lst";
    EXPECT_EQ(Bytes(Dir / Name), Bytes(std::filesystem::path(Again) / Name)) << Name;
  }

  // A missing third file raises; the first two stay loaded.
  std::filesystem::remove(Dir / "Orphan3.lst");
  TOrphanIndex C;
  EXPECT_THROW(C.Load(Folder), EFOpenError);
  EXPECT_EQ(C.Importers.Count(), 3);
  EXPECT_EQ(C.References.Count(), 3);
  EXPECT_EQ(C.Locations.Count(), 0);
  std::filesystem::remove_all(Dir);
}

}  // namespace
