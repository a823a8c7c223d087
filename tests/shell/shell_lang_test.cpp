// Language files: property paths from the root through owned components,
// the kinds of properties, the list separator, and message and caption
// look-ups, against a small INI fixture read with the private-profile calls.
#include <gtest/gtest.h>

#include <vector>

#include "LangTextCases.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"
#include "rtl/win32.h"
#include "framework/Lang.h"
#include "framework/LangText.h"
#include "ui/Forms.h"

namespace {

const std::string kDataDir = std::string(PRBW_TEST_DATA) + "\\shell\\";
const std::string kLangFile = kDataDir + "lang.ini";

enum class TKind { kA, kB };
const TIdentMap KindIdents{"TKind", {{"kA", 0}, {"kB", 1}}};

// A component with one property of every kind a language file may name.
class TItem : public TComponent {
 public:
  explicit TItem(TComponent* AOwner, const std::string& Name) : TComponent(AOwner) { SetName(Name); }
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties() {
    static const TPropertyTableOf<TItem> t("TItem", &TComponent::ClassProperties(), [](auto& p) {
      p.String("Caption", [](TItem& c) { return c.Caption; }, [](TItem& c, const std::string& v) { c.Caption = v; });
      p.String("Hint", [](TItem& c) { return c.Hint; }, [](TItem& c, const std::string& v) { c.Hint = v; });
      p.String("Empty", [](TItem& c) { return c.Empty; }, [](TItem& c, const std::string& v) { c.Empty = v; });
      p.Integer("Count", [](TItem& c) { return c.Count; }, [](TItem& c, int32_t v) { c.Count = v; });
      p.Integer("Small", [](TItem& c) { return c.Small; }, [](TItem& c, int8_t v) { c.Small = v; });
      p.Strings("Lines", [](TItem& c) { return c.Lines; },
                [](TItem& c, const std::vector<std::string>& v) { c.Lines = v; });
      p.Boolean("Flag", [](TItem& c) { return c.Flag; }, [](TItem& c, bool v) { c.Flag = v; });
      p.Enum("Kind", KindIdents, [](TItem& c) { return c.Kind; }, [](TItem& c, TKind v) { c.Kind = v; });
      p.Object("Inner", [](TItem& c) -> TObject* { return &c; });
      p.Event("OnClick", &TItem::OnClick);
    });
    return t;
  }
  std::string Caption = "File", Hint = "hint", Empty = "keep";
  int32_t Count = 1;
  int8_t Small = 0;
  std::vector<std::string> Lines{"x"};
  bool Flag = false;
  TKind Kind = TKind::kA;
  TNotifyEvent OnClick;
};

// Root -> PRBWForm -> File1, Edit1.
class LanguageTest : public ::testing::Test {
 protected:
  LanguageTest() : Root(nullptr) {
    Form = new TItem(&Root, "PRBWForm");
    File1 = new TItem(Form, "File1");
    Edit1 = new TItem(Form, "Edit1");
    Lang = new TLanguage(&Root);
    Lang->SetRoot(&Root);
  }
  TComponent Root;
  TItem* Form;
  TItem* File1;
  TItem* Edit1;
  TLanguage* Lang;
};

TEST_F(LanguageTest, Defaults) {
  EXPECT_EQ(Lang->Separator(), ",");
  EXPECT_EQ(Lang->LanguageFile(), "");
  EXPECT_EQ(Lang->Properties().Count(), 0);
  Lang->SetSeparator("  ");
  EXPECT_EQ(Lang->Separator(), ",");
  Lang->SetSeparator(";");
  EXPECT_EQ(Lang->Separator(), ";");
}

TEST_F(LanguageTest, PathsFromTheRoot) {
  // Which field of which component each key reaches, "" when none.
  struct TCase {
    const char* Key;
    const char* Value;
    const char* FormCaption;
    const char* FileCaption;
    const char* FileHint;
  } cases[] = {
      {"PRBWForm.File1.caption", "&Datei", "Form", "&Datei", "hint"},
      {"prbwform.FILE1.CAPTION", "other case", "Form", "other case", "hint"},
      {"  PRBWForm . File1 . Caption  ", "blanks", "Form", "blanks", "hint"},
      {"PRBWForm.Caption", "the form", "the form", "File", "hint"},
      {"PRBWForm.File1.Hint", "", "Form", "File", "hint"},
      {"PRBWForm.Nothing.Caption", "none", "Form", "File", "hint"},
      {"Nothing.File1.Caption", "none", "Form", "File", "hint"},
      {"PRBWForm.File1.NoSuchProperty", "none", "Form", "File", "hint"},
      {"PRBWForm.File1.", "none", "Form", "File", "hint"},
      {"", "none", "Form", "File", "hint"},
      {"File1.Caption", "not below the root", "Form", "File", "hint"},
  };
  for (const TCase& c : cases) {
    Form->Caption = "Form";
    File1->Caption = "File";
    File1->Hint = "hint";
    Lang->ApplyTranslation(c.Key, c.Value);
    EXPECT_EQ(Form->Caption, c.FormCaption) << c.Key;
    EXPECT_EQ(File1->Caption, c.FileCaption) << c.Key;
    EXPECT_EQ(File1->Hint, c.FileHint) << c.Key;
    EXPECT_EQ(Edit1->Caption, "File") << c.Key;
  }
}

TEST_F(LanguageTest, KindsOfProperties) {
  Lang->ApplyTranslation("PRBWForm.File1.Count", "12");
  EXPECT_EQ(File1->Count, 12);
  Lang->ApplyTranslation("PRBWForm.File1.Count", " -3");
  EXPECT_EQ(File1->Count, -3);
  Lang->ApplyTranslation("PRBWForm.File1.Count", "$10");
  EXPECT_EQ(File1->Count, 16);
  EXPECT_THROW(Lang->ApplyTranslation("PRBWForm.File1.Count", "twelve"), EConvertError);
  EXPECT_THROW(Lang->ApplyTranslation("PRBWForm.File1.Count", "12 "), EConvertError);
  EXPECT_THROW(Lang->ApplyTranslation("PRBWForm.File1.Small", "300"), EConvertError);
  EXPECT_EQ(File1->Count, 16);

  Lang->ApplyTranslation("PRBWForm.File1.Flag", "True");
  EXPECT_TRUE(File1->Flag);
  Lang->ApplyTranslation("PRBWForm.File1.Kind", "kB");
  EXPECT_EQ(File1->Kind, TKind::kB);
  EXPECT_THROW(Lang->ApplyTranslation("PRBWForm.File1.Kind", "kC"), EConvertError);
  // Objects and events are not translated.
  EXPECT_NO_THROW(Lang->ApplyTranslation("PRBWForm.File1.Inner", "x"));
  EXPECT_NO_THROW(Lang->ApplyTranslation("PRBWForm.File1.OnClick", "x"));
}

TEST_F(LanguageTest, ListsSplitAtTheSeparator) {
  struct TCase {
    const char* Separator;
    const char* Value;
    std::vector<std::string> Expected;
  } cases[] = {
      {",", " one , two,three , ", {"one", "two", "three"}},
      {",", "one,two,three", {"one", "two", "three"}},
      {",", "single", {"single"}},
      {",", "a,,b", {"a", "", "b"}},
      {",", ",a", {"", "a"}},
      {";", "a,b;c", {"a,b", "c"}},
      {"||", "a || b||c||", {"a", "b", "c"}},
      {",", "  ,  ", {""}},
  };
  for (const TCase& c : cases) {
    Lang->SetSeparator(c.Separator);
    Lang->ApplyTranslation("PRBWForm.File1.Lines", c.Value);
    EXPECT_EQ(File1->Lines, c.Expected) << '"' << c.Value << "\" at \"" << c.Separator << '"';
  }
}

TEST_F(LanguageTest, OnTranslateSeesOldAndMayChangeNew) {
  struct TCall {
    TComponent* Component;
    std::string Property, Old, New;
  };
  std::vector<TCall> calls;
  Lang->OnTranslate = [&](TObject* Sender, TComponent* C, const std::string& Prop, const std::string& Old,
                          std::string& New) {
    EXPECT_EQ(Sender, Lang);
    calls.push_back({C, Prop, Old, New});
    if (Prop == "Hint") New = "changed";
  };
  Lang->ApplyTranslation("PRBWForm.File1.caption", "&Datei");
  Lang->ApplyTranslation("PRBWForm.File1.Hint", "Hinweis");
  Lang->ApplyTranslation("PRBWForm.File1.Count", "5");
  Lang->ApplyTranslation("PRBWForm.File1.Caption", "");  // empty: no event
  Lang->ApplyTranslation("PRBWForm.Nothing.Caption", "x");  // unknown: no event
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].Component, File1);
  EXPECT_EQ(calls[0].Property, "caption");
  EXPECT_EQ(calls[0].Old, "File");
  EXPECT_EQ(calls[0].New, "&Datei");
  EXPECT_EQ(File1->Hint, "changed");
  // Not a string: no old value.
  EXPECT_EQ(calls[2].Old, "");
}

