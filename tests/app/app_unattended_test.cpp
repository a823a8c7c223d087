// Boxes and unattended runs of the main form, each on a form of its own as
// the program starts one: an engine error during start-up is a box owned
// by the main form and the chain goes on after it; with "/AUTOCLOSE"
// anywhere no box waits, the error goes to the status line, the exit code
// is 1 and the run closes; a bad command line is refused before the gather.
// What the run would have said goes to standard error as well.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/Unattended.h"
#include "rtl/Files.h"
#include "rtl/Registry.h"
#include "rtl/StringList.h"
#include "rtl/Timer.h"
#include "rtl/win32.h"
#include "shell/Classes.h"
#include "framework/Lang.h"
#include "framework/Progress.h"
#include "sysinfo/BrelSystemInfo.h"
#include "sysinfo/CpuLoadSampler.h"
#include "sysinfo/SysInv_Errors.h"
#include "tests/support/UITestSupport.h"
#include "ui/Classes.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"
#include "ui/WinUtil.h"
#include "widgets/Classes.h"

namespace {

const char* const kConfigKey = "Software\\Brel Software\\Probewise XP\\Config";

class Unattended : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // As the program does before its first form.
    RegisterUIComponentClasses();
    RegisterWidgetComponentClasses();
    RegisterShellComponentClasses();
  }
  void SetUp() override {
    Folder = GetTempPath() + "prbw_unattended_" + std::to_string(GetCurrentProcessId()) + "\\";
    ForceDirectories(Folder);
    DeleteConfig();
    ProgramExitCode = 0;
  }
  void TearDown() override {
    FreeForm();
    DeleteConfig();
    for (const char* name : {"r.txt", "held.txt"}) DeleteFileA((Folder + name).c_str());
    RemoveDirectoryA(Folder.c_str());
  }
  // The form, and what it made for the application object to own, so that
  // the next form starts as the program does.
  void FreeForm() {
    if (!Form) return;
    if (Application->MainForm() == Form) Application->SetMainForm(nullptr);
    TComponent* owned[] = {Form->SystemInfo(), Form->CpuLoadSampler1(), Form->Language()};
    Form->Free();
    Form = nullptr;
    for (TComponent* o : owned) o->Free();
    if (ProgressForm) ProgressForm->Free();
  }
  static void DeleteConfig() {
    TRegistry r;
    r.SetRootKey(HKEY_LOCAL_MACHINE);
    r.DeleteKey(kConfigKey);
  }
  // A new main form with these parameters; Prepare runs before it is shown
  // (the start-up chain runs inside Show).
  void Start(const std::vector<std::string>& Params, const std::function<void(TPRBWForm&)>& Prepare = nullptr) {
    Form = new TPRBWForm(Application);
    Form->SetCommandLine(Params);
    Gathers = 0;
    Form->SystemInfo()->OnProcessMessages = [this] {
      ++Gathers;
      Application->ProcessMessages();
    };
    if (Prepare) Prepare(*Form);
    Form->Show();
    ASSERT_TRUE(Form->StartupFinished());
  }
  std::string Status() const { return Form->StatusBar1->Panel(3)->Text(); }
  // Whether the form closed itself within a few of Timer1's seconds.
  bool ClosesItself() {
    for (int i = 0; i < 40 && Form->Visible(); ++i) PumpFor(100);
    return !Form->Visible();
  }

  std::string Folder;
  TPRBWForm* Form = nullptr;
  int Gathers = 0;
};

TEST_F(Unattended, EngineErrorAtStartIsABoxOwnedByTheFormAndTheChainGoesOn) {
  TBoxRecorder boxes;
  Start({}, [&](TPRBWForm& F) {
    // Owner of last resort while nothing is active yet.
    Application->SetMainForm(&F);
    TBrelSystemInfo* engine = F.SystemInfo();
    engine->OnProcessMessages = [engine, once = true]() mutable {
      if (!once) return;
      once = false;
      GuardGetInfo(engine->Engines, "GetInfo", [] { throw Exception("The engine object lacks \"Version\""); });
    };
  });
  const TBoxRecorder::TBox* box = boxes.Find("The engine object lacks \"Version\"");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Caption, "TEngines.GetInfo");
  EXPECT_EQ(box->Owner, Form->Handle());
  EXPECT_TRUE(box->Flags & MB_ICONERROR);
  // After OK the start-up chain went on to its end.
  EXPECT_TRUE(Form->Timer1->Enabled());
  EXPECT_TRUE(Form->CpuLoadSampler1()->Active());
  EXPECT_EQ(ProgramExitCode, 0);
}

