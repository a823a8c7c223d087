// The disk evaluation's data: slack and totals in 64 bits, the kept
// modification time, the duplicate groups with their count and lost space,
// the list's sort orders, texts and bar geometry.
#include <gtest/gtest.h>

#include "filetools/DiskScanModel.h"
#include "rtl/DateTime.h"

#include <algorithm>
#include <random>
#include <set>
#include <thread>

namespace {

std::unique_ptr<TFileInfo> File(const std::string& Name, uint64_t Size, uint32_t Cluster = 4096) {
  auto f = std::make_unique<TFileInfo>();
  f->Name = Name;
  f->Size = Size;
  f->Slack = SlackOf(Size, Cluster);
  return f;
}

std::unique_ptr<TDirInfo> Folder(const std::string& Name) {
  auto d = std::make_unique<TDirInfo>();
  d->Name = Name;
  return d;
}

}  // namespace

TEST(DiskScanModel, SlackOfLastCluster) {
  struct {
    uint64_t Size;
    uint32_t Cluster;
    uint64_t Slack;
  } cases[] = {
      {0, 4096, 0},          {1, 4096, 4095},     {4096, 4096, 0},
      {4097, 4096, 4095},    {4095, 512, 1},      {5ull << 30, 4096, 0},
      {(5ull << 30) + 1, 4096, 4095},  // past the low 32 bits
      {0x80000001ull, 32768, 32767},   // a size whose low half is negative as a signed 32-bit value
  };
  for (const auto& c : cases) EXPECT_EQ(SlackOf(c.Size, c.Cluster), c.Slack) << c.Size << " on " << c.Cluster;
  EXPECT_THROW(SlackOf(1, 0), EDiskScanError);
}

TEST(DiskScanModel, TotalsAddUpBottomUpIn64Bits) {
  auto root = Folder("C:");
  auto docs = Folder("docs");
  auto deep = Folder("deep");
  deep->AddFile(File("big.bin", 5ull << 30));
  deep->AddFile(File("one.txt", 1));
  TDirInfo* d = docs->AddSubfolder(std::move(deep));
  TFileInfo* a = docs->AddFile(File("a.txt", 4096));
  root->AddSubfolder(std::move(docs));
  root->AddFile(File("b.txt", 10));

  EXPECT_EQ(d->Size, (5ull << 30) + 4096);
  EXPECT_EQ(d->Slack, 4095u);
  EXPECT_EQ(root->Size, (5ull << 30) + 4096 + 4096 + 4096);
  EXPECT_EQ(root->Slack, 4095u + 4086u);
  EXPECT_EQ(root->FolderCount, 2);
  EXPECT_EQ(root->FileCount, 4);
  EXPECT_EQ(GetFullPath(*a), "C:\\docs\\a.txt");
  EXPECT_EQ(GetFolderPath(*a), "C:\\docs");
  EXPECT_EQ(GetFullPath(*root), "C:");
}

TEST(DiskScanModel, ModificationTimeFromYear2300IsDropped) {
  EXPECT_EQ(KeptModTime(EncodeDate(2300, 1, 1)), 0);
  EXPECT_EQ(KeptModTime(EncodeDate(9999, 12, 31)), 0);
  const TDateTime kept = EncodeDate(2299, 12, 31) + EncodeTime(23, 59, 0, 0);
  EXPECT_EQ(KeptModTime(kept), kept);
}

