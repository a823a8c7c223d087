// .REG export and import against the registry: the round trip export,
// delete, import, export gives the same bytes; files pass between ours and
// the platform's own editor (regedit.exe of the prefix) both ways, compared
// by exporting again; a refused file writes nothing; keys that cannot be
// made are skipped and reported; the error texts.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "maintenance/RegFile.h"
#include "maintenance/RegFileIO.h"
#include "rtl/AtomicFile.h"
#include "rtl/Errors.h"
#include "rtl/Files.h"
#include "rtl/Registry.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"

namespace {

using TBytes = std::vector<uint8_t>;

std::string ReadFile(const std::string& Name) {
  std::string text;
  if (FILE* f = std::fopen(Name.c_str(), "rb")) {
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
  }
  return text;
}

void WriteFile(const std::string& Name, const std::string& Text) {
  FILE* f = std::fopen(Name.c_str(), "wb");
  ASSERT_NE(f, nullptr) << Name;
  std::fwrite(Text.data(), 1, Text.size(), f);
  std::fclose(f);
}

std::string Replace(std::string Text, const std::string& From, const std::string& To) {
  for (size_t at = Text.find(From); at != std::string::npos; at = Text.find(From, at + To.size()))
    Text.replace(at, From.size(), To);
  return Text;
}

// Runs the platform's registry editor and waits for it.
DWORD RunRegedit(const std::string& Arguments) {
  std::string command = "regedit.exe " + Arguments;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return ~0u;
  WaitForSingleObject(pi.hProcess, 60000);
  DWORD code = ~0u;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return code;
}

class RegFileIOTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string unique = IntToStr(GetCurrentProcessId()) + "_" + IntToStr(std::random_device{}() % 100000);
    Key = "Software\\prbw-regfile-" + unique;
    FullKey = "HKEY_CURRENT_USER\\" + Key;
    Dir = GetTempPath() + "prbw-regfile-" + unique + "\\";
    ForceDirectories(Dir);
  }
  void TearDown() override {
    TRegistry r;
    r.DeleteKey(Key);
    for (const std::string& f : Files) DeleteFile(f);
    RemoveDir(Dir);
  }
  std::string FileName(const std::string& Name) {
    Files.push_back(Dir + Name);
    return Dir + Name;
  }
  void Set(const std::string& Sub, const std::string& Name, DWORD Type, const TBytes& Data) {
    HKEY k;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (Key + Sub).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(k, Name.c_str(), 0, Type, Data.data(), static_cast<DWORD>(Data.size())), ERROR_SUCCESS)
        << Name;
    RegCloseKey(k);
  }
  // Our export of a key under HKEY_CURRENT_USER, named Name in the headers.
  std::string Export(const std::string& Path, const std::string& File, const std::string& Name) {
    HKEY k;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, Path.c_str(), 0, KEY_QUERY_VALUE, &k), ERROR_SUCCESS) << Path;
    TOwnedHKEY key(k);
    TRegFileIO io(KEY_READ);
    io.Connect(k);
    io.ExportKey(File, Name);
    return ReadFile(File);
  }
  std::string Export(const std::string& File) { return Export(Key, File, FullKey); }
  void DeleteTestKey() {
    TRegistry r;
    ASSERT_TRUE(r.DeleteKey(Key));
    ASSERT_FALSE(r.KeyExists(Key));
  }
  // The keys and values the issue names for the round trip.
  void MakeEveryKindOfValue() {
    auto text = [](const std::string& S) { return TBytes(S.c_str(), S.c_str() + S.size() + 1); };
    Set("", "", REG_SZ, text("the default"));
    Set("", "@", REG_SZ, text("named at"));
    Set("", "C:\\Program Files\\\"quoted\"=[x]", REG_SZ, text("C:\\Temp\\\"a\"=[b]\\"));
    Set("", "caf\xe9", REG_SZ, text("\xe9t\xe9 \xfc"));
    Set("", "Empty", REG_SZ, text(""));
    Set("", "EmptyNoZero", REG_SZ, {});
    Set("", "Lines", REG_SZ, text("one\r\ntwo\n"));
    Set("", "EmptyBinary", REG_BINARY, {});
    Set("", "Expand", REG_EXPAND_SZ, text("%SystemRoot%\\x"));
    Set("", "Multi", REG_MULTI_SZ, {'o', 'n', 'e', 0, 't', 'w', 'o', 0, 0});
    Set("", "Dword", REG_DWORD, {0x2a, 0, 0, 0});
    Set("", "Qword", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8});
    TBytes big(100 * 1024);
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
    Set("", "Big", REG_BINARY, big);
    TBytes wraps(23);
    Set("", "XY", REG_BINARY, wraps);  // its last piece reaches the wrap column
    Set("\\Key with blanks", "x", REG_DWORD, {1, 0, 0, 0});
    Set("\\Key with blanks\\a]b \"c=d", "", REG_SZ, text("deep"));
    Set("\\Empty key", "", REG_BINARY, {});
    HKEY k;
    RegCreateKeyExA(HKEY_CURRENT_USER, (Key + "\\No values").c_str(), 0, nullptr, 0, KEY_READ, nullptr, &k, nullptr);
    RegCloseKey(k);
  }
  std::string Key, FullKey, Dir;
  std::vector<std::string> Files;
};

