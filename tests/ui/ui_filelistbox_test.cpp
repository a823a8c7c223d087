// The file list box over a scratch folder: the mask's patterns, what is
// left out, the selected file's path and a second reading.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "rtl/Files.h"
#include "rtl/win32.h"
#include "tests/support/UITestSupport.h"
#include "ui/FileListBox.h"
#include "ui/Forms.h"

namespace {

class FileListBoxTest : public TUIClassesTest {
 protected:
  void SetUp() override {
    Dir = GetTempPath() + "prbw_filelist_" + std::to_string(CurrentProcessId());
    ASSERT_TRUE(ForceDirectories(Dir + "\\folder.exe"));
    for (const char* f : {"b.DLL", "a.exe", "c.txt", "d.drv", "hidden.exe"}) Make(f);
    SetFileAttributesA((Dir + "\\hidden.exe").c_str(), FILE_ATTRIBUTE_HIDDEN);
    Form = new TForm(Application);
    List = new TFileListBox(Form);
    List->SetParent(Form);
  }
  void TearDown() override {
    Form->Free();
    for (const char* f : {"b.DLL", "a.exe", "c.txt", "d.drv", "hidden.exe", "e.vxd"}) {
      SetFileAttributesA((Dir + "\\" + f).c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFile(Dir + "\\" + f);
    }
    RemoveDir(Dir + "\\folder.exe");
    RemoveDir(Dir);
  }
  void Make(const std::string& Name) { std::ofstream(Dir + "\\" + Name) << "x"; }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int i = 0; i < List->Items().Count(); ++i) names.push_back(List->Items()[i]);
    return names;
  }
  std::string Dir;
  TForm* Form = nullptr;
  TFileListBox* List = nullptr;
};

TEST_F(FileListBoxTest, MaskPatternsFilesOnly) {
  const struct {
    const char* Mask;
    std::vector<std::string> Names;
  } cases[] = {
      // Folders and hidden files are left out; names sorted without case.
      {"*.exe;*.dll;*.drv;*.vxd", {"a.exe", "b.DLL", "d.drv"}},
      {"*.txt", {"c.txt"}},
      {"", {"a.exe", "b.DLL", "c.txt", "d.drv"}},
      // A file matching two patterns is listed once; blanks around a pattern do not count.
      {"a.*; *.exe ;;", {"a.exe"}},
      {"*.none", {}},
  };
  List->SetDirectory(Dir);
  for (const auto& c : cases) {
    List->SetMask(c.Mask);
    EXPECT_EQ(Names(), c.Names) << c.Mask;
  }
}

TEST_F(FileListBoxTest, SelectedFilePathAndUpdate) {
  List->SetMask("*.exe;*.dll;*.drv;*.vxd");
  EXPECT_EQ(List->FileName(), "");
  List->SetDirectory(Dir + "\\");
  EXPECT_EQ(List->FileName(), "") << "nothing selected";
  List->SetItemIndex(1);
  EXPECT_EQ(List->FileName(), Dir + "\\b.DLL");
  Make("e.vxd");
  List->Update();
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.exe", "b.DLL", "d.drv", "e.vxd"}));
  List->SetDirectory(Dir + "\\missing");
  EXPECT_TRUE(Names().empty());
  EXPECT_EQ(List->FileName(), "");
}

}  // namespace
