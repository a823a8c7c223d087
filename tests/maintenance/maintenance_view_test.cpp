// The system change monitor's view through the test view host: the
// settings to and from the "Snapshot" section, taking snapshots, the list,
// comparing and deleting, a long report on the Report page, and the
// refusals.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <map>
#include <random>

#include "maintenance/SnapshotView.h"
#include "rtl/Files.h"
#include "rtl/Registry.h"
#include "framework/BrelRegIniFile.h"
#include "framework/PanelLoader.h"
#include "framework/Progress.h"
#include "framework/ViewHost.h"
#include "rtl/Streams.h"
#include "tests/support/TestViewHost.h"
#include "tests/support/UITestSupport.h"
#include "ui/Clipbrd.h"
#include "ui/ComCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

namespace {

// The part of the main window the view relies on (its panel comes with
// its description).
const char* const kPanel = R"(PRBWForm: TForm {
  DataPanel: TPanel {
    Align = alClient
  }
})";

class SnapshotView : public TUIClassesTest {
 protected:
  void SetUp() override {
    DeleteSettings();
    Folder = GetTempPath() + "prbw_snapview_" + std::to_string(std::random_device{}()) + "\\";
    ForceDirectories(Folder);
    ProgressForm = new TProgressForm(Application);
    Form = new TForm(Application);
    Form->SetName("PRBWForm");
    Form->SetBounds(0, 0, 640, 480);
    LoadPanelDescription(*Form, kPanel, "test panel", THandlerTable());
    Host.Form = Form;
    Host.Shown = ViewNumber(TViewId::SystemChangeMonitor);
    View.Place.Folder = Folder;
    View.Place.WindowsFolder = Folder + "nowindows";
    View.ReportFolder = Folder;
    View.Install(Host);
    View.Build(Host);
    View.Fill(Host);
  }
  void TearDown() override {
    Host.TearDownSlots();
    Form->Free();
    ProgressForm->Free();
    ProgressForm = nullptr;
    std::filesystem::remove_all(Folder);
    DeleteSettings();
  }
  static void DeleteSettings() {
    TRegistry r;
    r.SetRootKey(HKEY_LOCAL_MACHINE);
    r.DeleteKey(std::string(SettingsKeyPath) + "\\Snapshot");
  }

  void Call(const char* Name) {
    const std::any* found = Form->Handlers().Find(Name);
    ASSERT_NE(found, nullptr) << Name;
    (*std::any_cast<TNotifyEvent>(found))(nullptr);
  }
  TCheckBox* Box(const char* Name) { return dynamic_cast<TCheckBox*>(Form->FindComponent(Name)); }
  TCheckListBox* List() { return View.Snapshots(); }
  TCheckListBox* Drives() { return View.Drives(); }
  std::string ActivePage() {
    return dynamic_cast<TPageControl*>(Form->FindComponent("pcSnapshot"))->ActivePage()->Name();
  }
  void ShowPage(const char* Name) {
    dynamic_cast<TPageControl*>(Form->FindComponent("pcSnapshot"))
        ->SetActivePage(dynamic_cast<TTabSheet*>(Form->FindComponent(Name)));
  }
  // Nothing to record: no hive, no drive, no INI file.
  void Quick() {
    for (const char* b : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "IniCheckCB"})
      Box(b)->SetChecked(false);
  }

  std::string Folder;
  TForm* Form = nullptr;
  TTestViewHost Host;
  TSnapshotView View;
};

TEST_F(SnapshotView, SettingsComeFromTheSnapshotSectionAndGoBack) {
  const struct {
    const char* Box;
    bool Default;
  } boxes[] = {{"CheckBox1", false}, {"CheckBox2", true}, {"CheckBox3", true},
               {"CheckBox4", true},  {"CheckBox5", false}, {"IniCheckCB", true}};
  for (const auto& b : boxes) EXPECT_EQ(Box(b.Box)->Checked(), b.Default) << b.Box;
  ASSERT_EQ(Drives()->Items().Count(), 24);
  EXPECT_EQ(Drives()->Items()[0].substr(0, 3), "c:\\");
  for (int i = 0; i < 24; ++i) EXPECT_FALSE(Drives()->Checked(i)) << "drive " << i;

  Box("CheckBox1")->SetChecked(true);
  Box("CheckBox4")->SetChecked(false);
  Drives()->SetChecked(3, true);
  Call("SnapSettingsBtnClick");
  auto store = OpenSettingsStore();
  EXPECT_EQ(store->ReadString("Snapshot", "bClassesRoot", ""), "1");
  EXPECT_EQ(store->ReadString("Snapshot", "bUsers", ""), "0");
  EXPECT_EQ(store->ReadString("Snapshot", "bDrive6", ""), "1") << "item 3 is drive F:";
  EXPECT_EQ(store->ReadString("Snapshot", "bDrive26", ""), "0");

  Box("CheckBox1")->SetChecked(false);
  Drives()->SetChecked(3, false);
  View.LoadSnapshotSettings();
  EXPECT_TRUE(Box("CheckBox1")->Checked());
  EXPECT_TRUE(Drives()->Checked(3));
}