// Files share pooled memory: several chunks' worth made, every other
// folder dropped (emptying some chunks, leaving holes in others), more
// made into the holes, from two threads at once. No file may share or
// lose its memory; under AddressSanitizer a file used after its delete
// is caught too.
TEST(DiskScanModel, FilesKeepTheirDataWhileOthersComeAndGo) {
  std::vector<std::unique_ptr<TDirInfo>> folders;
  auto fill = [](TDirInfo& d, int Count, int Tag) {
    for (int i = 0; i < Count; ++i) d.AddFile(File("f" + std::to_string(Tag) + "_" + std::to_string(i), Tag * 100000 + i));
  };
  for (int f = 0; f < 40; ++f) {
    folders.push_back(Folder("d" + std::to_string(f)));
    fill(*folders.back(), f % 2 ? 30 : 1500, f);
  }
  for (int f = 0; f < 40; f += 2) folders[f].reset();
  std::thread other([&] {
    for (int f = 0; f < 40; f += 4) {
      folders[f] = Folder("again" + std::to_string(f));
      fill(*folders[f], 900, f);
    }
  });
  for (int f = 2; f < 40; f += 4) {
    folders[f] = Folder("again" + std::to_string(f));
    fill(*folders[f], 900, f);
  }
  other.join();
  std::set<const TFileInfo*> seen;
  for (int f = 0; f < 40; ++f) {
    const auto& files = folders[f]->Files;
    ASSERT_EQ(files.size(), f % 2 ? 30u : 900u) << f;
    for (size_t i = 0; i < files.size(); ++i) {
      EXPECT_TRUE(seen.insert(files[i].get()).second) << f << " " << i;
      EXPECT_EQ(files[i]->Size, static_cast<uint64_t>(f * 100000 + static_cast<int>(i))) << f << " " << i;
      EXPECT_EQ(files[i]->Name, "f" + std::to_string(f) + "_" + std::to_string(i)) << f << " " << i;
      EXPECT_EQ(files[i]->Parent, folders[f].get()) << f << " " << i;
    }
  }
}

TEST(DiskScanModel, StatusText) { EXPECT_EQ(ScanStatusText(1204, "C:\\WINDOWS"), "1,204: C:\\WINDOWS"); }

TEST(DiskScanModel, DuplicatesGroupByNameWithoutCaseAndBySize) {
  auto root = Folder("C:");
  auto x = Folder("x");
  auto y = Folder("y");
  auto z = Folder("z");
  std::vector<TFileInfo*> flat;
  auto add = [&](TDirInfo& d, const std::string& n, uint64_t s) { flat.push_back(d.AddFile(File(n, s))); };
  add(*x, "Report.DOC", 300);
  add(*y, "report.doc", 300);   // case only: a duplicate
  add(*z, "REPORT.doc", 300);   // third copy
  add(*x, "same.txt", 10);
  add(*y, "same.txt", 11);      // same name, other size: not one
  add(*x, "big.iso", (4ull << 30) + 7);
  add(*y, "big.iso", 7);        // equal low 32 bits, other size: not one
  add(*z, "empty", 0);
  add(*x, "empty", 0);          // empty files are copies too
  root->AddSubfolder(std::move(x));
  root->AddSubfolder(std::move(y));
  root->AddSubfolder(std::move(z));

  TDuplicateList d = FindDuplicates(flat);
  ASSERT_EQ(d.List.size(), 5u);
  EXPECT_EQ(d.Count, 3);
  EXPECT_EQ(d.LostSpace, 600u);
  // Largest first, each group ordered by full path, its end marked.
  EXPECT_EQ(GetFullPath(*d.List[0]), "C:\\x\\Report.DOC");
  EXPECT_EQ(GetFullPath(*d.List[1]), "C:\\y\\report.doc");
  EXPECT_EQ(GetFullPath(*d.List[2]), "C:\\z\\REPORT.doc");
  EXPECT_EQ(GetFullPath(*d.List[3]), "C:\\x\\empty");
  EXPECT_FALSE(GroupEndsAfter(d.List, 0));
  EXPECT_TRUE(GroupEndsAfter(d.List, 2));
  EXPECT_FALSE(GroupEndsAfter(d.List, 4));
  EXPECT_FALSE(d.Cancelled);

  int asked = 0;
  TDuplicateList part = FindDuplicates(flat, [&] { return ++asked <= 2; });  // the largest file, then the first pair
  EXPECT_TRUE(part.Cancelled);
  EXPECT_EQ(part.Count, 1);
  EXPECT_EQ(part.List.size(), 2u);
  // The totals stay on the list's status line; a cancelled pass says so.
  EXPECT_EQ(DuplicateTotalsText(d), "Duplicates = 3; Lost Space (to duplicates) = 600 bytes");
  EXPECT_EQ(DuplicateTotalsText(part),
            "Duplicates = 1; Lost Space (to duplicates) = 300 bytes (cancelled: only the duplicates found before)");
  TDuplicateList many;
  many.Count = 12345;
  many.LostSpace = 5ull << 30;
  EXPECT_EQ(DuplicateTotalsText(many), "Duplicates = 12,345; Lost Space (to duplicates) = 5,368,709,120 bytes");

  std::vector<TFileInfo*> none;
  EXPECT_TRUE(FindDuplicates(none).List.empty());
}

