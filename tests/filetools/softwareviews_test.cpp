// The software search and the software sniffer through a host of the
// test's own, on a fixture drive of their own (with_drive.sh; never Z:):
// a DLL with a version resource and exports (built with windres), a
// program without one, an MS-DOS program, a file whose 8.3 name alone
// says ".EXE", and a file another process holds open.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string_view>
#include <set>
#include <string>
#include <vector>

#include "filetools/FileToolViews.h"
#include "filetools/SoftwareViews.h"
#include "rtl/Files.h"
#include "rtl/Scope.h"
#include "rtl/win32.h"
#include "framework/Progress.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"
#include "tests/support/TestViewHost.h"
#include "tests/support/UITestSupport.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/FileListBox.h"
#include "ui/Forms.h"
#include "ui/ShellCtrls.h"
#include "ui/StdCtrls.h"
#include "widgets/TabbedListView.h"

namespace {

using TTestHost = TTestViewHost;

struct TRow {
  std::string Caption;
  std::vector<std::string> SubItems;
};

class SoftwareViewsTest : public TUIClassesTest {
 protected:
  static void SetUpTestSuite() {
    TUIClassesTest::SetUpTestSuite();
    const char* drive = std::getenv("PRBW_TEST_DRIVE");
    ASSERT_NE(drive, nullptr) << "run through with_drive.sh";
    Drive = drive;
    // Upper case, as the system names drives.
    Drive[0] = static_cast<char>(Drive[0] & ~0x20);
    Root = Drive + "\\";
    // The sniffer chooses its folder in the shell tree, which shows the
    // drives the system had when it started: its files go to a scratch
    // folder on C: of the test's own.
    Scratch = GetTempPath() + "prbw_sniffer_" + std::to_string(CurrentProcessId()) + "\\";
    for (const std::string& base : {Root, Scratch}) MakeFixtures(base);
  }
  static void MakeFixtures(const std::string& Base) {
    ASSERT_TRUE(ForceDirectories(Base + "sub"));
    ASSERT_TRUE(CopyFileA(SW_FIXTURE_DLL, (Base + "fixture.dll").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(SW_FIXTURE_DLL, (Base + "sub\\deep.dll").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(SW_FIXTURE_DLL, (Base + "fixture.txt").c_str(), FALSE));
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    ASSERT_TRUE(CopyFileA(self, (Base + "nover.exe").c_str(), FALSE));
    // An MS-DOS program: the header, and no "PE" where it points.
    std::string dos(128, '\0');
    dos[0] = 'M';
    dos[1] = 'Z';
    dos[60] = 64;
    for (const char* f : {"dos.exe", "tool.executable", "locked.exe"}) std::ofstream(Base + f, std::ios::binary) << dos;
  }
  static void TearDownTestSuite() {
    for (const char* f : {"fixture.dll", "sub\\deep.dll", "fixture.txt", "nover.exe", "dos.exe", "tool.executable",
                          "locked.exe"})
      DeleteFile(Scratch + f);
    RemoveDir(Scratch + "sub");
    RemoveDir(Scratch);
  }

  void SetUp() override {
    ProgressForm = new TProgressForm(Application);
    Form = new TForm(Application);
    Form->SetName("PRBWForm");
    Form->SetBounds(0, 0, 800, 520);
    auto panel = [&](const char* Name, TWinControl* Parent, TAlign Align) {
      auto* p = new TPanel(Form);
      p->SetName(Name);
      p->SetParent(Parent);
      p->SetAlign(Align);
      p->SetWidth(180);
      return p;
    };
    auto pages = [&](const char* Name, TWinControl* Parent, std::initializer_list<const char*> Sheets) {
      auto* pc = new TPageControl(Form);
      pc->SetName(Name);
      pc->SetParent(Parent);
      pc->SetAlign(TAlign::alClient);
      for (const char* s : Sheets) {
        auto* t = new TTabSheet(Form);
        t->SetName(s);
        t->SetPageControl(pc);
      }
    };
    TPanel* data = panel("DataPanel", Form, TAlign::alClient);
    TPanel* search = panel("SWSearchPanel", data, TAlign::alClient);
    auto* drives = new TGroupBox(Form);
    drives->SetName("GroupBox15");
    drives->SetParent(search);
    drives->SetAlign(TAlign::alLeft);
    pages("pcSWSearch", search, {"TabSheet2"});
    TPanel* sniffer = panel("SWExportPanel", data, TAlign::alClient);
    panel("Panel36", sniffer, TAlign::alLeft);
    pages("pcSWExport", sniffer, {"TabSheet6", "TabSheet7"});
    Host.Form = Form;
    Host.Shown = 0;
    Views = std::make_unique<TViewRegistry>();
    RegisterFileToolViews(*Views);
    Views->Install(Host);
    Form->Show();
    Boxes = std::make_unique<TBoxRecorder>();
  }
  void TearDown() override {
    Boxes.reset();
    Host.TearDownSlots();
    Views.reset();
    Form->Free();
    ProgressForm->Free();
  }

  void Open(TViewId Id) {
    Host.TearDownSlots();
    Views->Find(Id)->Build(Host);
    Views->Find(Id)->Fill(Host);
    Pump();
  }
  void Call(const char* Name) {
    const std::any* found = Form->Handlers().Find(Name);
    ASSERT_NE(found, nullptr) << Name;
    (*std::any_cast<TNotifyEvent>(found))(nullptr);
    Pump();
  }
  std::vector<TRow> Rows() {
    std::vector<TRow> rows;
    auto* list = Host.SlotAs<TListView>(TViewSlot::MainList);
    for (int i = 0; i < list->Items().Count(); ++i) {
      TListItem* item = list->Items()[i];
      TRow row{item->Caption(), {}};
      for (int k = 0; k < item->SubItems().Count(); ++k) row.SubItems.push_back(item->SubItems()[k]);
      rows.push_back(row);
    }
    return rows;
  }
  template <class T>
  T* Named(const char* Name) {
    return Host.Named<T>(Name);
  }
  // The rows keep "label<TAB>value" as their text (saved and copied as it
  // is), and on screen the values of a short and a long label start at one
  // stop right of the widest label, not where a box for the TAB would put
  // them.
  void ExpectValuesLinedUp(const std::vector<TRow>& Rows) {
    ASSERT_GE(Rows.size(), 13u);
    EXPECT_EQ(Rows[0].SubItems[1], "Magic number\t23117");
    EXPECT_EQ(Rows[12].SubItems[1], "File address of relocation table\t0");
    auto* list = Host.SlotAs<TTabbedListView>(TViewSlot::MainList);
    ASSERT_NE(list, nullptr);
    // The sniffer's panel in front, as navigation leaves it.
    Host.BringPanelToFront("SWExportPanel");
    RedrawWindow(list->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    Pump();
    const int32_t stop = list->TabStop(2);
    EXPECT_GT(stop, 100) << "right of the widest label";
    // The list as it is on the screen.
    RECT client;
    GetClientRect(list->Handle(), &client);
    POINT origin{0, 0};
    ClientToScreen(list->Handle(), &origin);
    const int w = client.right, h = client.bottom;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, h, screen, origin.x, origin.y, SRCCOPY);
    SelectObject(mem, old);
    BITMAPINFOHEADER bi{sizeof(bi), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    GetDIBits(mem, bmp, 0, h, pixels.data(), reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    // The first dark pixel of a row's "Data" cell right of its label area.
    auto valueLeft = [&](int Row) -> int {
      RECT cell{};
      cell.top = 2;
      cell.left = LVIR_BOUNDS;
      SendMessageA(list->Handle(), LVM_GETSUBITEMRECT, static_cast<WPARAM>(Row), reinterpret_cast<LPARAM>(&cell));
      const int from = cell.left + TTabbedListView::CellMargin + stop - TTabbedListView::TabGap / 2;
      for (int x = std::max(from, 0); x < std::min<int>(cell.right, w); ++x)
        for (int y = std::max<int>(cell.top, 0); y < std::min<int>(cell.bottom, h); ++y) {
          const uint32_t c = pixels[static_cast<size_t>(y) * w + x];
          if (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 3 * 100)
            return x - static_cast<int>(cell.left) - TTabbedListView::CellMargin;
        }
      return -1;
    };
    const int shortLabel = valueLeft(0), longLabel = valueLeft(12);
    EXPECT_GE(shortLabel, stop);
    EXPECT_LE(shortLabel, stop + 3);
    EXPECT_GE(longLabel, stop);
    EXPECT_LE(longLabel, stop + 3);
  }
  // Only the fixture drive is checked.
  void CheckFixtureDrive() {
    auto* drives = Views->FindAs<TSoftwareSearchView>(TViewId::SoftwareSearch)->Drives();
    ASSERT_EQ(drives->Items().Count(), 24);
    const int index = (Drive[0] | 0x20) - 'c';
    for (int i = 0; i < 24; ++i) drives->SetChecked(i, i == index);
  }
  // Chooses the scratch folder in the tree; its path as the tree gives it.
  std::string SelectFixtureFolder() {
    auto* tree = Views->FindAs<TSoftwareSnifferView>(TViewId::SoftwareSniffer)->Tree();
    EXPECT_TRUE(tree->SetPath(Scratch)) << Scratch;
    Call("ShellTreeView1DblClick");
    return tree->Path();
  }
  static inline std::string Drive, Root, Scratch;
  TTestHost Host;
  TForm* Form = nullptr;
  std::unique_ptr<TViewRegistry> Views;
  std::unique_ptr<TBoxRecorder> Boxes;
};

TEST_F(SoftwareViewsTest, SearchListsVersionedProgramFilesThroughFilters) {
  Open(TViewId::SoftwareSearch);
  EXPECT_EQ(Named<TPageControl>("pcSWSearch")->ActivePage(), Named<TTabSheet>("TabSheet1"));
  EXPECT_EQ(Named<TPageControl>("pcSWSearch")->Pages(0), Named<TTabSheet>("TabSheet1")) << "options come first";
  CheckFixtureDrive();
  const std::string root = Drive;
  const std::string lower = std::string(1, static_cast<char>(root[0] | 0x20)) + ":\\";
  const struct {
    const char* Name;
    bool CompanyOn;
    const char* Company;
    bool DescOn;
    const char* Desc;
    size_t Rows;
  } cases[] = {
      {"no filter", false, "", false, "", 2},
      {"company word", true, "Brel", false, "", 2},
      {"company word of another case", true, "brel", false, "", 0},
      {"company checked without a word", true, "", false, "", 0},
      {"description word", false, "", true, "fixture", 2},
      {"both words, one missing", true, "Brel", true, "Editor", 0},
  };
  for (const auto& c : cases) {
    Named<TCheckBox>("CompanyNameCB")->SetChecked(c.CompanyOn);
    Named<TEdit>("CompanyNameEdit")->SetText(c.Company);
    Named<TCheckBox>("FileDescCB")->SetChecked(c.DescOn);
    Named<TEdit>("FileDescEdit")->SetText(c.Desc);
    Call("BitBtn1Click");
    const std::vector<TRow> rows = Rows();
    ASSERT_EQ(rows.size(), c.Rows) << c.Name;
    std::set<std::string> where;
    for (const TRow& r : rows) {
      ASSERT_EQ(r.SubItems.size(), 4u) << c.Name;
      EXPECT_EQ(r.SubItems[0], "Brel Software") << c.Name;
      EXPECT_EQ(r.SubItems[1], "Walker fixture library") << c.Name;
      EXPECT_EQ(r.SubItems[2], "5.1.2600.0") << c.Name << ": the fixed version, not the string";
      where.insert(r.SubItems[3] + r.Caption);
    }
    if (c.Rows == 2) {
      EXPECT_EQ(where, (std::set<std::string>{lower + "fixture.dll", lower + "sub\\deep.dll"})) << c.Name;
    }
  }
  EXPECT_EQ(Named<TPageControl>("pcSWSearch")->ActivePage(), Named<TTabSheet>("TabSheet2"));
  ASSERT_FALSE(Host.Titles.empty());
  EXPECT_EQ(Host.Titles.back(), "Software Version Information Search");
  EXPECT_FALSE(Host.Busy);
  EXPECT_TRUE(Host.Messages.empty());
}

// Copies of the versioned library cut short: the search keeps them from
// the system's version reader and names them on the status line, one with
// its damage, several counted; an empty file and one of text under a
// program's name are named too, as no program at all.
TEST_F(SoftwareViewsTest, SearchNamesTheDamagedProgramFilesItSkips) {
  std::ifstream in(SW_FIXTURE_DLL, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(whole.size(), 2048u);
  const std::string cut = Root + "cut\\";
  const std::string lower = std::string(1, static_cast<char>(Drive[0] | 0x20)) + ":\\cut\\";
  ASSERT_TRUE(ForceDirectories(cut));
  const std::map<std::string, std::string> contents = {{"half.dll", whole.substr(0, whole.size() / 2)},
                                                       {"head.exe", whole.substr(0, 1024)},
                                                       {"empty.exe", ""},
                                                       {"notes.exe", "Not a program at all.\r\n"}};
  TScopeGuard removeAll([&] {
    for (const auto& f : contents) DeleteFile(cut + f.first);
    RemoveDir(cut);
  });
  Open(TViewId::SoftwareSearch);
  CheckFixtureDrive();
  const struct {
    const char* Name;
    std::vector<std::string> Files;  // in the folder for the search
    std::vector<std::string> Texts;  // the status line starts with the first, holds the others
  } cases[] = {
      {"two cut copies and two that are no program",
       {"half.dll", "head.exe", "empty.exe", "notes.exe"},
       {"Skipped 4 damaged files: ", lower + "half.dll", lower + "head.exe", lower + "empty.exe", lower + "notes.exe"}},
      {"one cut copy", {"half.dll"}, {"Skipped " + lower + "half.dll: The file is damaged: section \""}},
      {"an empty file", {"empty.exe"}, {"Skipped " + lower + "empty.exe: It is not a program file (no MS-DOS header)"}},
      {"text", {"notes.exe"}, {"Skipped " + lower + "notes.exe: It is not a program file (no MS-DOS header)"}},
      {"none", {}, {""}},
  };
  for (const auto& c : cases) {
    for (const auto& f : contents) {
      DeleteFile(cut + f.first);
      if (std::find(c.Files.begin(), c.Files.end(), f.first) != c.Files.end())
        std::ofstream(cut + f.first, std::ios::binary) << f.second;
    }
    Call("BitBtn1Click");
    std::set<std::string> listed;
    for (const TRow& r : Rows()) listed.insert(r.SubItems[3] + r.Caption);
    EXPECT_EQ(listed.size(), 2u) << c.Name << ": the whole copies alone";
    const std::string status = Host.Status[3];
    EXPECT_EQ(status.rfind(c.Texts[0], 0), 0u) << c.Name << ": " << status;
    for (const std::string& t : c.Texts) EXPECT_NE(status.find(t), std::string::npos) << c.Name << ": " << t;
    if (c.Texts[0].empty()) {
      EXPECT_EQ(status, "") << c.Name;
    }
  }
}

TEST_F(SoftwareViewsTest, SearchRefusedWhileBusy) {
  Open(TViewId::SoftwareSearch);
  CheckFixtureDrive();
  Host.Busy = true;
  Call("BitBtn1Click");
  EXPECT_EQ(Host.Messages, std::vector<std::string>{"Probewise XP already has a search/discovery running.."});
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(Host.Busy);
}

TEST_F(SoftwareViewsTest, SnifferExaminesOneFile) {
  Open(TViewId::SoftwareSniffer);
  Call("BitBtn8Click");
  EXPECT_EQ(Boxes->Texts(), std::vector<std::string>{"Select a file to examine"});
  const std::string folder = SelectFixtureFolder();
  ASSERT_FALSE(folder.empty());
  auto* files = Views->FindAs<TSoftwareSnifferView>(TViewId::SoftwareSniffer)->Files();
  const int dos = files->Items().IndexOf("dos.exe");
  ASSERT_GE(dos, 0);
  EXPECT_LT(files->Items().IndexOf("fixture.txt"), 0);
  files->SetItemIndex(dos);
  Call("BitBtn8Click");
  std::vector<TRow> rows = Rows();
  ASSERT_EQ(rows.size(), 18u);
  for (size_t i = 0; i < 17; ++i) {
    EXPECT_EQ(rows[i].Caption, folder + "dos.exe");
    EXPECT_EQ(rows[i].SubItems[0], "MSDos Header") << i;
  }
  EXPECT_EQ(rows[17].SubItems, (std::vector<std::string>{"Program Header", "Not a PE File"}));
  EXPECT_EQ(Named<TPageControl>("pcSWExport")->ActivePage(), Named<TTabSheet>("TabSheet7"));
  ExpectValuesLinedUp(rows);

  // Every box cleared: nothing is listed.
  for (const char* cb : {"msdosheadercb", "peheadercb", "peoptionalcb", "importcb", "exportcb"})
    Named<TCheckBox>(cb)->SetChecked(false);
  Call("BitBtn8Click");
  EXPECT_TRUE(Rows().empty());

  // The DLL's export and imports, only the chosen lists.
  Named<TCheckBox>("exportcb")->SetChecked(true);
  Named<TCheckBox>("importcb")->SetChecked(true);
  files->SetItemIndex(files->Items().IndexOf("fixture.dll"));
  Call("BitBtn8Click");
  rows = Rows();
  std::set<std::string> sections;
  bool exported = false;
  for (const TRow& r : rows) {
    sections.insert(r.SubItems[0]);
    if (r.SubItems[0] == "Export List" && r.SubItems[1].rfind("SwFixtureAnswer\t", 0) == 0) exported = true;
  }
  EXPECT_EQ(sections, (std::set<std::string>{"Import List", "Export List"}));
  EXPECT_TRUE(exported);
}

// A copy of the library cut in half: its headers are listed, then a row
// names the damage that leaves its lists short; a sound file has no such
// row, and with every box cleared nothing is listed.
TEST_F(SoftwareViewsTest, SnifferNamesTheDamageOfACutFile) {
  std::ifstream in(SW_FIXTURE_DLL, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream(Scratch + "half.dll", std::ios::binary) << whole.substr(0, whole.size() / 2);
  TScopeGuard remove([] { DeleteFile(Scratch + "half.dll"); });
  Open(TViewId::SoftwareSniffer);
  const std::string folder = SelectFixtureFolder();
  auto* files = Views->FindAs<TSoftwareSnifferView>(TViewId::SoftwareSniffer)->Files();
  const struct {
    const char* Name;
    const char* File;
    std::vector<const char*> Boxes;
    bool Damage;
  } cases[] = {
      {"every list", "half.dll", {"msdosheadercb", "peheadercb", "peoptionalcb", "importcb", "exportcb"}, true},
      {"the imports alone", "half.dll", {"importcb"}, true},
      {"no list", "half.dll", {}, false},
      {"a sound file", "fixture.dll", {"msdosheadercb", "peheadercb", "peoptionalcb", "importcb", "exportcb"}, false},
  };
  for (const auto& c : cases) {
    for (const char* cb : {"msdosheadercb", "peheadercb", "peoptionalcb", "importcb", "exportcb"})
      Named<TCheckBox>(cb)->SetChecked(std::find(c.Boxes.begin(), c.Boxes.end(), std::string_view(cb)) != c.Boxes.end());
    files->SetItemIndex(files->Items().IndexOf(c.File));
    ASSERT_GE(files->ItemIndex(), 0) << c.Name;
    Call("BitBtn8Click");
    const std::vector<TRow> rows = Rows();
    if (!c.Damage) {
      for (const TRow& r : rows) EXPECT_NE(r.SubItems[0], "Damage") << c.Name;
      if (c.Boxes.empty()) {
        EXPECT_TRUE(rows.empty()) << c.Name;
      }
      continue;
    }
    ASSERT_FALSE(rows.empty()) << c.Name;
    EXPECT_EQ(rows.back().Caption, folder + "half.dll") << c.Name;
    EXPECT_EQ(rows.back().SubItems[0], "Damage") << c.Name;
    EXPECT_EQ(rows.back().SubItems[1].rfind("The file is damaged: section \"", 0), 0u)
        << c.Name << ": " << rows.back().SubItems[1];
    if (c.Boxes.size() > 1) {
      EXPECT_GT(rows.size(), 20u) << c.Name << ": the headers first";
    }
  }
}

TEST_F(SoftwareViewsTest, SnifferExaminesAFolderTreeSkippingAnUnopenableFile) {
  Open(TViewId::SoftwareSniffer);
  Call("BitBtn7Click");
  EXPECT_EQ(Boxes->Texts(), std::vector<std::string>{"Select a folder to examine"});
  const std::string folder = SelectFixtureFolder();
  ASSERT_FALSE(folder.empty());
  // Held open without sharing: the sniffer cannot open it.
  HANDLE held = CreateFileA((folder + "locked.exe").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  for (const char* cb : {"peheadercb", "peoptionalcb", "importcb", "exportcb"}) Named<TCheckBox>(cb)->SetChecked(false);
  Call("BitBtn7Click");
  CloseHandle(held);
  std::set<std::string> files;
  for (const TRow& r : Rows()) files.insert(r.Caption);
  // The 8.3 name of "tool.executable" ends in ".EXE"; text files are not
  // examined; the held file alone is left out of its folder.
  EXPECT_EQ(files, (std::set<std::string>{folder + "dos.exe", folder + "fixture.dll", folder + "nover.exe",
                                          folder + "tool.executable", folder + "sub\\deep.dll"}));
  ASSERT_FALSE(Host.Titles.empty());
  EXPECT_EQ(Host.Titles.back(), "Software Sniffer");
  EXPECT_FALSE(Host.Busy);

  Host.Busy = true;
  Call("BitBtn7Click");
  EXPECT_EQ(Host.Messages, std::vector<std::string>{"Probewise XP already has a search/discovery running.."});
}

}  // namespace
