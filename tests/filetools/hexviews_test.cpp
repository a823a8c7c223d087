// The hex views through a host of the test's own around a plain form named
// like the main form: the editor panel (status texts, open and save with
// their boxes, a failed save keeping the edits), the sector viewer on a
// disk image and the ROM dump on a fixture file, each read failure with
// the system's reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <fstream>
#include <map>
#include <vector>

#include "filetools/DiskSectors.h"
#include "filetools/FileToolViews.h"
#include "filetools/HexDump.h"
#include "filetools/HexEditor.h"
#include "filetools/HexViews.h"
#include "rtl/Files.h"
#include "rtl/win32.h"
#include "framework/Helpers.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"
#include "tests/support/TestViewHost.h"
#include "tests/support/UITestSupport.h"
#include "ui/Classes.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"
#include "widgets/Classes.h"

namespace {

using TTestHost = TTestViewHost;

std::string ReadFileText(const std::string& Name) {
  std::ifstream in(Name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class HexViewsTest : public TUIClassesTest {
 protected:
  // The subsystem's panels name the splitter of the widgets.
  static void SetUpTestSuite() {
    TUIClassesTest::SetUpTestSuite();
    RegisterWidgetComponentClasses();
  }
  void SetUp() override {
    Dir = GetTempPath() + "prbw_hexviews_" + std::to_string(CurrentProcessId()) + "\\";
    ForceDirectories(Dir);
    Form = new TForm(Application);
    Form->SetName("PRBWForm");
    Form->SetBounds(0, 0, 760, 500);
    auto panel = [&](const char* Name, TWinControl* Parent, TAlign Align) {
      auto* p = new TPanel(Form);
      p->SetName(Name);
      p->SetParent(Parent);
      p->SetAlign(Align);
      p->SetHeight(30);
      return p;
    };
    TPanel* data = panel("DataPanel", Form, TAlign::alClient);
    TPanel* hex = panel("HexEditPanel", data, TAlign::alClient);
    panel("Panel45", hex, TAlign::alTop);
    panel("Panel46", hex, TAlign::alTop);
    (new TOpenDialog(Form))->SetName("OpenDialog1");
    Host.Form = Form;
    Views = std::make_unique<TViewRegistry>();
    RegisterFileToolViews(*Views);
    Views->Install(Host);
    Form->Show();
    Quiet = std::make_unique<TBoxRecorder>();
  }
  void TearDown() override {
    Quiet.reset();
    Host.TearDownSlots();
    Views.reset();
    Form->Free();
    SetFileDialogSink(nullptr);
    // Every file a test made, so that a later run with the same process id
    // starts in an empty folder.
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((Dir + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        SetFileAttributesA((Dir + found.cFileName).c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFile(Dir + found.cFileName);
      } while (FindNextFileA(search, &found));
      FindClose(search);
    }
    RemoveDir(Dir);
  }
  void Open(TViewId Id) {
    Host.TearDownSlots();
    Host.Shown = ViewNumber(Id);
    Views->Find(Id)->Build(Host);
    Views->Find(Id)->Fill(Host);
    Pump();
  }
  void Call(const char* Name, TObject* Sender = nullptr) {
    const std::any* found = Form->Handlers().Find(Name);
    ASSERT_NE(found, nullptr) << Name;
    (*std::any_cast<TNotifyEvent>(found))(Sender);
    Pump();
  }
  void Write(const std::string& Name, const std::string& Bytes) {
    std::ofstream(Dir + Name, std::ios::binary) << Bytes;
  }
  THexEditor* Editor() { return Views->FindAs<THexEditorView>(TViewId::HexEditor)->Editor(); }
  void Type(const std::string& Keys) {
    for (char c : Keys) SendMessageA(Editor()->Handle(), WM_CHAR, static_cast<unsigned char>(c), 0);
    Pump();
  }
  // The names in the test's folder, sorted, so that a stray file shows.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((Dir + "*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
      if (std::string(fd.cFileName) != "." && std::string(fd.cFileName) != "..") names.push_back(fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    std::sort(names.begin(), names.end());
    return names;
  }
  // A handle on Name as another program would hold it, sharing only Share.
  HANDLE Hold(const std::string& Name, DWORD Share) {
    return CreateFileA((Dir + Name).c_str(), GENERIC_READ, Share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
  }
  void ChooseFile(const std::string& Name) {
    SetFileDialogSink([Name](TOpenDialog& D, bool) {
      D.FileName = Name;
      return !Name.empty();
    });
  }

  std::string Dir;
  TForm* Form = nullptr;
  TTestHost Host;
  std::unique_ptr<TViewRegistry> Views;
  std::unique_ptr<TBoxRecorder> Quiet;  // no box waits for a click
};

TEST_F(HexViewsTest, EditorOpenTypeSave) {
  Open(TViewId::HexEditor);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_TRUE(Form->FindComponent("Panel45") && dynamic_cast<TControl*>(Form->FindComponent("Panel45"))->Visible());
  EXPECT_EQ(Host.Status[3], "File: Untitled Size : 0");
  auto* save = dynamic_cast<TControl*>(Form->FindComponent("BitBtn12"));
  ASSERT_NE(save, nullptr);
  EXPECT_FALSE(save->Enabled());

  Write("a.dat", std::string("\x00\x11\x22\x33", 4));
  ChooseFile(Dir + "a.dat");
  Call("BitBtn9Click");
  EXPECT_EQ(Host.Status[3], "File: a.dat Size : 4");
  Editor()->SetFocus();
  Type("41");
  EXPECT_EQ(Host.Status[3], "File: a.dat Size : 4 [modified]");
  EXPECT_EQ(Host.Status[2], "Pos : 1");  // the caret moved on to the next byte
  EXPECT_TRUE(save->Enabled());
  Call("BitBtn12Click");
  EXPECT_EQ(ReadFileText(Dir + "a.dat"), std::string("\x41\x11\x22\x33", 4));
  EXPECT_EQ(ReadFileText(Dir + "a.bak"), std::string("\x00\x11\x22\x33", 4));
  EXPECT_EQ(Host.Status[3], "File: a.dat Size : 4");
}

// A new document asks for its name; a file of that name is replaced only
// when the user says so (the dialog's overwrite prompt).
TEST_F(HexViewsTest, AnUntitledDocumentAsksBeforeItReplacesAFile) {
  Open(TViewId::HexEditor);
  ASSERT_EQ(Editor()->FileName(), "Untitled");
  Editor()->Model().AppendBuffer("A", 1);
  ASSERT_TRUE(Editor()->Modified());
  Write("b.dat", "wxyz");
  std::vector<std::pair<bool, TOpenOptions>> asked;
  SetFileDialogSink([&](TOpenDialog& D, bool Save) {
    asked.push_back({Save, D.Options});
    D.FileName = Dir + "b.dat";
    return true;
  });
  Call("BitBtn12Click");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].first);
  EXPECT_TRUE(asked[0].second & ofOverwritePrompt) << asked[0].second;
  EXPECT_EQ(ReadFileText(Dir + "b.dat"), "A");
}

TEST_F(HexViewsTest, EditorScrollsSidewaysWhereTheColumnsDoNotFit) {
  Open(TViewId::HexEditor);
  THexEditor* editor = Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Cursor(), crIBeam);
  EXPECT_TRUE(IsFixedPitchFace(editor->Font().Name())) << editor->Font().Name();
  Write("a.dat", std::string(100, 'x'));
  ChooseFile(Dir + "a.dat");
  Call("BitBtn9Click");
  EXPECT_EQ(Screen->Cursor(), crDefault);  // the hourglass of the load is gone
  // A larger font: the character part lies past the right edge.
  Form->SetWidth(420);
  editor->Font().SetSize(20);
  Pump();
  const int width = editor->ClientRect().Right;
  ASSERT_GT(editor->GridWidth(), width);
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  ASSERT_TRUE(GetScrollInfo(editor->Handle(), SB_HORZ, &si));
  EXPECT_EQ(si.nMax + 1 - static_cast<int>(si.nPage), editor->GridWidth() - width);
  EXPECT_EQ(editor->ScrollX(), 0);

  // The caret's cell is brought into view, the offsets stay where they are,
  // and a click lands on the cell drawn under it.
  auto caretShown = [&](const char* Step) {
    SCOPED_TRACE(Step);
    const int col = editor->Model().Col();
    const int left = editor->ColumnScreenLeft(col);
    EXPECT_GE(left, editor->ColumnScreenLeft(2) + editor->ScrollX());
    EXPECT_LE(left + 1, width);
    int hitCol = -1;
    int64_t hitRow = -1;
    ASSERT_TRUE(editor->CellAt(left + 1, 1, hitCol, hitRow));
    EXPECT_EQ(hitCol, col);
    EXPECT_EQ(editor->ColumnScreenLeft(0), 0);
  };
  editor->SetFocus();
  SendMessageA(editor->Handle(), WM_KEYDOWN, VK_TAB, 0);  // to the character part
  Pump();
  EXPECT_GT(editor->ScrollX(), 0);
  caretShown("character part");
  SendMessageA(editor->Handle(), WM_KEYDOWN, VK_END, 0);
  Pump();
  caretShown("end of the row");
  EXPECT_EQ(editor->ScrollX(), editor->GridWidth() - width);
  SendMessageA(editor->Handle(), WM_KEYDOWN, VK_TAB, 0);  // back to the hex part
  Pump();
  caretShown("hex part");

  // The scroll bar moves the columns, within the grid.
  const struct {
    int Code;
    int Want;
  } bar[] = {{SB_LEFT, 0}, {SB_LINERIGHT, 1}, {SB_RIGHT, editor->GridWidth() - width}, {SB_PAGERIGHT, editor->GridWidth() - width}};
  for (const auto& b : bar) {
    SendMessageA(editor->Handle(), WM_HSCROLL, MAKEWPARAM(b.Code, 0), 0);
    if (b.Code == SB_LINERIGHT) {
      EXPECT_GT(editor->ScrollX(), 0) << b.Code;
    } else {
      EXPECT_EQ(editor->ScrollX(), b.Want) << b.Code;
    }
  }
  // Once everything fits again nothing is scrolled.
  Form->SetWidth(1000);
  editor->Font().SetSize(8);
  Pump();
  ASSERT_LE(editor->GridWidth(), editor->ClientRect().Right);
  EXPECT_EQ(editor->ScrollX(), 0);
}

TEST_F(HexViewsTest, FailedSaveBeforeOpenKeepsTheEdits) {
  Open(TViewId::HexEditor);
  Write("ro.dat", "abc");
  Write("a.dat", "xyz");
  ChooseFile(Dir + "ro.dat");
  Call("BitBtn9Click");
  Editor()->SetFocus();
  Type("ff");
  SetFileAttributesA((Dir + "ro.dat").c_str(), FILE_ATTRIBUTE_READONLY);
  {
    TBoxRecorder boxes(IDYES);  // "save changes?" Yes: the save fails
    ChooseFile(Dir + "a.dat");
    Call("BitBtn9Click");
    ASSERT_NE(boxes.Find("File modified, save changes?"), nullptr);
    ASSERT_EQ(boxes.Boxes.size(), 2u);
    EXPECT_NE(boxes.Boxes[1].Text.find("ro.dat"), std::string::npos) << boxes.Boxes[1].Text;
  }
  // Not loaded over the unsaved edits; the file is as it was.
  EXPECT_EQ(Editor()->FileName(), Dir + "ro.dat");
  EXPECT_TRUE(Editor()->Modified());
  EXPECT_EQ(ReadFileText(Dir + "ro.dat"), "abc");
  // Leaving the view asks too; No lets it go.
  TBoxRecorder no(IDNO);
  EXPECT_TRUE(Views->Find(TViewId::HexEditor)->CanLeave(Host));
  EXPECT_NE(no.Find("File modified, save changes?"), nullptr);
}

// Saving over a read-only file, or over its read-only backup, names it,
// says it is read-only and what to do, and keeps the edits and the files.
// Cancelling the Open dialog keeps the document but leaves Save disabled
// until the next change (a caret move is none).
TEST_F(HexViewsTest, ReadOnlySaveSaysWhatToDoAndCancelledOpenDisablesSave) {
  Open(TViewId::HexEditor);
  auto* save = dynamic_cast<TControl*>(Form->FindComponent("BitBtn12"));
  ASSERT_NE(save, nullptr);
  Write("ro.dat", "abc");
  Write("ro.bak", "old");
  ChooseFile(Dir + "ro.dat");
  Call("BitBtn9Click");
  Editor()->SetFocus();
  Type("ff");
  const std::string what = " is read-only. Clear its read-only attribute (in its Properties) and save again. Your "
                           "changes are kept in the editor.";
  const struct {
    const char* Name;
    const char* ReadOnly;
    std::string Text;
  } cases[] = {
      {"the file", "ro.dat", "Cannot save \"" + Dir + "ro.dat\": the file" + what},
      {"its backup", "ro.bak", "Cannot save \"" + Dir + "ro.dat\": its backup \"" + Dir + "ro.bak\"" + what},
  };
  for (const auto& c : cases) {
    SetFileAttributesA((Dir + c.ReadOnly).c_str(), FILE_ATTRIBUTE_READONLY);
    {
      TBoxRecorder boxes;
      Call("BitBtn12Click");
      ASSERT_EQ(boxes.Boxes.size(), 1u) << c.Name;
      EXPECT_EQ(boxes.Boxes[0].Text, c.Text) << c.Name;
    }
    SetFileAttributesA((Dir + c.ReadOnly).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(Editor()->Modified()) << c.Name;
    EXPECT_EQ(ReadFileText(Dir + "ro.dat"), "abc") << c.Name;
    EXPECT_EQ(ReadFileText(Dir + "ro.bak"), "old") << c.Name;
    EXPECT_EQ(Names(), (std::vector<std::string>{"ro.bak", "ro.dat"})) << c.Name;
  }

  ASSERT_TRUE(save->Enabled());
  {
    TBoxRecorder no(IDNO);  // "save changes?" No, then the dialog is cancelled
    ChooseFile("");
    Call("BitBtn9Click");
    EXPECT_NE(no.Find("File modified, save changes?"), nullptr);
  }
  EXPECT_EQ(Editor()->FileName(), Dir + "ro.dat");
  EXPECT_TRUE(Editor()->Modified());
  EXPECT_FALSE(save->Enabled());
  PressKey(Editor()->Handle(), VK_DOWN);
  EXPECT_FALSE(save->Enabled()) << "a caret move changes nothing";
  Type("00");
  EXPECT_TRUE(save->Enabled());
}

// A file another program holds: the save says which file and why, keeps the
// edits, the file and its earlier backup, and leaves nothing beside them;
// opening such a file says why and keeps the document on screen.
TEST_F(HexViewsTest, HeldFilesAreNamedAndNothingStaysBehind) {
  Open(TViewId::HexEditor);
  Write("a.dat", std::string("\x00\x11\x22\x33", 4));
  Write("a.bak", "older");
  ChooseFile(Dir + "a.dat");
  Call("BitBtn9Click");
  Editor()->SetFocus();
  Type("41");
  ASSERT_TRUE(Editor()->Modified());
  const std::string expected =
      "Cannot create file \"" + Dir + "a.dat\". " + SysErrorMessage(ERROR_SHARING_VIOLATION);
  struct {
    const char* Name;
    DWORD Share;
  } holders[] = {{"exclusively", 0}, {"denying its replacement", FILE_SHARE_READ | FILE_SHARE_WRITE}};
  for (const auto& h : holders) {
    SCOPED_TRACE(h.Name);
    HANDLE held = Hold("a.dat", h.Share);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    {
      TBoxRecorder boxes;
      Call("BitBtn12Click");
      ASSERT_EQ(boxes.Boxes.size(), 1u);
      EXPECT_EQ(boxes.Boxes[0].Text, expected);
    }
    CloseHandle(held);
    EXPECT_TRUE(Editor()->Modified());
    EXPECT_EQ(ReadFileText(Dir + "a.dat"), std::string("\x00\x11\x22\x33", 4));
    EXPECT_EQ(ReadFileText(Dir + "a.bak"), "older");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.bak", "a.dat"}));
  }
  // Let go: the same save goes through.
  Call("BitBtn12Click");
  EXPECT_FALSE(Editor()->Modified());
  EXPECT_EQ(ReadFileText(Dir + "a.dat"), std::string("\x41\x11\x22\x33", 4));
  EXPECT_EQ(ReadFileText(Dir + "a.bak"), std::string("\x00\x11\x22\x33", 4));

  Write("b.dat", "other");
  HANDLE held = Hold("b.dat", 0);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  {
    TBoxRecorder boxes;
    ChooseFile(Dir + "b.dat");
    Call("BitBtn9Click");
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Text,
              "Cannot open file \"" + Dir + "b.dat\". " + SysErrorMessage(ERROR_SHARING_VIOLATION));
  }
  CloseHandle(held);
  EXPECT_EQ(Editor()->FileName(), Dir + "a.dat");
  EXPECT_EQ(Host.Status[3], "File: a.dat Size : 4");
}

// Leaving the view with unsaved edits: Yes saves, No lets them go, Cancel
// stays; a save that fails or is not given a name stays too. The working
// copy goes with the view.
TEST_F(HexViewsTest, LeavingAsksYesNoOrCancel) {
  Open(TViewId::HexEditor);
  TView* view = Views->Find(TViewId::HexEditor);
  Write("a.dat", "abcd");
  ChooseFile(Dir + "a.dat");
  Call("BitBtn9Click");
  Editor()->SetFocus();
  Type("41");
  struct {
    const char* Name;
    int Answer;
    bool Hold;
    bool Leaves;
    const char* File;  // a.dat afterwards
  } cases[] = {
      {"Cancel", IDCANCEL, false, false, "abcd"},
      {"Yes, the file held", IDYES, true, false, "abcd"},
      {"Yes", IDYES, false, true, "Abcd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    HANDLE held = c.Hold ? Hold("a.dat", 0) : INVALID_HANDLE_VALUE;
    TBoxRecorder boxes(c.Answer);
    EXPECT_EQ(view->CanLeave(Host), c.Leaves);
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    ASSERT_FALSE(boxes.Boxes.empty());
    EXPECT_EQ(boxes.Boxes[0].Text, "File modified, save changes?");
    EXPECT_EQ(boxes.Boxes[0].Flags & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
    EXPECT_EQ(ReadFileText(Dir + "a.dat"), c.File);
    EXPECT_EQ(Editor()->Modified(), !c.Leaves);
  }
  // No: the edits go, the file stays.
  Type("5");
  {
    TBoxRecorder boxes(IDNO);
    EXPECT_TRUE(view->CanLeave(Host));
  }
  EXPECT_EQ(ReadFileText(Dir + "a.dat"), "Abcd");
  // A new document: Yes asks for a name, and no name keeps the view.
  Editor()->CreateEmptyFile("Untitled");
  Editor()->Model().AppendBuffer("x", 1);
  ASSERT_TRUE(Editor()->Modified());
  ChooseFile("");
  {
    TBoxRecorder boxes(IDYES);
    EXPECT_FALSE(view->CanLeave(Host));
  }
  const std::string work = Editor()->Model().WorkingCopyName();
  EXPECT_TRUE(FileExists(work));
  Host.TearDownSlots();
  EXPECT_FALSE(FileExists(work));
}

// "Open file" over unsaved edits asks as every other way out does: Yes
// saves and opens, No lets the edits go and opens, Cancel keeps the
// document and its edits and asks for no file.
TEST_F(HexViewsTest, OpeningOverEditsAsksYesNoOrCancel) {
  Open(TViewId::HexEditor);
  struct {
    const char* Name;
    int Answer;
    bool Opens;
    const char* Saved;  // a.dat afterwards
  } cases[] = {
      {"Cancel", IDCANCEL, false, "abcd"},
      {"No", IDNO, true, "abcd"},
      {"Yes", IDYES, true, "Abcd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Write("a.dat", "abcd");
    Write("b.dat", "wxyz");
    ChooseFile(Dir + "a.dat");
    Call("BitBtn9Click");
    Editor()->SetFocus();
    Type("41");
    ASSERT_TRUE(Editor()->Modified());
    int asked = 0;
    SetFileDialogSink([&](TOpenDialog& D, bool) {
      ++asked;
      D.FileName = Dir + "b.dat";
      return true;
    });
    {
      TBoxRecorder boxes(c.Answer);
      Call("BitBtn9Click");
      ASSERT_EQ(boxes.Boxes.size(), 1u);
      EXPECT_EQ(boxes.Boxes[0].Text, "File modified, save changes?");
      EXPECT_EQ(boxes.Boxes[0].Flags & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
    }
    EXPECT_EQ(asked, c.Opens ? 1 : 0);
    EXPECT_EQ(Editor()->FileName(), Dir + (c.Opens ? "b.dat" : "a.dat"));
    EXPECT_EQ(Editor()->Modified(), !c.Opens);
    EXPECT_EQ(ReadFileText(Dir + "a.dat"), c.Saved);
    EXPECT_EQ(ReadFileText(Dir + "b.dat"), "wxyz");
    // Let go of the document before the next case writes its files.
    Editor()->CreateEmptyFile("Untitled");
  }
}

// The start-up sweep removes every working copy no running editor holds,
// whatever process id its name carries (a killed run's id is reused: by
// this process, by another running one), and nothing else: not a copy an
// editor holds (here or in another program), not other programs' files,
// not names that merely look alike.
TEST(HexWorkingCopies, StartUpSweepRemovesEveryCopyNoEditorHolds) {
  const std::string dir = GetTempPath() + "prbw_hexsweep_" + std::to_string(CurrentProcessId()) + "\\";
  ForceDirectories(dir);
  // A process that has ended (its handle kept, so its id is not reused
  // meanwhile) and one that runs, held suspended.
  auto start = [](DWORD Flags, PROCESS_INFORMATION& Info) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    char command[] = "cmd.exe /c exit 0";
    return CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, Flags | CREATE_NO_WINDOW, nullptr, nullptr,
                          &startup, &Info) != 0;
  };
  PROCESS_INFORMATION ended{}, running{};
  ASSERT_TRUE(start(0, ended));
  ASSERT_EQ(WaitForSingleObject(ended.hProcess, 10000), WAIT_OBJECT_0);
  ASSERT_TRUE(start(CREATE_SUSPENDED, running));
  const std::string dead = std::to_string(ended.dwProcessId), live = std::to_string(running.dwProcessId),
                    own = std::to_string(CurrentProcessId());
  const std::vector<std::string> removed = {"prbw" + dead + "-00A3F2B1.PWHT", "prbw" + dead + "-FFFFFFFF.PWHT",
                                            "prbw" + live + "-00A3F2B1.PWHT", "prbw" + own + "-00A3F2B1.PWHT"};
  const std::vector<std::string> kept = {
      "prbw" + live + "-0000CAFE.PWHT",      "prbw" + dead + "-00A3F2B1.PWHT.bak",
      "prbw" + dead + "-0000beef.PWHT",      "prbw0" + dead + "-00A3F2B1.PWHT",
      "xprbw" + dead + "-00A3F2B1.PWHT",     "00A3F2B1.PWHT",
      "notes.txt"};
  for (const auto& names : {removed, kept})
    for (const std::string& n : names) std::ofstream(dir + n, std::ios::binary) << "work";
  // A folder named like a leftover is no working copy.
  const std::string folder = "prbw" + dead + "-00000001.PWHT";
  ASSERT_TRUE(CreateDir(dir + folder));
  // An editor of this process holds its copy, and another program holds one
  // as an editor does (open, without leave to delete it).
  auto editor = std::make_unique<THexEditorModel>(dir, [] { return 0x00A3F2B2u; });
  const std::string editorCopy = editor->WorkingCopyName();
  ASSERT_TRUE(FileExists(editorCopy));
  HANDLE held = CreateFileA((dir + kept[0]).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);

  EXPECT_EQ(RemoveStaleHexWorkingCopies(dir), 4);
  for (const std::string& n : removed) EXPECT_FALSE(FileExists(dir + n)) << n;
  for (const std::string& n : kept) EXPECT_TRUE(FileExists(dir + n)) << n;
  EXPECT_TRUE(FileExists(editorCopy)) << "the copy of a running editor";
  EXPECT_TRUE(DirectoryExists(dir + folder));
  editor.reset();
  EXPECT_FALSE(FileExists(editorCopy)) << "a normal close removes its copy";

  CloseHandle(held);
  TerminateProcess(running.hProcess, 0);
  for (HANDLE h : {ended.hProcess, ended.hThread, running.hProcess, running.hThread}) CloseHandle(h);
  for (const std::string& n : kept) DeleteFile(dir + n);
  RemoveDir(dir + folder);
  RemoveDir(dir);
}

TEST_F(HexViewsTest, SectorViewerShowsTheImage) {
  std::string image(4 * 512, '\0');
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<char>(i * 7 + i / 512);
  Write("disk.img", image);
  const std::string path = Dir + "disk.img";
  auto old = SetDiskImageMap([path](int Drive) { return Drive == 0x80 ? path : std::string(); });
  Open(TViewId::SectorViewer);
  auto* combo = dynamic_cast<TComboBox*>(Form->FindComponent("ComboBox2"));
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->Items().Count(), 1);
  EXPECT_EQ(combo->Items()[0], "Fixed Disk (0.00 MB)");
  {
    TBoxRecorder boxes;
    Call("DiskSectorSEChange");  // no drive yet
    EXPECT_NE(boxes.Find("Select a drive to read..."), nullptr);
  }
  auto* view = dynamic_cast<TSectorView*>(Views->Find(TViewId::SectorViewer));
  combo->SetItemIndex(0);
  Call("ComboBox2Change");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(view->Sector()), 512), image.substr(0, 512));
  auto* spin = dynamic_cast<TSpinEdit*>(Form->FindComponent("DiskSectorSE"));
  spin->SetValue(2);
  Call("DiskSectorSEChange");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(view->Sector()), 512), image.substr(1024, 512));
  spin->SetValue(4);  // the sector count: nothing is read
  Call("DiskSectorSEChange");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(view->Sector()), 512), image.substr(1024, 512));

  auto* dump = Views->FindAs<TSectorView>(TViewId::SectorViewer)->Dump();
  ASSERT_NE(dump, nullptr);
  dump->SetBounds(0, 0, 700, 300);
  Pump();
  EXPECT_EQ(dump->Layout().BytesPerLine, 16);
  EXPECT_EQ(dump->Layout().LineCount, 32);
  EXPECT_EQ(dump->LineAddressText(0), "000:");
  EXPECT_EQ(dump->LineAddressText(31), "1f0:");
  dump->SetAlign(TAlign::alNone);
  dump->SetBounds(0, 0, 30, 300);
  Pump();
  EXPECT_EQ(dump->Layout().BytesPerLine, 1);

  // A read that fails asks Abort/Retry/Ignore; Abort keeps the old bytes.
  {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << image.substr(0, 512);
    TBoxRecorder boxes;
    spin->SetValue(3);
    Call("DiskSectorSEChange");
    ASSERT_GE(boxes.Boxes.size(), 2u);
    EXPECT_EQ(boxes.Boxes[0].Caption, "NT_read error");
    EXPECT_NE(boxes.Boxes[0].Text.find("drv:128 LBA:3 blocks:1"), std::string::npos);
    EXPECT_EQ(boxes.Boxes[1].Text,
              "Error reading drive \\\\.\\PhysicalDrive0, sector 3:\r\n" + SysErrorMessage(ERROR_HANDLE_EOF))
        << "which disk and sector, and why";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(view->Sector()), 512), image.substr(1024, 512));
  }
  // A disk that cannot be opened says the system's reason at once.
  {
    DeleteFile(path);
    TBoxRecorder boxes;
    spin->SetValue(0);
    Call("DiskSectorSEChange");
    ASSERT_FALSE(boxes.Texts().empty());
    EXPECT_EQ(boxes.Texts()[0], "Error reading drive \\\\.\\PhysicalDrive0, sector 0:\r\n" +
                                    SysErrorMessage(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(boxes.Find("NT_read error"), nullptr) << "nothing was read: nothing to retry";
  }
  SetDiskImageMap(old);
}

TEST_F(HexViewsTest, SectorReaderLeavesTheQuestionToItsCaller) {
  // Two sectors asked of a one-sector disk: the second read fails at the end.
  Write("short.img", std::string(512, 'x'));
  const std::string path = Dir + "short.img";
  auto old = SetDiskImageMap([path](int Drive) { return Drive == 0x80 ? path : std::string(); });
  using A = TSectorReadAnswer;
  struct {
    const char* Name;
    bool Ask;
    std::vector<A> Answers;
    bool Ok;
  } cases[] = {{"no one to ask", false, {}, false},
               {"abort", true, {A::Abort}, false},
               {"retry, then abort", true, {A::Retry, A::Abort}, false},
               {"ignore counts it as read", true, {A::Ignore}, true}};
  for (const auto& c : cases) {
    TBoxRecorder boxes;
    std::vector<uint8_t> buffer(1024, 0);
    size_t asked = 0;
    TSectorReadFailed ask;
    if (c.Ask)
      ask = [&](uint32_t Error, int Drive, uint64_t Lba, int Count) {
        EXPECT_EQ(Error, static_cast<uint32_t>(ERROR_HANDLE_EOF)) << c.Name;
        EXPECT_EQ(Drive, 0x80) << c.Name;
        EXPECT_EQ(Lba, 0u) << c.Name;
        EXPECT_EQ(Count, 2) << c.Name;
        return asked < c.Answers.size() ? c.Answers[asked++] : A::Abort;
      };
    EXPECT_EQ(ReadSectors(0x80, 0, 2, ask, buffer.data()), c.Ok) << c.Name;
    EXPECT_EQ(asked, c.Answers.size()) << c.Name;
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 512), std::string(512, 'x')) << c.Name;
    EXPECT_TRUE(boxes.Boxes.empty()) << c.Name << ": the reader shows nothing itself";
  }
  SetDiskImageMap(old);
}

