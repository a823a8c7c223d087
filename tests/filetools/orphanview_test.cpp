// The DLL orphan manager in the main form over a scratch tree of the
// test's own: DLL rows and counts, locations and importers of a DLL (also
// chosen with the keys), the file details of both, save and load of the
// lists, the indexing progress on the status line, the busy refusal, a
// delete that fails, and a cancelled search. With PRBW_SHOT_DIR set, a
// picture of the view is left there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "app/Main.h"
#include "filetools/OrphanView.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "rtl/win32.h"
#include "shell/Classes.h"
#include "framework/Progress.h"
#include "framework/ViewTable.h"
#include "tests/support/UITestSupport.h"
#include "ui/Classes.h"
#include "ui/ExtCtrls.h"
#include "ui/ComCtrls.h"
#include "widgets/Classes.h"
#include "widgets/sortlist/SortListView.h"

namespace {

std::string Here() { return ExtractFilePath(ParamStr(0)); }

void Copy(const std::string& From, const std::string& To) {
  ForceDirectories(ExtractFilePath(To));
  ASSERT_TRUE(CopyFileA(From.c_str(), To.c_str(), FALSE)) << To;
}

std::string Bytes(const std::string& Path) {
  std::ifstream f(Path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::vector<std::string> Rows(TListView& List, int SubItem = -1) {
  std::vector<std::string> out;
  for (int i = 0; i < List.Items().Count(); ++i) {
    TListItem* r = List.Items()[i];
    out.push_back(SubItem < 0 ? r->Caption() : r->Caption() + "|" + r->SubItems()[SubItem]);
  }
  return out;
}

void SelectOnly(TListView& List, const std::string& Caption) {
  for (int i = 0; i < List.Items().Count(); ++i)
    List.Items()[i]->SetSelected(Caption == "*" || SameText(List.Items()[i]->Caption(), Caption));
}

class OrphanViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterUIComponentClasses();
    RegisterWidgetComponentClasses();
    RegisterShellComponentClasses();
    Boxes = std::make_unique<TBoxRecorder>();
    Form = new TPRBWForm(Application);
    // As in the program: the progress window belongs to the main window.
    Application->SetMainForm(Form);
    Form->SetBounds(10, 10, 1000, 640);
    Form->Show();
    Pump();
  }
  static void TearDownTestSuite() {
    Form->Free();
    Boxes.reset();
  }
  void SetUp() override {
    Form->Busy = false;
    Boxes->Boxes.clear();
    Base = IncludeTrailingBackslash(GetTempPath()) + "prbw-orphans-" + IntToStr(GetCurrentProcessId()) + "\\";
    Copy(Here() + "orphan_user.dll", Base + "app\\user.dll");
    Copy(Here() + "version_e4.dll", Base + "app\\version_e4.dll");
    Copy(Here() + "version_e4.dll", Base + "other\\version_e4.dll");
    Copy(Here() + "version_b0.dll", Base + "app\\version_b0.dll");
    std::ofstream(Base + "app\\notes.txt") << "not a program";
    std::ofstream(Base + "app\\broken.dll") << "MZ but nothing else";
    ForceDirectories(Base + "lists");
  }
  void TearDown() override {
    SHFILEOPSTRUCTA op{};
    const std::string from = Base.substr(0, Base.size() - 1) + std::string(2, '\0');
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
    SHFileOperationA(&op);
  }
  TOrphanView* Open() {
    Form->OpenView(TViewId::DllOrphans);
    auto* view = Form->Views().FindAs<TOrphanView>(TViewId::DllOrphans);
    if (view) view->ListFolder = Base + "lists\\";
    return view;
  }
  // The DLL list is the main list; the others are the view's own.
  enum TOrphanList { Dlls, Located, Importers, Details };
  static TListView& List(TOrphanList Which) {
    if (Which == Dlls) return *Form->SlotAs<TListView>(TViewSlot::MainList);
    auto* view = Form->Views().FindAs<TOrphanView>(TViewId::DllOrphans);
    return *(Which == Located ? view->Located() : Which == Importers ? view->Importers() : view->Details());
  }

  static TPRBWForm* Form;
  static std::unique_ptr<TBoxRecorder> Boxes;
  std::string Base;
};
TPRBWForm* OrphanViewTest::Form = nullptr;
std::unique_ptr<TBoxRecorder> OrphanViewTest::Boxes;

TEST_F(OrphanViewTest, SearchListsDllsWithTheirImportersAndDetails) {
  TOrphanView* view = Open();
  ASSERT_NE(view, nullptr);
  view->Search({Base});
  ASSERT_EQ(Boxes->Texts().size(), 1u);
  EXPECT_EQ(Boxes->Texts()[0],
            "DLL Orphan Search Complete\r\n\r\n5 files evaluated..\r\n4 DLLs examined as orphan candidates..\r\n\r\n"
            "3 DLLs with zero(0) references - potential orphans");
  EXPECT_EQ(Rows(List(Dlls), 0),
            (std::vector<std::string>{"broken.dll|0", "user.dll|0", "version_b0.dll|0", "version_e4.dll|1"}));
  EXPECT_FALSE(Form->Busy);

  SelectOnly(List(Dlls), "version_e4.dll");
  view->ListOrphanImporters(nullptr);
  EXPECT_EQ(Rows(List(Located)),
            (std::vector<std::string>{Base + "app\\version_e4.dll", Base + "other\\version_e4.dll"}));
  EXPECT_EQ(Rows(List(Importers)), (std::vector<std::string>{"user.dll"}));

  SelectOnly(List(Located), "*");
  view->ShowOrphanDetails(nullptr);
  auto& details = List(Details);
  ASSERT_EQ(details.Items().Count(), 2);
  const std::string size = IntToStr(Bytes(Here() + "version_e4.dll").size());
  for (int i = 0; i < 2; ++i) {
    TListItem* r = details.Items()[i];
    EXPECT_EQ(r->Caption(), "version_e4.dll");
    EXPECT_EQ(r->SubItems()[1], size);
    EXPECT_EQ(r->SubItems()[2], "5.1.2600.0");
  }
  EXPECT_EQ(details.Items()[1]->SubItems()[3], Base + "other\\version_e4.dll");

  SelectOnly(List(Importers), "user.dll");
  view->ShowImporterDetails(nullptr);
  ASSERT_EQ(details.Items().Count(), 1);
  EXPECT_EQ(details.Items()[0]->SubItems()[2], "?");  // no version resource
  EXPECT_EQ(details.Items()[0]->SubItems()[3], Base + "app\\user.dll");
  Shot("orphans-view");
}

TEST_F(OrphanViewTest, SavedListsLoadToTheSameRowsAndBytes) {
  TOrphanView* view = Open();
  view->Search({Base});
  const auto before = Rows(List(Dlls), 0);
  view->GeneralSaveBtnClick(nullptr);
  std::vector<std::string> saved;
  for (int n = 1; n <= 3; ++n) saved.push_back(Bytes(Base + "lists\\Orphan" + IntToStr(n) + ".lst"));
  EXPECT_NE(saved[2].find("version_e4.dll=" + Base + "app\\!!" + Base + "other\\!!\r\n"), std::string::npos);

  view->Index().Clear();
  List(Dlls).Clear();
  view->GeneralLoadBtnClick(nullptr);
  EXPECT_EQ(Rows(List(Dlls), 0), before);
  view->GeneralSaveBtnClick(nullptr);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(Bytes(Base + "lists\\Orphan" + IntToStr(n) + ".lst"), saved[n - 1]) << n;
  EXPECT_EQ(Boxes->Texts(), (std::vector<std::string>{Boxes->Texts()[0], "Orphan lists saved to disk..",
                                                      "Orphan lists loaded from disk..", "Orphan lists saved to disk.."}));
}

TEST_F(OrphanViewTest, BusyRefusesAndAFailedDeleteKeepsItsRow) {
  TOrphanView* view = Open();
  view->Search({Base});
  const auto before = Rows(List(Dlls), 0);
  Boxes->Boxes.clear();
  Form->Busy = true;
  view->Search({Base + "app\\"});
  view->GeneralLoadBtnClick(nullptr);
  Form->Busy = false;
  EXPECT_EQ(Boxes->Texts(), (std::vector<std::string>(2, "Probewise XP already has a search/discovery running..")));
  EXPECT_EQ(Rows(List(Dlls), 0), before);

  // A row whose file is gone already: answered Yes, the delete fails and
  // the row stays, with a word on it.
  auto& details = List(Details);
  TListItem* row = details.Items().Add();
  row->SetCaption("gone.dll");
  for (const std::string& s : {std::string(), std::string("0"), std::string("?"), Base + "gone.dll"})
    row->SubItems().Add(s);
  row->SetSelected(true);
  Boxes->Boxes.clear();
  Boxes->Answer = IDYES;
  view->DeleteOrphanFiles(nullptr);
  Boxes->Answer = IDNO;
  ASSERT_EQ(Boxes->Texts().size(), 2u);
  EXPECT_EQ(Boxes->Texts()[0], "Are you sure you want to delete the selected files?\r\n\r\n" + Base + "gone.dll")
      << "the question names the file";
  EXPECT_EQ(Boxes->Boxes[0].Caption, "Probewise XP");
  EXPECT_EQ(Boxes->Texts()[1], "1 file(s) could not be deleted:\r\n" + Base + "gone.dll");
  EXPECT_EQ(details.Items().Count(), 1);
}

// Every text the status bar's panel 3 is given, as its window hears it.
std::vector<std::string>* PanelTexts = nullptr;
WNDPROC StatusProc = nullptr;
LRESULT CALLBACK RecordPanel3(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == SB_SETTEXTA && (WParam & 0xFF) == 3 && PanelTexts && LParam)
    PanelTexts->push_back(reinterpret_cast<const char*>(LParam));
  return CallWindowProcA(StatusProc, Wnd, Msg, WParam, LParam);
}

