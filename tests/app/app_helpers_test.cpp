// Shared helpers under Wine: error texts, capture names in a real folder,
// deleting and recycling (a path longer than the old 256-byte buffer),
// control groups with their children, clipboard format names.
#include <gtest/gtest.h>

#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/win32.h"
#include "framework/Helpers.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"
#include "ui/WinUtil.h"

namespace {

// A fresh folder under the temporary folder, removed with its files.
struct TTempFolder {
  std::string Path;
  TTempFolder() {
    Path = GetTempPath() + "prbw_helpers_" + std::to_string(GetCurrentProcessId()) + "\\";
    ForceDirectories(Path);
  }
  ~TTempFolder() {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((Path + "*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        std::string n = fd.cFileName;
        if (n != "." && n != "..") DeleteFileA((Path + n).c_str());
      } while (FindNextFileA(h, &fd));
      FindClose(h);
    }
    RemoveDirectoryA((Path + std::string(60, 's')).c_str());
    RemoveDirectoryA(Path.c_str());
  }
  std::string Touch(const std::string& Name) const {
    TStringList l;
    l.Add("x");
    l.SaveToFile(Path + Name);
    return Path + Name;
  }
};

TEST(Helpers, ErrorMessages) {
  ENTException e(ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(e.ErrorCode, 2u);
  EXPECT_EQ(e.Message.rfind("Error 2 : ", 0), 0u) << e.Message;
  EXPECT_GT(e.Message.size(), 10u);
  // A code no library has a text for.
  EXPECT_EQ(ENTException(0x2000ABCD).Message, "Error 536914893");
  SetLastError(ERROR_ACCESS_DENIED);
  ENTException last = ENTException::CreateLastError();
  EXPECT_EQ(last.ErrorCode, 5u);
  EXPECT_EQ(last.Message.rfind("Error 5 : ", 0), 0u) << last.Message;
  EXPECT_STREQ(last.ClassName(), "ENTException");
}

TEST(Helpers, DateTimeTextUsesShortDateAndLongTime) {
  TFormatSettings old = FormatSettings;
  FormatSettings.ShortDateFormat = "yyyy/mm/dd";
  FormatSettings.LongTimeFormat = "hh:nn:ss";
  std::string s = DateTimeText();
  FormatSettings = old;
  // "2026/12/12 10:54:52"
  ASSERT_EQ(s.size(), 19u) << s;
  EXPECT_EQ(s[4], '/');
  EXPECT_EQ(s[10], ' ');
  EXPECT_EQ(s[13], ':');
}

TEST(Helpers, NextCaptureFileNameInAFolder) {
  TTempFolder dir;
  const std::string stem = FormatDateTime("yymmdd", Date());
  EXPECT_EQ(NextCaptureFileName(dir.Path), dir.Path + stem + "00.bmp");
  dir.Touch(stem + "00.bmp");
  dir.Touch(stem + "01.bmp");
  EXPECT_EQ(NextCaptureFileName(dir.Path), dir.Path + stem + "02.bmp");
  EXPECT_EQ(NextCaptureFileName(ExcludeTrailingBackslash(dir.Path)), dir.Path + stem + "02.bmp");
  // No folder: the program's own.
  EXPECT_EQ(ExtractFilePath(NextCaptureFileName("")), ExtractFilePath(Application->ExeName()));
}

TEST(Helpers, DeleteOrRecycleFile) {
  TTempFolder dir;
  EXPECT_FALSE(DeleteOrRecycleFile(dir.Path + "missing.txt", false));
  EXPECT_FALSE(DeleteOrRecycleFile(dir.Path + "missing.txt", true));
  std::string plain = dir.Touch("plain.txt");
  EXPECT_TRUE(DeleteOrRecycleFile(plain, false));
  EXPECT_FALSE(FileExists(plain));
  // A full path of 258 characters, just below the system's limit of 260
  // and past the old 256-byte buffer: the whole name reaches the shell.
  const std::string sub = std::string(60, 's') + "\\";
  ASSERT_TRUE(ForceDirectories(dir.Path + sub));
  const size_t nameLength = 258 - (dir.Path + sub).size() - 4;
  std::string longName = dir.Touch(sub + std::string(nameLength, 'n') + ".txt");
  ASSERT_TRUE(FileExists(longName));
  ASSERT_EQ(ExpandFileName(longName).size(), 258u);
  EXPECT_TRUE(DeleteOrRecycleFile(longName, true));
  EXPECT_FALSE(FileExists(longName));
}

TEST(Helpers, ControlGroups) {
  TForm form(nullptr);
  auto* outer = new TPanel(&form);
  outer->SetParent(&form);
  auto* inner = new TPanel(&form);
  inner->SetParent(outer);
  auto* deep = new TButton(&form);
  deep->SetParent(inner);
  auto* label = new TLabel(&form);
  label->SetParent(inner);
  auto* other = new TPanel(&form);
  other->SetParent(&form);

  EnableControls({outer}, false);
  EXPECT_FALSE(outer->Enabled());
  EXPECT_FALSE(inner->Enabled());
  EXPECT_FALSE(deep->Enabled());
  EXPECT_FALSE(label->Enabled());
  EXPECT_TRUE(other->Enabled());
  EnableControls({outer, other}, true);
  EXPECT_TRUE(deep->Enabled());

  // Hiding touches only the controls named.
  ShowControls({outer}, false);
  EXPECT_FALSE(outer->Visible());
  EXPECT_TRUE(inner->Visible());
  ShowControls({outer}, true);
  EXPECT_TRUE(outer->Visible());

  // Z-order: other was made last and lies on top; bringing outer to the
  // front puts it above other, with its own children at their top.
  form.SetBounds(0, 0, 200, 200);
  outer->SetBounds(0, 0, 100, 100);
  other->SetBounds(0, 0, 100, 100);
  form.HandleNeeded();
  auto top = [&](TWinControl* parent) { return FindControl(GetWindow(parent->Handle(), GW_CHILD)); };
  SetControlsZOrder({outer}, true);
  EXPECT_EQ(top(&form), outer);
  SetControlsZOrder({other}, true);
  EXPECT_EQ(top(&form), other);
  SetControlsZOrder({other}, false);
  EXPECT_EQ(top(&form), outer);
  // The children come along: deep is on top inside inner.
  SetControlsZOrder({outer}, true);
  EXPECT_EQ(top(inner), deep);
}

TEST(Helpers, ClipboardFormatNames) {
  EXPECT_EQ(ClipboardFormatName(128), "Owner display format");
  EXPECT_EQ(ClipboardFormatName(CF_TEXT), "Text");
  UINT registered = RegisterClipboardFormatA("Probewise Test Format");
  ASSERT_NE(registered, 0u);
  EXPECT_EQ(ClipboardFormatName(registered), "Probewise Test Format");
  EXPECT_EQ(ClipboardFormatName(0xBFFE), "");
  EXPECT_EQ(ClipboardFormatName(17), "");
}

}  // namespace

namespace {

// Fixed-pitch faces: what the system draws for the name, not what it lists.
TEST(Helpers, FixedPitchFaces) {
  const struct {
    const char* Face;
    bool Fixed;
  } faces[] = {
      {"DejaVu Sans Mono", true},
      {"dejavu sans mono", true},
      {"Tahoma", false},        // proportional
      {"Marlett", false},       // symbols
      {"No Such Face", false},  // drawn in another face
  };
  for (const auto& f : faces) EXPECT_EQ(IsFixedPitchFace(f.Face), f.Fixed) << f.Face;
  EXPECT_EQ(FixedPitchFace("DejaVu Sans Mono"), "DejaVu Sans Mono");
  for (const char* missing : {"No Such Face", "Tahoma"}) {
    const std::string face = FixedPitchFace(missing);
    EXPECT_NE(face, missing);
    EXPECT_TRUE(IsFixedPitchFace(face)) << missing << " -> " << face;
  }
}

}  // namespace