TEST_F(HexViewsTest, RomDump) {
  std::string rom(0x10000, '\0');
  for (size_t i = 0; i < rom.size(); ++i) rom[i] = static_cast<char>(i ^ (i >> 8));
  Write("rom.bin", rom);
  std::string old = SetRomFixture(Dir + "rom.bin");
  Open(TViewId::RomBios);
  SetRomFixture(old);
  auto* view = dynamic_cast<TRomView*>(Views->Find(TViewId::RomBios));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(view->Buffer()), 0x10000), rom);
  auto* dump = view->Dump();
  ASSERT_NE(dump, nullptr);
  dump->SetBounds(0, 0, 700, 300);
  Pump();
  EXPECT_EQ(dump->Layout().LineCount, 4096);
  EXPECT_EQ(dump->LineAddressText(4095), "fff0:");
  // Its lines keep their columns only in a fixed-pitch face.
  EXPECT_TRUE(IsFixedPitchFace(dump->Font().Name())) << dump->Font().Name();
  EXPECT_FALSE(dynamic_cast<TControl*>(Form->FindComponent("Panel45"))->Visible());
  EXPECT_FALSE(dynamic_cast<TControl*>(Form->FindComponent("Panel46"))->Visible());
  EXPECT_EQ(Host.Status[3], "") << "read: nothing to say";
}

// A ROM that cannot be read is not shown as if it were: the status line
// says what failed and the system's reason.
TEST_F(HexViewsTest, RomDumpThatCannotBeReadSaysWhy) {
  std::string old = SetRomFixture(Dir + "missing.bin");
  Open(TViewId::RomBios);
  SetRomFixture(old);
  EXPECT_EQ(Host.Status[3], "ROM/BIOS not read: \\Device\\PhysicalMemory: " + SysErrorMessage(ERROR_FILE_NOT_FOUND));
  // Physical memory itself, where the system refuses it (always under
  // Wine): a reason, not silence and not a success text.
  std::vector<uint8_t> probe(0x10000);
  if (!ReadBiosRom(probe.data())) {
    const std::string reason = SysErrorMessage(GetLastOSError());
    Host.Status.clear();
    Open(TViewId::RomBios);
    EXPECT_EQ(Host.Status[3], "ROM/BIOS not read: \\Device\\PhysicalMemory: " + reason);
    EXPECT_NE(reason, SysErrorMessage(ERROR_SUCCESS));
  }
}

}  // namespace