struct TPanel3Recorder {
  explicit TPanel3Recorder(TStatusBar& Bar) : Wnd(Bar.Handle()) {
    PanelTexts = &Texts;
    StatusProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(Wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordPanel3)));
  }
  ~TPanel3Recorder() {
    SetWindowLongPtrA(Wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StatusProc));
    PanelTexts = nullptr;
  }
  std::vector<std::string> Starting(const std::string& Prefix) const {
    std::vector<std::string> out;
    for (const std::string& t : Texts)
      if (t.rfind(Prefix, 0) == 0) out.push_back(t);
    return out;
  }
  HWND Wnd;
  std::vector<std::string> Texts;
};

// While the importers are counted after a search, and while a DLL's
// copies are listed, panel 3 says how far along its line the indexing is;
// the panel is cleared after.
TEST_F(OrphanViewTest, IndexingProgressOnTheStatusLine) {
  TOrphanView* view = Open();
  {
    TPanel3Recorder panel(*Form->StatusBar1);
    view->Search({Base});
    // The one reference line of a listed DLL, "version_e4.dll=user.dll!!":
    // its one importer counted, the search stands at its end.
    EXPECT_EQ(panel.Starting("indexing: "), (std::vector<std::string>{"indexing: 25 of 25"}));
    ASSERT_FALSE(panel.Texts.empty());
    EXPECT_EQ(panel.Texts.back(), "");
  }
  {
    TPanel3Recorder panel(*Form->StatusBar1);
    SelectOnly(List(Dlls), "version_e4.dll");
    view->ListOrphanImporters(nullptr);
    // "version_e4.dll=<app folder>!!<other folder>!!": before the first
    // copy the whole value remains, of the whole line.
    const std::string value = Base + "app\\!!" + Base + "other\\!!";
    const std::string line = "version_e4.dll=" + value;
    const auto texts = panel.Starting("indexing: ");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "indexing: " + IntToStr(value.size()) + " of " + IntToStr(line.size()));
    EXPECT_EQ(panel.Texts.back(), "");
  }
}

