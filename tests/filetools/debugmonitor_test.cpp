// The program start monitor under Wine: a program of ours in a folder with
// blanks in its name is watched from start to end (rows, module names the
// system gives only through the mapping, checksums), file checksums and
// details, a program that cannot start, an unreadable module, a monitor
// that stops while its program runs on, and the view's second run.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "filetools/DebugMonitor.h"
#include "filetools/FileToolViews.h"
#include "filetools/SoftwareDebugView.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "rtl/Thread.h"
#include "rtl/win32.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"
#include "tests/support/TestViewHost.h"
#include "tests/support/UITestSupport.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/ListView.h"
#include "widgets/sortlist/SortListView.h"

namespace {

std::string Here() {
  char path[MAX_PATH];
  std::string s(path, GetModuleFileNameA(nullptr, path, MAX_PATH));
  return s.substr(0, s.find_last_of('\\') + 1);
}

void WriteFile(const std::string& Name, const std::string& Bytes) {
  std::ofstream(Name, std::ios::binary) << Bytes;
}

std::vector<std::string> Row(TListItem* Item) {
  std::vector<std::string> row{Item->Caption()};
  for (int i = 0; i < Item->SubItems().Count(); ++i) row.push_back(Item->SubItems().Strings(i));
  row.resize(8);
  return row;
}

std::vector<std::vector<std::string>> Rows(TListView& List) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < List.Items().Count(); ++i) rows.push_back(Row(List.Items()[i]));
  return rows;
}

// Pumps until Done says so; a hang ends the test instead of the run.
template <class F>
bool PumpUntil(F Done, DWORD LimitMs = 60000) {
  const DWORD start = GetTickCount();
  while (!Done()) {
    if (GetTickCount() - start > LimitMs) return false;
    PumpFor(20);
  }
  return true;
}

enum Col { Event, Info, Size, Date, Version, Checksum, Address, Path };

using TTestHost = TTestViewHost;

