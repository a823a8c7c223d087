// The icon extractor through a host of the test's own: a program of ours
// with three icons, one file at a time and over a folder tree on a drive
// of the test's own (with_drive.sh; never Z:).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/Progress.h"
#include "graphics/ExIcon.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"
#include "graphics/GraphicsViews.h"
#include "graphics/IconExtractorView.h"
#include "rtl/Files.h"
#include "rtl/win32.h"
#include "tests/graphics/GraphicPanelFixture.h"
#include "tests/support/TestViewHost.h"
#include "tests/support/UITestSupport.h"
#include "rtl/Scope.h"
#include "ui/Clipbrd.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/FileListBox.h"
#include "ui/Forms.h"
#include "ui/ImgList.h"
#include "ui/StdCtrls.h"
#include "widgets/sortlist/SortListView.h"

namespace {

// Cancels the walk once the progress title reaches StopAt.
class TCancellingHost : public TTestViewHost {
 public:
  std::string StopAt;
  void SetProgressTitle(const std::string& Text) override {
    TTestViewHost::SetProgressTitle(Text);
    if (!StopAt.empty() && Text == StopAt) ProgressForm->Cancelled = true;
  }
};

// The free places of the window system's handle table: make objects until
// it refuses, count them and free them again (GetGuiResources counts
// nothing under Wine). A leak shows as fewer free places afterwards.
size_t FreeUserSlots() {
  std::vector<HMENU> made;
  made.reserve(70000);
  while (made.size() < 200000) {
    HMENU m = CreateMenu();
    if (!m) break;
    made.push_back(m);
  }
  for (HMENU m : made) DestroyMenu(m);
  return made.size();
}

class IconExtractorTest : public TUIClassesTest {
 protected:
  static void SetUpTestSuite() {
    TUIClassesTest::SetUpTestSuite();
    // As the program's start-up does: .ico files are ours.
    RegisterIconCursorFormats();
    const char* drive = std::getenv("PRBW_TEST_DRIVE");
    ASSERT_NE(drive, nullptr) << "run through with_drive.sh";
    Root = std::string(drive) + "\\";
    Root[0] = static_cast<char>(Root[0] & ~0x20);
    // Two programs with three icons each (one named in lower case, one in
    // upper), a library without icons, a text file and a folder named like
    // a program; one program sits a folder down.
    ASSERT_TRUE(ForceDirectories(Root + "sub\\folder.exe"));
    ASSERT_TRUE(CopyFileA(ICON_FIXTURE, (Root + "icons.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(ICON_FIXTURE, (Root + "sub\\MORE.EXE").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(ICON_FIXTURE, (Root + "icons.txt").c_str(), FALSE));
    std::ofstream(Root + "none.dll", std::ios::binary) << "not a program";
  }

  void SetUp() override {
    ProgressForm = new TProgressForm(Application);
    Form = NewGraphicPanelForm();
    Host.Form = Form;
    Host.Shown = static_cast<int>(TViewId::IconExtractor);
    Views = std::make_unique<TViewRegistry>();
    RegisterGraphicsViews(*Views);
    Views->Install(Host);
    Form->Show();
    View = dynamic_cast<TIconExtractorView*>(Views->Find(TViewId::IconExtractor));
    ASSERT_NE(View, nullptr);
    ASSERT_TRUE(View->Ready());
    View->Build(Host);
    Pump();
  }
  void TearDown() override {
    Host.TearDownSlots();
    Views.reset();
    Form->Free();
    ProgressForm->Free();
    ProgressForm = nullptr;
  }

  TSortListView* List() { return Host.SlotAs<TSortListView>(TViewSlot::MainList); }
  std::vector<std::string> Captions() {
    std::vector<std::string> c;
    for (int i = 0; i < List()->Items().Count(); ++i) c.push_back(List()->Items()[i]->Caption());
    return c;
  }
  // Chooses Name in the file list below the tree and presses the button.
  void OpenFile(const std::string& Name) {
    View->Files()->SetDirectory(Root);
    View->Files()->SetItemIndex(View->Files()->Items().IndexOf(Name));
    ASSERT_GE(View->Files()->ItemIndex(), 0) << Name;
    Host.Named<TButton>("IconsInFileBtn")->Click();
    Pump();
  }

  static inline std::string Root;
  TForm* Form = nullptr;
  TCancellingHost Host;
  std::unique_ptr<TViewRegistry> Views;
  TIconExtractorView* View = nullptr;
};

TEST_F(IconExtractorTest, AProgramWithThreeIconsGivesItemsZeroToTwo) {
  EXPECT_EQ(Host.Named<TButton>("IconsInFileBtn")->Caption(), "Show Icons in File");
  // Twice: a new file replaces the list, it does not add to it.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    OpenFile("icons.exe");
    EXPECT_EQ(Captions(), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(View->Images()->Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(List()->Items()[i]->ImageIndex(), i);
  }
  // A chosen icon at full size in its own colour (icon k is red, green, blue).
  const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
  for (int k : {2, 0, 1}) {
    SCOPED_TRACE(k);
    List()->SetSelected(List()->Items()[k]);
    View->ShowSelectedIcon(List());
    auto* image = Host.SlotAs<TImage>(TViewSlot::Image);
    ASSERT_NE(image->Picture().Graphic(), nullptr);
    EXPECT_EQ(image->Picture().Width(), View->Images()->Width());
    EXPECT_EQ(image->Picture().Height(), View->Images()->Height());
    EXPECT_EQ(GetPixel(image->Picture().Bitmap().Canvas().Handle(), 10, 10), colours[k]);
  }
  // A file chosen by hand is read whatever its name; one without icons
  // leaves the list empty; no file changes nothing.
  OpenFile("icons.txt");
  EXPECT_EQ(Captions().size(), 3u);
  OpenFile("none.dll");
  EXPECT_TRUE(Captions().empty());
  EXPECT_EQ(Host.SlotAs<TImage>(TViewSlot::Image)->Picture().Graphic(), nullptr) << "the earlier file's icon";
  EXPECT_EQ(View->Images()->Count(), 0);
  OpenFile("icons.exe");
  View->ShowIconsInFile(Root + "missing.exe");
  EXPECT_EQ(Captions().size(), 3u);
}

// The tool bar's copy and save buttons take the icon on show: the
// clipboard and a bitmap file get its pixels; without one they say so.
TEST_F(IconExtractorTest, CopyAndSaveButtonsTakeTheIconOnShow) {
  ASSERT_NE(View->Button(0), nullptr);
  EXPECT_TRUE(View->Button(0)->Visible() && View->Button(1)->Visible());
  EXPECT_TRUE(Host.Named<TPanel>("Panel22")->Visible());
  std::vector<std::pair<std::string, std::string>> asked;  // default extension, file name
  const std::string saved = GetTempPath() + "prbw-icon-" + std::to_string(GetCurrentProcessId()) + ".bmp";
  const std::string savedIcon = ChangeFileExt(saved, ".ico");
  std::string chosen = saved;
  TFileDialogSink old = SetFileDialogSink([&](TOpenDialog& D, bool Save) {
    asked.push_back({D.DefaultExt, D.FileName});
    // Both kinds offered; a file of the name is replaced only when the
    // user says so.
    EXPECT_EQ(D.Filter, "Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico");
    EXPECT_TRUE(D.Options & ofOverwritePrompt) << D.Options;
    D.FileName = chosen;
    return Save;
  });
  TScopeGuard restore([&] {
    SetFileDialogSink(old);
    DeleteFileA(saved.c_str());
    DeleteFileA(savedIcon.c_str());
  });
  View->Button(0)->Click();
  View->Button(1)->Click();
  EXPECT_EQ(Host.Messages, (std::vector<std::string>{"No image selected..", "No image selected.."}));
  EXPECT_TRUE(asked.empty()) << "no dialog without an icon";

  OpenFile("icons.exe");
  List()->SetSelected(List()->Items()[2]);  // the blue one
  View->ShowSelectedIcon(List());
  Pump();
  Shot("icon-extractor");
  Host.Messages.clear();
  Clipboard().Clear();
  View->Button(0)->Click();
  View->Button(1)->Click();
  EXPECT_EQ(Host.Messages, (std::vector<std::string>{"Image copied to clipboard", "Icon saved to file.."}));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], (std::pair<std::string, std::string>{"bmp", "*.bmp"}));
  TPicture fromClip;
  Clipboard().AssignTo(fromClip);
  ASSERT_EQ(fromClip.Width(), View->Images()->Width());
  EXPECT_EQ(fromClip.Bitmap().Canvas().Pixel(10, 10), static_cast<TColor>(RGB(0, 0, 255)));
  TBitmap back;
  back.LoadFromFile(saved);
  ASSERT_EQ(back.Width(), View->Images()->Width());
  EXPECT_EQ(back.Canvas().Pixel(10, 10), static_cast<TColor>(RGB(0, 0, 255)));

  // A name ending in .ico gets an icon, not a bitmap under that name.
  chosen = savedIcon;
  Host.Messages.clear();
  View->Button(1)->Click();
  EXPECT_EQ(Host.Messages, std::vector<std::string>{"Icon saved to file.."});
  std::string bytes;
  {
    std::ifstream in(savedIcon, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_GT(bytes.size(), 22u);
  EXPECT_EQ(bytes.substr(0, 6), std::string("\0\0\1\0\1\0", 6)) << "not an icon file of one image";
  TExIcon icon;
  icon.LoadFromFile(savedIcon);
  ASSERT_EQ(icon.Width(), View->Images()->Width());
  EXPECT_GT(icon.PixelFormat(), ipf4bit) << "the icon's colours, not sixteen";
  TBitmap drawn;
  drawn.SetPixelFormat(TPixelFormat::pf24bit);
  drawn.SetSize(icon.Width(), icon.Height());
  drawn.Canvas().Brush().SetColor(clLime);
  drawn.Canvas().FillRect({0, 0, icon.Width(), icon.Height()});
  drawn.Canvas().Draw(0, 0, icon);
  for (int y : {0, 10, 31})
    for (int x : {0, 10, 31}) EXPECT_EQ(drawn.Canvas().Pixel(x, y), static_cast<TColor>(RGB(0, 0, 255))) << x << "," << y;
}

TEST_F(IconExtractorTest, AFolderSearchCountsIconsAcrossItsProgramFiles) {
  View->ShowIconsInFolder(Root);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
  EXPECT_EQ(View->IconCount(), 6u);
  EXPECT_EQ(View->Images()->Count(), 6);
  EXPECT_EQ(Host.Titles.front(), "Icon Extractor");
  EXPECT_EQ(Host.Titles.back(), "Icon Extractor (6 found)");
  EXPECT_NE(std::find(Host.Titles.begin(), Host.Titles.end(), "Icon Extractor (3 found)"), Host.Titles.end());
  EXPECT_EQ(Host.ProgressTexts.front(), "scanning for images");
  EXPECT_EQ(Host.ProgressTexts.back(), "adding image: 5");
  EXPECT_FALSE(Host.Busy);
  EXPECT_FALSE(ProgressForm->Visible());

  // Busy elsewhere: refused with the message, the list as it was.
  Host.Busy = true;
  View->ShowIconsInFolder(Root);
  Host.Busy = false;
  EXPECT_EQ(Host.Messages, std::vector<std::string>{"Probewise XP already has a search/discovery running.."});
  EXPECT_EQ(Captions().size(), 6u);

  // Cancel after the first program: its icons alone.
  Host.StopAt = "Icon Extractor (3 found)";
  View->ShowIconsInFolder(Root);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_FALSE(Host.Busy);
}

// Files under a program's name that are no program, and one cut short:
// each is named on the status line, alone or counted with the others; the
// system reads the first kind safely, the cut one never reaches it.
TEST_F(IconExtractorTest, FilesThatAreNoProgramOrDamagedAreNamed) {
  const std::string bad = Root + "bad\\";
  ASSERT_TRUE(ForceDirectories(bad));
  std::ifstream in(ICON_FIXTURE, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(whole.size(), 1000u);
  std::string dos(128, '\0');
  dos[0] = 'M';
  dos[1] = 'Z';
  dos[60] = 64;
  const struct {
    const char* Name;
    std::string Bytes;
    const char* Reason;
  } cases[] = {
      {"empty.exe", "", "It is not a program file (no MS-DOS header)"},
      {"text.dll", "not a program, only text", "It is not a program file (no MS-DOS header)"},
      {"dos.exe", dos, "It is not a program file (no PE header)"},
      {"cut.exe", whole.substr(0, whole.size() / 2), "The file is damaged: "},
  };
  TScopeGuard removeAll([&] {
    for (const auto& c : cases) DeleteFileA((bad + c.Name).c_str());
    RemoveDirectoryA(bad.c_str());
  });
  std::vector<std::string> named;
  for (const auto& c : cases) {
    std::ofstream(bad + c.Name, std::ios::binary) << c.Bytes;
    named.push_back(bad + c.Name);
    View->ShowIconsInFile(bad + c.Name);
    EXPECT_TRUE(Captions().empty()) << c.Name;
    EXPECT_EQ(View->DamagedFiles(), std::vector<std::string>{bad + c.Name}) << c.Name;
    EXPECT_EQ(Host.Status[3].rfind("Skipped " + bad + c.Name + ": " + c.Reason, 0), 0u) << Host.Status[3];
  }
  // A sound program clears the line again.
  View->ShowIconsInFile(Root + "icons.exe");
  EXPECT_EQ(Captions().size(), 3u);
  EXPECT_EQ(Host.Status[3], "");

  View->ShowIconsInFolder(bad);
  std::vector<std::string> found = View->DamagedFiles();
  std::sort(found.begin(), found.end());
  std::sort(named.begin(), named.end());
  EXPECT_EQ(found, named);
  EXPECT_EQ(Host.Status[3].rfind("Skipped 4 damaged files: ", 0), 0u) << Host.Status[3];
  for (const std::string& file : named) EXPECT_NE(Host.Status[3].find(file), std::string::npos) << file;
}

TEST_F(IconExtractorTest, FolderSearchesLeaveNoWindowHandlesBehind) {
  // A first search makes what is made once (caches of the shell and the
  // image list).
  View->ShowIconsInFolder(Root);
  ASSERT_EQ(View->IconCount(), 6u);
  const DWORD user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  const size_t userFree = user == 0 ? FreeUserSlots() : 0;
  for (int i = 0; i < 5; ++i) View->ShowIconsInFolder(Root);
  EXPECT_EQ(View->IconCount(), 6u);
  if (user == 0) {
    EXPECT_EQ(FreeUserSlots(), userFree) << "icons left behind";
  } else {
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), user);
  }
}

}  // namespace
