// Directory snapshots: the recorder's lines, and merges of paired
// recordings that report exactly what changed between them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SnapshotFakes.h"
#include "maintenance/DirSnapshot.h"
#include "rtl/Streams.h"

namespace {

TDirChanges Compare(const std::string& Older, const std::string& Newer, bool* Complete = nullptr) {
  TStringStream o(Older), n(Newer);
  TDirChanges c;
  TSnapshotProgress p;
  const bool done = CompareDirSnapshots(o, n, c, p);
  if (Complete) *Complete = done;
  return c;
}

std::string Joined(const std::vector<std::string>& L) {
  std::string s;
  for (const std::string& x : L) s += (s.empty() ? "" : " | ") + x;
  return s;
}

TEST(DirSnapshot, StampBytesAreStoredLowFirstWithoutControlCharacters) {
  EXPECT_EQ(DirStamp(0x12345678, 0x1'0000'00FFull), 0x12345687u) << "only the size's low 32 bits count";
  const struct {
    uint32_t Stamp;
    std::string Bytes;
  } cases[] = {
      {0x44434241, "ABCD"},
      {0x0D0D0D0D, "----"},  // 13 is stored as 45
      {0x1A0A0908, std::string("()*:")},
      {0x00000000, "    "},
      {0xFF7F2120, "\x20\x21\x7F\xFF"},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeStamp(c.Stamp), c.Bytes) << std::hex << c.Stamp;
}

TEST(DirSnapshot, RecordsSortedPreOrderWithoutDotNames) {
  TFakeDirs dirs;
  dirs.Add("c:\\b.txt", 0x31313131);
  dirs.Add("c:\\A", 0x32323232, true);
  dirs.Add("c:\\A\\z.dat", 0x33333333);
  dirs.Add("c:\\.profile", 0x34343434);
  dirs.Add("c:\\A\\.git", 0x35353535, true);
  dirs.Add("c:\\a1", 0x36363636);
  dirs.Add("d:\\only.txt", 0x0D0D0D0D);
  // Listed but not walked: a junction's content lies elsewhere.
  dirs.Add("c:\\Link", 0x37373737, true);
  dirs.Folders["c:"].back().Descend = false;
  dirs.Folders["c:\\Link"] = {{"inside.txt", 1, false, true}};

  EXPECT_EQ(RecordDirs(dirs, {"d:\\", "c:\\", "c:\\"}), Lines({"0c:\\",
                                                                  "12222A",
                                                                  "23333z.dat",
                                                                  "16666a1",
                                                                  "11111b.txt",
                                                                  "17777Link",
                                                                  "0d:\\",
                                                                  "1----only.txt"}))
      << "roots in order and once; a folder before its content and the names after it";
}

TEST(DirSnapshot, RecordingReportsProgressAndStops) {
  TFakeDirs dirs;
  dirs.Add("c:\\one\\two\\three\\four\\f.txt");
  TStringStream out;
  TCountingProgress p;
  RecordDirectories(out, {"c:\\"}, dirs, p);
  EXPECT_EQ(Joined(p.Texts), "Recording directory: c: | Recording directory: c:\\one | "
                             "Recording directory: c:\\one\\two")
      << "only the top three levels";

  TStringStream cut;
  TCountingProgress stopper(3);
  EXPECT_THROW(RecordDirectories(cut, {"c:\\"}, dirs, stopper), ESnapshotStopped);
}

// Paired recordings of two trees; the merge must report exactly the
// differences.
struct TPairCase {
  const char* Name;
  std::function<void(TFakeDirs&)> Older, Newer;
  std::vector<std::string> Added, Deleted, Modified;
  std::vector<std::string> Roots = {"c:\\"};
  std::vector<std::string> NewerRoots = {"c:\\"};
};

TEST(DirSnapshot, MergeOfPairedRecordings) {
  // Names that sort differently by whole path than name by name: "a"
  // (a folder), "a b", "a-b", "a.txt", "a1", "a_".
  auto similar = [](TFakeDirs& d) {
    d.Add("c:\\a\\z.txt", 2);
    d.Add("c:\\a b", 3);
    d.Add("c:\\a-b", 4);
    d.Add("c:\\a.txt", 5);
    d.Add("c:\\a1", 6);
    d.Add("c:\\a_\\q", 8);
  };
  const TPairCase cases[] = {
      {"a file added beside similar names",
       similar,
       [&](TFakeDirs& d) {
         similar(d);
         d.Add("c:\\a\\y.txt", 9);
       },
       {"c:\\a\\y.txt"},
       {},
       {}},
      {"a file deleted beside similar names",
       similar,
       [&](TFakeDirs& d) {
         similar(d);
         auto& a = d.Folders["c:\\a"];
         a.clear();
       },
       {},
       {"c:\\a\\z.txt"},
       {}},
      {"a file touched, a folder's stamp changed",
       [](TFakeDirs& d) {
         d.Add("c:\\dir", 1, true);
         d.Add("c:\\dir\\f.txt", 2);
       },
       [](TFakeDirs& d) {
         d.Add("c:\\dir", 9, true);
         d.Add("c:\\dir\\f.txt", 3);
       },
       {},
       {},
       {"c:\\dir", "c:\\dir\\f.txt"}},
      {"a new folder with two files: the folder first",
       [](TFakeDirs& d) { d.Add("c:\\keep.txt"); },
       [](TFakeDirs& d) {
         d.Add("c:\\keep.txt");
         d.Add("c:\\new", 1, true);
         d.Add("c:\\new\\1.txt");
         d.Add("c:\\new\\2.txt");
       },
       {"c:\\new", "c:\\new\\1.txt", "c:\\new\\2.txt"},
       {},
       {}},
      {"a stamp byte of 13 reads back unchanged",
       [](TFakeDirs& d) { d.Add("c:\\cr.txt", 0x0D0D0D0D); },
       [](TFakeDirs& d) { d.Add("c:\\cr.txt", 0x0D0D0D0D); },
       {},
       {},
       {}},
      {"last entries differ on both sides",
       [](TFakeDirs& d) {
         d.Add("c:\\A.TXT");
         d.Add("c:\\Z.TXT");
       },
       [](TFakeDirs& d) {
         d.Add("c:\\A.TXT");
         d.Add("c:\\Y.TXT");
       },
       {"c:\\Y.TXT"},
       {"c:\\Z.TXT"},
       {}},
      {"a drive only in the older snapshot",
       [](TFakeDirs& d) {
         d.Add("c:\\x");
         d.Add("e:\\d\\f");
       },
       [](TFakeDirs& d) { d.Add("c:\\x"); },
       {},
       {"e:\\", "e:\\d", "e:\\d\\f"},
       {},
       {"c:\\", "e:\\"},
       {"c:\\"}},
      {"names differing only in case are two entries",
       [](TFakeDirs& d) {
         d.Add("c:\\Makefile", 1);
         d.Add("c:\\makefile", 2);
       },
       [](TFakeDirs& d) { d.Add("c:\\makefile", 2); },
       {},
       {"c:\\Makefile"},
       {}},
  };
  for (const TPairCase& c : cases) {
    TFakeDirs older, newer;
    c.Older(older);
    c.Newer(newer);
    const TDirChanges r = Compare(RecordDirs(older, c.Roots), RecordDirs(newer, c.NewerRoots));
    EXPECT_EQ(r.Added, c.Added) << c.Name;
    EXPECT_EQ(r.Deleted, c.Deleted) << c.Name;
    EXPECT_EQ(r.Modified, c.Modified) << c.Name;
  }
}

// A tree as another program writes it: sorted by the locale's compare
// without regard to case, where "_" comes before the letters, "\xE9" (e
// acute) right after "e", and a folder's sort key ends in "1" ("data1")
// after "data.txt0". Ours puts "_" after "Z", "\xE9" after everything, and
// a folder before the names it begins.
std::string ForeignDirs() {
  return Lines({"0c:\\", "1AAAAa_b", "1AAAAabc", "1AAAAABD", "1AAAAdata.txt", "1AAAAdata", "2AAAAx.txt",
                "1AAAAe.txt", "1AAAA\xE9.txt", "1AAAAf.txt", "1AAAAReadme.txt", "1AAAAZeta", "0d:\\", "1AAAA_x",
                "1AAAAx"});
}

// The same tree recorded by us.
TFakeDirs ForeignTree() {
  TFakeDirs d;
  const uint32_t a = 0x41414141;
  for (const char* f : {"a_b", "abc", "ABD", "data.txt", "e.txt", "\xE9.txt", "f.txt", "Readme.txt", "Zeta"})
    d.Add(std::string("c:\\") + f, a);
  d.Add("c:\\data", a, true);
  d.Add("c:\\data\\x.txt", a);
  d.Add("d:\\_x", a);
  d.Add("d:\\x", a);
  return d;
}

bool ReadsOutOfOrder(const std::string& Text) {
  TStringStream s(Text);
  TDirSnapshotReader r(s);
  while (r.Next()) {
  }
  return r.OutOfOrder();
}

TEST(DirSnapshot, AFileInAnotherWritersOrderComparesWithoutFalseChanges) {
  TFakeDirs tree = ForeignTree();
  const std::string foreign = ForeignDirs(), ours = RecordDirs(tree, {"c:\\", "d:\\"});
  EXPECT_FALSE(ReadsOutOfOrder(ours));
  EXPECT_TRUE(ReadsOutOfOrder(foreign));
  {
    TStringStream in(foreign), out;
    TSnapshotProgress p;
    ASSERT_TRUE(SortDirSnapshot(in, out, p));
    EXPECT_EQ(out.DataString(), ours) << "sorted on load into what we write";
  }

  // A real change on top: c:\data\x.txt deleted, c:\é.txt touched, c:\a-new added.
  TFakeDirs changed = ForeignTree();
  changed.Folders["c:\\data"].clear();
  for (TDirEntry& e : changed.Folders["c:"])
    if (e.Name == "\xE9.txt") e.Stamp = 0x42424242;
  changed.Add("c:\\a-new", 0x41414141);
  const std::string oursChanged = RecordDirs(changed, {"c:\\", "d:\\"});
  std::string foreignChanged = foreign;
  foreignChanged.replace(foreignChanged.find("1AAAAa_b"), 8, "1BBBBa_b");
  const struct {
    const char* Name;
    std::string Older, Newer;
    std::vector<std::string> Added, Deleted, Modified;
  } cases[] = {
      {"another's, then ours", foreign, ours, {}, {}, {}},
      {"ours, then another's", ours, foreign, {}, {}, {}},
      {"another's with itself", foreign, foreign, {}, {}, {}},
      {"another's, then ours changed", foreign, oursChanged, {"c:\\a-new"}, {"c:\\data\\x.txt"}, {"c:\\\xE9.txt"}},
      {"ours changed, then another's", oursChanged, foreign, {"c:\\data\\x.txt"}, {"c:\\a-new"}, {"c:\\\xE9.txt"}},
      {"another's, then another's changed", foreign, foreignChanged, {}, {}, {"c:\\a_b"}},
  };
  for (const auto& c : cases) {
    bool complete = false;
    const TDirChanges r = Compare(c.Older, c.Newer, &complete);
    EXPECT_TRUE(complete) << c.Name;
    EXPECT_EQ(r.Added, c.Added) << c.Name;
    EXPECT_EQ(r.Deleted, c.Deleted) << c.Name;
    EXPECT_EQ(r.Modified, c.Modified) << c.Name;
  }

  // Cancel while another's file is sorted.
  TStringStream o(foreign), n(ours);
  TDirChanges c;
  TCountingProgress stop(5);
  EXPECT_FALSE(CompareDirSnapshots(o, n, c, stop));
}

TEST(DirSnapshot, MergeReportsEveryEntryWhenOneFileEndsFirst) {
  const std::string older = Lines({"0c:\\", "1AAAAa", "2AAAAb", "1AAAAc"});
  const TDirChanges added = Compare(Lines({"0c:\\", "1AAAAa"}), older);
  EXPECT_EQ(added.Added, (std::vector<std::string>{"c:\\a\\b", "c:\\c"}));
  const TDirChanges gone = Compare(older, "");
  EXPECT_EQ(gone.Deleted, (std::vector<std::string>{"c:\\", "c:\\a", "c:\\a\\b", "c:\\c"}));
  EXPECT_TRUE(Compare(older, older).Added.empty());
}

TEST(DirSnapshot, MalformedLinesAreSkipped) {
  // A depth jump, a line too short for a stamp, an entry before any root,
  // a bare LF, a line without its final break.
  const std::string text = std::string("1AAAAorphan\r\n0c:\\\r\n3AAAAdeep\r\n1AAA\r\n\n") + "\x01" +
                           "AAAAlow\r\n1AAAAok\r\n2BBBBin\n1CCCCend";
  TStringStream s(text);
  TDirSnapshotReader r(s);
  std::vector<std::string> paths;
  while (r.Next()) paths.push_back(r.FullPath() + "=" + r.Stamp());
  EXPECT_EQ(paths, (std::vector<std::string>{"c:\\=", "c:\\ok=AAAA", "c:\\ok\\in=BBBB", "c:\\end=CCCC"}));
}

TEST(DirSnapshot, MergeStopsWhenAsked) {
  const std::string a = Lines({"0c:\\", "1AAAAa", "1AAAAb"});
  TStringStream o(a), n("");
  TDirChanges c;
  TCountingProgress stop(2);
  EXPECT_FALSE(CompareDirSnapshots(o, n, c, stop));
  EXPECT_EQ(c.Deleted.size(), 1u);
}

TEST(DirSnapshot, ShortenPath) {
  const struct {
    const char* Path;
    const char* Short;
  } cases[] = {
      {"c:\\short\\name.txt", "c:\\short\\name.txt"},
      {"c:\\WINDOWS\\SYSTEM32\\DRIVERS\\ETC\\somefile.txt", "c:\\WINDOWS\\..\\somefile.txt"},
      {"c:\\AVeryLongFolderName\\LongFileName.txt", "c:..\\LongFileName.txt"},
      {"c:\\x\\AFileNameThatIsFarTooLongToShowWhole.txt", "c:..\\AFileNameThatIsFarTooL..."},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortenPath(c.Path), c.Short) << c.Path;
}

}  // namespace
