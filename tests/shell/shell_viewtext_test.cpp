// The texts of the system views and report-only sections: each line format
// as a table, the uninstall command line against a made-up file system,
// and node texts read back into handles.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "rtl/FormatSettings.h"
#include "rtl/StringList.h"
#include "services/SystemViewText.h"

namespace {

std::vector<std::string> Lines(const TStringList& L) {
  std::vector<std::string> v;
  for (int i = 0; i < L.Count(); ++i) v.push_back(L[i]);
  return v;
}

TEST(SystemViewText, CMOSNamesAndLines) {
  const struct {
    int Register;
    const char* Name;
  } kNames[] = {
      {0x00, "Second"},          {0x0A, "Status Reg A"},           {0x10, "Diskette Drive Types A/B"},
      {0x11, "Vendor Specific"}, {0x12, "Hard Disk Type"},         {0x13, "Vendor Specific"},
      {0x1A, "Hard Disk 1 Extended Type"}, {0x1B, "Vendor Specific"}, {0x2D, "Vendor Specific"},
      {0x2E, "CMOS Checksum (high)"}, {0x30, "Extended Memory (low)"}, {0x33, "Power On Info Flag"},
      {0x34, "Vendor Specific"}, {0x3F, "Vendor Specific"},      {0x40, "Extended CMOS (Vendor)"},
      {0x7F, "Extended CMOS (Vendor)"}, {0x80, ""},                {-1, ""},
  };
  for (const auto& c : kNames) EXPECT_STREQ(CMOSRegisterName(c.Register), c.Name) << c.Register;
  // The view's row, and the report line made of it: no separator after the
  // index and no closing parenthesis.
  EXPECT_EQ(CMOSRow(0x0A, 38), (TSectionRow{"0A", {"Status Reg A", "38", "26", "&"}}));
  EXPECT_EQ(CMOSReportLine(CMOSRow(0x0A, 38)), "Index:0AStatus Reg A = 38 (hex:26 chr:&");
  EXPECT_EQ(CMOSReportLine(CMOSRow(0x7F, 0xFF)), "Index:7FExtended CMOS (Vendor) = 255 (hex:FF chr:\xFF");
}

TEST(SystemViewText, HardwareResourceTexts) {
  const struct {
    const char* Case;
    THardwareResources Resources;
    std::vector<std::string> Texts;
  } kCases[] = {
      {"nothing", {}, {}},
      {"a serial port",
       {{4}, {}, {{0x3F8, 0x3FF}, {0x2F8, 0x2FF}}, {{0xD0000, 0xD0FFF}}},
       {"IRQs: ( 4)", "Port I/O areas: ( 03F8:03FF 02F8:02FF)", "Memory areas: ( 000D0000:000D0FFF)"}},
      {"absent entries skipped", {{-1, 3}, {2, -1}, {{-1, -1}, {0x60, 0x60}}, {}},
       {"IRQs: ( 3)", "DMA channels: ( 2)", "Port I/O areas: ( 0060:0060)"}},
      {"eight entries at most", {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}, {}, {}}, {"IRQs: ( 1 2 3 4 5 6 7 8)"}},
      {"memory above 4 GiB keeps its digits", {{}, {}, {}, {{0x100000000ll, 0x1FFFFFFFFll}}},
       {"Memory areas: ( 100000000:1FFFFFFFF)"}},
  };
  for (const auto& c : kCases) EXPECT_EQ(HardwareResourceTexts(c.Resources), c.Texts) << c.Case;
  EXPECT_EQ(HardwarePortLine("Ports", "ACPI\\PNP0501", "COM1", "IRQs: ( 4)"),
            "Ports = ACPI\\PNP0501: COM1: IRQs: ( 4)");
}

