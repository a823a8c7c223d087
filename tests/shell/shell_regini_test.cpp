// The settings store against the Wine registry, on a private key below
// HKEY_CURRENT_USER (the program's own key is never touched here).
#include <gtest/gtest.h>

#include <random>

#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "framework/BrelConfig.h"
#include "shell/MonitorRules.h"
#include "framework/BrelRegIniFile.h"

namespace {

class BrelRegIniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Key = "Software\\PrbwTest\\shell_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
          "_" + IntToStr(std::random_device{}());
  }
  void TearDown() override {
    TRegistry r;
    r.DeleteKey(Key);
    if (r.OpenKey("Software\\PrbwTest", false) && !r.HasSubKeys()) {
      r.CloseKey();
      r.DeleteKey("Software\\PrbwTest");
    }
  }
  std::unique_ptr<TBrelRegIniFile> Store() {
    return std::make_unique<TBrelRegIniFile>(Key, "", false, HKEY_CURRENT_USER);
  }
  bool KeyExists(const std::string& Path) {
    TRegistry r;
    return r.KeyExists(Path);
  }
  // Writes a raw value of any type into Section.
  void PutRaw(const std::string& Section, const std::string& Name, DWORD Type, const void* Data, DWORD Size) {
    HKEY k;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (Key + "\\" + Section).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &k, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(k, Name.c_str(), 0, Type, static_cast<const BYTE*>(Data), Size), ERROR_SUCCESS);
    RegCloseKey(k);
  }
  // The raw type and text of a value, "" type 0 when missing.
  std::pair<DWORD, std::string> GetRaw(const std::string& Section, const std::string& Name) {
    HKEY k;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, (Key + "\\" + Section).c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return {0, ""};
    char buf[512] = {};
    DWORD type = 0, size = sizeof buf;
    LONG rc = RegQueryValueExA(k, Name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
    RegCloseKey(k);
    if (rc != ERROR_SUCCESS) return {0, ""};
    return {type, std::string(buf, size)};
  }
  std::string Key;
};

TEST_F(BrelRegIniFileTest, FreshMachineReadsDefaultsAndCreatesNothing) {
  {
    auto s = Store();
    EXPECT_EQ(s->ReadString("Config", "sLanguageFile", "dflt"), "dflt");
    EXPECT_EQ(s->ReadInteger("Config", "iLeft", -1), -1);
    EXPECT_TRUE(s->ReadBool("Config", "bShowG3", true));
    EXPECT_FALSE(s->ReadBool("Config", "bShowG4", false));
    TConfigSettings c = ReadConfigSettings(*s, "C:\\P\\", TConfigReader::crMainForm);
    EXPECT_FALSE(c.Geometry.Stored);
    EXPECT_EQ(ReadMonitorSettings(*s, "C:\\P\\", TConfigReader::crMainForm).MonitorType, 2);
  }
  // Reads ask for query rights only and never create the key.
  EXPECT_FALSE(KeyExists(Key));

  // The first write creates the key chain and the section.
  Store()->WriteInteger("Config", "iLeft", 95);
  EXPECT_TRUE(KeyExists(Key + "\\Config"));
  EXPECT_EQ(GetRaw("Config", "iLeft"), (std::pair<DWORD, std::string>{REG_SZ, std::string("95\0", 3)}));
}

TEST_F(BrelRegIniFileTest, ValuesAreStoredAsText) {
  auto s = Store();
  s->WriteString("Config", "sIdText", "Lab PC 3");
  s->WriteInteger("Config", "iTop", -7);
  s->WriteBool("Config", "bShowG4", true);
  s->WriteBool("Config", "bShowG3", false);
  EXPECT_EQ(GetRaw("Config", "bShowG4"), (std::pair<DWORD, std::string>{REG_SZ, std::string("1\0", 2)}));
  EXPECT_EQ(GetRaw("Config", "bShowG3"), (std::pair<DWORD, std::string>{REG_SZ, std::string("0\0", 2)}));
  EXPECT_EQ(GetRaw("Config", "iTop").first, static_cast<DWORD>(REG_SZ));
  // The same store reads what it wrote, and so does a new one.
  EXPECT_EQ(s->ReadString("Config", "sIdText", ""), "Lab PC 3");
  auto t = Store();
  EXPECT_EQ(t->ReadInteger("Config", "iTop", 0), -7);
  EXPECT_TRUE(t->ReadBool("Config", "bShowG4", false));
  EXPECT_FALSE(t->ReadBool("Config", "bShowG3", true));
  // Sections are separate subkeys.
  EXPECT_EQ(t->ReadString("CustomReport", "sIdText", "none"), "none");
}

TEST_F(BrelRegIniFileTest, HandEditedValues) {
  // Text values as a user might leave them, read as integer / as boolean
  // with default true / with default false.
  struct TCase {
    const char* Text;
    int32_t Int;
    bool BoolTrue, BoolFalse;
  } cases[] = {
      {"2", 2, true, true},     {"0", 0, false, false}, {"yes", 77, true, false}, {"", 77, true, false},
      {"-5", -5, true, true},   {"1.5", 77, true, false}, {"99999999999", 77, true, false},
  };
  auto s = Store();
  for (const auto& c : cases) {
    s->WriteString("Config", "v", c.Text);
    EXPECT_EQ(s->ReadInteger("Config", "v", 77), c.Int) << c.Text;
    EXPECT_EQ(s->ReadBool("Config", "v", true), c.BoolTrue) << c.Text;
    EXPECT_EQ(s->ReadBool("Config", "v", false), c.BoolFalse) << c.Text;
  }
}