// Arrow keys in a list move the lists beside it as a click does.
TEST_F(OrphanViewTest, KeyboardSelectionFillsTheSideLists) {
  TOrphanView* view = Open();
  view->Search({Base});
  TListView& dlls = List(Dlls);
  auto key = [](TListView& List, WPARAM Key) {
    SendMessageA(List.Handle(), WM_KEYDOWN, Key, 1);
    SendMessageA(List.Handle(), WM_KEYUP, Key, 0xC0000001);
    Pump();
  };
  // A click on "user.dll" (third from the end: the rows are sorted).
  SelectOnly(dlls, "user.dll");
  LVITEMA focus{};
  focus.stateMask = focus.state = LVIS_FOCUSED | LVIS_SELECTED;
  SendMessageA(dlls.Handle(), LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&focus));
  dlls.OnClick(&dlls);
  EXPECT_EQ(Rows(List(Located)), (std::vector<std::string>{Base + "app\\user.dll"}));
  key(dlls, VK_DOWN);
  key(dlls, VK_DOWN);
  ASSERT_NE(dlls.Selected(), nullptr);
  EXPECT_EQ(dlls.Selected()->Caption(), "version_e4.dll");
  EXPECT_EQ(Rows(List(Located)),
            (std::vector<std::string>{Base + "app\\version_e4.dll", Base + "other\\version_e4.dll"}));
  EXPECT_EQ(Rows(List(Importers)), (std::vector<std::string>{"user.dll"}));
  // A key that moves nothing keeps the lists as they are.
  List(Importers).Clear();
  key(dlls, VK_SHIFT);
  EXPECT_EQ(List(Importers).Items().Count(), 0);
  // The importer list fills the details the same way.
  TListView& importers = List(Importers);
  key(dlls, VK_UP);
  key(dlls, VK_DOWN);
  ASSERT_EQ(importers.Items().Count(), 1);
  LVITEMA none{};
  none.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
  SendMessageA(importers.Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
  key(importers, VK_HOME);
  EXPECT_TRUE(importers.Items()[0]->Selected());
  ASSERT_EQ(List(Details).Items().Count(), 1);
  EXPECT_EQ(List(Details).Items()[0]->SubItems()[3], Base + "app\\user.dll");
}