TEST_F(SnapshotView, TakeListCompareAndDelete) {
  Quick();
  Call("BitBtn2Click");
  Call("BitBtn2Click");
  ASSERT_EQ(List()->Items().Count(), 2);
  EXPECT_EQ(ActivePage(), "TabSheet4");
  EXPECT_EQ(SnapshotItemPath(List()->Items()[1]), Folder + "snapshot.2");
  EXPECT_FALSE(Host.Busy);
  EXPECT_FALSE(ProgressForm->Visible());

  List()->SetChecked(0, true);
  List()->SetChecked(1, true);
  Call("BitBtn3Click");
  EXPECT_EQ(ActivePage(), "TabSheet5");
  auto* report = Host.SlotAs<TRichEdit>(TViewSlot::RichEdit);
  EXPECT_EQ(report->Lines().Text(), "No changes to the disks that were watched\r\nNo changes were made to the registry\r\n");

  // Deleting takes exactly one highlighted item.
  Call("BitBtn4Click");
  List()->SetSelected(0, true);
  List()->SetSelected(1, true);
  Call("BitBtn4Click");
  EXPECT_EQ(Host.Messages, (std::vector<std::string>{"Please select 1 item to delete...", "Please select 1 item to delete..."}));
  List()->SetSelected(1, false);
  Call("BitBtn4Click");
  EXPECT_FALSE(FileExists(Folder + "snapshot.1"));
  EXPECT_FALSE(FileExists(Folder + "registry.1"));
  ASSERT_EQ(List()->Items().Count(), 1) << "the list follows the deletion";

  // An item whose set is gone meanwhile.
  DeleteFile(Folder + "snapshot.2");
  List()->SetSelected(0, true);
  Host.Messages.clear();
  Call("BitBtn4Click");
  EXPECT_EQ(Host.Messages, (std::vector<std::string>{Folder + "snapshot.2 not found"}));
}

std::string ReadText(const std::string& FileName) {
  TMemoryStream m;
  m.LoadFromFile(FileName);
  return std::string(static_cast<const char*>(m.Memory()), static_cast<size_t>(m.Size()));
}

void WriteText(const std::string& FileName, const std::string& Text) {
  TFileStream f(FileName, fmCreate);
  f.WriteBuffer(Text.data(), static_cast<int64_t>(Text.size()));
}

// A report of 100,000 lines and more reaches the Report page whole and in
// order; a damaged set is refused naming its file and leaves the page as
// it was.
TEST_F(SnapshotView, ALongReportShowsWholeAndADamagedSetIsRefused) {
  Form->Show();
  Quick();
  Call("BitBtn2Click");
  Call("BitBtn2Click");
  ASSERT_EQ(List()->Items().Count(), 2);
  // Set 2 recorded a drive of 100,000 files.
  std::string disks = "0c:\\\r\n";
  for (int i = 0; i < 100000; ++i) disks += "1AAAAfile " + std::to_string(1000000 + i) + ".txt\r\n";
  WriteText(Folder + "disks.2", disks);
  std::string descriptor = ReadText(Folder + "snapshot.2");
  const size_t count = descriptor.find("disks.2 = ");
  ASSERT_NE(count, std::string::npos);
  descriptor = descriptor.substr(0, count) + "disks.2 = 100001\r\n";
  WriteText(Folder + "snapshot.2", descriptor);

  List()->SetChecked(0, true);
  List()->SetChecked(1, true);
  Call("BitBtn3Click");
  EXPECT_EQ(ActivePage(), "TabSheet5");
  auto* report = Host.SlotAs<TRichEdit>(TViewSlot::RichEdit);
  ASSERT_NE(report, nullptr);
  TStrings& lines = report->Lines();
  ASSERT_EQ(lines.Count(), 100003);
  EXPECT_EQ(lines[0], "The following directories and files were added:(100001)");
  EXPECT_EQ(lines[1], "c:\\");
  EXPECT_EQ(lines[2], "c:\\file 1000000.txt");
  EXPECT_EQ(lines[100001], "c:\\file 1099999.txt");
  EXPECT_EQ(lines[100002], "No changes were made to the registry");
  auto* viewer = dynamic_cast<TTextViewer*>(report);
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->ShownLineCount(), 100003);
  // What the page copies is the saved report, byte for byte.
  const std::string saved = ReadText(Folder + "report.txt");
  viewer->SelectAll();
  report->Perform(WM_COPY, 0, 0);
  const std::string copied = Clipboard().AsText();
  EXPECT_TRUE(copied == saved) << copied.size() << " bytes copied of " << saved.size();

  DeleteFile(Folder + "registry.1");
  ShowPage("TabSheet4");
  try {
    Call("BitBtn3Click");
    ADD_FAILURE() << "compared a set without its registry file";
  } catch (const ESnapshotError& e) {
    EXPECT_NE(e.Message.find("\"" + Folder + "registry.1\" is missing"), std::string::npos) << e.Message;
  }
  EXPECT_FALSE(Host.Busy);
  EXPECT_FALSE(ProgressForm->Visible());
  EXPECT_EQ(ActivePage(), "TabSheet4");
  EXPECT_EQ(lines.Count(), 100003) << "the last report stays on its page";
  EXPECT_TRUE(ReadText(Folder + "report.txt") == saved) << "the last report file stays";
}