TEST(SystemViewText, SectionLines) {
  EXPECT_EQ(DComServerLine("Shell Link", "lnkfile", "{00021401-0000-0000-C000-000000000046}", "shell32.dll"),
            "Shell Link = progid:lnkfile classid:{00021401-0000-0000-C000-000000000046} Loc:shell32.dll");
  EXPECT_EQ(GlobalAtomRow(49152, 9, "PrbwAtom1"), (TSectionRow{"49152", {"9", "PrbwAtom1"}}));
  EXPECT_EQ(GlobalAtomLine(GlobalAtomRow(49152, 9, "PrbwAtom1")), "id:49152 size:9 = PrbwAtom1");
  EXPECT_EQ(InstalledSoftwareLine("Tool 1.0", "C:\\tool\\uninst.exe"), "Tool 1.0 = C:\\tool\\uninst.exe");
  for (const auto& [name, listed] : std::vector<std::pair<std::string, bool>>{
           {"OleMainThreadWndClass", true}, {"#123", false}, {"", false}, {"a#", true}})
    EXPECT_EQ(ListedAtomName(name), listed) << name;
  for (const auto& [name, valid] : std::vector<std::pair<std::string, bool>>{
           {"{GUID-1}", true}, {"Tool", true}, {"", false}, {"\\", false}, {"a\\b", false}, {"..\\x", false}})
    EXPECT_EQ(ValidUninstallSubkey(name), valid) << name;
  EXPECT_EQ(PerfNodeText(0, "Processor", "x"), "Processor");
  EXPECT_EQ(PerfNodeText(1, "_Total", ""), "_Total");
  EXPECT_EQ(PerfNodeText(2, "% Processor Time", "12%"), "% Processor Time: 12%");
}