TEST_F(BrelRegIniFileTest, WrongTypedValuesGiveTheDefault) {
  const BYTE bin[] = {1, 2, 3};
  const DWORD five = 5;
  const char multi[] = "a\0b\0";
  PutRaw("Config", "binary", REG_BINARY, bin, sizeof bin);
  PutRaw("Config", "dword", REG_DWORD, &five, sizeof five);
  PutRaw("Config", "multi", REG_MULTI_SZ, multi, sizeof multi);
  PutRaw("Config", "emptybin", REG_BINARY, nullptr, 0);
  PutRaw("Config", "expand", REG_EXPAND_SZ, "12", 3);

  auto s = Store();
  // Text reads: only REG_SZ and REG_EXPAND_SZ hold text.
  EXPECT_EQ(s->ReadString("Config", "binary", "d"), "d");
  EXPECT_EQ(s->ReadString("Config", "dword", "d"), "d");
  EXPECT_EQ(s->ReadString("Config", "multi", "d"), "d");
  EXPECT_EQ(s->ReadString("Config", "expand", "d"), "12");
  // A value with no data reads as empty text, so numbers fall back.
  EXPECT_EQ(s->ReadString("Config", "emptybin", "d"), "");
  EXPECT_EQ(s->ReadInteger("Config", "emptybin", 4), 4);
  // Numbers: a DWORD is a number; the others give the default.
  EXPECT_EQ(s->ReadInteger("Config", "binary", 9), 9);
  EXPECT_EQ(s->ReadInteger("Config", "dword", 9), 5);
  EXPECT_EQ(s->ReadInteger("Config", "multi", 9), 9);
  EXPECT_EQ(s->ReadInteger("Config", "expand", 9), 12);
  EXPECT_TRUE(s->ReadBool("Config", "binary", true));
  EXPECT_FALSE(s->ReadBool("Config", "binary", false));
  // And the whole section still loads.
  EXPECT_NO_THROW(ReadConfigSettings(*s, "C:\\", TConfigReader::crMainForm));
  EXPECT_NO_THROW(ReadMonitorSettings(*s, "C:\\", TConfigReader::crMainForm));
  PutRaw("Config", "iMonitorType", REG_BINARY, bin, sizeof bin);
  PutRaw("Config", "sLanguageFile", REG_BINARY, bin, sizeof bin);
  TConfigSettings c = ReadConfigSettings(*s, "C:\\", TConfigReader::crMainForm);
  EXPECT_EQ(ReadMonitorSettings(*s, "C:\\", TConfigReader::crMainForm).MonitorType, 2);
  EXPECT_EQ(c.LanguageFile, "");
}

TEST_F(BrelRegIniFileTest, URLHistory) {
  auto s = Store();
  TStringList ten;
  for (int i = 0; i < 10; ++i) ten.Add("http://host/" + IntToStr(i));
  SaveURLHistory(*s, ten);
  TStringList eight;
  for (int i = 0; i < 8; ++i) eight.Add("file:///page" + IntToStr(i));
  SaveURLHistory(*s, eight);
  EXPECT_EQ(GetRaw("Config", "URLHistory8"), (std::pair<DWORD, std::string>{REG_SZ, std::string("\0", 1)}));
  EXPECT_EQ(GetRaw("Config", "URLHistory9").second, std::string("http://host/9\0", 14));

  TStringList loaded;
  LoadURLHistory(*Store(), loaded);
  ASSERT_EQ(loaded.Count(), 8);
  EXPECT_EQ(loaded[7], "file:///page7");

  // An empty value at index 3 ends the history although index 4 holds text.
  s->WriteString("Config", "URLHistory3", "");
  LoadURLHistory(*s, loaded);
  EXPECT_EQ(loaded.Count(), 3);
}

TEST_F(BrelRegIniFileTest, SectionPaths) {
  auto s = Store();
  // A leading backslash makes the section a path below the root key.
  s->WriteString("\\" + Key + "\\Other", "x", "abs");
  EXPECT_EQ(s->ReadString("Other", "x", ""), "abs");
  // An empty section is the store's key itself.
  s->WriteString("", "top", "level");
  TRegistry r;
  ASSERT_TRUE(r.OpenKey(Key, false));
  EXPECT_EQ(r.ReadString("top"), "level");
}

TEST_F(BrelRegIniFileTest, IniMode) {
  std::string existing = GetTempPath() + "prbw_shell_store.ini";
  DeleteFile(existing);
  {
    TStringList lines;
    lines.Add("[Config]");
    lines.Add("iLeft=12");
    lines.Add("bShowG4=2");
    lines.SaveToFile(existing);
  }
  {
    TBrelRegIniFile s("", existing, true, HKEY_CURRENT_USER);
    EXPECT_TRUE(s.IniFileExisted());
    EXPECT_EQ(s.ReadInteger("Config", "iLeft", -1), 12);
    EXPECT_TRUE(s.ReadBool("Config", "bShowG4", false));
    s.WriteBool("Config", "bShowG3", false);
    EXPECT_FALSE(s.ReadBool("Config", "bShowG3", true));
  }
  std::string missing = GetTempPath() + "prbw_shell_missing.ini";
  DeleteFile(missing);
  {
    // A file that did not exist at creation: defaults, and nothing written.
    TBrelRegIniFile s("", missing, true, HKEY_CURRENT_USER);
    EXPECT_FALSE(s.IniFileExisted());
    s.WriteString("Config", "x", "y");
    EXPECT_EQ(s.ReadString("Config", "x", "d"), "d");
  }
  EXPECT_FALSE(FileExists(missing));
  DeleteFile(existing);
  EXPECT_FALSE(KeyExists(Key));
}

}  // namespace