TEST_F(SnapshotView, RefusalsChangeNothing) {
  Quick();
  for (int i = 0; i < 3; ++i) Call("BitBtn2Click");
  ASSERT_EQ(List()->Items().Count(), 3);
  for (int i = 0; i < 3; ++i) List()->SetChecked(i, true);
  Call("BitBtn3Click");
  EXPECT_EQ(Host.Messages, (std::vector<std::string>{"Select only 2 snapshots for comparison.."}));
  EXPECT_FALSE(FileExists(Folder + "report.txt"));

  // While another job runs: the busy message, no snapshot, no comparison.
  Host.Messages.clear();
  Host.Busy = true;
  Call("BitBtn2Click");
  List()->SetChecked(2, false);
  Call("BitBtn3Click");
  EXPECT_EQ(Host.Messages, (std::vector<std::string>{"Probewise XP already has a search/discovery running..",
                                                     "Probewise XP already has a search/discovery running.."}));
  EXPECT_FALSE(FileExists(Folder + "snapshot.4"));
  EXPECT_FALSE(FileExists(Folder + "report.txt"));
  EXPECT_EQ(ActivePage(), "TabSheet5") << "the report page still opens, empty";
}

// A registry recording that fails tells which file first, through the
// host's message box; its error then reaches the caller (the program's
// error display), and the set is gone.
TEST_F(SnapshotView, AFailedRegistryRecordingTellsItsFile) {
  Quick();
  const std::string blocked = Folder + "registry.1";
  ASSERT_TRUE(ForceDirectories(blocked));  // the file cannot be made
  try {
    Call("BitBtn2Click");
    ADD_FAILURE() << "recorded over a folder";
  } catch (const EFCreateError& e) {
    EXPECT_NE(e.Message.find("\"" + blocked + "\""), std::string::npos) << e.Message;
  }
  EXPECT_EQ(Host.Messages, (std::vector<std::string>{"An error occurred: " + blocked}));
  EXPECT_FALSE(Host.Busy);
  EXPECT_FALSE(ProgressForm->Visible());
  EXPECT_FALSE(FileExists(Folder + "snapshot.1"));

  // The unattended job alike.
  Host.Messages.clear();
  {
    auto store = OpenSettingsStore();
    for (const char* b : {"bCurrentUser", "bLocalMachine", "bUsers", "bCheckIni"}) store->WriteBool("Snapshot", b, false);
  }
  EXPECT_THROW(RunSnapshotJob(Host, &View.Place), EFCreateError);
  EXPECT_EQ(Host.Messages, (std::vector<std::string>{"An error occurred: " + blocked}));
  RemoveDir(blocked);
  EXPECT_EQ(RunSnapshotJob(Host, &View.Place), 1);
}

TEST_F(SnapshotView, CancelLeavesNoFiles) {
  Quick();
  Box("CheckBox2")->SetChecked(true);  // HKEY_CURRENT_USER: long enough to be cancelled
  ProgressForm->OnShow = [](TObject*) { ProgressForm->Cancelled = true; };
  Call("BitBtn2Click");
  EXPECT_EQ(List()->Items().Count(), 0);
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(Folder)) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{});
}

TEST_F(SnapshotView, TheCommandLineJobIgnoresACancelPressedBeforeIt) {
  // Nothing to record, from the stored settings.
  {
    auto store = OpenSettingsStore();
    for (const char* b : {"bCurrentUser", "bLocalMachine", "bUsers", "bCheckIni"}) store->WriteBool("Snapshot", b, false);
  }
  // Cancel pressed during the start-up gather, before the job.
  ProgressForm->Cancelled = true;
  EXPECT_EQ(RunSnapshotJob(Host, &View.Place), 1);
  EXPECT_TRUE(FileExists(Folder + "snapshot.1"));
  EXPECT_FALSE(Host.Busy);
  EXPECT_FALSE(ProgressForm->Visible());

  // Cancel pressed while it runs: nothing stays, and the job says so.
  ProgressForm->OnShow = [](TObject*) { ProgressForm->Cancelled = true; };
  EXPECT_THROW(RunSnapshotJob(Host, &View.Place), ESnapshotStopped);
  EXPECT_FALSE(FileExists(Folder + "snapshot.2"));
  EXPECT_FALSE(Host.Busy);
}

}  // namespace
