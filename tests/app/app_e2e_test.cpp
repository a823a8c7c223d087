// The program end to end, as a scheduled task runs it: prbw.exe with
// "/TEXTREPORT=" and "/AUTOCLOSE" writes the full inventory over the earlier
// one, closes itself and leaves its window settings in the registry; a job
// whose writer the program lacks is skipped, and a job that fails never
// waits for a click: the run closes with a failure code and the earlier
// file stays whole.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "rtl/Files.h"
#include "rtl/Registry.h"
#include "rtl/StringList.h"
#include "rtl/win32.h"
#include "tests/support/ProgramRun.h"

namespace {

const char* const kConfigKey = "Software\\Brel Software\\Probewise XP\\Config";

using TRun = TProgramRun;

// Runs prbw.exe with Arguments in Folder and waits up to TimeoutMs.
TRun RunProgram(const std::string& Arguments, const std::string& Folder, DWORD TimeoutMs = 120000) {
  return RunProgramIn(PRBW_EXE, Arguments, Folder, TimeoutMs);
}

std::string ReadText(const std::string& FileName) {
  TStringList lines;
  lines.LoadFromFile(FileName);
  return lines.Text();
}

// The name a file has on disk (case as created), or of the first matching
// a pattern; "" for none.
std::string NameOnDisk(const std::string& Path) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(Path.c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return "";
  FindClose(h);
  return fd.cFileName;
}

// Whether Folder holds a file matching Pattern.
bool AnyFile(const std::string& Folder, const char* Pattern) { return !NameOnDisk(Folder + Pattern).empty(); }

// The window's stored bounds, as the program reads them at its start.
void StoreWindowBounds(const char* Maximized) {
  TRegistry r;
  r.SetRootKey(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(r.OpenKey(kConfigKey, true));
  r.WriteString("iLeft", "100");
  r.WriteString("iTop", "80");
  r.WriteString("iWidth", "700");
  r.WriteString("iHeight", "500");
  r.WriteString("bMaximized", Maximized);
}

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = GetTempPath() + "prbw_e2e_" + std::to_string(GetCurrentProcessId()) + "\\";
    ForceDirectories(Folder);
    TRegistry r;
    r.SetRootKey(HKEY_LOCAL_MACHINE);
    r.DeleteKey(kConfigKey);
  }
  void TearDown() override {
    for (const char* name : {"inventory.txt", "Rel.TXT", "x.htm", "x.txt", "ro.txt", "held.txt"}) {
      SetFileAttributesA((Folder + name).c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileA((Folder + name).c_str());
    }
    RemoveDirectoryA(Folder.c_str());
  }
  std::string Folder;
};

TEST_F(EndToEnd, TextReportAndAutoClose) {
  const std::string report = Folder + "inventory.txt";
  TStringList stale;
  stale.Add("[Stale]");
  stale.SaveToFile(report);
  TRun run = RunProgram("/TEXTREPORT=" + report + " /AUTOCLOSE", Folder);
  ASSERT_TRUE(run.Started);
  ASSERT_TRUE(run.Finished) << "prbw.exe did not close itself";
  EXPECT_EQ(run.ExitCode, 0u);
  EXPECT_EQ(run.ErrorOutput, "") << "a run that went well has nothing to say";
  ASSERT_TRUE(FileExists(report));
  EXPECT_FALSE(AnyFile(Folder, "~prbw*")) << "a temporary file stayed behind";

  TStringList lines;
  lines.LoadFromFile(report);
  EXPECT_EQ(lines.IndexOf("[Stale]"), -1) << "the earlier report was not replaced whole";
  // Every engine section, in the engine's report order.
  const char* const sections[] = {"[Machine]", "[Operating System]", "[CPU]", "[Memory]", "[Display]",
                                  "[Advanced Power Management]", "[Media]", "[Network]", "[Devices]",
                                  "[ODBC]", "[DirectX]", "[Disks]", "[Processes]", "[Printers]",
                                  "[User Startup]"};
  int at = -1;
  for (const char* s : sections) {
    int i = lines.IndexOf(s);
    EXPECT_GT(i, at) << s << " missing or out of order";
    if (i > at) at = i;
  }
  // The program saw itself running.
  EXPECT_NE(lines.Text().find("prbw.exe"), std::string::npos);

  // The settings saved on close.
  TRegistry r(KEY_READ);
  r.SetRootKey(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(r.OpenKeyReadOnly(kConfigKey));
  for (const char* name : {"iLeft", "iTop", "iWidth", "iHeight", "iOutlookWidth", "sCaptureFolder", "URLHistory0"})
    EXPECT_TRUE(r.ValueExists(name)) << name;
  EXPECT_EQ(r.ReadString("iLeft"), "50");
  EXPECT_EQ(r.ReadString("iOutlookWidth"), "136");
}

// A window closed maximised comes back maximised, and restored goes back to
// the bounds it had before: a run that changes nothing stores both as they
// were.
TEST_F(EndToEnd, TheWindowComesBackAsItWasClosed) {
  for (const char* maximized : {"1", "0"}) {
    SCOPED_TRACE(std::string("bMaximized ") + maximized);
    ASSERT_NO_FATAL_FAILURE(StoreWindowBounds(maximized));
    TRun run = RunProgram("/AUTOCLOSE", Folder);
    ASSERT_TRUE(run.Finished) << "prbw.exe did not close itself";
    EXPECT_EQ(run.ExitCode, 0u);
    TRegistry r(KEY_READ);
    r.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(r.OpenKeyReadOnly(kConfigKey));
    EXPECT_EQ(r.ReadString("bMaximized"), maximized);
    EXPECT_EQ(r.ReadString("iLeft"), "100");
    EXPECT_EQ(r.ReadString("iTop"), "80");
    EXPECT_EQ(r.ReadString("iWidth"), "700");
    EXPECT_EQ(r.ReadString("iHeight"), "500");
  }
}

// Restarted maximised, the window fills the work area every time and never
// covers the taskbar, which the desktop shows only once a tray icon (the
// program's own) is there: restarts enough to catch the order going either
// way.
TEST_F(EndToEnd, AMaximisedRestartLeavesTheTaskbarFree) {
  ASSERT_NO_FATAL_FAILURE(StoreWindowBounds("1"));
  // Each program's main window and the taskbar as another program sees
  // them, the last time both were shown and the window maximised.
  struct TSight {
    RECT Client{}, Taskbar{};
  };
  for (int restart = 0; restart < 10; ++restart) {
    SCOPED_TRACE("restart " + std::to_string(restart));
    std::mutex lock;
    std::map<DWORD, TSight> seen;
    std::atomic<bool> done{false};
    std::thread watch([&] {
      while (!done) {
        HWND bar = FindWindowA("Shell_TrayWnd", nullptr);
        for (HWND w = FindWindowA(nullptr, "Probewise XP"); w; w = FindWindowExA(nullptr, w, nullptr, "Probewise XP")) {
          TSight s;
          DWORD pid = 0;
          GetWindowThreadProcessId(w, &pid);
          if (!bar || !IsWindowVisible(bar) || !IsWindowVisible(w) || !IsZoomed(w) || !GetClientRect(w, &s.Client) ||
              !GetWindowRect(bar, &s.Taskbar))
            continue;
          MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&s.Client), 2);
          std::lock_guard<std::mutex> hold(lock);
          seen[pid] = s;
        }
        Sleep(20);
      }
    });
    TRun run = RunProgram("/AUTOCLOSE", Folder);
    done = true;
    watch.join();
    ASSERT_TRUE(run.Finished) << "prbw.exe did not close itself";
    const auto it = seen.find(run.ProcessId);
    ASSERT_NE(it, seen.end()) << "the window was never seen maximised beside the taskbar";
    const TSight& s = it->second;
    RECT overlap{};
    EXPECT_FALSE(IntersectRect(&overlap, &s.Client, &s.Taskbar))
        << "window client " << s.Client.left << "," << s.Client.top << "," << s.Client.right << "," << s.Client.bottom
        << " covers the taskbar at " << s.Taskbar.left << "," << s.Taskbar.top;
    // And fills what the taskbar leaves (the desktop's taskbar lies along
    // the bottom).
    EXPECT_EQ(s.Client.bottom, s.Taskbar.top);
  }
}