class DebugMonitorTest : public TUIClassesTest {
 protected:
  void SetUp() override {
    // A blank in the folder: the program must start under its own name.
    Dir = GetTempPath() + "prbw dbg " + std::to_string(CurrentProcessId()) + "\\";
    ASSERT_TRUE(ForceDirectories(Dir));
    Child = Dir + "debug child.exe";
    Dll = Dir + "prbw_debugchild_dll.dll";
    ASSERT_TRUE(CopyFileA((Here() + "prbw_debugchild.exe").c_str(), Child.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((Here() + "prbw_debugchild_dll.dll").c_str(), Dll.c_str(), FALSE));
    Form = new TForm(Application);
    Form->SetName("PRBWForm");
    Form->SetBounds(0, 0, 900, 500);
    // Where the main form has it: the other file tools' panel descriptions
    // name it inside the data panel.
    auto* data = new TPanel(Form);
    data->SetName("DataPanel");
    data->SetParent(Form);
    data->SetAlign(TAlign::alClient);
    auto* panel = new TPanel(Form);
    panel->SetName("GeneralPanel");
    panel->SetParent(data);
    panel->SetAlign(TAlign::alClient);
    (new TOpenDialog(Form))->SetName("OpenDialog1");
    List = new TSortListView(Form);
    List->SetParent(panel);
    List->SetAlign(TAlign::alClient);
    for (int i = 0; i < 8; ++i) List->Columns().Add();
    Form->Show();
  }
  void TearDown() override {
    delete Form;
    for (const char* name : {"debug child.exe", "prbw_debugchild_dll.dll", "abc", "empty"}) DeleteFile(Dir + name);
    RemoveDir(Dir);
  }
  std::string Dir, Child, Dll;
  TForm* Form = nullptr;
  TSortListView* List = nullptr;
};

TEST_F(DebugMonitorTest, WatchesAProgramFromStartToEnd) {
  TDebugRun run(List);
  run.Start(Child);
  ASSERT_TRUE(PumpUntil([&] { return run.Finished(); }));
  Pump();
  const auto rows = Rows(*List);
  ASSERT_GE(rows.size(), 6u);
  auto find = [&](const std::string& EventName, const std::string& InfoText) -> const std::vector<std::string>* {
    for (const auto& r : rows)
      if (r[Event] == EventName && SameText(r[Info], InfoText)) return &r;
    return nullptr;
  };
  EXPECT_EQ(rows.front()[Event], "Create Process");
  EXPECT_EQ(rows.back()[Event], "Done");
  EXPECT_EQ(rows.back()[Info], "");
  EXPECT_EQ(rows[rows.size() - 2][Event], "Exit Process");

  // The system names ntdll only through the mapping of its image.
  const auto* ntdll = find("Loading DLL", "ntdll.dll");
  ASSERT_TRUE(ntdll);
  EXPECT_TRUE(SameText((*ntdll)[Path], "C:\\windows\\system32\\")) << (*ntdll)[Path];
  EXPECT_FALSE((*ntdll)[Size].empty());
  EXPECT_FALSE((*ntdll)[Version].empty());
  const std::regex address("[0-9A-F]{16}"), checksum("[0-9a-f]{4}-[0-9a-f]{4}");
  for (const auto& r : rows)
    if (r[Event] == "Loading DLL") {
      EXPECT_TRUE(std::regex_match(r[Address], address)) << r[Info] << " " << r[Address];
      EXPECT_TRUE(std::regex_match(r[Checksum], checksum)) << r[Info] << " " << r[Checksum];
    }

  const auto* load = find("Loading DLL", "prbw_debugchild_dll.dll");
  ASSERT_TRUE(load);
  EXPECT_EQ((*load)[Path], Dir);
  WIN32_FILE_ATTRIBUTE_DATA data;
  ASSERT_TRUE(GetFileAttributesExA(Dll.c_str(), GetFileExInfoStandard, &data));
  EXPECT_EQ((*load)[Size], ModuleSizeText(data.nFileSizeLow));
  EXPECT_FALSE((*load)[Date].empty());
  EXPECT_EQ((*load)[Checksum], ChecksumText(FileChecksum(Dll)));
  const auto* unload = find("Unloading DLL", "prbw_debugchild_dll.dll");
  ASSERT_TRUE(unload);
  EXPECT_EQ((*unload)[Address], (*load)[Address]);
  EXPECT_EQ((*unload)[Path], Dir);
  EXPECT_EQ((*unload)[Checksum], "");

  EXPECT_TRUE(find("Debug Output", "child: dll loaded"));
  // Cut to 261 bytes.
  EXPECT_TRUE(find("Debug Output", std::string(261, 'x')));
  // The breakpoint goes on; the program's own exception went back to it.
  EXPECT_TRUE(find("Exception", "Breakpoint"));
  EXPECT_TRUE(find("Exception", "Unknown Error"));
  EXPECT_TRUE(find("Debug Output", "child: exception handled"));
  bool exit42 = false;
  for (const auto& r : rows)
    if (r[Event] == "Exit Thread" && r[Info].ends_with("   Exit Code = 42")) exit42 = true;
  EXPECT_TRUE(exit42);
}

TEST_F(DebugMonitorTest, Checksums) {
  WriteFile(Dir + "abc", "abc");
  WriteFile(Dir + "empty", "");
  EXPECT_EQ(ChecksumText(FileChecksum(Dir + "abc")), "024a-0126");
  EXPECT_EQ(ChecksumText(FileChecksum(Dir + "empty")), "0000-0000");
  EXPECT_THROW(FileChecksum(Dir + "missing.dll"), EDebugMonitor);
}

TEST_F(DebugMonitorTest, ModuleDetails) {
  char system[MAX_PATH];
  GetSystemDirectoryA(system, MAX_PATH);
  const std::string kernel = std::string(system) + "\\kernel32.dll";
  TModuleDetails d = GetModuleFileDetails(kernel);
  EXPECT_TRUE(SameText(d.Name, "kernel32.dll"));
  EXPECT_TRUE(SameText(d.Folder, std::string(system) + "\\"));
  EXPECT_TRUE(std::regex_match(d.Date, std::regex("\\d\\d.\\d\\d.\\d\\d"))) << d.Date;
  // Wine keeps its strings under another code page: the version comes
  // from the fixed information.
  DWORD handle = 0;
  std::vector<char> info(GetFileVersionInfoSizeA(kernel.c_str(), &handle));
  ASSERT_FALSE(info.empty());
  ASSERT_TRUE(GetFileVersionInfoA(kernel.c_str(), 0, info.size(), info.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(d.Version, FixedVersionText(HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS)));

  TModuleDetails none = GetModuleFileDetails(Dir + "missing.dll");
  EXPECT_EQ(none.Name, "missing.dll");
  EXPECT_EQ(none.Size, "");
  EXPECT_EQ(none.Date, "");
  EXPECT_EQ(none.Version, "");
}

TEST_F(DebugMonitorTest, ProgramThatCannotStartAndUnreadableModule) {
  WriteFile(Dir + "abc", "abc");
  TDebugRun run(List);
  // Two modules waiting for checksums: the unreadable one is marked and the
  // next still gets its checksum.
  TDebugRow row;
  row.Event = "Loading DLL";
  row.Checksum = "Calculating...";
  for (const std::string& file : {Dir + "missing.dll", Dir + "abc"}) run.HandOver(row, file);
  run.Start(Dir + "no such program.exe");
  ASSERT_TRUE(PumpUntil([&] { return run.Finished(); }));
  Pump();
  const auto rows = Rows(*List);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][Checksum], "Unreadable");
  EXPECT_EQ(rows[1][Checksum], "024a-0126");
  EXPECT_EQ(rows[2][Event], "Done");
  EXPECT_TRUE(rows[2][Info].starts_with("ERROR: ")) << rows[2][Info];
  EXPECT_GT(rows[2][Info].size(), 7u);
}

