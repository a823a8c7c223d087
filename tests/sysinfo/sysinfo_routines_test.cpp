// The system-facing support routines under Wine pinned to XP.
#include <gtest/gtest.h>

#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "sysinfo/Zorvek_Routines.h"

#include <shlobj.h>

namespace {

TEST(Routines, PlatformGlobalsOnXP) {
  EXPECT_EQ(GetOSVersionCode(), 9);
  EXPECT_EQ(OSVersionCode(), 9);
  EXPECT_TRUE(IsNT());
  EXPECT_TRUE(IsXP());
  EXPECT_FALSE(Is2000() || Is95() || Is95OSR2() || Is98() || Is98SE() || IsME());
  EXPECT_FALSE(IsWin9xPlatform());
  EXPECT_EQ(OSName(), "Windows XP");
  EXPECT_EQ(DeviceClassKey(), "SYSTEM\\CurrentControlSet\\Control\\Class");
  EXPECT_FALSE(CurrentComputerName().empty());
  EXPECT_FALSE(CurrentUserName().empty());
  EXPECT_EQ(CurrentUserName(), ReadUserName());
}

TEST(Routines, VersionOverridesNestAndEnd) {
  const TOSVersion* Real = &OSVersion();
  {
    const TOSVersionOverride Windows98(OSVersionOfCode(3, true));
    EXPECT_FALSE(IsNT());
    EXPECT_TRUE(IsWin9xPlatform());
    EXPECT_EQ(DeviceClassKey(), "SYSTEM\\CurrentControlSet\\Services\\Class");
    {
      const TOSVersionOverride Windows2000(OSVersionOfCode(7, false));
      EXPECT_TRUE(IsNT() && Is2000());
    }
    EXPECT_TRUE(Is98());  // the outer one again
  }
  EXPECT_EQ(&OSVersion(), Real);
  EXPECT_TRUE(IsXP());
}

TEST(Routines, EnvironmentIsReadWhole) {
  // Far beyond the 4,096 characters the environment used to be cut at.
  const std::string Big(20000, 'x');
  ASSERT_TRUE(SetEnvironmentVariableA("PRBW_BIG_TEST_VALUE", Big.c_str()));
  ASSERT_TRUE(SetEnvironmentVariableA("PRBW_ZZ_AFTER", "tail"));
  TStringList List;
  List.Add("stale");
  ReadEnvironment(List);
  EXPECT_EQ(List.IndexOf("stale"), -1);
  EXPECT_EQ(List.Values("PRBW_BIG_TEST_VALUE"), Big);
  EXPECT_EQ(List.Values("PRBW_ZZ_AFTER"), "tail");
  SetEnvironmentVariableA("PRBW_BIG_TEST_VALUE", nullptr);
  SetEnvironmentVariableA("PRBW_ZZ_AFTER", nullptr);
}

TEST(Routines, DriveInfo) {
  TDiskInfo C;
  GetDriveInfo("C:\\windows", C);
  EXPECT_EQ(C.Sign, "C:");
  EXPECT_EQ(C.MediaType, TMediaType::dtFixed);
  EXPECT_GT(C.Capacity, 0);
  EXPECT_GT(C.TotalClusters, 0u);
  EXPECT_FALSE(C.FileSystem.empty());
  EXPECT_EQ(C.SerialNumber, VolumeSerialText(C.Serial));
  EXPECT_TRUE(C.FileFlags.Contains(fsLongFileNames));
  EXPECT_TRUE(IsMediaPresent("C:"));

  // A letter that is not mapped: its type, and nothing else.
  TDiskInfo Q;
  Q.VolumeLabel = "stale";
  GetDriveInfo("Q:", Q);
  EXPECT_EQ(Q.MediaType, TMediaType::dtNotExists);
  EXPECT_EQ(Q.Capacity, 0);
  EXPECT_EQ(Q.TotalClusters, 0u);
  EXPECT_EQ(Q.Serial, 0u);
  EXPECT_EQ(Q.VolumeLabel, "");
  EXPECT_EQ(Q.FileSystem, "");
  EXPECT_TRUE(Q.FileFlags.Empty());
  EXPECT_FALSE(IsMediaPresent("Q:"));

  // No drive at all is a drive without media.
  TDiskInfo None;
  GetDriveInfo("", None);
  EXPECT_EQ(None.Capacity, 0);
  EXPECT_FALSE(IsMediaPresent(""));
}

TEST(Routines, FoldersAndFileVersion) {
  EXPECT_TRUE(SameText(GetWindowsFolder(), "C:\\windows"));
  const std::string Desktop = GetSpecialFolder(nullptr, CSIDL_DESKTOP);
  ASSERT_FALSE(Desktop.empty());
  EXPECT_EQ(GetProfileFolder() + Desktop.substr(Desktop.rfind('\\')), Desktop);
  // Virtual folders have no file-system path.
  EXPECT_EQ(GetSpecialFolder(nullptr, CSIDL_INTERNET), "");
  EXPECT_EQ(GetSpecialFolder(nullptr, CSIDL_DRIVES), "");

  std::string Description = "x", Version = "x";
  ReadFileVersion("C:\\windows\\system32\\kernel32.dll", Description, Version);
  EXPECT_EQ(std::count(Version.begin(), Version.end(), '.'), 3) << Version;
  ReadFileVersion("", Description, Version);
  EXPECT_EQ(Version, "");
  EXPECT_EQ(Description, "");
  Version = "x";
  ReadFileVersion("C:\\no\\such\\file.dll", Description, Version);
  EXPECT_EQ(Version, "");
}

TEST(Routines, StyleNameLists) {
  TStringList Names;
  StyleNamesOf(WS_GROUP | WS_VISIBLE | WS_CHILD, Names);
  // WS_GROUP and WS_MINIMIZEBOX share a bit: both appear.
  EXPECT_EQ(Names.CommaText(), "WS_CHILD,WS_GROUP,WS_MINIMIZEBOX,WS_VISIBLE");

  Names.Clear();
  ExStyleNamesOf(0, Names);
  EXPECT_EQ(Names.CommaText(), "WS_EX_LEFT,WS_EX_LTRREADING,WS_EX_RIGHTSCROLLBAR");
  Names.Clear();
  ExStyleNamesOf(WS_EX_TOPMOST | WS_EX_RIGHT | WS_EX_APPWINDOW, Names);
  EXPECT_EQ(Names.CommaText(), "WS_EX_TOPMOST,WS_EX_RIGHT,WS_EX_LTRREADING,WS_EX_RIGHTSCROLLBAR,WS_EX_APPWINDOW");

  Names.Clear();
  ClassStyleNamesOf(CS_DBLCLKS | 0x0004 | 0x0100, Names);
  EXPECT_EQ(Names.CommaText(), "CS_KEYCVTWINDOW,CS_DBLCLKS,CS_NOKEYCVT");
}

TEST(Routines, WindowDetails) {
  const HWND W = CreateWindowExA(0, "STATIC", "probe caption", WS_POPUP, 10, 20, 100, 50, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(W, nullptr);
  const auto D = ReadWindowDetails(W);
  DestroyWindow(W);
  EXPECT_TRUE(SameText(D->ClassName, "Static"));
  EXPECT_EQ(D->Text, "probe caption");
  EXPECT_EQ(D->Process, GetCurrentProcessId());
  EXPECT_EQ(D->Thread, GetCurrentThreadId());
  EXPECT_EQ(D->Rect.right - D->Rect.left, 100);
  EXPECT_FALSE(D->Visible);
  EXPECT_GE(D->StyleNames.IndexOf("WS_POPUP"), 0);
  EXPECT_GE(D->ExStyleNames.IndexOf("WS_EX_LEFT"), 0);
}

TEST(Routines, TickCountDoesNotWrap) {
  const uint64_t Before = GetTickCount();
  const uint64_t T = TickCount64();
  // GetTickCount64 is there under Wine: the same clock without the 32-bit wrap.
  EXPECT_GE(T + 1000, Before);
  EXPECT_LE(T, Before + 1000 + (uint64_t(1) << 32));
}

}  // namespace