// Cancel during the search: the main window takes no input meanwhile, and
// the message says the search was cancelled, not complete.
LRESULT CALLBACK DuringSearch(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg != WM_APP) return DefWindowProcA(Wnd, Msg, WParam, LParam);
  auto* seen = reinterpret_cast<std::vector<bool>*>(GetWindowLongPtrA(Wnd, GWLP_USERDATA));
  HWND progress = ProgressForm->Handle();
  HWND main = Application->MainForm()->Handle();
  seen->push_back(IsWindowVisible(progress) != FALSE);
  seen->push_back(IsWindowEnabled(main) == FALSE);
  seen->push_back(GetWindow(progress, GW_OWNER) == main);
  seen->push_back((GetWindowLongA(progress, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
  PostMessageA(ProgressForm->BitBtn1->Handle(), BM_CLICK, 0, 0);
  return 0;
}

TEST_F(OrphanViewTest, CancelledSearchSaysSo) {
  TOrphanView* view = Open();
  WNDCLASSA wc{};
  wc.lpfnWndProc = DuringSearch;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "PrbwDuringSearch";
  RegisterClassA(&wc);
  HWND probe = CreateWindowA("PrbwDuringSearch", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  std::vector<bool> seen;
  SetWindowLongPtrA(probe, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&seen));
  // Looked at once the window shows, at the search's next look at the
  // messages.
  const TNotifyEvent shown = ProgressForm->OnShow;
  bool posted = false;
  ProgressForm->OnShow = [&](TObject* Sender) {
    if (shown) shown(Sender);
    if (!posted) PostMessageA(probe, WM_APP, 0, 0);
    posted = true;
  };
  view->Search({Base});
  ProgressForm->OnShow = shown;
  DestroyWindow(probe);
  EXPECT_EQ(seen, (std::vector<bool>{true, true, true, true}))
      << "progress shown, main window disabled, progress owned by it and in front";
  ASSERT_EQ(Boxes->Texts().size(), 1u);
  EXPECT_EQ(Boxes->Texts()[0].rfind("DLL Orphan Search Cancelled", 0), 0u) << Boxes->Texts()[0];
  EXPECT_FALSE(IsWindowVisible(ProgressForm->Handle()));
  EXPECT_TRUE(IsWindowEnabled(Form->Handle())) << "enabled again after the job";
  EXPECT_FALSE(Form->Busy);
}

TEST_F(OrphanViewTest, DetailsGiveSizesPast4GB) {
  // A sparse file of 5 GiB: its size in full, not the low 32 bits.
  const std::string big = Base + "big.dll";
  HANDLE h = CreateFileA(big.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  LARGE_INTEGER size;
  size.QuadPart = 5LL << 30;
  ASSERT_TRUE(SetFilePointerEx(h, size, nullptr, FILE_BEGIN) && SetEndOfFile(h));
  CloseHandle(h);
  TOrphanView* view = Open();
  auto& located = List(Located);
  located.Clear();
  located.Items().Add()->SetCaption(big);
  SelectOnly(located, "*");
  view->ShowOrphanDetails(nullptr);
  auto& details = List(Details);
  ASSERT_EQ(details.Items().Count(), 1);
  EXPECT_EQ(details.Items()[0]->SubItems()[1], "5368709120");
  EXPECT_EQ(details.Items()[0]->SubItems()[2], "?");
}

}  // namespace