// The program does not wait for the list: it runs to its end while this
// thread pumps no message, and everything it raised meanwhile comes in as
// one batch, in order, the selection moved once and not row by row.
TEST_F(DebugMonitorTest, ProgramRunsOnWhileTheListWaits) {
  const std::string name = "prbw-dbg-free-" + std::to_string(CurrentProcessId());
  TOwnedHandle go(CreateEventA(nullptr, TRUE, TRUE, name.c_str()));
  TOwnedHandle done(CreateEventA(nullptr, TRUE, FALSE, (name + "-done").c_str()));
  CheckSynchronize();
  SetEnvironmentVariableA("PRBW_CHILD_WAIT", name.c_str());
  TDebugRun run(List);
  run.Start(Child);
  const DWORD ended = WaitForSingleObject(done.Get(), 30000);
  SetEnvironmentVariableA("PRBW_CHILD_WAIT", nullptr);
  EXPECT_EQ(ended, WAIT_OBJECT_0);
  // The debug thread's end is told on this thread: every event has been
  // handed over once it waits for that.
  EXPECT_EQ(WaitForSingleObject(SyncEvent(), 30000), WAIT_OBJECT_0);
  int selectionChanges = 0;
  List->OnChange = [&](TObject*, TListItem*, TItemChange) { ++selectionChanges; };
  ASSERT_TRUE(PumpUntil([&] { return run.Finished(); }));
  Pump();
  List->OnChange = nullptr;

  const auto rows = Rows(*List);
  ASSERT_GE(rows.size(), 10u);
  EXPECT_EQ(rows.front()[Event], "Create Process");
  EXPECT_EQ(rows[rows.size() - 2][Event], "Exit Process");
  EXPECT_EQ(rows.back()[Event], "Done");
  std::vector<std::string> said;
  for (const auto& r : rows)
    if (r[Event] == "Debug Output") said.push_back(r[Info]);
  EXPECT_EQ(said, (std::vector<std::string>{"child: dll loaded", std::string(261, 'x'), "child: exception handled",
                                            "child: waiting"}));
  EXPECT_LE(selectionChanges, 2);
  const int last = static_cast<int>(rows.size()) - 2;
  EXPECT_EQ(List->Selected(), List->Items()[last]);
  const int top = static_cast<int>(SendMessageA(List->Handle(), LVM_GETTOPINDEX, 0, 0));
  const int page = static_cast<int>(SendMessageA(List->Handle(), LVM_GETCOUNTPERPAGE, 0, 0));
  EXPECT_TRUE(top <= last && last < top + page) << top << " " << page;
}

// Rows that came in together follow the selection as they would one by
// one: onto the new last row only when the selection was on the last row
// (or nowhere in an empty list).
TEST_F(DebugMonitorTest, SelectionFollowsTheLastRowOnlyFromThere) {
  struct TCase {
    int Before, Selected, Want;
  } cases[] = {{0, -1, 2}, {2, 1, 4}, {2, 0, 0}, {2, -1, -1}};
  for (const TCase& c : cases) {
    List->Clear();
    for (int i = 0; i < c.Before; ++i) List->Items().Add()->SetCaption("old");
    List->SetSelected(c.Selected >= 0 ? List->Items()[c.Selected] : nullptr);
    TDebugRun run(List);
    TDebugRow row;
    row.Event = "Debug Output";
    for (const char* text : {"a", "b", "c"}) {
      row.Info = text;
      run.HandOver(row, "");
    }
    Pump();
    const auto rows = Rows(*List);
    ASSERT_EQ(rows.size(), static_cast<size_t>(c.Before + 3));
    EXPECT_EQ(rows[c.Before][Info] + rows[c.Before + 1][Info] + rows[c.Before + 2][Info], "abc");
    EXPECT_EQ(List->SelCount(), c.Want >= 0 ? 1 : 0) << c.Before << " " << c.Selected;
    if (c.Want >= 0) {
      EXPECT_TRUE(List->Items()[c.Want]->Selected()) << c.Before << " " << c.Selected;
    }
  }
}