TEST_F(EndToEnd, RelativeNameWithItsCaseAndSwitchesInAnyCase) {
  // Auto-close first: the report is still written before the program closes.
  TRun run = RunProgram("/autoclose /textreport=Rel.TXT", Folder);
  ASSERT_TRUE(run.Finished);
  EXPECT_EQ(run.ExitCode, 0u);
  EXPECT_EQ(NameOnDisk(Folder + "Rel.TXT"), "Rel.TXT");
}

TEST_F(EndToEnd, AFailedJobNeverWaitsAndKeepsTheEarlierFile) {
  // "/AUTOCLOSE" anywhere on the line: no box waits for a click, wherever
  // the switch stands and whatever stops the job, and what went wrong is
  // on standard error for the script that started the run.
  const std::string earlier = "[Earlier]\r\nkept=1\r\n";
  for (const char* name : {"ro.txt", "held.txt"}) {
    TStringList l;
    l.SetText(earlier);
    l.SaveToFile(Folder + name);
  }
  SetFileAttributesA((Folder + "ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  HANDLE held = CreateFileA((Folder + "held.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const std::string longName(300, 'n');
  struct Case {
    const char* Why;
    std::string Arguments;
    std::string Said;  // on standard error
  } cases[] = {
      {"missing folder, relative", "/TEXTREPORT=nodir\\r.txt /AUTOCLOSE", "Cannot create file \""},
      {"missing folder, auto-close first", "/AUTOCLOSE /TEXTREPORT=" + Folder + "no\\such\\folder\\inventory.txt",
       "no\\such\\folder\\inventory.txt\""},
      {"read-only target", "/TEXTREPORT=ro.txt /AUTOCLOSE", "ro.txt\""},
      {"held by another program", "/AUTOCLOSE /TEXTREPORT=held.txt", "held.txt\""},
      {"over MAX_PATH", "/TEXTREPORT=" + Folder + longName + ".txt /AUTOCLOSE", "\". The name is longer than 259"},
      {"a name part over the system's length", "/TEXTREPORT=" + longName.substr(0, 256) + " /AUTOCLOSE",
       "\". A part of the name is longer than 255 characters"},
      {"the console device", "/TEXTREPORT=CON /AUTOCLOSE", "\"CON\". \"CON\" is a reserved device name"},
      {"the null device with an extension", "/AUTOCLOSE /HTMLEXPORT=nul.htm", "\"nul.htm\" is a reserved device name"},
      {"a serial port", "/TEXTREPORT=" + Folder + "COM1 /AUTOCLOSE", "\"COM1\" is a reserved device name"},
      {"a printer port", "/TEXTREPORT=lpt1.txt /AUTOCLOSE", "\"lpt1.txt\" is a reserved device name"},
      {"aux", "/TEXTREPORT=aux /AUTOCLOSE", "\"aux\" is a reserved device name"},
      {"empty name", "/TEXTREPORT= /AUTOCLOSE", "\"/TEXTREPORT=\" needs a file name"},
      {"mistyped switch", "/TEXTREPORT x.txt /AUTOCLOSE", "Ignored parameters: \"/TEXTREPORT\", \"x.txt\""},
      {"mistyped separator", "/AUTOCLOSE /TEXTREPORT:x.txt", "Ignored parameters: \"/TEXTREPORT:x.txt\""},
      // Not the stream "b.txt" of a file "a", which nobody would find.
      {"a colon after the folder", "/TEXTREPORT=" + Folder + "a:b.txt /AUTOCLOSE", "a:b.txt\". Invalid name"},
      {"a colon, relative", "/AUTOCLOSE /TEXTREPORT=a:b:c.txt", "a:b:c.txt\". Invalid name"},
  };
  const size_t entries = FolderEntries(Folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    TRun run = RunProgram(c.Arguments, Folder);
    ASSERT_TRUE(run.Finished) << "the program did not close itself";
    EXPECT_EQ(run.ExitCode, 1u);
    EXPECT_NE(run.ErrorOutput.find(c.Said), std::string::npos) << run.ErrorOutput;
    EXPECT_FALSE(AnyFile(Folder, "~prbw*")) << "a temporary file stayed behind";
    EXPECT_FALSE(FileExists(Folder + "x.txt"));
    EXPECT_EQ(FolderEntries(Folder), entries) << "a file was written";
  }
  CloseHandle(held);
  EXPECT_EQ(ReadText(Folder + "ro.txt"), earlier);
  EXPECT_EQ(ReadText(Folder + "held.txt"), earlier);
}

}  // namespace