TEST_F(LanguageTest, TranslateFromTheFile) {
  Lang->SetLanguageFile(kLangFile);
  TStringList keys;
  for (const char* k : {"PRBWForm.File1.caption", "  PRBWForm.File1.Hint ", "", "   ", "PRBWForm.Nothing.caption",
                        "PRBWForm.File1.Nothing", "PRBWForm.File1.Count", "PRBWForm.File1.Lines",
                        "PRBWForm.File1.Empty", "PRBWForm.Edit1.Caption"})
    keys.Add(k);
  Lang->SetProperties(keys);
  keys.Clear();  // the object keeps its own copy
  EXPECT_EQ(Lang->Properties().Count(), 10);

  std::vector<std::string> events;
  Lang->OnBeforeTranslation = [&](TObject*) { events.push_back("before"); };
  Lang->OnAfterTranslation = [&](TObject*) { events.push_back("after"); };
  Lang->OnTranslate = [&](TObject*, TComponent*, const std::string& Prop, const std::string&, std::string&) {
    events.push_back(Prop);
  };
  Lang->Translate();
  EXPECT_EQ(File1->Caption, "&Datei");
  EXPECT_EQ(File1->Hint, "Datei-Men\xFC");
  EXPECT_EQ(File1->Count, 12);
  EXPECT_EQ(File1->Lines, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(File1->Empty, "keep");
  EXPECT_EQ(Edit1->Caption, "File");
  // A reached component hears of a key even when it lacks the property.
  EXPECT_EQ(events, (std::vector<std::string>{"before", "caption", "Hint", "Nothing", "Count", "Lines", "after"}));
}

// Saved as UTF-16 (Notepad's "Unicode"), the same file translates alike,
// its western letters in the ANSI code page.
TEST_F(LanguageTest, Utf16FileTranslatesAlike) {
  Lang->SetLanguageFile(kDataDir + "lang-utf16.ini");
  for (const char* k : {"PRBWForm.File1.caption", "PRBWForm.File1.Hint", "PRBWForm.File1.Lines"})
    Lang->Properties().Add(k);
  Lang->Translate();
  EXPECT_EQ(File1->Caption, "&Datei");
  EXPECT_EQ(File1->Hint, "Datei-Men\xFC");
  EXPECT_EQ(File1->Lines, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(Lang->TranslateCaption("Main Monitor"), "Hauptmonitor");
  EXPECT_EQ(Lang->TranslateMessage("Probewise XP already has a search/discovery running.."),
            "Probewise XP sucht schon..");
}

// What the main form says on its status line when the file chosen in the
// options cannot serve, and nothing for one that can.
TEST(LanguageFileProblem, NamesTheFileAndWhy) {
  const std::string dir = GetTempPath() + "prbw_langproblem_" + std::to_string(CurrentProcessId()) + "\\";
  ForceDirectories(dir);
  auto write = [&](const std::string& Name, const std::string& Bytes) {
    TFileStream out(dir + Name, fmCreate);
    out.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
    return dir + Name;
  };
  const std::string plainIni = write("plain.ini", "[Settings]\r\nColour=red\r\n");
  std::string utf16;  // "[Messages]" without its byte order mark
  for (char c : std::string("[Messages]\r\nA=B\r\n")) utf16 += std::string(1, c) + '\0';
  const std::string noMark = write("nomark.ini", utf16);
  const std::string held = write("held.ini", "[Messages]\r\nA=B\r\n");
  const std::string lowerCase = write("lower.ini", "[captions]\r\nA=B\r\n");
  HANDLE holder =
      CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  const struct {
    const char* Name;
    std::string File;
    std::string Problem;
  } cases[] = {
      {"no file", "", ""},
      {"the fixture", kLangFile, ""},
      {"the fixture as UTF-16", kDataDir + "lang-utf16.ini", ""},
      {"a section in other case", lowerCase, ""},
      {"missing", dir + "none.ini", "Language file \"" + dir + "none.ini\" not found"},
      {"another INI file", plainIni,
       "\"" + plainIni + "\" is not a language file: it has no [Translations], [Messages] or [Captions] section"},
      {"UTF-16 without its mark", noMark,
       "\"" + noMark + "\" is not a language file: it has no [Translations], [Messages] or [Captions] section"},
      {"held by another program", held,
       "Language file \"" + held + "\" cannot be read: " + SysErrorMessage(ERROR_SHARING_VIOLATION)},
  };
  for (const auto& c : cases) EXPECT_EQ(TLanguage::FileProblem(c.File), c.Problem) << c.Name;
  CloseHandle(holder);
  for (const char* name : {"plain.ini", "nomark.ini", "held.ini", "lower.ini"}) DeleteFile(dir + name);
  RemoveDir(dir);
}

TEST_F(LanguageTest, WithoutAFileNothingChanges) {
  for (const std::string& file : {std::string(), kDataDir + "no-such-file.ini"}) {
    Lang->SetLanguageFile(file);
    Lang->Properties().Add("PRBWForm.File1.caption");
    Lang->Translate();
    EXPECT_EQ(File1->Caption, "File") << file;
    EXPECT_EQ(Lang->TranslateMessage("Main Monitor"), "Main Monitor") << file;
    EXPECT_EQ(Lang->TranslateCaption("Main Monitor"), "Main Monitor") << file;
  }
}

TEST_F(LanguageTest, MessagesAndCaptions) {
  Lang->SetLanguageFile(kLangFile);
  struct TCase {
    bool Message;
    const char* Text;
    const char* Expected;
  } cases[] = {
      {true, "Probewise XP already has a search/discovery running..", "Probewise XP sucht schon.."},
      {true, "PROBEWISE XP ALREADY HAS A SEARCH/DISCOVERY RUNNING..", "Probewise XP sucht schon.."},
      {true, "A text the file lacks", "A text the file lacks"},
      {true, "Main Monitor", "Main Monitor"},  // a caption, not a message
      {true, "Left empty by the translator", "Left empty by the translator"},
      {true, "", ""},
      {false, "Main Monitor", "Hauptmonitor"},
      {false, "CPU", "CPU"},
  };
  for (const TCase& c : cases) {
    std::string got = c.Message ? Lang->TranslateMessage(c.Text) : Lang->TranslateCaption(c.Text);
    EXPECT_EQ(got, c.Expected) << c.Text;
  }
}

// Values are read as the class library's INI reader reads them, through a
// buffer of 2,048 characters: up to 2,047 bytes come back whole (quotes
// still removed), a longer one is cut there, so a megabyte of text never
// becomes a menu caption that hides the menu bar.
TEST_F(LanguageTest, LongValuesAreCutToTheReadersBuffer) {
  const std::string file = GetTempPath() + "prbw_lang_long.ini";
  auto text = [](size_t Bytes, char Fill) {
    std::string s(Bytes, Fill);
    if (Bytes) s.front() = '<', s.back() = '>';
    return s;
  };
  const size_t max = TLanguageText::LanguageValueMax;
  ASSERT_EQ(max, 2047u);
  // Sizes and contents compared apart, so a failure does not print pages.
  auto expectRead = [&](const std::string& Got, const std::string& Written, const std::string& Name) {
    const std::string want = Written.substr(0, max);
    EXPECT_EQ(Got.size(), want.size()) << Name;
    EXPECT_TRUE(Got == want) << Name;
  };
  const size_t sizes[] = {2046, 2047, 2048, 5000, 1 << 20};
  std::string ini = "[Translations]\nPRBWForm.File1.Caption=" + text(1 << 20, 't') +
                    "\nPRBWForm.File1.Hint=" + text(2047, 'h') + "\nPRBWForm.Edit1.Caption=\"" + text(3000, 'q') +
                    "\"\n[Messages]\n";
  for (size_t n : sizes) ini += "Message " + std::to_string(n) + "=" + text(n, 'm') + "\n";
  ini += "[Captions]\n";
  for (size_t n : sizes) ini += "Caption " + std::to_string(n) + "=" + text(n, 'c') + "\n";
  {
    TFileStream out(file, fmCreate);
    out.WriteBuffer(ini.data(), ini.size());
  }
  Lang->SetLanguageFile(file);
  for (size_t n : sizes) {
    expectRead(Lang->TranslateMessage("Message " + std::to_string(n)), text(n, 'm'), "message " + std::to_string(n));
    expectRead(Lang->TranslateCaption("Caption " + std::to_string(n)), text(n, 'c'), "caption " + std::to_string(n));
  }
  for (const char* key : {"PRBWForm.File1.Caption", "PRBWForm.File1.Hint", "PRBWForm.Edit1.Caption"})
    Lang->Properties().Add(key);
  Lang->Translate();
  expectRead(File1->Caption, text(1 << 20, 't'), "File1.Caption, 1 MB");
  expectRead(File1->Hint, text(2047, 'h'), "File1.Hint");
  expectRead(Edit1->Caption, text(3000, 'q'), "Edit1.Caption, quoted");
  DeleteFile(file);
}

TEST_F(LanguageTest, RelativeFileNameIsTheCurrentFolders) {
  char saved[MAX_PATH];
  GetCurrentDirectoryA(sizeof saved, saved);
  ASSERT_TRUE(SetCurrentDirectoryA(kDataDir.c_str()));
  Lang->SetLanguageFile("lang.ini");
  std::string got = Lang->TranslateCaption("Main Monitor");
  SetCurrentDirectoryA(saved);
  EXPECT_EQ(got, "Hauptmonitor");
}

TEST_F(LanguageTest, RootFreedFallsBackToTheApplication) {
  auto* other = new TComponent(nullptr);
  Lang->SetRoot(other);
  EXPECT_EQ(Lang->Root(), other);
  delete other;
  EXPECT_EQ(Lang->Root(), Application);
}

// The portable reader reads every case as the system's private-profile
// functions do, and TLanguage gives what they give.
TEST(LanguageFileRules, PortableReaderAgreesWithTheSystem) {
  const std::string dir = GetTempPath() + "prbw_langrules_" + std::to_string(CurrentProcessId()) + "\\";
  ForceDirectories(dir);
  int n = 0;
  for (const TLangTextCase& c : LangTextCases()) {
    // A name of its own per case: the system caches what it has read.
    const std::string file = dir + "case" + std::to_string(n++) + ".ini";
    {
      TFileStream out(file, fmCreate);
      out.WriteBuffer(c.Text.data(), static_cast<int64_t>(c.Text.size()));
    }
    // The buffer the class library's INI reader hands the system.
    std::vector<char> buf(TLanguageText::LanguageValueMax + 1);
    const DWORD got = GetPrivateProfileStringA(c.Section.c_str(), c.Key.c_str(), kNoValue.c_str(), buf.data(),
                                               static_cast<DWORD>(buf.size()), file.c_str());
    const std::string system(buf.data(), got);
    EXPECT_EQ(system, c.Expected) << c.Name << " (the system)";
    EXPECT_EQ(TLanguageText(c.Text).Read(c.Section, c.Key, kNoValue), system) << c.Name;
    TLanguage lang(nullptr);
    lang.SetLanguageFile(file);
    if (c.Section == "Messages" && c.Expected != kNoValue) {
      EXPECT_EQ(lang.TranslateMessage(c.Key), c.Expected) << c.Name;
    }
    DeleteFile(file);
  }
  RemoveDir(dir);
}

TEST(LanguageApplication, KeyWithoutADotTargetsTheApplication) {
  std::string saved = Application->Title();
  TLanguage* lang = new TLanguage(Application);
  lang->SetName("Language1");
  lang->SetLanguageFile(kLangFile);
  lang->Properties().Add("Title");
  lang->Translate();
  EXPECT_EQ(Application->Title(), "Probewise XP (deutsch)");
  // Components owned by the application are reached by name.
  lang->ApplyTranslation("Language1.Separator", ";");
  EXPECT_EQ(lang->Separator(), ";");
  lang->ApplyTranslation("Language1.LanguageFile", "x.ini");
  EXPECT_EQ(lang->LanguageFile(), "x.ini");
  Application->SetTitle(saved);
  delete lang;
}

}  // namespace