TEST_F(Unattended, AFailingJobGoesToTheStatusLineAndTheRunCloses) {
  const std::string held = Folder + "held.txt";
  TStringList earlier;
  earlier.Add("the earlier report");
  earlier.SaveToFile(held);
  struct Case {
    const char* Why;
    std::vector<std::string> Params;
    std::string Named;  // what the status line must hold
    bool Gathers;
  } cases[] = {
      {"missing folder, /AUTOCLOSE after the job", {"/TEXTREPORT=" + Folder + "nodir\\r.txt", "/AUTOCLOSE"},
       "\"" + Folder + "nodir\\r.txt\"", true},
      {"held by another program, /AUTOCLOSE before the job", {"/AUTOCLOSE", "/TEXTREPORT=" + held},
       "\"" + held + "\"", true},
      // Found before the gather, which then does not run.
      {"empty name", {"/TEXTREPORT=", "/AUTOCLOSE"}, "\"/TEXTREPORT=\" needs a file name", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    HANDLE lock = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ProgramExitCode = 0;
    {
      TBoxRecorder boxes;
      Start(c.Params);
      EXPECT_TRUE(boxes.Boxes.empty()) << boxes.Boxes[0].Text;
      EXPECT_NE(Status().find(c.Named), std::string::npos) << Status();
      EXPECT_EQ(ProgramExitCode, 1);
      EXPECT_EQ(Gathers > 0, c.Gathers);
      EXPECT_TRUE(ClosesItself());
      EXPECT_TRUE(boxes.Boxes.empty());
    }
    CloseHandle(lock);
    FreeForm();
  }
  TStringList now;
  now.LoadFromFile(held);
  EXPECT_TRUE(now.Equals(earlier));
}

TEST_F(Unattended, AFailingJobInAWatchedRunIsABoxAndTheProgramStays) {
  TBoxRecorder boxes;
  const std::string target = Folder + "nodir\\r.txt";
  Start({"/TEXTREPORT=" + target});
  EXPECT_NE(boxes.Find("Cannot create file \"" + target + "\". "), nullptr);
  EXPECT_EQ(ProgramExitCode, 1);
  EXPECT_FALSE(Form->AutoClose);
  PumpFor(1500);
  EXPECT_TRUE(Form->Visible());
}

TEST_F(Unattended, MistypedSwitchesAreNamedAndFailTheRun) {
  TBoxRecorder boxes;
  Start({"/TEXTREPORT", "r.txt", "/TEXTREPORT:r.txt", "/AUTOCLOSE"});
  EXPECT_EQ(Status(), "Ignored parameters: \"/TEXTREPORT\", \"r.txt\", \"/TEXTREPORT:r.txt\"");
  EXPECT_TRUE(boxes.Boxes.empty());
  EXPECT_EQ(ProgramExitCode, 1);
  EXPECT_TRUE(ClosesItself());
}

TEST_F(Unattended, AFailedGatherEndsAnUnattendedRun) {
  TBoxRecorder boxes;
  Start({"/TEXTREPORT=" + Folder + "r.txt", "/AUTOCLOSE"}, [](TPRBWForm& F) {
    F.SystemInfo()->OnProcessMessages = [] { throw std::runtime_error("out of resources"); };
  });
  EXPECT_TRUE(boxes.Boxes.empty());
  EXPECT_EQ(Status(), "Probewise XP unable to gather all data");
  EXPECT_EQ(ProgramExitCode, 1);
  EXPECT_FALSE(FileExists(Folder + "r.txt"));
  EXPECT_TRUE(ClosesItself());
}

// The window's place at start: closed maximised, it comes back maximised
// in the work area of its monitor (not over the taskbar), stays so when the
// options are saved, and restores to the bounds it had; bounds on no
// monitor's work area keep their size, not their place.
TEST_F(Unattended, TheWindowComesBackAsItWasClosed) {
  auto store = [](std::initializer_list<std::pair<const char*, const char*>> Values) {
    TRegistry r;
    r.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(r.OpenKey(kConfigKey, true));
    for (const auto& [name, value] : Values) r.WriteString(name, value);
  };
  auto inWorkArea = [](HWND Wnd) {
    RECT client{};
    GetClientRect(Wnd, &client);
    MapWindowPoints(Wnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return client.left >= work.left && client.top >= work.top && client.right <= work.right &&
           client.bottom <= work.bottom;
  };
  TBoxRecorder boxes;
  store({{"iLeft", "60"}, {"iTop", "70"}, {"iWidth", "710"}, {"iHeight", "530"}, {"bMaximized", "1"}});
  Start({});
  ASSERT_TRUE(IsZoomed(Form->Handle()));
  EXPECT_TRUE(inWorkArea(Form->Handle()));
  RECT zoomed{};
  GetWindowRect(Form->Handle(), &zoomed);
  // The options saved: the settings are read again.
  Form->LoadSettings();
  Pump();
  EXPECT_TRUE(IsZoomed(Form->Handle()));
  RECT again{};
  GetWindowRect(Form->Handle(), &again);
  EXPECT_TRUE(EqualRect(&zoomed, &again));
  ShowWindow(Form->Handle(), SW_RESTORE);
  Pump();
  EXPECT_EQ(Form->BoundsRect(), (TRectI{60, 70, 770, 600}));
  FreeForm();

  // Bounds far off every monitor: the default place on the main one.
  store({{"iLeft", "-30000"}, {"iTop", "20000"}, {"bMaximized", "0"}});
  Start({});
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_FALSE(IsZoomed(Form->Handle()));
  EXPECT_EQ(Form->Left(), work.left + 50);
  EXPECT_EQ(Form->Top(), work.top + 50);
  EXPECT_EQ(Form->Width(), 710);
  EXPECT_EQ(Form->Height(), 530);
}

// A run nobody watches, started beside a window the user types into: its
// main window and progress window show without taking activation or the
// keyboard, so the keys typed meanwhile go where the user types them, not
// to the progress window's Cancel.
TEST_F(Unattended, AnUnattendedRunLeavesTheKeyboardWhereItWas) {
  auto* user = new TForm(Application);
  user->SetBounds(20, 20, 300, 120);
  auto* edit = new TEdit(user);
  edit->SetParent(user);
  user->Show();
  SetForegroundWindow(user->Handle());
  edit->SetFocus();
  PumpFor(100);
  ASSERT_EQ(GetForegroundWindow(), user->Handle());
  ASSERT_EQ(GetFocus(), edit->Handle());
  Start({"/TEXTREPORT=" + Folder + "r.txt", "/AUTOCLOSE"});
  EXPECT_TRUE(Form->Visible());
  EXPECT_EQ(GetForegroundWindow(), user->Handle());
  EXPECT_EQ(GetFocus(), edit->Handle());
  {
    // A job of the run, as the snapshot's: the progress window shows.
    TBusyFrame frame(*Form, "System Snapshot");
    PumpFor(50);
    ASSERT_TRUE(ProgressForm && IsWindowVisible(ProgressForm->Handle()));
    EXPECT_EQ(GetForegroundWindow(), user->Handle());
    EXPECT_EQ(GetFocus(), edit->Handle());
    // "c": the Cancel button's key, were the progress window to have the keyboard.
    for (const DWORD up : {DWORD(0), DWORD(KEYEVENTF_KEYUP)}) keybd_event('C', 0, up, 0);
    PumpFor(100);
    EXPECT_FALSE(ProgressForm->Cancelled);
  }
  EXPECT_EQ(edit->Text(), "c");
  EXPECT_TRUE(FileExists(Folder + "r.txt"));
  EXPECT_EQ(ProgramExitCode, 0);
  EXPECT_TRUE(ClosesItself());
  user->Free();
}

TEST(UnattendedPolicy, AnswersEveryBoxAndDialogWithoutAClick) {
  struct Case {
    UINT Flags;
    int Answer;
  } cases[] = {
      {MB_OK | MB_ICONERROR, IDOK},    {MB_OKCANCEL, IDCANCEL},        {MB_YESNO | MB_ICONQUESTION, IDNO},
      {MB_YESNOCANCEL, IDCANCEL},      {MB_ABORTRETRYIGNORE, IDABORT}, {MB_RETRYCANCEL, IDCANCEL},
  };
  TBoxRecorder outside;
  std::vector<std::string> said;
  // Standard error into a file, for the policy's lines.
  const std::string errorFile = GetTempPath() + "prbw_unattended_stderr.txt";
  HANDLE error = CreateFileA(errorFile.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(error, INVALID_HANDLE_VALUE);
  HANDLE oldError = GetStdHandle(STD_ERROR_HANDLE);
  SetStdHandle(STD_ERROR_HANDLE, error);
  {
    TUnattendedPolicy policy([&](const std::string& Text) { said.push_back(Text); });
    for (const Case& c : cases)
      EXPECT_EQ(Application->MessageBox("Overwrite?", "Confirm", c.Flags), c.Answer) << std::hex << c.Flags;
    ShowMessage("Data refreshed");
    TSaveDialog dialog(nullptr);
    EXPECT_FALSE(dialog.Execute());
    policy.Report("Ignored parameters: \"x.txt\"");
  }
  SetStdHandle(STD_ERROR_HANDLE, oldError);
  std::string written(4096, '\0');
  DWORD read = 0;
  SetFilePointer(error, 0, nullptr, FILE_BEGIN);
  ReadFile(error, written.data(), static_cast<DWORD>(written.size()), &read, nullptr);
  written.resize(read);
  CloseHandle(error);
  DeleteFileA(errorFile.c_str());
  EXPECT_TRUE(outside.Boxes.empty());
  ASSERT_EQ(said.size(), 9u);
  EXPECT_EQ(said[0], "Confirm: Overwrite?");
  EXPECT_EQ(said[6], "Data refreshed");
  EXPECT_EQ(said[7], "Save As: no file chosen in an unattended run");
  // The same texts on standard error, a line each.
  std::string lines;
  for (const std::string& t : said) lines += t + "\n";
  EXPECT_EQ(written, lines);
  // Gone with the policy: boxes reach the sink that was there before.
  ShowMessage("again");
  ASSERT_EQ(outside.Boxes.size(), 1u);
}

}  // namespace
