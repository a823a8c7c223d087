// File names, the command line, streams, the file system, the INI reader and
// checked arithmetic.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "rtl/Checked.h"
#include "rtl/Files.h"
#include "rtl/Format.h"
#include "rtl/MemIniFile.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"

namespace {

using V = std::vector<std::string>;

TEST(FileNames, WindowsNames) {
  struct Case {
    const char* name;
    const char *path, *dir, *file, *ext, *drive;
  } cases[] = {
      {"C:\\dir\\file.txt", "C:\\dir\\", "C:\\dir", "file.txt", ".txt", "C:"},
      {"C:\\file", "C:\\", "C:\\", "file", "", "C:"},
      {"C:file.a.b", "C:", "C:", "file.a.b", ".b", "C:"},
      {"\\\\srv\\share\\x\\y.doc", "\\\\srv\\share\\x\\", "\\\\srv\\share\\x", "y.doc", ".doc", "\\\\srv\\share"},
      {"dir.d\\noext", "dir.d\\", "dir.d", "noext", "", ""},
      {"name.", "", "", "name.", ".", ""},
      {"", "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractFilePath(c.name), c.path) << c.name;
    EXPECT_EQ(ExtractFileDir(c.name), c.dir) << c.name;
    EXPECT_EQ(ExtractFileName(c.name), c.file) << c.name;
    EXPECT_EQ(ExtractFileExt(c.name), c.ext) << c.name;
    EXPECT_EQ(ExtractFileDrive(c.name), c.drive) << c.name;
  }
  EXPECT_EQ(ChangeFileExt("C:\\a.b\\snapshot.1", ".2"), "C:\\a.b\\snapshot.2");
  EXPECT_EQ(ChangeFileExt("C:\\a.b\\readme", ".txt"), "C:\\a.b\\readme.txt");
  EXPECT_EQ(ChangeFileExt("x.htm", ""), "x");
  EXPECT_EQ(IncludeTrailingBackslash("C:\\dir"), std::string("C:\\dir") + PathDelim);
  EXPECT_EQ(IncludeTrailingBackslash("C:\\dir\\"), "C:\\dir\\");
  EXPECT_EQ(ExcludeTrailingBackslash("C:\\dir\\"), "C:\\dir");
  EXPECT_EQ(ExcludeTrailingBackslash("C:\\dir"), "C:\\dir");
}

// Names Windows refuses, and a colon past the drive, which it would take
// as a stream of another file.
TEST(FileNames, ValidFileName) {
  struct Case {
    const char* Name;
    bool Valid;
  } cases[] = {
      {"C:\\dir\\file.txt", true},
      {"c:file.txt", true},
      {"report.txt", true},
      {"\\\\srv\\share\\r.txt", true},
      {"\\\\?\\C:\\dir\\r.txt", true},
      {"\\\\.\\C:\\r.txt", true},
      {"dir/sub/r.txt", true},
      {"", true},
      {"C:\\dir\\a:b.txt", false},
      {"a:b.txt", true},  // drive A:, its folder
      {"ab:c.txt", false},
      {"C:\\dir:x\\r.txt", false},
      {"C::r.txt", false},
      {"1:r.txt", false},
      {"\\\\?\\C:\\a:b.txt", false},
      {"C:\\a?.txt", false},
      {"C:\\a*.txt", false},
      {"C:\\a<b", false},
      {"C:\\a>b", false},
      {"C:\\a|b", false},
      {"C:\\a\"b", false},
      {"C:\\a\tb", false},
      {"C:\\a\x7f\xe9.txt", true},
  };
  for (const Case& c : cases) EXPECT_EQ(ValidFileName(c.Name), c.Valid) << c.Name;
}

// Reserved device names and names past the system's lengths are refused
// saying what is wrong with them.
TEST(FileNames, DeviceNamesAndLengthsAreRefusedSayingWhy) {
  const std::string part(255, 'n'), path = "C:\\" + std::string(200, 'd') + "\\" + std::string(55, 'f');
  const struct {
    std::string Name;
    std::string Why;  // "" when the name is valid
  } cases[] = {
      {"CON", "\"CON\" is a reserved device name (CON)"},
      {"C:\\out\\nul.txt", "\"nul.txt\" is a reserved device name (NUL)"},
      {"aux", "\"aux\" is a reserved device name (AUX)"},
      {"C:\\COM1", "\"COM1\" is a reserved device name (COM1)"},
      {"lpt1.report.htm", "\"lpt1.report.htm\" is a reserved device name (LPT1)"},
      {"C:\\prn \\r.txt", "\"prn \" is a reserved device name (PRN)"},
      {"C:\\COM0.txt", ""},
      {"C:\\LPT10.txt", ""},
      {"C:\\console.txt", ""},
      {"C:\\nul_report.txt", ""},
      {"C:\\" + part, ""},
      {"C:\\" + part + "x", "A part of the name is longer than 255 characters"},
      {path, ""},
      {path + "f", "The name is longer than 259 characters"},
      {"\\\\?\\" + path + "f", ""},
  };
  for (const auto& c : cases) {
    std::string why = "untouched";
    EXPECT_EQ(ValidFileName(c.Name, &why), c.Why.empty()) << c.Name;
    if (!c.Why.empty()) {
      EXPECT_EQ(why, c.Why) << c.Name;
    }
  }
}

TEST(FileNames, CommandLine) {
  struct Case {
    const char* line;
    V words;
  } cases[] = {
      {"prbw.exe", {"prbw.exe"}},
      {"\"C:\\Program Files\\prbw.exe\" /AUTOCLOSE", {"C:\\Program Files\\prbw.exe", "/AUTOCLOSE"}},
      {"p /TEXTREPORT=C:\\Out\\Inv.TXT  /autoclose ", {"p", "/TEXTREPORT=C:\\Out\\Inv.TXT", "/autoclose"}},
      {"p /TEXTREPORT=\"C:\\My Reports\\inv.txt\"", {"p", "/TEXTREPORT=C:\\My Reports\\inv.txt"}},
      {"p \"C:\\dir\\\" next", {"p", "C:\\dir\\", "next"}},
      {"p \"\" x", {"p", "", "x"}},
      {"p\ta\t\tb", {"p", "a", "b"}},
      {"p \"unclosed quote", {"p", "unclosed quote"}},
      {"", {}},
      {"   ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseCommandLine(c.line), c.words) << c.line;
  EXPECT_FALSE(ParamStr(0).empty());
  EXPECT_EQ(ParamStr(ParamCount() + 1), "");
  EXPECT_EQ(ParamStr(-1), "");
}

TEST(Streams, MemoryAndString) {
  TMemoryStream m;
  const char data[] = "0123456789";
  m.WriteBuffer(data, 10);
  EXPECT_EQ(m.Size(), 10);
  EXPECT_EQ(m.Position(), 10);
  m.SetPosition(4);
  char buf[8] = {};
  EXPECT_EQ(m.Read(buf, 8), 6);  // a short read returns what there is
  EXPECT_EQ(std::string(buf, 6), "456789");
  m.SetPosition(8);
  try {
    m.ReadBuffer(buf, 4);
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message, "Stream read error");
  }
  m.Seek(-3, soEnd);
  EXPECT_EQ(m.Position(), 7);
  m.Seek(-100, soCurrent);  // before the start: stays
  EXPECT_EQ(m.Position(), 7);
  m.Seek(12, soBeginning);  // a write past the end fills with zeros
  m.WriteBuffer("x", 1);
  EXPECT_EQ(m.Size(), 13);
  EXPECT_EQ(static_cast<const char*>(m.Memory())[11], '\0');
  m.SetSize(2);
  EXPECT_EQ(m.Position(), 2);

  TStringStream s("hello");
  EXPECT_EQ(s.ReadString(3), "hel");
  s.WriteString("P!");
  EXPECT_EQ(s.DataString(), "helP!");
  TStringStream copy;
  EXPECT_EQ(copy.CopyFrom(s, 0), 5);
  EXPECT_EQ(copy.DataString(), "helP!");
  s.SetPosition(4);
  EXPECT_THROW(copy.CopyFrom(s, 2), EReadError);
}

class FileSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    Dir = GetTempPath() + "prbw_rtl_" + info->name() + "_" + IntToStr(std::random_device{}());
  }
  void TearDown() override {
    for (const std::string& f : Made) DeleteFile(f);
    for (auto it = Dirs.rbegin(); it != Dirs.rend(); ++it) RemoveDir(*it);
  }
  std::string Dir;
  std::vector<std::string> Made, Dirs;
};

TEST_F(FileSystem, FilesAndFolders) {
  std::string deep = IncludeTrailingBackslash(IncludeTrailingBackslash(Dir) + "a") + "b";
  Dirs = {Dir, IncludeTrailingBackslash(Dir) + "a", deep};
  ASSERT_TRUE(ForceDirectories(deep));
  EXPECT_TRUE(DirectoryExists(deep));
  EXPECT_TRUE(ForceDirectories(IncludeTrailingBackslash(deep)));  // already there
  EXPECT_FALSE(FileExists(deep));

  std::string f = IncludeTrailingBackslash(deep) + "data.bin";
  std::string g = IncludeTrailingBackslash(deep) + "moved.bin";
  Made = {f, g};
  EXPECT_FALSE(FileExists(f));
  EXPECT_THROW(TFileStream(f, fmOpenRead), EFOpenError);
  {
    TFileStream w(f, fmCreate);
    w.WriteBuffer("abcdef", 6);
    w.Seek(2, soBeginning);
    EXPECT_EQ(w.Size(), 6);
    EXPECT_EQ(w.Position(), 2);  // the size is asked, the position stays
    w.SetSize(4);
    EXPECT_EQ(w.Size(), 4);
  }
  EXPECT_TRUE(FileExists(f));
  EXPECT_FALSE(DirectoryExists(f));
  EXPECT_EQ(FileSize(f), 4);
  {
    TFileStream r(f, fmOpenRead | fmShareDenyWrite);
    char buf[8] = {};
    EXPECT_EQ(r.Read(buf, 8), 4);
    EXPECT_EQ(std::string(buf), "abcd");
    EXPECT_EQ(r.Seek(1, soBeginning), 1);
    r.ReadBuffer(buf, 3);
    EXPECT_EQ(std::string(buf, 3), "bcd");
  }
#ifdef _WIN32
  {
    // Share modes are the system's: a reader that denies writing keeps writers out.
    TFileStream r(f, fmOpenRead | fmShareDenyWrite);
    EXPECT_THROW(TFileStream(f, fmOpenWrite), EFOpenError);
    EXPECT_NO_THROW(TFileStream(f, fmOpenRead | fmShareDenyNone));
  }
  {
    TFileStream shared(f, fmOpenRead | fmShareDenyNone);
    EXPECT_NO_THROW(TFileStream(f, fmOpenReadWrite | fmShareDenyNone));
  }
#endif
  EXPECT_TRUE(RenameFile(f, g));
  EXPECT_FALSE(FileExists(f));
  EXPECT_TRUE(DeleteFile(g));
  EXPECT_FALSE(DeleteFile(g));
  EXPECT_EQ(FileSize(g), -1);
  EXPECT_THROW(TFileStream(IncludeTrailingBackslash(Dir) + "no\\such\\dir" + PathDelim + "x", fmCreate),
               EFCreateError);
  EXPECT_EQ(ExpandFileName(Dir), Dir);
  EXPECT_EQ(ExpandFileName("rel.txt"), IncludeTrailingBackslash(GetCurrentDir()) + "rel.txt");
}

TEST_F(FileSystem, StringListFiles) {
  ASSERT_TRUE(ForceDirectories(Dir));
  Dirs = {Dir};
  std::string f = IncludeTrailingBackslash(Dir) + "list.txt";
  Made = {f};
  TStringList out;
  out.SetText("[CPU]\nCount=2\n\nlast");
  out.SaveToFile(f);
  TMemoryStream raw;
  raw.LoadFromFile(f);
  EXPECT_EQ(std::string(static_cast<const char*>(raw.Memory()), static_cast<size_t>(raw.Size())),
            "[CPU]\r\nCount=2\r\n\r\nlast\r\n");
  TStringList in;
  in.LoadFromFile(f);
  EXPECT_TRUE(in.Equals(out));
  EXPECT_THROW(in.LoadFromFile(f + ".missing"), EFOpenError);
}

TEST(MemIniFile, ReadsSectionsAndValues) {
  TMemIniFile ini;
  ini.SetText(
      "stray=before any section\r\n"
      "; comment\r\n"
      "[windows]\r\n"
      "  load = a.exe \r\n"
      "Run=b.exe\r\n"
      "run=ignored duplicate\r\n"
      "no sign here\r\n"
      "[ Numbers ]\r\n"
      "dec=42\n"
      "hex=0x1F\n"
      "bad=12abc\n"
      "flag=2\n"
      "[Empty]\n"
      "[windows]\n"
      "later=1\n");
  EXPECT_EQ(ini.ReadString("WINDOWS", "LOAD", "?"), "a.exe");
  EXPECT_EQ(ini.ReadString("windows", "run", "?"), "b.exe");
  EXPECT_EQ(ini.ReadString("windows", "later", "?"), "1");  // a repeated section adds to the first
  EXPECT_EQ(ini.ReadString("windows", "stray", "?"), "?");
  EXPECT_EQ(ini.ReadString("nowhere", "x", "def"), "def");
  EXPECT_EQ(ini.ReadInteger("numbers", "dec", 0), 42);
  EXPECT_EQ(ini.ReadInteger("numbers", "hex", 0), 31);
  EXPECT_EQ(ini.ReadInteger("numbers", "bad", -1), -1);
  EXPECT_TRUE(ini.ReadBool("numbers", "flag", false));
  EXPECT_TRUE(ini.ReadBool("numbers", "missing", true));
  EXPECT_TRUE(ini.SectionExists("empty"));
  EXPECT_FALSE(ini.SectionExists("nowhere"));
  EXPECT_TRUE(ini.ValueExists("Numbers", "DEC"));

  TStringList l;
  ini.ReadSections(l);
  EXPECT_EQ(l.CommaText(), "windows,Numbers,Empty");
  ini.ReadSection("windows", l);
  EXPECT_EQ(l.CommaText(), "load,Run,later");
  ini.ReadSectionValues("windows", l);
  EXPECT_EQ(l.Values("run"), "b.exe");

  ini.WriteString("New", "k", "v");
  ini.WriteInteger("Numbers", "DEC", -7);
  ini.WriteBool("Numbers", "flag", false);
  ini.DeleteKey("windows", "load");
  ini.EraseSection("Empty");
  ini.GetStrings(l);
  TMemIniFile again;
  again.SetStrings(l);
  EXPECT_EQ(again.ReadString("new", "K", ""), "v");
  EXPECT_EQ(again.ReadInteger("numbers", "dec", 0), -7);
  EXPECT_FALSE(again.ReadBool("numbers", "flag", true));
  EXPECT_FALSE(again.ValueExists("windows", "load"));
  EXPECT_FALSE(again.SectionExists("Empty"));
}

TEST(MemIniFile, MalformedInput) {
  const std::string inputs[] = {"[", "[]", "[\n=\n", "[a]\n=novalue\n", std::string("[a\0]\nx\0=1", 9), "]]]\n[[[\n",
                                std::string(100000, '[')};
  for (size_t i = 0; i < std::size(inputs); ++i) {
    SCOPED_TRACE("input " + std::to_string(i));
    TMemIniFile ini;
    EXPECT_NO_THROW(ini.SetText(inputs[i]));
    TStringList l;
    EXPECT_NO_THROW(ini.ReadSections(l));
  }
}

TEST(MemIniFile, ManyNamesAndSections) {
  // 80,000 names in one section and 20,000 sections, as a downloaded file
  // may hold: all found by name, and positions right after deleting from
  // the middle.
  std::string text = "[Big]\n";
  for (int i = 0; i < 80000; ++i) text += "Name" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  text += "NAME5=duplicate\n";
  for (int i = 0; i < 20000; ++i) text += "[S" + std::to_string(i) + "]\nv=" + std::to_string(i) + "\n";
  text += "[big]\nlast=1\n";
  TMemIniFile ini;
  ini.SetText(text);
  TStringList l;
  ini.ReadSection("big", l);
  ASSERT_EQ(l.Count(), 80001);
  EXPECT_EQ(l[80000], "last");
  EXPECT_EQ(ini.ReadString("BIG", "name79999", ""), "79999");
  EXPECT_EQ(ini.ReadString("big", "Name5", ""), "5");
  ini.ReadSections(l);
  EXPECT_EQ(l.Count(), 20001);
  EXPECT_EQ(ini.ReadInteger("s19999", "V", 0), 19999);

  ini.DeleteKey("Big", "Name40000");
  ini.EraseSection("S100");
  EXPECT_FALSE(ini.ValueExists("big", "name40000"));
  EXPECT_EQ(ini.ReadString("big", "name40001", ""), "40001");
  ini.WriteString("big", "Name79999", "changed");
  ini.WriteString("big", "added", "x");
  ini.ReadSection("big", l);
  EXPECT_EQ(l.Count(), 80001);
  EXPECT_EQ(l[40000], "Name40001");
  EXPECT_EQ(l[80000], "added");
  EXPECT_EQ(ini.ReadString("big", "NAME79999", ""), "changed");
  EXPECT_FALSE(ini.SectionExists("S100"));
  EXPECT_EQ(ini.ReadInteger("S101", "v", 0), 101);
  EXPECT_EQ(ini.ReadInteger("S19999", "v", 0), 19999);
  ini.WriteString("s100", "v", "back");
  ini.ReadSections(l);
  EXPECT_EQ(l[l.Count() - 1], "s100");
  EXPECT_EQ(l[101], "S101");
}

TEST(Checked, OverflowAndRange) {
  EXPECT_EQ(CheckedMul<int32_t>(512, 8), 4096);
  EXPECT_THROW(CheckedMul<int32_t>(65536, 65536), EIntOverflow);
  EXPECT_THROW(CheckedMul<uint32_t>(uint32_t(4096), uint32_t(1048576)), EIntOverflow);
  EXPECT_EQ(CheckedMul<int64_t>(uint32_t(4096), uint32_t(1048576)), 4294967296LL);
  EXPECT_THROW(CheckedAdd<int32_t>(INT32_MAX, 1), EIntOverflow);
  EXPECT_THROW(CheckedSub<uint32_t>(0u, 1u), EIntOverflow);
  EXPECT_EQ(CheckedSub<int32_t>(0u, 1u), -1);
  EXPECT_THROW(CheckedDiv<int32_t>(INT32_MIN, -1), EIntOverflow);
  EXPECT_THROW(CheckedDiv<int32_t>(1, 0), EDivByZero);
  EXPECT_EQ(CheckedDiv<int32_t>(-7, 2), -3);
  EXPECT_EQ(CheckedCast<uint16_t>(65535), 65535);
  EXPECT_THROW(CheckedCast<uint16_t>(65536), ERangeError);
  EXPECT_THROW(CheckedCast<uint32_t>(-1), ERangeError);
  EXPECT_NO_THROW(CheckIndex(0, 1u));
  EXPECT_THROW(CheckIndex(1, 1u), ERangeError);
  EXPECT_THROW(CheckIndex(-1, 5), ERangeError);
  try {
    CheckedAdd<int8_t>(100, 100);
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Integer overflow");
  }
}

}  // namespace