// The pass orders the list as SortBySize does (size, name, then path;
// equal keys keep their order), whatever order the files were found in:
// groups listed in reverse path order, names equal but for case, and
// paths equal but for case, as on a drive that tells them apart.
TEST(DiskScanModel, DuplicatesKeepSortBySizeOrder) {
  auto root = Folder("C:");
  TDirInfo* dirs[] = {root->AddSubfolder(Folder("b")), root->AddSubfolder(Folder("B")),
                      root->AddSubfolder(Folder("a")), root->AddSubfolder(Folder("c"))};
  const struct {
    int Dir;
    const char* Name;
    uint64_t Size;
  } files[] = {{3, "x.txt", 5}, {0, "x.txt", 5}, {1, "X.TXT", 5}, {2, "x.txt", 5}, {3, "y.txt", 5},
               {0, "y.txt", 7}, {2, "Y.txt", 7}, {1, "w", 5},      {3, "w", 5},      {0, "solo", 9},
               {2, "W", 5},     {1, "x.txt", 6}, {3, "y.txt", 7}, {0, "", 0},       {2, "", 0}};
  std::vector<TFileInfo*> flat;
  for (const auto& f : files) flat.push_back(dirs[f.Dir]->AddFile(File(f.Name, f.Size)));
  for (unsigned seed = 0; seed < 6; ++seed) {
    SCOPED_TRACE(seed);
    std::vector<TFileInfo*> found = flat;
    std::mt19937 shuffle(seed);
    if (seed) std::shuffle(found.begin(), found.end(), shuffle);
    std::vector<TFileInfo*> want = found;
    SortBySize(want);
    TDuplicateList d = FindDuplicates(found);
    EXPECT_EQ(found, want);
    std::vector<TFileInfo*> rows;
    for (size_t i = 0; i < want.size();) {
      size_t end = i + 1;
      while (end < want.size() && CompareBySize(*want[i], *want[end], true, false) == 0) ++end;
      if (end - i > 1) rows.insert(rows.end(), want.begin() + i, want.begin() + end);
      i = end;
    }
    EXPECT_EQ(d.List, rows);
    EXPECT_EQ(d.Count, 8);
  }
}

TEST(DiskScanModel, DuplicateListSortsByNameOrSize) {
  auto root = Folder("C:");
  std::vector<TFileInfo*> list{root->AddFile(File("b", 1)), root->AddFile(File("A", 5)), root->AddFile(File("a", 9))};
  SortByName(list);
  EXPECT_EQ(list[0]->Size, 9u);  // equal names: larger first
  EXPECT_EQ(list[1]->Size, 5u);
  EXPECT_EQ(list[2]->Name, "b");
  SortBySize(list);
  EXPECT_EQ(list[0]->Size, 9u);
  EXPECT_EQ(list[2]->Size, 1u);
  EXPECT_GT(CompareByName(*list[2], *list[0], true), 0);
}

TEST(DiskScanModel, DuplicateTexts) {
  auto root = Folder("C:");
  TFileInfo* f = root->AddFile(File("a.txt", 1234567));
  f->Modified = EncodeDate(2004, 3, 9) + EncodeTime(14, 5, 0, 0);
  EXPECT_EQ(DupTimeText(f->Modified), "03/09/04 02:05 PM");
  EXPECT_EQ(DupCopyLine(*f), "a.txt\t1,234,567\t03/09/04 02:05 PM\tC:\\a.txt");
  EXPECT_EQ(DupPrintLine(*f), "a.txt 1,234,567 03/09/04 02:05 PM C:\\a.txt");
  EXPECT_EQ(SizeText(5ull << 30), "5,368,709,120");
}

