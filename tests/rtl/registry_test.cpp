// TRegistry, TRegIniFile and TIniFile against the Wine registry and files.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "rtl/Files.h"
#include "rtl/IniFiles.h"
#include "rtl/Registry.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

namespace {

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Path = "Software\\PrbwTest\\" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           IntToStr(std::random_device{}());
  }
  void TearDown() override {
    TRegistry r;
    r.DeleteKey(Path);
    if (r.OpenKey("Software\\PrbwTest", false) && !r.HasSubKeys()) {
      r.CloseKey();
      r.DeleteKey("Software\\PrbwTest");
    }
  }
  std::string Path;
};

TEST_F(RegistryTest, ValuesRoundTrip) {
  TRegistry r;
  EXPECT_EQ(r.RootKey(), HKEY_CURRENT_USER);
  ASSERT_TRUE(r.OpenKey(Path, true));
  EXPECT_EQ(r.CurrentPath(), Path);
  r.WriteString("s", "Probewise XP");
  r.WriteExpandString("e", "%SystemRoot%\\x");
  r.WriteInteger("i", -95);
  r.WriteBool("b", true);
  r.WriteFloat("f", 3.25);
  r.WriteDateTime("d", 37599.5);
  const unsigned char bin[] = {1, 0, 2, 0xFF};
  r.WriteBinaryData("bin", bin, sizeof bin);
  r.WriteBinaryData("empty", nullptr, 0);

  EXPECT_EQ(r.ReadString("s"), "Probewise XP");
  EXPECT_EQ(r.ReadString("e"), "%SystemRoot%\\x");
  EXPECT_EQ(r.ReadInteger("i"), -95);
  EXPECT_TRUE(r.ReadBool("b"));
  EXPECT_EQ(r.ReadFloat("f"), 3.25);
  EXPECT_EQ(r.ReadDateTime("d"), 37599.5);
  unsigned char buf[16] = {};
  EXPECT_EQ(r.ReadBinaryData("bin", buf, sizeof buf), 4);
  EXPECT_EQ(buf[3], 0xFF);

  EXPECT_EQ(r.GetDataType("s"), rdString);
  EXPECT_EQ(r.GetDataType("e"), rdExpandString);
  EXPECT_EQ(r.GetDataType("i"), rdInteger);
  EXPECT_EQ(r.GetDataType("bin"), rdBinary);
  EXPECT_EQ(r.GetDataType("missing"), rdUnknown);
  EXPECT_EQ(r.GetDataSize("s"), 13);  // with the terminating zero
  EXPECT_EQ(r.GetDataSize("missing"), -1);
  EXPECT_TRUE(r.ValueExists("S"));
  EXPECT_FALSE(r.ValueExists("missing"));

  TStringList names;
  r.GetValueNames(names);
  names.SetSorted(true);
  EXPECT_EQ(names.CommaText(), "b,bin,d,e,empty,f,i,s");
  EXPECT_TRUE(r.DeleteValue("s"));
  EXPECT_FALSE(r.ValueExists("s"));
}

TEST_F(RegistryTest, MissingAndWrongTypes) {
  TRegistry r;
  ASSERT_TRUE(r.OpenKey(Path, true));
  r.WriteInteger("dword", 1);
  r.WriteString("text", "12");
  r.WriteBinaryData("empty", nullptr, 0);
  const unsigned char bin[] = {1, 2, 3, 4, 5};
  r.WriteBinaryData("bin", bin, sizeof bin);

  EXPECT_EQ(r.ReadString("missing"), "");
  EXPECT_EQ(r.ReadString("empty"), "");  // a value without data reads as empty text
  unsigned char small[4];
  EXPECT_EQ(r.ReadBinaryData("missing", small, sizeof small), 0);
  struct Case {
    const char* name;
    std::function<void()> read;
  } cases[] = {
      {"missing", [&] { r.ReadInteger("missing"); }},
      {"text", [&] { r.ReadInteger("text"); }},
      {"dword", [&] { r.ReadString("dword"); }},
      {"bin", [&] { r.ReadString("bin"); }},
      {"dword", [&] { r.ReadFloat("dword"); }},
      {"bin", [&] { r.ReadBinaryData("bin", small, sizeof small); }},  // too small a buffer
      {"text", [&] { r.ReadBinaryData("text", small, sizeof small); }},
  };
  for (const Case& c : cases) {
    try {
      c.read();
      ADD_FAILURE() << c.name << ": no error";
    } catch (const ERegistryException& e) {
      EXPECT_EQ(e.Message, std::string("Invalid data type for '") + c.name + "'");
    }
  }
}

