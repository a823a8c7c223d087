// The recorders over the real system: a fixture folder on a drive letter of
// its own (PRBW_TEST_DRIVE, mapped by with_drive.sh) and a scratch key
// under HKEY_CURRENT_USER.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "maintenance/DirSnapshot.h"
#include "maintenance/RegSnapshot.h"
#include "maintenance/SnapshotSources.h"
#include "rtl/Files.h"
#include "rtl/Registry.h"
#include "rtl/Streams.h"
#include "rtl/win32.h"

namespace {

std::string Drive() {
  const char* d = std::getenv("PRBW_TEST_DRIVE");
  return d ? LowerCase(d) : "";
}

void WriteFile(const std::string& Name, const std::string& Text) {
  TFileStream f(Name, fmCreate);
  f.WriteBuffer(Text.data(), static_cast<int64_t>(Text.size()));
}

// The entries of a directory snapshot: full path = stamp bytes.
std::vector<std::string> Entries(const std::string& Snapshot) {
  TStringStream s(Snapshot);
  TDirSnapshotReader r(s);
  std::vector<std::string> entries;
  while (r.Next()) entries.push_back(r.FullPath());
  return entries;
}

std::string RecordDrive() {
  TWinDirLister lister;
  TStringStream out;
  TSnapshotProgress p;
  RecordDirectories(out, {Drive() + "\\"}, lister, p);
  return out.DataString();
}

TDirChanges CompareText(const std::string& Older, const std::string& Newer) {
  TStringStream o(Older), n(Newer);
  TDirChanges c;
  TSnapshotProgress p;
  CompareDirSnapshots(o, n, c, p);
  return c;
}

void SetLastWriteHourBack(const std::string& Folder) {
  HANDLE h = CreateFileA(Folder.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << Folder;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER t;
  t.LowPart = now.dwLowDateTime;
  t.HighPart = now.dwHighDateTime;
  t.QuadPart -= 36000000000ULL;
  FILETIME back{t.LowPart, t.HighPart};
  EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, &back));
  CloseHandle(h);
}

class Recorders : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(Drive().empty()) << "run through with_drive.sh";
    Root = Drive() + "\\";
  }
  std::string Root;
};

