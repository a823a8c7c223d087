// The change monitor end to end, as a user runs it around an installation:
// "prbw.exe /SNAPSHOT /AUTOCLOSE", a scripted change (a file added, one
// modified, a registry value added under HKEY_CURRENT_USER, an INI key
// changed), the same command again, and the comparison of the two sets,
// which lists exactly those changes. The watched drive is a fixture folder
// of its own (PRBW_TEST_DRIVE, mapped by with_drive.sh); the program runs
// from a copy in a folder of its own, where its sets are written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "maintenance/SystemSnapshot.h"
#include "rtl/Files.h"
#include "rtl/Registry.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"
#include "rtl/win32.h"
#include "tests/support/ProgramRun.h"

namespace {

const std::string kSettings = "Software\\Brel Software\\Probewise XP\\Snapshot";
const std::string kScratch = "Software\\PrbwSnapshotEndToEnd";
const char* const kIniSection = "PrbwSnapshotEndToEnd";

using TRun = TProgramRun;

TRun RunProgram(const std::string& Exe, const std::string& Arguments, const std::string& Folder) {
  return RunProgramIn(Exe, Arguments, Folder, 240000);
}

void WriteText(const std::string& Name, const std::string& Text) {
  TFileStream f(Name, fmCreate);
  f.WriteBuffer(Text.data(), static_cast<int64_t>(Text.size()));
}

std::string LongFolder(const std::string& Folder) {
  char buffer[MAX_PATH * 4];
  const DWORD n = GetLongPathNameA(Folder.c_str(), buffer, sizeof buffer);
  return n > 0 && n < sizeof buffer ? std::string(buffer, n) : Folder;
}

class SnapshotEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* drive = std::getenv("PRBW_TEST_DRIVE");
    ASSERT_TRUE(drive) << "run through with_drive.sh";
    Drive = LowerCase(drive) + "\\";
    Program = LongFolder(GetTempPath()) + "prbw_snap_e2e_" + std::to_string(GetCurrentProcessId()) + "\\";
    ForceDirectories(Program);
    ASSERT_TRUE(CopyFileA(PRBW_EXE, (Program + "prbw.exe").c_str(), FALSE));

    // Only the scratch drive, HKEY_CURRENT_USER and the INI files.
    TRegistry r;
    r.SetRootKey(HKEY_LOCAL_MACHINE);
    r.DeleteKey(kSettings);
    ASSERT_TRUE(r.OpenKey(kSettings, true));
    for (const char* name : {"bClassesRoot", "bLocalMachine", "bUsers", "bCurrentConfig"}) r.WriteString(name, "0");
    for (const char* name : {"bCurrentUser", "bCheckIni"}) r.WriteString(name, "1");
    r.WriteString("bDrive" + IntToStr(Drive[0] - 'a' + 1), "1");
    r.CloseKey();

    TRegistry u;
    u.DeleteKey(kScratch);
    ASSERT_TRUE(u.OpenKey(kScratch, true));
    u.WriteString("Kept", "1");
    WritePrivateProfileStringA(kIniSection, "Key", "old", "win.ini");
    WriteText(Drive + "kept.txt", "kept");
    WriteText(Drive + "modified.txt", "before");
  }

  void TearDown() override {
    TRegistry r;
    r.SetRootKey(HKEY_LOCAL_MACHINE);
    r.DeleteKey(kSettings);
    TRegistry u;
    u.DeleteKey(kScratch);
    WritePrivateProfileStringA(kIniSection, nullptr, nullptr, "win.ini");
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, "win.ini");
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((Program + "*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
      do DeleteFileA((Program + fd.cFileName).c_str());
      while (FindNextFileA(h, &fd));
      FindClose(h);
    }
    RemoveDirectoryA(Program.c_str());
  }

  std::string Drive, Program;
};

TEST_F(SnapshotEndToEnd, TheComparisonListsExactlyTheScriptedChanges) {
  TRun first = RunProgram(Program + "prbw.exe", "/SNAPSHOT /AUTOCLOSE", Program);
  ASSERT_TRUE(first.Finished) << "prbw.exe did not close itself";
  EXPECT_EQ(first.ExitCode, 0u);
  ASSERT_TRUE(FileExists(Program + "snapshot.1"));

  WriteText(Drive + "added.txt", "new");
  WriteText(Drive + "modified.txt", "after the change");
  {
    TRegistry u;
    ASSERT_TRUE(u.OpenKey(kScratch, false));
    u.WriteString("Added", "yes");
  }
  WritePrivateProfileStringA(kIniSection, "Key", "new", "win.ini");
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, "win.ini");

  TRun second = RunProgram(Program + "prbw.exe", "/AUTOCLOSE /SNAPSHOT", Program);
  ASSERT_TRUE(second.Finished);
  EXPECT_EQ(second.ExitCode, 0u);
  ASSERT_TRUE(FileExists(Program + "snapshot.2"));
  EXPECT_FALSE(FileExists(Program + "snapshot.3"));

  char windows[MAX_PATH];
  GetWindowsDirectoryA(windows, MAX_PATH);
  TCompareSetup setup;
  setup.Place.Folder = Program;
  setup.Place.WindowsFolder = windows;
  setup.CurrentFolder = Program;
  TSnapshotProgress progress;
  const std::string win = Concat({windows, "\\WIN.INI"}), system = Concat({windows, "\\SYSTEM.INI"});
  EXPECT_EQ(CompareSnapshots(Program + "snapshot.1", Program + "snapshot.2", setup, progress),
            (std::vector<std::string>{"The following directories and files were added:(1)", Concat({Drive, "added.txt"}),
                                      "The following files were modified:(1)", Concat({Drive, "modified.txt"}),
                                      Concat({"Changes made to: ", win}), Concat({"Keys changed in: ", win, ": (1)"}),
                                      Concat({"[", kIniSection, "]Key=old to new"}),
                                      Concat({"No changes made to INI file: ", system}), "Registry key values added: (1)",
                                      Concat({"HKEY_CURRENT_USER\\", kScratch, "\\Added=\"yes\""})}));
}

}  // namespace
