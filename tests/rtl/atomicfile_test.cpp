// Files written whole or not at all: the earlier file survives a writer that
// fails part way and a disk that fills up, no temporary file stays behind,
// and every refusal names the file and the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "rtl/AtomicFile.h"
#include "rtl/Errors.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"

#ifdef _WIN32
#include "rtl/win32.h"
#else
#include <sys/stat.h>
#endif

namespace {

std::string ReadAll(const std::string& FileName) {
  TMemoryStream m;
  m.LoadFromFile(FileName);
  return std::string(static_cast<const char*>(m.Memory()), static_cast<size_t>(m.Size()));
}

void WriteRaw(const std::string& FileName, const std::string& Text) {
  TFileStream f(FileName, fmCreate);
  f.WriteBuffer(Text.data(), static_cast<int64_t>(Text.size()));
}

TFileWriter Writes(const std::string& Text) {
  return [Text](TStream& S) { S.WriteBuffer(Text.data(), static_cast<int64_t>(Text.size())); };
}

// Takes the first Room bytes, then fails as a full disk does.
class TFillingStream : public TStream {
 public:
  TFillingStream(TStream& Inner, int64_t Room) : FInner(Inner), FRoom(Room) {}
  int64_t Read(void* Buffer, int64_t Count) override { return FInner.Read(Buffer, Count); }
  int64_t Write(const void* Buffer, int64_t Count) override {
    const int64_t n = Count < FRoom ? Count : FRoom;
    const int64_t done = FInner.Write(Buffer, n);
    FRoom -= done;
    if (done < Count) FFull = true;
    return done;
  }
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override { return FInner.Seek(Offset, Origin); }
  std::string FailureReason() const override { return FFull ? "There is not enough space on the disk" : ""; }

 private:
  TStream& FInner;
  int64_t FRoom;
  bool FFull = false;
};

class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = IncludeTrailingBackslash(GetTempPath() + "prbw_atomic_" + std::to_string(std::random_device{}()));
    ASSERT_TRUE(ForceDirectories(Dir));
    Target = Dir + "report.txt";
  }
  void TearDown() override {
    SetTempStreamWrapper(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(Dir), ec);
  }
  // The names in the folder, so that a stray temporary file shows.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(Dir)))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string Dir, Target;
};