TEST_F(Recorders, DirectoriesOfAFixtureDrive) {
  ForceDirectories(Root + "Sub\\Deeper");
  WriteFile(Root + "plain.txt", "plain");
  WriteFile(Root + "Sub\\inner.txt", "inner");
  WriteFile(Root + "Sub\\Deeper\\deep.txt", "deep");
  WriteFile(Root + ".hidden-by-dot", "dot");
  WriteFile(Root + "hidden.txt", "h");
  SetFileAttributesA((Root + "hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  WriteFile(Root + "readonly.txt", "r");
  SetFileAttributesA((Root + "readonly.txt").c_str(), FILE_ATTRIBUTE_READONLY);

  // A folder's time an hour back, so that deleting its file changes its
  // stamp whatever the 2-second step of the stamp's time.
  SetLastWriteHourBack(Root + "Sub\\Deeper");
  const std::string first = RecordDrive();
  EXPECT_EQ(Entries(first), (std::vector<std::string>{Root, Root + "hidden.txt", Root + "loop", Root + "plain.txt",
                                                      Root + "readonly.txt", Root + "Sub", Root + "Sub\\Deeper",
                                                      Root + "Sub\\Deeper\\deep.txt", Root + "Sub\\inner.txt"}))
      << "hidden, system and read-only files listed; dot names left out; the link to the folder itself listed, "
         "not walked";
  EXPECT_TRUE(CompareText(first, RecordDrive()).Modified.empty()) << "an unchanged drive records the same";

  // A new size with the same time is a change too.
  WIN32_FILE_ATTRIBUTE_DATA before;
  GetFileAttributesExA((Root + "plain.txt").c_str(), GetFileExInfoStandard, &before);
  WriteFile(Root + "plain.txt", "plain, longer");
  HANDLE h = CreateFileA((Root + "plain.txt").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  SetFileTime(h, nullptr, nullptr, &before.ftLastWriteTime);
  CloseHandle(h);
  DeleteFileA((Root + "Sub\\Deeper\\deep.txt").c_str());
  const TDirChanges c = CompareText(first, RecordDrive());
  EXPECT_EQ(c.Modified, (std::vector<std::string>{Root + "plain.txt", Root + "Sub\\Deeper"}));
  EXPECT_EQ(c.Deleted, (std::vector<std::string>{Root + "Sub\\Deeper\\deep.txt"}));
  EXPECT_TRUE(c.Added.empty());
  SetFileAttributesA((Root + "readonly.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(Recorders, AStampWithByte13ReadsBackUnchanged) {
  // A size whose low byte turns the stamp's low byte into 13.
  const std::string name = Root + "cr.bin";
  WriteFile(name, "x");
  WIN32_FIND_DATAA fd;
  FindClose(FindFirstFileA(name.c_str(), &fd));
  FILETIME local;
  WORD date, time;
  FileTimeToLocalFileTime(&fd.ftLastWriteTime, &local);
  FileTimeToDosDateTime(&local, &date, &time);
  const int size = (time & 0xFF) ^ 13;
  WriteFile(name, std::string(size, 'x'));
  HANDLE h = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  SetFileTime(h, nullptr, nullptr, &fd.ftLastWriteTime);
  CloseHandle(h);

  const std::string snapshot = RecordDrive();
  const std::string line = "1" + EncodeStamp(DirStamp((uint32_t(date) << 16) | time, size)) + "cr.bin\r\n";
  ASSERT_NE(snapshot.find(line), std::string::npos);
  EXPECT_EQ(line[1], 45) << "byte 13 is stored as 45";
  EXPECT_TRUE(CompareText(snapshot, RecordDrive()).Modified.empty());
}

TEST_F(Recorders, StampsOfTimesFromBefore1980ToBeyond2107) {
  // Winter and summer times shift alike (by the bias of the moment of
  // recording); a time the DOS format cannot hold stamps as 0.
  const struct {
    const char* Name;
    WORD Year, Month;
  } cases[] = {{"t1975.bin", 1975, 6}, {"t1980.bin", 1980, 1}, {"t1999.bin", 1999, 12},
               {"t2005.bin", 2005, 7}, {"t2107.bin", 2107, 12}, {"t2200.bin", 2200, 3}};
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    const std::string name = Root + c.Name;
    WriteFile(name, c.Name);
    SYSTEMTIME st{};
    st.wYear = c.Year;
    st.wMonth = c.Month;
    st.wDay = 31 - (c.Month == 6 || c.Month == 3 ? 1 : 0);
    st.wHour = 23;
    st.wMinute = 59;
    st.wSecond = 58;
    FILETIME ft;
    ASSERT_TRUE(SystemTimeToFileTime(&st, &ft)) << c.Name;
    HANDLE h = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << c.Name;
    EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, &ft)) << c.Name;
    CloseHandle(h);
    // What each entry's own conversion gives, on the time as stored.
    WIN32_FIND_DATAA fd;
    FindClose(FindFirstFileA(name.c_str(), &fd));
    FILETIME local;
    WORD date = 0, time = 0;
    if (!FileTimeToLocalFileTime(&fd.ftLastWriteTime, &local) || !FileTimeToDosDateTime(&local, &date, &time))
      date = time = 0;
    expected.push_back("1" + EncodeStamp(DirStamp((uint32_t(date) << 16) | time, std::string(c.Name).size())) +
                       c.Name + "\r\n");
  }
  const std::string snapshot = RecordDrive();
  for (const std::string& line : expected)
    EXPECT_NE(snapshot.find(line), std::string::npos) << line.substr(5);
  for (const auto& c : cases) DeleteFileA((Root + c.Name).c_str());
}

// The scratch key stands for the hive.
class TScratchSource : public TWinRegistrySource {
 public:
  explicit TScratchSource(std::string Path) : FPath(std::move(Path)) {}
  std::unique_ptr<TKey> OpenHive(TRegHive Hive) override {
    std::unique_ptr<TKey> hive = TWinRegistrySource::OpenHive(Hive);
    return hive ? OpenKey(*hive, FPath) : nullptr;
  }
  std::unique_ptr<TKey> OpenKey(TKey& Parent, const std::string& Name) override {
    if (Name == "Doomed") RegDeleteKeyA(HKEY_CURRENT_USER, (FPath + "\\Doomed").c_str());
    return TWinRegistrySource::OpenKey(Parent, Name);
  }

 private:
  std::string FPath;
};

class RegistryRecorder : public ::testing::Test {
 protected:
  void SetUp() override {
    Path = "Software\\PrbwSnapshotTest" + std::to_string(GetCurrentProcessId());
    Reg.SetRootKey(HKEY_CURRENT_USER);
    ASSERT_TRUE(Reg.OpenKey(Path, true));
  }
  void TearDown() override {
    Reg.CloseKey();
    Reg.DeleteKey(Path);
  }
  std::string Record() {
    TScratchSource source(Path);
    TStringStream out;
    TSnapshotProgress p;
    RecordRegistry(out, OnlyCurrentUser(), source, p);
    return out.DataString();
  }
  static TRegHiveSet OnlyCurrentUser() {
    TRegHiveSet s{};
    s[static_cast<int>(TRegHive::CurrentUser)] = true;
    return s;
  }
  std::string Path;
  TRegistry Reg;
};

TEST_F(RegistryRecorder, ValuesOfEveryKindAndKeysThatVanish) {
  Reg.WriteString("", "x");
  Reg.WriteString("Name", "tool");
  Reg.WriteExpandString("Expand", "%TEMP%");
  Reg.WriteInteger("Count", -1);
  const std::string big(40000, 'b');
  Reg.WriteBinaryData("Big", big.data(), static_cast<int32_t>(big.size()));
  const unsigned char bin[] = {1, 10, 255};
  Reg.WriteBinaryData("Bin", bin, 3);
  RegSetValueExA(Reg.CurrentKey(), "Multi", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>("a\0b\0"), 5);
  ASSERT_TRUE(Reg.CreateKey("Sub"));
  ASSERT_TRUE(Reg.CreateKey("Doomed"));
  EXPECT_EQ(Record(), "00HKEY_CURRENT_USER\r\n"
                      "11@\r\n23x\r\n"
                      "11Big\r\n25Binary data over 32K - changes not tracked\r\n"
                      "11Bin\r\n2501,0A,FF\r\n"
                      "11Count\r\n26-1\r\n"
                      "11Expand\r\n24%TEMP%\r\n"
                      "11Multi\r\n2961,00,62,00,00\r\n"
                      "11Name\r\n23tool\r\n"
                      "10Sub\r\n")
      << "a key deleted while the snapshot is taken is left out, the rest stays";
}

TEST_F(RegistryRecorder, ListingsEndEarlyWhenItemsGoAfterTheKeyWasMeasured) {
  Reg.WriteString("One", "1");
  Reg.WriteString("Two", "2");
  ASSERT_TRUE(Reg.CreateKey("A"));
  ASSERT_TRUE(Reg.CreateKey("B"));
  TWinRegistrySource source;
  std::unique_ptr<TRegistrySource::TKey> hive = source.OpenHive(TRegHive::CurrentUser);
  ASSERT_TRUE(hive);
  std::unique_ptr<TRegistrySource::TKey> key = source.OpenKey(*hive, Path);
  ASSERT_TRUE(key);
  std::vector<std::string> values;
  EXPECT_TRUE(source.Values(*key, [&](const std::string& Name, uint32_t, const uint8_t*, size_t) {
    values.push_back(Name);
    if (values.size() == 1) RegDeleteValueA(Reg.CurrentKey(), Name == "One" ? "Two" : "One");
  }));
  EXPECT_EQ(values.size(), 1u) << "the value deleted during the listing is left out";
  RegDeleteKeyA(HKEY_CURRENT_USER, (Path + "\\B").c_str());
  std::vector<std::string> names;
  EXPECT_TRUE(source.SubKeys(*key, names));
  EXPECT_EQ(names, std::vector<std::string>{"A"}) << "the key deleted since it was counted is left out";
}

TEST(RegistrySource, AKeyThatOpensButCannotBeListedIsLeftOut) {
  // Under Wine this key opens as a handle of the performance data.
  TWinRegistrySource source;
  std::unique_ptr<TRegistrySource::TKey> hive = source.OpenHive(TRegHive::LocalMachine);
  ASSERT_TRUE(hive);
  std::unique_ptr<TRegistrySource::TKey> key =
      source.OpenKey(*hive, "Software\\Microsoft\\Windows NT\\CurrentVersion\\Perflib\\009");
  if (!key) GTEST_SKIP() << "no such key here";
  EXPECT_NO_THROW(source.Values(*key, [](const std::string&, uint32_t, const uint8_t*, size_t) {}));
  std::vector<std::string> names;
  EXPECT_NO_THROW(source.SubKeys(*key, names));
}

}  // namespace