TEST_F(RegistryTest, KeysRelativeAbsoluteAndSubtrees) {
  TRegistry r;
  ASSERT_TRUE(r.OpenKey(Path, true));
  ASSERT_TRUE(r.OpenKey("a\\b\\c", true));  // relative to the current key
  EXPECT_EQ(r.CurrentPath(), Path + "\\a\\b\\c");
  r.WriteString("v", "deep");
  ASSERT_TRUE(r.OpenKey("\\" + Path, false));  // a leading "\" starts at the root
  EXPECT_EQ(r.CurrentPath(), Path);
  EXPECT_TRUE(r.KeyExists("a\\b"));
  EXPECT_TRUE(r.KeyExists("\\" + Path + "\\a"));
  EXPECT_FALSE(r.KeyExists("nope"));
  EXPECT_FALSE(r.OpenKey("nope", false));
  EXPECT_EQ(r.CurrentPath(), Path);  // a failed open keeps the current key
  EXPECT_TRUE(r.CreateKey("x"));
  EXPECT_TRUE(r.HasSubKeys());

  TStringList keys;
  r.GetKeyNames(keys);
  keys.Sort();
  EXPECT_EQ(keys.CommaText(), "a,x");

  EXPECT_TRUE(r.DeleteKey("a"));  // with its subkeys
  EXPECT_FALSE(r.KeyExists("a"));
  EXPECT_FALSE(r.DeleteKey("a"));
  EXPECT_FALSE(r.DeleteKey(""));

  r.CloseKey();
  EXPECT_EQ(r.CurrentKey(), nullptr);
  EXPECT_TRUE(r.OpenKeyReadOnly(Path));
  EXPECT_EQ(r.Access(), static_cast<REGSAM>(KEY_READ));
  EXPECT_THROW(r.WriteString("w", "x"), ERegistryException);

  TRegistry machine;
  machine.SetRootKey(HKEY_LOCAL_MACHINE);
  EXPECT_TRUE(machine.OpenKeyReadOnly("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"));
  EXPECT_FALSE(machine.ReadString("ProductName").empty());
}

TEST_F(RegistryTest, RegIniFile) {
  {
    TRegIniFile ini(Path);
    EXPECT_EQ(ini.ReadString("Config", "sIdText", "def"), "def");  // no section yet
    EXPECT_EQ(ini.ReadInteger("Config", "iLeft", -1), -1);
    ini.WriteString("Config", "sIdText", "Lab PC");
    ini.WriteInteger("Config", "iWidth", 540);
    ini.WriteBool("Config", "bShowG3", true);
    ini.WriteString("Config", "bHand", "2");
    ini.WriteString("Config", "bWord", "yes");
    ini.WriteString("Other", "k", "v");
  }
  TRegistry raw;
  ASSERT_TRUE(raw.OpenKey(Path + "\\Config", false));
  EXPECT_EQ(raw.GetDataType("iWidth"), rdString);  // integers are kept as text
  EXPECT_EQ(raw.ReadString("iWidth"), "540");
  EXPECT_EQ(raw.ReadString("bShowG3"), "1");
  raw.WriteInteger("iDword", 7);

  TRegIniFile ini(Path);
  EXPECT_EQ(ini.ReadString("Config", "sIdText", ""), "Lab PC");
  EXPECT_EQ(ini.ReadInteger("Config", "iWidth", 0), 540);
  EXPECT_EQ(ini.ReadInteger("Config", "iDword", 0), 7);
  EXPECT_TRUE(ini.ReadBool("Config", "bShowG3", false));
  EXPECT_TRUE(ini.ReadBool("Config", "bHand", false));
  EXPECT_FALSE(ini.ReadBool("Config", "bWord", false));  // not a number: the default
  EXPECT_TRUE(ini.ReadBool("Config", "bWord", true));
  TStringList l;
  ini.ReadSections(l);
  l.Sort();
  EXPECT_EQ(l.CommaText(), "Config,Other");
  ini.ReadSectionValues("Config", l);
  EXPECT_EQ(l.Values("iWidth"), "540");
  EXPECT_EQ(l.Values("iDword"), "7");
  ini.DeleteKey("Config", "sIdText");
  EXPECT_EQ(ini.ReadString("Config", "sIdText", "gone"), "gone");
  ini.EraseSection("Other");
  ini.ReadSection("Other", l);
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(ini.CurrentPath(), Path);  // sections never move the store's key
}

