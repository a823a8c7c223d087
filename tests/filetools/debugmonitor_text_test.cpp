// The program start monitor's texts: exception names, addresses in full,
// checksum and version texts, paths given by the system made drive paths,
// and the unload rows of modules loaded at the same base.
#include <gtest/gtest.h>

#include "filetools/DebugMonitorText.h"
#include "rtl/FormatSettings.h"

namespace {

TEST(DebugMonitorText, ExceptionNames) {
  struct Case { uint32_t Code; const char* Name; } cases[] = {
      {0x80000002, "Datatype Misalignment"}, {0x80000003, "Breakpoint"},
      {0xC0000005, "Access Violation"},      {0xC0000096, "Privlidged Instruction"},
      {0xC00000FD, "Stack Overflow"},        {0xC0000094, "Int Divide by Zero"},
      {0, "Unknown Error"},                  {0xE06D7363, "Unknown Error"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExceptionCodeName(c.Code), c.Name) << std::hex << c.Code;
}

TEST(DebugMonitorText, NumbersAsTheRowsShowThem) {
  // Bases above 4 GB keep every digit.
  EXPECT_EQ(ModuleAddressText(0x7FFE12340000ull), "00007FFE12340000");
  EXPECT_EQ(ModuleAddressText(0x400000), "0000000000400000");
  EXPECT_EQ(ModuleAddressText(~0ull), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(CreateThreadInfo(0x2a), "ID = 2A");
  EXPECT_EQ(ExitThreadInfo(0x2a, 42), "ID =       2A   Exit Code = 42");
  EXPECT_EQ(ExitThreadInfo(0x12345678, 0xFFFFFFFF), "ID = 12345678   Exit Code = -1");
  EXPECT_EQ(ChecksumText(0x024a0126), "024a-0126");
  EXPECT_EQ(ChecksumText(0), "0000-0000");
  EXPECT_EQ(ChecksumText(0xFFFF0001), "ffff-0001");
}

TEST(DebugMonitorText, FixedVersionKeepsMinorWhole) {
  struct Case { uint32_t Major, Minor; const char* Text; } cases[] = {
      {4, 10, "4.10"}, {5, 1, "5.01"}, {1, 0, "1.00"}, {1, 100, "1.100"}, {6, 65535, "6.65535"},
  };
  for (const Case& c : cases) EXPECT_EQ(FixedVersionText(c.Major, c.Minor), c.Text);
}

TEST(DebugMonitorText, SizesBeyond32Bits) {
  TFormatSettings saved = FormatSettings;
  FormatSettings.ThousandSeparator = ',';
  EXPECT_EQ(ModuleSizeText(0), "0");
  EXPECT_EQ(ModuleSizeText(1234567), "1,234,567");
  EXPECT_EQ(ModuleSizeText(5ull << 32), "21,474,836,480");
  FormatSettings = saved;
}

TEST(DebugMonitorText, SplitPath) {
  EXPECT_EQ(SplitModulePath("C:\\windows\\system32\\ntdll.dll"),
            std::make_pair(std::string("ntdll.dll"), std::string("C:\\windows\\system32\\")));
  EXPECT_EQ(SplitModulePath("x.dll"), std::make_pair(std::string("x.dll"), std::string()));
  EXPECT_EQ(SplitModulePath(""), std::make_pair(std::string(), std::string()));
  EXPECT_EQ(SplitModulePath("C:\\"), std::make_pair(std::string(), std::string("C:\\")));
}

TEST(DebugMonitorText, DevicePathsBecomeDrivePaths) {
  const std::vector<std::pair<std::string, std::string>> devices = {
      {"C:", "\\Device\\HarddiskVolume1"}, {"D:", "\\Device\\HarddiskVolume12"}, {"E:", "\\Device\\CdRom0"}};
  struct Case { const char* In; const char* Out; } cases[] = {
      {"\\??\\C:\\windows\\system32\\ntdll.dll", "C:\\windows\\system32\\ntdll.dll"},
      {"\\\\?\\C:\\x.dll", "C:\\x.dll"},
      {"\\??\\UNC\\server\\share\\x.dll", "\\\\server\\share\\x.dll"},
      {"\\Device\\HarddiskVolume1\\Windows\\x.dll", "C:\\Windows\\x.dll"},
      // Volume1 is no prefix of Volume12's paths.
      {"\\Device\\HarddiskVolume12\\y.dll", "D:\\y.dll"},
      {"\\device\\cdrom0\\z.dll", "E:\\z.dll"},
      {"\\Device\\HarddiskVolume7\\q.dll", "\\Device\\HarddiskVolume7\\q.dll"},
      {"C:\\plain.dll", "C:\\plain.dll"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DevicePathToDrivePath(c.In, devices), c.Out) << c.In;
}

TEST(DebugMonitorText, TextUpToZero) {
  EXPECT_EQ(TextUpToZero(std::string_view("abc\0def", 7)), "abc");
  EXPECT_EQ(TextUpToZero("no zero"), "no zero");
  EXPECT_EQ(TextUpToZero(std::string_view("\0x", 2)), "");
}

TEST(DebugMonitorText, LoadAndUnloadRows) {
  TLoadedModules modules;
  TModuleDetails first{"a.dll", "C:\\one\\", "1", "01/02/03", "1.00"};
  TModuleDetails second{"b.dll", "C:\\two\\", "2", "04/05/06", "2.00"};
  const uint64_t base = 0x180000000ull;
  TDebugRow load = LoadDllRow(base, first);
  EXPECT_EQ(load.Event, "Loading DLL");
  EXPECT_EQ(load.Info, "a.dll");
  EXPECT_EQ(load.Path, "C:\\one\\");
  EXPECT_EQ(load.Address, "0000000180000000");
  EXPECT_EQ(load.Checksum, "Calculating...");
  EXPECT_EQ(LoadDllRow(base, TModuleDetails{}).Checksum, "");
  modules.Loaded(base, first);
  modules.Loaded(base, second);
  // Only the low 32 bits agree: a different module.
  modules.Loaded(0x80000000ull, first);
  TDebugRow unload = UnloadDllRow(base, modules);
  EXPECT_EQ(unload.Event, "Unloading DLL");
  EXPECT_EQ(unload.Info, "b.dll");
  EXPECT_EQ(unload.Version, "2.00");
  EXPECT_EQ(unload.Path, "C:\\two\\");
  EXPECT_EQ(unload.Checksum, "");
  TDebugRow unknown = UnloadDllRow(0x10000, modules);
  EXPECT_EQ(unknown.Address, "0000000000010000");
  EXPECT_EQ(unknown.Info, "");
}

}  // namespace