TEST(SystemViewText, UninstallCommandLineQuotesTheProgram) {
  // A decoy "C:\Program.exe" must never be what an unquoted path starts.
  const std::set<std::string> files = {"C:\\Program.exe", "C:\\Program Files\\Tool\\uninst.exe",
                                       "C:\\Program Files\\Other App\\remove", "C:\\My Tool\\setup.exe"};
  auto exists = [&](const std::string& F) { return files.count(F) > 0; };
  const struct {
    const char* Stored;
    const char* Command;
  } kCases[] = {
      {"\"C:\\Program Files\\Tool\\uninst.exe\" /S", "\"C:\\Program Files\\Tool\\uninst.exe\" /S"},
      {"C:\\Program Files\\Tool\\uninst.exe", "\"C:\\Program Files\\Tool\\uninst.exe\""},
      {"C:\\Program Files\\Tool\\uninst.exe /S /X", "\"C:\\Program Files\\Tool\\uninst.exe\" /S /X"},
      {"  C:\\Program Files\\Tool\\uninst.exe  ", "\"C:\\Program Files\\Tool\\uninst.exe\""},
      // Found with ".exe" added, as the system would start it.
      {"C:\\Program Files\\Other App\\remove -q", "\"C:\\Program Files\\Other App\\remove\" -q"},
      {"C:\\My Tool\\setup -u x y", "\"C:\\My Tool\\setup\" -u x y"},
      // Nothing exists: the first word is the program (searched on the path).
      {"MsiExec.exe /X{1234}", "\"MsiExec.exe\" /X{1234}"},
      {"RunDll32 C:\\x.dll,Remove", "\"RunDll32\" C:\\x.dll,Remove"},
      // An opening quote never closed reads as an unquoted path.
      {"\"C:\\Program Files\\Tool\\uninst.exe /S", "\"C:\\Program Files\\Tool\\uninst.exe\" /S"},
      {"", ""},
      {"   ", ""},
      {"\"\"", ""},
      {"\"", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(UninstallCommandLine(c.Stored, exists), c.Command) << c.Stored;
}

TEST(SystemViewText, IESection) {
  TIESectionValues none;
  TStringList report;
  AddIESectionLines(none, false, report);
  EXPECT_EQ(Lines(report), std::vector<std::string>{"Internet Explorer is not Installed"});
  // In a report the line stays under its own title, not the section before.
  report.Clear();
  AddIESectionLines(none, true, report);
  EXPECT_EQ(Lines(report), (std::vector<std::string>{"", "[Internet Explorer]", "Internet Explorer is not Installed"}));

  TIESectionValues v;
  v.Flags[5] = v.Flags[6] = true;
  v.RegistryVersion = "6.00.2800.1106";
  v.LibraryVersion = "6.0.2800.1106";
  v.VersionDescription = "Microsoft Internet Explorer 6";
  v.CipherStrength = "128-bit";
  v.StartPage = "http://start.test/";
  const std::vector<std::string> head = {"Internet Explorer is Installed",
                                         "Version = IE 6.x",
                                         "Version Number Registry = 6.00.2800.1106",
                                         "Version Number Library = 6.0.2800.1106",
                                         "Version Description = Microsoft Internet Explorer 6",
                                         "Encryption Strength = 128-bit",
                                         "Start Page = http://start.test/"};
  report.Clear();
  AddIESectionLines(v, false, report);
  std::vector<std::string> want = head;
  for (const char* l : {"Proxy enabled = False", "No registered proxies", "No registered proxy bypass entries"})
    want.push_back(l);
  EXPECT_EQ(Lines(report), want);

  v.ProxyEnabled = true;
  v.Proxies = {"http=proxy:80", "ftp=proxy:21"};
  v.ProxyBypass = {"<local>"};
  report.Clear();
  AddIESectionLines(v, true, report);
  want = {"", "[Internet Explorer]"};
  want.insert(want.end(), head.begin(), head.end());
  for (const char* l : {"Proxy enabled = True", "Proxy0 = http=proxy:80", "Proxy1 = ftp=proxy:21",
                        "Proxy Bypass0 = <local>"})
    want.push_back(l);
  EXPECT_EQ(Lines(report), want);

  for (int v1 = 1; v1 <= 6; ++v1) {
    TIEFlags flags{};
    flags[static_cast<size_t>(v1)] = true;
    EXPECT_EQ(IEVersionName(flags), "IE " + std::to_string(v1) + ".x");
  }
  EXPECT_EQ(IEVersionName(TIEFlags{}), "");
}

TEST(SystemViewText, WindowNodeTexts) {
  EXPECT_EQ(WindowNodeText(0x1002A, "Probe", "TForm"), "Window 0001002A \"Probe\" :TForm");
  // A window without text: two double quotes.
  EXPECT_EQ(WindowNodeText(0xFFFFFFFF, "", "#32770"), "Window FFFFFFFF \"\" :#32770");
  const struct {
    const char* Text;
    bool Ok;
    uint32_t Handle;
  } kCases[] = {
      {"Window 0001002A \"Probe\" :TForm", true, 0x1002A},
      {"Window ffffffff \"\" :x", true, 0xFFFFFFFF},
      {"Window 0001002", false, 0},
      {"Window 0001002G \"\" :x", false, 0},
      {"", false, 0},
  };
  for (const auto& c : kCases) {
    uint32_t h = 0;
    EXPECT_EQ(WindowHandleOfNodeText(c.Text, h), c.Ok) << c.Text;
    EXPECT_EQ(h, c.Handle) << c.Text;
  }
  EXPECT_EQ(WindowRectText(10, 20, 110, 70), "(10,20)-(110,70), 100x50");
  EXPECT_EQ(WindowRectText(-2147483647 - 1, 0, 2147483647, 0), "(-2147483648,0)-(2147483647,0), 4294967295x0");
  EXPECT_EQ(OwnerProcessText(0xABC, "prbw.exe"), "00000ABC:prbw.exe");
  EXPECT_EQ(OwnerProcessText(0x10, "?"), "00000010:?");
}

TEST(SystemViewText, DriveMapLines) {
  FormatSettings = DefaultFormatSettings();
  FormatSettings.ThousandSeparator = ',';
  const struct {
    uint32_t Type;
    const char* Name;
  } kTypes[] = {{0, "Unknown"}, {1, "Unknown"}, {2, "Floppy"}, {3, "Fixed"}, {4, "Network"},
                {5, "CDROM"},   {6, "RAM"},     {7, "Unknown"}, {0x82, "Floppy"}, {0x83, "Fixed"}};
  for (const auto& t : kTypes) EXPECT_EQ(DriveTypeName(t.Type), t.Name) << t.Type;
  for (const auto& [bytes, text] : std::vector<std::pair<int64_t, std::string>>{
           {-1, "not available"}, {0, "0"}, {999, "999"}, {1234567, "1,234,567"},
           {int64_t{1} << 40, "1,099,511,627,776"}})
    EXPECT_EQ(FormatDriveBytes(bytes), text) << bytes;
  EXPECT_EQ(DriveMapLine('C', 3, false, 10737418240, 1234567, 0x1A2B, "SYSTEM"),
            "C Fixed   R/W   10,737,418,240        1,234,567 00001A2B SYSTEM");
  EXPECT_EQ(DriveMapLine('D', 5, true, -1, -1, 0, ""),
            "D CDROM   R/O    not available    not available 00000000 ");
  // An empty floppy drive.
  EXPECT_EQ(DriveMapMissingLine('A', 2), "A Floppy        <disk missing>");
  for (const auto& [letter, label, text] : std::vector<std::tuple<char, std::string, std::string>>{
           {'c', "DATA", "[data]"}, {'C', "data", "[DATA]"}, {'z', "", "[]"}, {'a', "Mixed Case", "[mixed case]"}})
    EXPECT_EQ(BracketedVolumeLabel(letter, label), text) << letter << label;
  FormatSettings = DefaultFormatSettings();
}

}  // namespace