TEST_F(RegistryTest, RegIniFileSectionThatFailsGivesTheStoreKeyBack) {
  TRegIniFile ini(Path);
  ini.WriteString("Config", "ok", "1");
  {
    TRegistry raw;
    ASSERT_TRUE(raw.OpenKey(Path + "\\Config", false));
    raw.WriteBinaryData("bin", "\x01\x02", 2);
  }
  HKEY store = ini.CurrentKey();
  EXPECT_THROW(ini.ReadString("Config", "bin", "d"), ERegistryException);  // not text
  EXPECT_EQ(ini.CurrentKey(), store);
  EXPECT_EQ(ini.CurrentPath(), Path);
  // The store's own key and its sections still work.
  ini.WriteString("", "top", "x");
  EXPECT_EQ(ini.ReadString("", "top", ""), "x");
  EXPECT_EQ(ini.ReadString("Config", "ok", ""), "1");
  EXPECT_FALSE(ini.KeyExists("Missing"));
  EXPECT_EQ(ini.ReadString("Missing", "ok", "default"), "default");
}

TEST(IniFile, PrivateProfileRoundTrip) {
  std::string name = GetTempPath() + "prbw_rtl_ini_" + IntToStr(std::random_device{}()) + ".ini";
  {
    TIniFile ini(name);
    ini.WriteString("Translations", "PRBWForm.File1.caption", "&Datei");
    ini.WriteInteger("Numbers", "n", 42);
    ini.WriteBool("Numbers", "flag", true);
    ini.WriteString("Numbers", "hex", "0x10");
    ini.UpdateFile();
    EXPECT_EQ(ini.ReadString("translations", "prbwform.file1.caption", ""), "&Datei");
    EXPECT_EQ(ini.ReadInteger("Numbers", "n", 0), 42);
    EXPECT_EQ(ini.ReadInteger("Numbers", "hex", 0), 16);
    EXPECT_EQ(ini.ReadInteger("Numbers", "missing", -3), -3);
    EXPECT_TRUE(ini.ReadBool("Numbers", "flag", false));
    EXPECT_EQ(ini.ReadString("Nowhere", "x", "def"), "def");
    TStringList l;
    ini.ReadSections(l);
    EXPECT_EQ(l.CommaText(), "Translations,Numbers");
    ini.ReadSection("Numbers", l);
    EXPECT_EQ(l.CommaText(), "n,flag,hex");
    ini.ReadSectionValues("Numbers", l);
    EXPECT_EQ(l.Text(), "n=42\r\nflag=1\r\nhex=0x10\r\n");
    EXPECT_TRUE(ini.SectionExists("numbers"));
    EXPECT_TRUE(ini.ValueExists("Numbers", "FLAG"));
    ini.DeleteKey("Numbers", "flag");
    EXPECT_FALSE(ini.ValueExists("Numbers", "flag"));
  }
  // The portable reader reads what the system wrote.
  TMemIniFile mem(name);
  EXPECT_EQ(mem.ReadString("Translations", "PRBWForm.File1.caption", ""), "&Datei");
  EXPECT_EQ(mem.ReadInteger("Numbers", "n", 0), 42);
  {
    TIniFile ini(name);
    ini.EraseSection("Numbers");
    EXPECT_FALSE(ini.SectionExists("Numbers"));
    ini.UpdateFile();
  }
  EXPECT_TRUE(DeleteFile(name));
}

}  // namespace