TEST_F(AtomicFile, ReplacesWholeAndCreates) {
  WriteFileAtomic(Target, Writes("first"));
  EXPECT_EQ(ReadAll(Target), "first");
  WriteRaw(Target, "an earlier, longer report");
  WriteFileAtomic(Target, Writes("second"));
  EXPECT_EQ(ReadAll(Target), "second");
  // A writer may seek back and patch, and may write nothing at all.
  WriteFileAtomic(Target, [](TStream& S) {
    S.WriteBuffer("xxxx-tail", 9);
    S.SetPosition(0);
    S.WriteBuffer("head", 4);
  });
  EXPECT_EQ(ReadAll(Target), "head-tail");
  WriteFileAtomic(Target, [](TStream&) {});
  EXPECT_EQ(FileSize(Target), 0);
  // A string list goes through the same helper.
  TStringList lines;
  lines.SetText("[CPU]\nCount=2");
  WriteFileAtomic(Target, [&](TStream& S) { lines.SaveToStream(S); });
  EXPECT_EQ(ReadAll(Target), "[CPU]\r\nCount=2\r\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"report.txt"});
}

TEST_F(AtomicFile, AFailurePartWayLeavesTheEarlierFile) {
  const std::string earlier = "the good earlier report\r\n";
  WriteRaw(Target, earlier);
  const std::string big(200000, 'x');

  // The writer itself gives up half way: its own error passes on.
  EXPECT_THROW(WriteFileAtomic(Target,
                               [&](TStream& S) {
                                 S.WriteBuffer(big.data(), 100000);
                                 throw EConvertError("gave up");
                               }),
               EConvertError);
  EXPECT_EQ(ReadAll(Target), earlier);
  EXPECT_EQ(Names(), std::vector<std::string>{"report.txt"});

  // The disk fills after 70000 bytes: the error names the file and why.
  SetTempStreamWrapper([](TFileStream& File) { return std::make_unique<TFillingStream>(File, 70000); });
  try {
    WriteFileAtomic(Target, Writes(big));
    FAIL() << "a full disk passed as success";
  } catch (const EWriteError& E) {
    EXPECT_EQ(E.Message, "Cannot write file \"" + Target + "\". There is not enough space on the disk");
  }
  EXPECT_EQ(ReadAll(Target), earlier);
  EXPECT_EQ(Names(), std::vector<std::string>{"report.txt"});

  // Nothing there before: nothing there after.
  const std::string fresh = Dir + "fresh.txt";
  EXPECT_THROW(WriteFileAtomic(fresh, Writes(big)), EWriteError);
  EXPECT_FALSE(FileExists(fresh));
  EXPECT_EQ(Names(), std::vector<std::string>{"report.txt"});
}

#ifdef _WIN32
// ERROR_INVALID_NAME in the system's words.
const std::string InvalidNameText = SysErrorMessage(123);
#else
const std::string InvalidNameText = "Invalid name";
#endif
const char* const InvalidName = InvalidNameText.c_str();

TEST_F(AtomicFile, RefusalsNameTheFileAndTheReason) {
  ASSERT_TRUE(CreateDir(Dir + "folder"));
  WriteRaw(Target, "kept");
  struct Case {
    const char* Why;
    std::string FileName;
    const char* Verb;    // what failed: the creation, or the move over the name
    const char* Reason;  // "" when the system words it
  } cases[] = {
      {"empty name", "", "create", "No file name given"},
      {"a name ending in a delimiter", Dir + "folder" + PathDelim, "create", "No file name given"},
      {"a folder", Dir + "folder", "create", "A folder has this name"},
      {"a missing folder", Dir + "no" + PathDelim + "such" + PathDelim + "r.txt", "create", ""},
      // The system would write the stream "b.txt" of a file "a".
      {"a colon after the folder", Dir + "a:b.txt", "create", InvalidName},
      {"a question mark", Dir + "a?.txt", "create", InvalidName},
#ifdef _WIN32
      {"over MAX_PATH", Dir + std::string(300, 'n') + ".txt", "create", "The name is longer than 259 characters"},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    try {
      WriteFileAtomic(c.FileName, Writes("new"));
      ADD_FAILURE() << "written";
    } catch (const EStreamError& E) {
      const std::string head = std::string("Cannot ") + c.Verb + " file \"" + c.FileName + "\". ";
      ASSERT_EQ(E.Message.rfind(head, 0), 0u) << E.Message;
      const std::string reason = E.Message.substr(head.size());
      if (*c.Reason) {
        EXPECT_EQ(reason, c.Reason);
      } else {
        EXPECT_FALSE(reason.empty());
      }
    }
  }
  EXPECT_EQ(ReadAll(Target), "kept");
  EXPECT_EQ(Names(), (std::vector<std::string>{"folder", "report.txt"}));
}

// A read-only file and a read-only backup are named with what to do.
TEST(ReadOnlySave, TheMessageNamesTheFileAndWhatToDo) {
  EXPECT_EQ(ReadOnlySaveMessage("C:\\r\\ro.reg", "C:\\r\\ro.reg"),
            "Cannot save \"C:\\r\\ro.reg\": the file is read-only. Clear its read-only attribute (in its Properties) "
            "and save again.");
  EXPECT_EQ(ReadOnlySaveMessage("C:\\r\\a.dat", "C:\\r\\a.bak"),
            "Cannot save \"C:\\r\\a.dat\": its backup \"C:\\r\\a.bak\" is read-only. Clear its read-only attribute "
            "(in its Properties) and save again.");
}

void SetReadOnly(const std::string& FileName, bool ReadOnly) {
#ifdef _WIN32
  SetFileAttributesA(FileName.c_str(), ReadOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
#else
  chmod(FileName.c_str(), ReadOnly ? 0444 : 0644);
#endif
}

TEST_F(AtomicFile, ReadOnlyAndHeldFilesAreRefusedAndKept) {
  struct Case {
    const char* Why;
    bool ReadOnly;
    int Share;  // of a handle this test holds on the file; -1 for none
    int Error;
  } cases[] = {
#ifdef _WIN32
      {"read-only", true, -1, ERROR_ACCESS_DENIED},
      {"held exclusively", false, 0, ERROR_SHARING_VIOLATION},
      {"held by a reader that denies writers", false, FILE_SHARE_READ, ERROR_SHARING_VIOLATION},
      // Writing in place would work, moving the new file over it would not.
      {"held by a program that denies its replacement", false, FILE_SHARE_READ | FILE_SHARE_WRITE,
       ERROR_SHARING_VIOLATION},
#else
      {"read-only", true, -1, EACCES},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    WriteRaw(Target, "kept");
    SetReadOnly(Target, c.ReadOnly);
#ifdef _WIN32
    HANDLE held = c.Share < 0 ? INVALID_HANDLE_VALUE
                              : CreateFileA(Target.c_str(), GENERIC_READ, static_cast<DWORD>(c.Share), nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
#endif
    try {
      WriteFileAtomic(Target, Writes("new"));
      ADD_FAILURE() << "written";
    } catch (const EFCreateError& E) {
      // A read-only file: what to do, in the words of every save.
      EXPECT_EQ(E.Message, c.ReadOnly ? ReadOnlySaveMessage(Target, Target)
                                      : "Cannot create file \"" + Target + "\". " + SysErrorMessage(c.Error));
    }
#ifdef _WIN32
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
#endif
    SetReadOnly(Target, false);
    EXPECT_EQ(ReadAll(Target), "kept");
    EXPECT_EQ(Names(), std::vector<std::string>{"report.txt"});
  }
}

TEST_F(AtomicFile, BackupKeepsTheBytesTheReplaceTakesAway) {
  const std::string backup = Dir + "report.bak";
  WriteRaw(Target, "first");
  WriteRaw(backup, "an earlier backup");
  BackupFileAtomic(Target, backup);
  EXPECT_EQ(ReadAll(backup), "first");
  EXPECT_EQ(ReadAll(Target), "first");
  // The backup may share the file's data: replacing the file whole must
  // leave it, also over several saves.
  WriteFileAtomic(Target, Writes("second"));
  EXPECT_EQ(ReadAll(backup), "first");
  BackupFileAtomic(Target, backup);
  WriteFileAtomic(Target, Writes("third"));
  EXPECT_EQ(ReadAll(Target), "third");
  EXPECT_EQ(ReadAll(backup), "second");
  // A backup that already is another name of the file: no stray name stays.
  DeleteFile(backup);
  ASSERT_TRUE(MakeHardLink(Target, backup));
  BackupFileAtomic(Target, backup);
  EXPECT_EQ(ReadAll(backup), "third");
  EXPECT_EQ(Names(), (std::vector<std::string>{"report.bak", "report.txt"}));
}

TEST_F(AtomicFile, RefusedBackupChangesNothing) {
  WriteRaw(Target, "kept");
  ASSERT_TRUE(CreateDir(Dir + "folder.bak"));
  EXPECT_THROW(BackupFileAtomic(Target, Dir + "folder.bak"), EFCreateError);
  const std::string backup = Dir + "report.bak";
  WriteRaw(backup, "old backup");
  SetReadOnly(backup, true);
  try {
    BackupFileAtomic(Target, backup);
    ADD_FAILURE() << "replaced a read-only backup";
  } catch (const EFCreateError& E) {
    EXPECT_EQ(E.Message, ReadOnlySaveMessage(Target, backup));
  }
  SetReadOnly(backup, false);
  EXPECT_EQ(ReadAll(backup), "old backup");
  EXPECT_EQ(ReadAll(Target), "kept");
  EXPECT_EQ(Names(), (std::vector<std::string>{"folder.bak", "report.bak", "report.txt"}));
}

// The save with a backup: both files or neither. Every failure leaves the
// file, its earlier backup and the folder as they were, and names the file
// that failed with the reason.
TEST_F(AtomicFile, SaveWithBackupIsBothOrNothing) {
  const std::string backup = Dir + "report.bak";
  struct Case {
    const char* Why;
    std::string Failing;  // the file the error names
    int Share;            // of a handle this test holds on it; -1 for none
    bool ReadOnly;
    int64_t Room;  // bytes the disk takes; -1 for no limit
  } cases[] = {
#ifdef _WIN32
      {"the file held exclusively", Target, 0, false, -1},
      {"the file held by a program that denies its replacement", Target, FILE_SHARE_READ | FILE_SHARE_WRITE, false,
       -1},
      {"the backup held exclusively", backup, 0, false, -1},
#endif
      {"the file read-only", Target, -1, true, -1},
      {"the backup read-only", backup, -1, true, -1},
      {"the disk fills while writing", Target, -1, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    WriteRaw(Target, "old");
    WriteRaw(backup, "older");
    SetReadOnly(c.Failing, c.ReadOnly);
#ifdef _WIN32
    HANDLE held = c.Share < 0 ? INVALID_HANDLE_VALUE
                              : CreateFileA(c.Failing.c_str(), GENERIC_READ, static_cast<DWORD>(c.Share), nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
#endif
    if (c.Room >= 0)
      SetTempStreamWrapper([&c](TFileStream& File) { return std::make_unique<TFillingStream>(File, c.Room); });
    try {
      WriteFileAtomicWithBackup(Target, backup, Writes("new"));
      ADD_FAILURE() << "saved";
    } catch (const Exception& E) {
      if (c.ReadOnly) {
        EXPECT_EQ(E.Message, ReadOnlySaveMessage(Target, c.Failing));
      } else {
        EXPECT_EQ(E.Message.rfind("Cannot ", 0), 0u) << E.Message;
        EXPECT_NE(E.Message.find("\"" + c.Failing + "\". "), std::string::npos) << E.Message;
        EXPECT_GT(E.Message.size(), E.Message.find("\". ") + 3) << "no reason: " << E.Message;
      }
    }
    SetTempStreamWrapper(nullptr);
#ifdef _WIN32
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
#endif
    SetReadOnly(c.Failing, false);
    EXPECT_EQ(ReadAll(Target), "old");
    EXPECT_EQ(ReadAll(backup), "older");
    EXPECT_EQ(Names(), (std::vector<std::string>{"report.bak", "report.txt"}));
  }

  WriteFileAtomicWithBackup(Target, backup, Writes("new"));
  EXPECT_EQ(ReadAll(Target), "new");
  EXPECT_EQ(ReadAll(backup), "old");
  // No earlier backup, then no file at all: nothing to keep.
  DeleteFile(backup);
  WriteFileAtomicWithBackup(Target, backup, Writes("newer"));
  EXPECT_EQ(ReadAll(backup), "new");
  DeleteFile(backup);
  DeleteFile(Target);
  WriteFileAtomicWithBackup(Target, backup, Writes("first"));
  EXPECT_EQ(ReadAll(Target), "first");
  EXPECT_EQ(Names(), std::vector<std::string>{"report.txt"});
}

// The names FileName's data has (hard links).
uint64_t LinkCount(const std::string& FileName) {
#ifdef _WIN32
  HANDLE h = CreateFileA(FileName.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 0;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool ok = GetFileInformationByHandle(h, &info);
  CloseHandle(h);
  return ok ? info.nNumberOfLinks : 0;
#else
  return std::filesystem::hard_link_count(std::filesystem::path(FileName));
#endif
}

// What a program killed while the new bytes are written leaves: the file
// and its earlier backup as they were, one temporary file, and no second
// name of the user's file anywhere.
TEST_F(AtomicFile, ASaveWithBackupKilledWhileWritingLeavesOneStrayAndNoSecondName) {
  const std::string backup = Dir + "report.bak";
  for (bool earlierBackup : {true, false}) {
    SCOPED_TRACE(earlierBackup ? "with an earlier backup" : "without one");
    WriteRaw(Target, "old");
    if (earlierBackup) WriteRaw(backup, "older");
    bool seen = false;
    WriteFileAtomicWithBackup(Target, backup, [&](TStream& S) {
      S.WriteBuffer("ne", 2);
      seen = true;
      std::vector<std::string> strays;
      for (const std::string& n : Names())
        if (n.rfind("~prbw", 0) == 0) strays.push_back(n);
      EXPECT_EQ(strays.size(), 1u) << "stray temporary files";
      EXPECT_EQ(LinkCount(Target), 1u) << "the user's file has a second name";
      EXPECT_EQ(ReadAll(Target), "old");
      if (earlierBackup) {
        EXPECT_EQ(ReadAll(backup), "older");
      }
      S.WriteBuffer("w", 1);
    });
    EXPECT_TRUE(seen);
    EXPECT_EQ(ReadAll(Target), "new");
    EXPECT_EQ(ReadAll(backup), "old");
    EXPECT_EQ(LinkCount(Target), 1u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"report.bak", "report.txt"}));
    DeleteFile(backup);
  }
}

#ifndef _WIN32
TEST(FileStreamErrors, AFullDeviceNamesTheFileAndTheReason) {
  // /dev/full takes nothing: the system's own "no space" comes back.
  TFileStream full("/dev/full", fmOpenWrite);
  try {
    full.WriteBuffer("x", 1);
    FAIL() << "no error";
  } catch (const EWriteError& E) {
    EXPECT_EQ(E.Message, "Cannot write to file \"/dev/full\". " + SysErrorMessage(ENOSPC));
  }
  EXPECT_EQ(full.LastError(), ENOSPC);
}
#endif

}  // namespace