// The values of a key, by name.
std::vector<std::string> ValueNames(const std::string& Path) {
  std::vector<std::string> names;
  HKEY k;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, Path.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return names;
  TOwnedHKEY key(k);
  std::vector<char> name(70000);
  for (DWORD i = 0;; ++i) {
    DWORD length = static_cast<DWORD>(name.size());
    if (RegEnumValueA(k, i, name.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace_back(name.data(), length);
  }
  return names;
}

TEST_F(RegFileIOTest, RoundTripGivesTheSameBytes) {
  MakeEveryKindOfValue();
  const std::string first = Export(FileName("first.reg"));
  DeleteTestKey();
  TRegFileIO io;
  io.ImportFile(FileName("first.reg"));
  EXPECT_EQ(Export(FileName("second.reg")), first);

  // What the file holds, by line.
  const struct {
    const char* Case;
    std::string Line;
  } lines[] = {
      {"header first", "REGEDIT4\r\n\r\n[" + FullKey + "]\r\n"},
      {"default", "\r\n@=\"the default\"\r\n"},
      {"named at", "\r\n\"@\"=\"named at\"\r\n"},
      {"escaped name and text", "\r\n\"C:\\\\Program Files\\\\\\\"quoted\\\"=[x]\"=\"C:\\\\Temp\\\\\\\"a\\\"=[b]\\\\\"\r\n"},
      {"empty string", "\r\n\"Empty\"=\"\"\r\n"},
      {"string without bytes", "\r\n\"EmptyNoZero\"=\"\"\r\n"},
      {"line breaks as bytes", "\r\n\"Lines\"=hex(1):6f,6e,65,0d,0a,74,77,6f,0a,00\r\n"},
      {"zero-length binary", "\r\n\"EmptyBinary\"=hex:\r\n"},
      {"qword type in hex", "\r\n\"Qword\"=hex(b):01,02,03,04,05,06,07,08\r\n"},
      {"subkey", "\r\n[" + FullKey + "\\Key with blanks\\a]b \"c=d]\r\n@=\"deep\"\r\n"},
      {"key without values", "\r\n[" + FullKey + "\\No values]\r\n"},
      {"last piece at the wrap column", "\"XY\"=hex:" + Replace(std::string(22, '.'), ".", "00,") + "00\r\n"},
  };
  for (const auto& l : lines) EXPECT_NE(first.find(l.Line), std::string::npos) << l.Case;
  EXPECT_EQ(first.substr(first.size() - 4), "\r\n\r\n");
}

TEST_F(RegFileIOTest, PlatformEditorImportsOurFile) {
  MakeEveryKindOfValue();
  const std::string ours = Export(FileName("ours.reg"));
  DeleteTestKey();
  ASSERT_EQ(RunRegedit("/s \"" + FileName("ours.reg") + "\""), 0u);
  EXPECT_EQ(Export(FileName("again.reg")), ours);
}

TEST_F(RegFileIOTest, OursImportsWhatThePlatformEditorImports) {
  // The same hand-written REGEDIT4 file, every value type in it, into two
  // keys: one by the platform's editor, one by ours. Exported under one
  // name, the two read the same.
  const std::string fixture = ReadFile(std::string(PRBW_TEST_DATA) + "\\maintenance\\every-type.reg");
  ASSERT_FALSE(fixture.empty());
  WriteFile(FileName("platform.reg"), Replace(fixture, "Software\\PRBW_TEST_KEY", Key + "\\platform"));
  WriteFile(FileName("ours.reg"), Replace(fixture, "Software\\PRBW_TEST_KEY", Key + "\\ours"));
  ASSERT_EQ(RunRegedit("/s \"" + FileName("platform.reg") + "\""), 0u);
  TRegFileIO io;
  io.ImportFile(FileName("ours.reg"));
  const std::string platform = Export(Key + "\\platform", FileName("p.reg"), "X");
  EXPECT_EQ(Export(Key + "\\ours", FileName("o.reg"), "X"), platform);
  EXPECT_NE(platform.find("\"Long\"=hex:00,01,02"), std::string::npos);
  EXPECT_NE(platform.find("[X\\Sub key with blanks]"), std::string::npos);

  // Our export of it goes back through the platform's editor unchanged.
  TRegistry r;
  ASSERT_TRUE(r.DeleteKey(Key + "\\platform"));
  WriteFile(FileName("back.reg"), Replace(ReadFile(FileName("o.reg")), "[X", "[" + FullKey + "\\platform"));
  ASSERT_EQ(RunRegedit("/s \"" + FileName("back.reg") + "\""), 0u);
  EXPECT_EQ(Export(Key + "\\platform", FileName("p2.reg"), "X"), platform);
}

TEST_F(RegFileIOTest, HiveHeadersJoinTheirParts) {
  Set("\\child", "v", REG_DWORD, {1, 0, 0, 0});
  // The registry browser names a hive "HKEY_CURRENT_USER\".
  const std::string text = Export(Key, FileName("hive.reg"), "HKEY_CURRENT_USER\\");
  EXPECT_NE(text.find("\r\n[HKEY_CURRENT_USER]\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n[HKEY_CURRENT_USER\\child]\r\n"), std::string::npos) << text;
  // Connected to a root, without a prefix: the root's name and the current path.
  TRegFileIO io(KEY_READ);
  io.Connect(HKEY_CURRENT_USER);
  ASSERT_TRUE(io.OpenKey(Key, false));
  io.ExportKey(FileName("root.reg"), "");
  EXPECT_NE(ReadFile(FileName("root.reg")).find("\r\n[" + FullKey + "\\child]\r\n\"v\"=dword:00000001\r\n"),
            std::string::npos);

}

// A key line naming a root alone heads a whole hive's export: such a file
// imports as before. A value after it would land in the hive's own key:
// the line is refused there and nothing goes into the root; a root name
// outside the table is refused too.
TEST_F(RegFileIOTest, ValuesAreNeverWrittenIntoAHivesRoot) {
  // As an export of the whole hive begins.
  WriteFile(FileName("hive.reg"), "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER]\r\n\r\n[" + FullKey +
                                      "]\r\n\r\n[" + FullKey + "\\child]\r\n\"v\"=dword:00000001\r\n");
  TRegFileIO io;
  io.ImportFile(FileName("hive.reg"));
  TRegistry r;
  ASSERT_TRUE(r.OpenKey(Key + "\\child", false)) << "the hive's heading passed over";
  EXPECT_EQ(r.ReadInteger("v"), 1);
  r.CloseKey();

  const std::string name = "prbw-hive-value-" + IntToStr(GetCurrentProcessId());
  const struct {
    const char* Case;
    std::string Lines;
    std::string Message;
  } cases[] = {
      {"a value under the hive's own line", "[HKEY_CURRENT_USER]\r\n\"" + name + "\"=\"1\"\r\n",
       "at line 3: [HKEY_CURRENT_USER]"},
      {"the default value of a hive", "[HKEY_CURRENT_USER]\r\n@=\"" + name + "\"\r\n", "at line 3: [HKEY_CURRENT_USER]"},
      {"a root outside the table", "[HKCU\\Software]\r\n\"" + name + "\"=\"1\"\r\n", "at line 3: [HKCU\\Software]"},
  };
  for (const auto& c : cases) {
    const std::string file = FileName("hive-value.reg");
    WriteFile(file, "REGEDIT4\r\n\r\n" + c.Lines);
    try {
      io.ImportFile(file);
      ADD_FAILURE() << c.Case << ": accepted";
    } catch (const ERegFileFormatError& e) {
      EXPECT_EQ(e.Message, "Syntax error in reg file " + file + " " + c.Message) << c.Case;
    }
    TRegistry root;
    ASSERT_TRUE(root.OpenKey("\\", false));
    EXPECT_FALSE(root.ValueExists(name)) << c.Case;
    EXPECT_NE(root.ReadString(""), name) << c.Case;
    root.DeleteValue(name);
  }
}

// The first refused line stops the import; what the lines before it wrote
// stays, as the platform's registry editor leaves it. A malformed number is
// the conversion error.
TEST_F(RegFileIOTest, TheFirstRefusedLineStopsTheImport) {
  const std::string file = FileName("bad.reg");
  const struct {
    const char* Case;
    std::string Bad;
    std::string Message;
    bool Conversion;
  } cases[] = {
      {"malformed dword", "\"b\"=dword:zz",
       "'zz' is not a valid integer value in reg file " + file + " at line 7: \"b\"=dword:zz", true},
      {"malformed type number", "\"b\"=hex(zz):01",
       "'zz' is not a valid integer value in reg file " + file + " at line 7: \"b\"=hex(zz):01", true},
      {"unknown type word", "\"b\"=text:1", "Syntax error in reg file " + file + " at line 7: \"b\"=text:1", false},
  };
  TRegistry r;
  for (const auto& c : cases) {
    r.DeleteKey(Key);
    WriteFile(file, "REGEDIT4\r\n\r\n[" + FullKey + "\\first]\r\n\"a\"=\"1\"\r\n\r\n[" + FullKey +
                        "\\second]\r\n" + c.Bad + "\r\n\"c\"=\"3\"\r\n\r\n[" + FullKey + "\\third]\r\n");
    TRegFileIO io;
    try {
      io.ImportFile(file);
      ADD_FAILURE() << c.Case << ": accepted";
    } catch (const EConvertError& e) {
      EXPECT_TRUE(c.Conversion) << c.Case;
      EXPECT_EQ(e.Message, c.Message) << c.Case;
    } catch (const ERegFileFormatError& e) {
      EXPECT_FALSE(c.Conversion) << c.Case;
      EXPECT_EQ(e.Message, c.Message) << c.Case;
    }
    ASSERT_TRUE(r.OpenKey(Key + "\\first", false)) << c.Case;
    EXPECT_EQ(r.ReadString("a"), "1") << c.Case;
    r.CloseKey();
    EXPECT_TRUE(r.KeyExists(Key + "\\second")) << c.Case;
    EXPECT_EQ(ValueNames(Key + "\\second"), std::vector<std::string>{}) << c.Case;
    EXPECT_FALSE(r.KeyExists(Key + "\\third")) << c.Case << ": nothing after the refused line";
  }
  r.DeleteKey(Key);
  TRegFileIO io;

  WriteFile(file, "regedit4\r\n\r\n[" + FullKey + "]\r\n\"a\"=\"1\"\r\n");
  try {
    io.ImportFile(file);
    ADD_FAILURE() << "lower-case header accepted";
  } catch (const ERegFileFormatError& e) {
    EXPECT_EQ(e.Message, "Bad file format.  Missing REGEDIT4 in first line.");
  }
  EXPECT_FALSE(r.KeyExists(Key));
  EXPECT_THROW(io.ImportFile(Dir + "missing.reg"), EFOpenError);
}

TEST_F(RegFileIOTest, ByteOrderMarkAndUtf8Text) {
  const std::string file = FileName("utf8.reg");
  WriteFile(file, "\xEF\xBB\xBFREGEDIT4\r\n\r\n[" + FullKey + "\\caf\xC3\xA9]\r\n\"n\xC3\xA9\"=\"\xC3\xA9t\xC3\xA9\"\r\n");
  TRegFileIO io;
  io.ImportFile(file);
  TRegistry r;
  ASSERT_TRUE(r.OpenKey(Key + "\\caf\xe9", false));
  EXPECT_EQ(r.ReadString("n\xe9"), "\xe9t\xe9");
}

TEST_F(RegFileIOTest, KeysThatCannotBeMadeAreSkippedAndReported) {
  // A volatile key takes no lasting subkeys: the import cannot make one.
  HKEY k;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (Key + "\\volatile").c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                            KEY_READ, nullptr, &k, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(k);
  const std::string file = FileName("volatile.reg");
  WriteFile(file, "REGEDIT4\r\n\r\n[" + FullKey + "\\volatile\\sub]\r\n\"lost\"=\"1\"\r\n\r\n[" + FullKey +
                      "]\r\n\"kept\"=\"2\"\r\n");
  TRegFileIO io;
  try {
    io.ImportFile(file);
    ADD_FAILURE() << "no error";
  } catch (const ERegFileIOError& e) {
    EXPECT_EQ(e.Message.find("Unable to create key " + FullKey + "\\volatile\\sub at line 3:Error "), 0u) << e.Message;
  }
  TRegistry r;
  ASSERT_TRUE(r.OpenKey(Key, false));
  EXPECT_EQ(r.ReadString("kept"), "2");
  EXPECT_FALSE(r.ValueExists("lost"));
}

TEST_F(RegFileIOTest, NamesTheRegistryCannotHoldAreWrittenNowhere) {
  // Handed to the system, a key name of 10 MB wraps around to its parent
  // and a value name of 65537 characters to a name of one. The import
  // writes neither anywhere, reports the first by its line, and imports
  // the rest.
  const std::string file = FileName("limits.reg");
  WriteFile(file, "REGEDIT4\r\n\r\n[" + FullKey + "]\r\n\"before\"=\"1\"\r\n"
                  "\r\n[" + FullKey + "\\" + std::string(10 * 1024 * 1024, 'n') + "]\r\n\"misfiled\"=\"x\"\r\n@=\"x\"\r\n"
                  "\r\n[" + FullKey + "\\" + std::string(256, 'p') + "]\r\n\"misfiled\"=\"x\"\r\n"
                  "\r\n[" + FullKey + "\\after]\r\n\"" + std::string(32769, 'v') + "\"=\"x\"\r\n"
                  "\"" + std::string(65537, 'v') + "\"=\"wrapped\"\r\n"
                  "\"" + std::string(16384, 'v') + "\"=\"x\"\r\n\"kept\"=\"2\"\r\n");
  TRegFileIO io;
  try {
    io.ImportFile(file);
    ADD_FAILURE() << "no error";
  } catch (const ERegFileIOError& e) {
    ADD_FAILURE() << "handed to the registry: " << e.Message.substr(0, 300);
  } catch (const ERegistryException& e) {
    EXPECT_EQ(e.Message, "Unable to create key " + (FullKey + "\\" + std::string(200, 'n')).substr(0, 200) +
                             "... at line 6: a key name is longer than 255 characters");
  }
  EXPECT_EQ(ValueNames(Key), std::vector<std::string>{"before"});
  EXPECT_EQ(ValueNames(Key + "\\after"), std::vector<std::string>{"kept"});
  TRegistry r;
  ASSERT_TRUE(r.OpenKey(Key, false));
  TStringList subkeys;
  r.GetKeyNames(subkeys);
  EXPECT_EQ(subkeys.Count(), 1);
  EXPECT_EQ(subkeys.Count() ? subkeys[0] : "", "after");

  // The first failure is a value's: its name cut, its line given.
  WriteFile(file, "REGEDIT4\r\n\r\n[" + FullKey + "]\r\n\"" + std::string(32769, 'v') + "\"=\"x\"\r\n");
  try {
    io.ImportFile(file);
    ADD_FAILURE() << "no error";
  } catch (const ERegistryException& e) {
    EXPECT_EQ(e.Message, "Unable to set registry data for " + std::string(200, 'v') +
                             "... at line 4: the value name is longer than 16383 characters");
  }
  EXPECT_EQ(ValueNames(Key), std::vector<std::string>{"before"});
}

TEST_F(RegFileIOTest, NamesWithLineBreaksAreLeftOutOfTheExport) {
  // No line of the file can carry them: everything else is exported, the
  // file imports whole, and the first one left out is reported.
  Set("", "ok", REG_SZ, {'1', 0});
  Set("", "a\nb", REG_SZ, {'2', 0});
  Set("\\x\ny", "in broken key", REG_SZ, {'3', 0});
  Set("\\plain", "v", REG_DWORD, {1, 0, 0, 0});
  const std::string file = FileName("breaks.reg");
  try {
    Export(Key, file, FullKey);
    ADD_FAILURE() << "no error";
  } catch (const ERegistryException& e) {
    EXPECT_NE(e.Message.find(": its name holds a line break"), std::string::npos) << e.Message;
    EXPECT_EQ(e.Message.find("Unable to export "), 0u) << e.Message;
  }
  const std::string text = ReadFile(file);
  EXPECT_NO_THROW(ParseRegFile(text, file));
  DeleteTestKey();
  TRegFileIO io;
  io.ImportFile(file);
  EXPECT_EQ(ValueNames(Key), std::vector<std::string>{"ok"});
  EXPECT_EQ(ValueNames(Key + "\\plain"), std::vector<std::string>{"v"});
}

// Handles of this process, by asking after each of the first values
// (GetProcessHandleCount says 0 under Wine).
int OpenHandleCount() {
  int count = 0;
  DWORD flags;
  for (uintptr_t value = 4; value < 4 * 8192; value += 4)
    if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++count;
  return count;
}

TEST_F(RegFileIOTest, BigImportKeepsTheFilesOrder) {
  // Key "k7" is named twice (in other case the second time): its values
  // keep the file's order and the later "v" wins. Keys without values are
  // made; an export of the whole comes back the same after a round trip.
  // Every key's handle is closed by the time the import returns.
  std::string text = "REGEDIT4\r\n";
  for (int i = 0; i < 1200; ++i) {
    const std::string key = FullKey + "\\tree\\k" + std::to_string(i);
    text += "\r\n[" + key + "]\r\n\"v\"=\"" + std::to_string(i) + "\"\r\n\"w\"=dword:00000001\r\n";
    text += "\r\n[" + key + "\\empty]\r\n\r\n[" + key + "\\empty\\leaf]\r\n@=\"x\"\r\n";
  }
  text += "\r\n[" + FullKey + "\\TREE\\K7]\r\n\"z\"=\"last\"\r\n\"v\"=\"again\"\r\n";
  // Keys of many values, whose later half may go to a second writer: one of
  // distinct names, and one naming a value again (in other case) after
  // the half, where the later data must win.
  text += "\r\n[" + FullKey + "\\wide]\r\n";
  for (int i = 0; i < 9; ++i) text += "\"n" + std::to_string(i) + "\"=dword:0000000" + std::to_string(i) + "\r\n";
  text += "\r\n[" + FullKey + "\\twice]\r\n\"a\"=\"1\"\r\n\"b\"=\"\"\r\n\"c\"=\"\"\r\n\"d\"=\"\"\r\n"
          "\"A\"=\"2\"\r\n\"e\"=\"\"\r\n";
  const std::string file = FileName("big.reg");
  WriteFile(file, text);
  TRegFileIO io;
  const int handlesBefore = OpenHandleCount();
  io.ImportFile(file);
  EXPECT_EQ(OpenHandleCount(), handlesBefore);
  TRegistry r;
  ASSERT_TRUE(r.OpenKey(Key + "\\tree\\k7", false));
  EXPECT_EQ(r.ReadString("v"), "again");
  EXPECT_EQ(r.ReadString("z"), "last");
  char name[16];
  std::vector<std::string> names;
  for (DWORD i = 0;; ++i) {
    DWORD length = sizeof name;
    if (RegEnumValueA(r.CurrentKey(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace_back(name, length);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"v", "w", "z"}));
  EXPECT_TRUE(TRegistry().KeyExists(Key + "\\tree\\k1199\\empty"));
  TRegistry wide, twice;
  ASSERT_TRUE(wide.OpenKey(Key + "\\wide", false));
  for (int i = 0; i < 9; ++i) EXPECT_EQ(wide.ReadInteger("n" + std::to_string(i)), i);
  ASSERT_TRUE(twice.OpenKey(Key + "\\twice", false));
  EXPECT_EQ(twice.ReadString("a"), "2");
  // The rest by a round trip through an export.
  const std::string first = Export(FileName("first.reg"));
  DeleteTestKey();
  io.ImportFile(FileName("first.reg"));
  EXPECT_EQ(Export(FileName("again.reg")), first);
}

// The import reads and writes a key at a time: when it tells a key done,
// that key is in the registry, the next one not yet, and it has read no
// more of the file than up to the next key and a chunk beyond, so its
// memory does not grow with the file.
TEST_F(RegFileIOTest, ImportWritesEachKeyBeforeReadingOn) {
  std::string text = "REGEDIT4\r\n";
  std::vector<int64_t> keyEnds;
  const int keys = 2000;
  for (int k = 0; k < keys; ++k) {
    text += "\r\n[" + FullKey + "\\k" + std::to_string(k) + "]\r\n";
    for (int v = 0; v < 8; ++v) text += "\"v" + std::to_string(v) + "\"=hex:01,02,03,04,05,06,07,08,09,0a\r\n";
    keyEnds.push_back(static_cast<int64_t>(text.size()));
  }
  const std::string file = FileName("steps.reg");
  WriteFile(file, text);
  TRegFileIO io;
  std::vector<int64_t> done;
  io.OnImportProgress = [&](const TRegImportProgress& Progress) {
    done.push_back(Progress.KeysDone);
    const size_t k = static_cast<size_t>(Progress.KeysDone) - 1;
    ASSERT_LT(k, keyEnds.size());
    EXPECT_EQ(Progress.FileSize, static_cast<int64_t>(text.size()));
    const int64_t needed = k + 1 < keyEnds.size() ? keyEnds[k] + 64 : static_cast<int64_t>(text.size());
    ASSERT_LE(Progress.BytesRead, needed + 65536) << "key " << k;
    if (k % 250 != 0) return;
    TRegistry r;
    EXPECT_TRUE(r.KeyExists(Key + "\\k" + std::to_string(k)));
    EXPECT_FALSE(r.KeyExists(Key + "\\k" + std::to_string(k + 1)));
  };
  io.ImportFile(file);
  ASSERT_EQ(done.size(), static_cast<size_t>(keys));
  for (size_t i = 0; i < done.size(); ++i) ASSERT_EQ(done[i], static_cast<int64_t>(i + 1));
  EXPECT_GT(text.size(), 10u * 65536);
}

TEST_F(RegFileIOTest, KeysWithoutValuesAreMadeWhenTheirSubkeyCannotBe) {
  // A volatile key takes no lasting subkeys: "mid" and "mid\sub" fail, the
  // first failure in the file is the one reported, and the keys after
  // them are still made.
  HKEY k;
  // The test key itself lasting: made missing by a volatile creation below
  // it, it would be volatile too and take no lasting subkeys either.
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, Key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ, nullptr, &k,
                            nullptr),
            ERROR_SUCCESS);
  RegCloseKey(k);
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (Key + "\\volatile").c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                            KEY_READ, nullptr, &k, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(k);
  const std::string file = FileName("waiting.reg");
  WriteFile(file, "REGEDIT4\r\n\r\n[" + FullKey + "\\volatile\\mid]\r\n\r\n[" + FullKey +
                      "\\volatile\\mid\\sub]\r\n\"lost\"=\"1\"\r\n\r\n[" + FullKey + "\\plain]\r\n\r\n[" + FullKey +
                      "\\plain\\sub]\r\n");
  TRegFileIO io;
  try {
    io.ImportFile(file);
    ADD_FAILURE() << "no error";
  } catch (const ERegFileIOError& e) {
    EXPECT_EQ(e.Message.find("Unable to create key " + FullKey + "\\volatile\\mid at line 3:Error "), 0u) << e.Message;
  }
  TRegistry r;
  EXPECT_TRUE(r.KeyExists(Key + "\\plain\\sub"));
  EXPECT_TRUE(r.KeyExists(Key + "\\plain"));
}

TEST_F(RegFileIOTest, ExportFailures) {
  // The exported key itself gone: an error, not a silently empty file.
  Set("", "v", REG_DWORD, {1, 0, 0, 0});
  HKEY k;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, Key.c_str(), 0, KEY_QUERY_VALUE, &k), ERROR_SUCCESS);
  TOwnedHKEY key(k);
  DeleteTestKey();
  TRegFileIO io(KEY_READ);
  io.Connect(k);
  try {
    io.ExportKey(FileName("gone.reg"), FullKey);
    ADD_FAILURE() << "no error";
  } catch (const ERegFileIOError& e) {
    EXPECT_EQ(e.Message.find("Unable to open key " + FullKey + ":Error "), 0u) << e.Message;
  }

  // Through the atomic writer: a read-only file stays as it was.
  Set("", "v", REG_DWORD, {1, 0, 0, 0});
  const std::string kept = FileName("kept.reg");
  WriteFile(kept, "earlier");
  SetFileAttributesA(kept.c_str(), FILE_ATTRIBUTE_READONLY);
  try {
    Export(Key, kept, FullKey);
    ADD_FAILURE() << "exported over a read-only file";
  } catch (const EFCreateError& e) {
    // The words of every save over a read-only file: its name and what to do.
    EXPECT_EQ(e.Message, ReadOnlySaveMessage(kept, kept));
  }
  SetFileAttributesA(kept.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadFile(kept), "earlier");
}