TEST(DiskScanModel, FolderEntriesOrderAndBars) {
  auto root = Folder("C:");
  root->AddFile(File("zz", 100));
  root->AddFile(File("aa", 9000));
  root->AddSubfolder(Folder("mm"));  // empty: size 0
  auto names = [](const std::vector<TBaseInfo*>& v) {
    std::string s;
    for (auto* e : v) s += e->Name + " ";
    return s;
  };
  EXPECT_EQ(names(FolderEntries(*root, false, 1)), "aa zz mm ");
  EXPECT_EQ(names(FolderEntries(*root, false, -1)), "mm zz aa ");
  EXPECT_EQ(names(FolderEntries(*root, true, 1)), "mm aa zz ");
  EXPECT_EQ(names(FolderEntries(*root, true, -1)), "zz aa mm ");

  TEntrySums sums = SumEntries(FolderEntries(*root, false, 1));
  // Files count by their size, folders by their allocated total.
  EXPECT_EQ(sums.Total, 9100u);
  EXPECT_EQ(sums.Largest, 9000.0);
  // The largest entry spans the room right of the columns less one pixel;
  // an empty entry still gets one pixel.
  EXPECT_EQ(BarLength(800, 240, 9000, sums.Largest), 559);
  EXPECT_EQ(BarLength(800, 240, 0, sums.Largest), 1);
  EXPECT_EQ(SharePercent(100, 9100), 1);
  EXPECT_EQ(SharePercent(2275, 9100), 25);
  EXPECT_EQ(SharePercent(0, 0), 0);

  auto empty = Folder("e");
  TEntrySums none = SumEntries(FolderEntries(*empty, false, 1));
  EXPECT_EQ(none.Total, 0u);
  EXPECT_EQ(none.Largest, 1.0);
}

// Each text of a file-list row stays inside its column: a size never runs
// into the percentage beside it, and the size column grows to the widest
// size shown.
TEST(DiskScanModel, FileListColumnsKeepTheirTexts) {
  struct TCase {
    const char* Name;
    int32_t File, Space, Share;
    TEvalRowLayout Expected;
  };
  const TCase cases[] = {
      {"the header's first widths", 120, 80, 40, {20, 116, 122, 196, 202, 236, 240}},
      {"a wider size column", 120, 96, 40, {20, 116, 122, 212, 218, 252, 256}},
      {"columns narrower than their padding", 10, 2, 2, {20, 20, 12, 12, 14, 14, 14}},
  };
  for (const TCase& c : cases) {
    const TEvalRowLayout l = EvalRowLayout(0, c.File, c.Space, c.Share);
    const TEvalRowLayout& e = c.Expected;
    EXPECT_EQ(l.NameLeft, e.NameLeft) << c.Name;
    EXPECT_EQ(l.NameRight, e.NameRight) << c.Name;
    EXPECT_EQ(l.SizeLeft, e.SizeLeft) << c.Name;
    EXPECT_EQ(l.SizeRight, e.SizeRight) << c.Name;
    EXPECT_EQ(l.ShareLeft, e.ShareLeft) << c.Name;
    EXPECT_EQ(l.ShareRight, e.ShareRight) << c.Name;
    EXPECT_EQ(l.BarLeft, e.BarLeft) << c.Name;
    EXPECT_LT(l.SizeRight, l.ShareLeft) << c.Name;
    EXPECT_LE(l.ShareRight, l.BarLeft) << c.Name;
  }
  // "13,671,342,080" at about 82 pixels needs more than the first 80.
  EXPECT_EQ(EvalSizeColumnWidth(80, 60), 80);
  EXPECT_EQ(EvalSizeColumnWidth(80, 82), 90);
  EXPECT_EQ(EvalSizeColumnWidth(120, 82), 120) << "a column the user widened stays";
}