// A program that starts another: the run goes on to the end of the last one.
TEST_F(DebugMonitorTest, RunEndsWithTheLastProcess) {
  SetEnvironmentVariableA("PRBW_CHILD_SPAWN", "1");
  TDebugRun run(List);
  run.Start(Child);
  const bool finished = PumpUntil([&] { return run.Finished(); });
  SetEnvironmentVariableA("PRBW_CHILD_SPAWN", nullptr);
  ASSERT_TRUE(finished);
  Pump();
  int creates = 0, exits = 0;
  bool afterGrandchild = false;
  for (const auto& r : Rows(*List)) {
    creates += r[Event] == "Create Process";
    exits += r[Event] == "Exit Process";
    afterGrandchild |= r[Event] == "Debug Output" && r[Info] == "child: grandchild ended";
  }
  EXPECT_EQ(creates, 2);
  EXPECT_EQ(exits, 2);
  EXPECT_TRUE(afterGrandchild);
  EXPECT_EQ(Rows(*List).back()[Event], "Done");
}

// Waits for the child to say it waits; true when it did.
bool ChildWaiting(TListView& List) {
  for (const auto& r : Rows(List))
    if (r[Event] == "Debug Output" && r[Info] == "child: waiting") return true;
  return false;
}

TEST_F(DebugMonitorTest, StoppedMonitorLetsTheProgramRunOn) {
  const std::string name = "prbw-dbg-go-" + std::to_string(CurrentProcessId());
  TOwnedHandle go(CreateEventA(nullptr, TRUE, FALSE, name.c_str()));
  TOwnedHandle done(CreateEventA(nullptr, TRUE, FALSE, (name + "-done").c_str()));
  SetEnvironmentVariableA("PRBW_CHILD_WAIT", name.c_str());
  {
    TDebugRun run(List);
    run.Start(Child);
    // The debug thread starts the program with this environment.
    const bool waiting = PumpUntil([&] { return ChildWaiting(*List); });
    SetEnvironmentVariableA("PRBW_CHILD_WAIT", nullptr);
    ASSERT_TRUE(waiting);
  }
  SetEvent(go.Get());
  EXPECT_EQ(WaitForSingleObject(done.Get(), 30000), WAIT_OBJECT_0);
}

TEST_F(DebugMonitorTest, ViewStartsEachRunInACleanList) {
  TTestHost host;
  host.Form = Form;
  host.Shown = 42;
  delete List;
  List = nullptr;
  TViewRegistry views;
  RegisterFileToolViews(views);
  views.Install(host);
  auto* view = views.FindAs<TSoftwareDebugView>(TViewId::SoftwareDebug);
  ASSERT_TRUE(view);
  ASSERT_TRUE(view->Ready());
  view->Build(host);
  auto* list = host.SlotAs<TSortListView>(TViewSlot::MainList);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->Columns().Count(), 8);
  EXPECT_EQ(list->Column(0)->Caption(), "Debug Even");
  EXPECT_EQ(list->Column(7)->Caption(), "DLL Path");

  // The open dialog offers programs; its choice is started.
  std::string filter;
  TFileDialogSink old = SetFileDialogSink([&](TOpenDialog& Dialog, bool) {
    filter = Dialog.Filter;
    Dialog.FileName = Child;
    return true;
  });
  view->Fill(host);
  SetFileDialogSink(old);
  EXPECT_NE(filter.find("*.exe"), std::string::npos);
  TDebugRun* first = view->CurrentRun();
  ASSERT_TRUE(first);
  // A second start at once: the first run goes on elsewhere and the list is
  // the second's alone.
  view->StartSoftwareDebug(host, Child);
  TDebugRun* second = view->CurrentRun();
  ASSERT_TRUE(second);
  EXPECT_NE(first, second);
  ASSERT_TRUE(PumpUntil([&] { return first->Finished() && second->Finished(); }));
  Pump();
  const auto rows = Rows(*list);
  int creates = 0, dones = 0;
  for (const auto& r : rows) {
    creates += r[Event] == "Create Process";
    dones += r[Event] == "Done";
  }
  EXPECT_EQ(creates, 1);
  EXPECT_EQ(dones, 1);
  EXPECT_EQ(rows.back()[Event], "Done");

  // The list goes while a run still writes into it.
  const std::string name = "prbw-dbg-view-" + std::to_string(CurrentProcessId());
  TOwnedHandle go(CreateEventA(nullptr, TRUE, FALSE, name.c_str()));
  TOwnedHandle done(CreateEventA(nullptr, TRUE, FALSE, (name + "-done").c_str()));
  SetEnvironmentVariableA("PRBW_CHILD_WAIT", name.c_str());
  view->StartSoftwareDebug(host, Child);
  TDebugRun* third = view->CurrentRun();
  const bool waiting = PumpUntil([&] { return ChildWaiting(*list); });
  SetEnvironmentVariableA("PRBW_CHILD_WAIT", nullptr);
  ASSERT_TRUE(waiting);
  host.TearDownSlots();
  EXPECT_EQ(view->CurrentRun(), nullptr);
  SetEvent(go.Get());
  EXPECT_EQ(WaitForSingleObject(done.Get(), 30000), WAIT_OBJECT_0);
  ASSERT_TRUE(PumpUntil([&] { return third->Finished(); }));
}

}  // namespace