TEST_F(RegFileIOTest, KeysThatAnswerNoQueriesAreLeftOut) {
  // Perflib\009 opens as the performance-text pseudo-key, which answers no
  // queries: a whole-branch export goes on past it.
  const std::string perflib = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Perflib";
  HKEY k;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, perflib.c_str(), 0, KEY_QUERY_VALUE, &k), ERROR_SUCCESS);
  TOwnedHKEY key(k);
  TRegFileIO io(KEY_READ);
  io.Connect(k);
  const std::string file = FileName("perflib.reg");
  ASSERT_NO_THROW(io.ExportKey(file, "HKEY_LOCAL_MACHINE\\" + perflib));
  const std::string text = ReadFile(file);
  EXPECT_EQ(text.find("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\" + perflib + "]\r\n"), 0u) << text.substr(0, 200);
  EXPECT_EQ(text.find("Perflib\\009]"), std::string::npos);
}

TEST(RegFileIOError, Texts) {
  const struct {
    uint32_t Code;
    std::string Operation;
    std::string Start;
  } cases[] = {
      {5, "Unable to query key info", "Unable to query key info:Error 5 : "},
      {1018, "Unable to get value info", "Unable to get value info:Error 1018 : "},
      {0x2000FFFF, "Unable to query key info", "Unable to query key info:Error 536936447"},
  };
  for (const auto& c : cases) {
    ERegFileIOError e(c.Code, c.Operation);
    EXPECT_EQ(e.Message.substr(0, c.Start.size()), c.Start) << c.Code;
    EXPECT_EQ(e.ErrorCode, c.Code);
    EXPECT_STREQ(e.ClassName(), "ERegFileIOError");
    EXPECT_NE(dynamic_cast<const ERegistryException*>(&e), nullptr);
    // The system's text, without the line break it ends with.
    EXPECT_NE(e.Message.back(), '\n');
  }
  EXPECT_EQ(ERegFileIOError(0x2000FFFF, "x").Message, "x:Error 536936447");
  EXPECT_GT(ERegFileIOError(5, "x").Message.size(), std::string("x:Error 5 : ").size());
}

}  // namespace
