// The benchmark panel run as a user runs it, and the clock counter: the
// lines of each section, the disk tests on a fixture drive and on one too
// small for their file (with_bench_drives.sh), a clock standing still,
// the busy flag and the progress window on every way out.
#include <gtest/gtest.h>
#include <x86intrin.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "bench/BenchmarkView.h"
#include "bench/CycleCounter.h"
#include "bench/DiskTest.h"
#include "framework/Progress.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"
#include "rtl/win32.h"

#include <richedit.h>

#include "tests/support/TestViewHost.h"
#include "tests/support/UITestSupport.h"
#include "ui/Classes.h"
#include "ui/ExtCtrls.h"
#include "ui/FileCtrls.h"
#include "ui/Forms.h"
#include "ui/PageControl.h"
#include "ui/RichEdit.h"
#include "ui/StdCtrls.h"

namespace {

const char* const Stamp = R"(\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d\d(:\d\d)?( [AP]M)?)";

// Records whether the progress window was up when the busy flag went.
class TBenchHost : public TTestViewHost {
 public:
  int ProgressUpAtEnd = 0;
  void SetBusy(bool Value) override {
    if (!Value && ProgressForm && ProgressForm->Visible()) ++ProgressUpAtEnd;
    TTestViewHost::SetBusy(Value);
  }
};

std::vector<std::string>& Defined() {
  static std::vector<std::string> devices;
  return devices;
}

// The drive the script made, from its letter and folder. The session's
// drive list was read when the session started, so the letter is also
// defined for it (and removed again by the suite's end).
char DriveOf(const char* Letter, const char* Folder) {
  const char* v = std::getenv(Letter);
  const char* dir = std::getenv(Folder);
  if (!v || !*v || !dir || !*dir) return 0;
  const char drive = static_cast<char>(v[0] | 0x20);
  if (!(GetLogicalDrives() & (1u << (drive - 'a')))) {
    std::string target = std::string("Z:") + dir;
    std::replace(target.begin(), target.end(), '/', '\\');
    const std::string device = std::string(1, drive) + ":";
    if (!DefineDosDeviceA(0, device.c_str(), target.c_str())) return 0;
    Defined().push_back(device);
  }
  return drive;
}

int TmpFilesOn(char Drive) {
  WIN32_FIND_DATAA data;
  const std::string pattern = std::string(1, Drive) + ":\\*.TMP";
  HANDLE find = FindFirstFileA(pattern.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return 0;
  int n = 0;
  do ++n;
  while (FindNextFileA(find, &data));
  FindClose(find);
  return n;
}

class BenchViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterUIComponentClasses(); }
  static void TearDownTestSuite() {
    for (const auto& device : Defined()) DefineDosDeviceA(DDD_REMOVE_DEFINITION, device.c_str(), nullptr);
    Defined().clear();
  }
  void SetUp() override {
    ProgressForm = new TProgressForm(Application);
    Form = new TForm(Application);
    Form->SetName("PRBWForm");
    Form->SetBounds(0, 0, 800, 560);
    auto* data = new TPanel(Form);
    data->SetName("DataPanel");
    data->SetParent(Form);
    data->SetAlign(TAlign::alClient);
    auto* panel = new TPanel(Form);
    panel->SetName("BenchmarkPanel");
    panel->SetParent(data);
    panel->SetAlign(TAlign::alClient);
    auto* top = new TPanel(Form);
    top->SetName("Panel92");
    top->SetParent(panel);
    top->SetAlign(TAlign::alTop);
    top->SetHeight(28);
    Pages = new TPageControl(Form);
    Pages->SetName("BenchmarkPageControl");
    Pages->SetParent(panel);
    Pages->SetAlign(TAlign::alClient);
    for (const char* name : {"TabSheet8", "TabSheet24", "TabSheet9"}) {
      auto* sheet = new TTabSheet(Form);
      sheet->SetName(name);
      sheet->SetPageControl(Pages);
    }
    Host.Form = Form;
    Host.Shown = ViewNumber(TViewId::Benchmarks);
    Views = std::make_unique<TViewRegistry>();
    Views->Add(TViewId::Benchmarks, std::make_unique<TBenchmarkView>());
    Views->Install(Host);
    Form->Show();
    View = static_cast<TBenchmarkView*>(Views->Find(TViewId::Benchmarks));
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

  // Ticks exactly the named check boxes of both pages.
  void Tick(std::vector<std::string> Names) {
    for (const char* box : {"CheckBox6", "CheckBox12", "CheckBox34", "CheckBox32", "CheckBox33", "IntChb", "FloatChb",
                            "ArfChb", "TrigChb", "LogChb", "LogicChb", "FactChb", "SortChb", "PrimeChb"})
      Host.Named<TCheckBox>(box)->SetChecked(std::find(Names.begin(), Names.end(), box) != Names.end());
  }
  std::vector<std::string> Run() {
    // Lines of an earlier run stay; the run's own follow this one.
    View->Results()->Lines().Clear();
    View->Results()->Lines().Add("earlier");
    Pages->SetActivePageIndex(0);
    Host.Named<TBitBtn>("BitBtn23")->Click();
    std::vector<std::string> lines;
    TStrings& l = View->Results()->Lines();
    EXPECT_EQ(l[0], "earlier");
    for (int i = 1; i < l.Count(); ++i) lines.push_back(l[i]);
    return lines;
  }
  static void ExpectLines(const std::vector<std::string>& Lines, const std::vector<std::string>& Patterns,
                          const std::string& Case) {
    ASSERT_EQ(Lines.size(), Patterns.size()) << Case << ": " << ::testing::PrintToString(Lines);
    for (size_t i = 0; i < Lines.size(); ++i)
      EXPECT_TRUE(std::regex_match(Lines[i], std::regex(Patterns[i]))) << Case << ": " << Lines[i] << " vs " << Patterns[i];
  }
  void ExpectRunEnded(const std::string& Case) {
    EXPECT_FALSE(Host.Busy) << Case;
    EXPECT_FALSE(ProgressForm->Visible()) << Case;
    EXPECT_EQ(Pages->ActivePage(), Host.Named<TTabSheet>("TabSheet9")) << Case;
  }

  TBenchHost Host;
  TForm* Form = nullptr;
  TPageControl* Pages = nullptr;
  std::unique_ptr<TViewRegistry> Views;
  TBenchmarkView* View = nullptr;
};

TEST_F(BenchViewTest, NothingTickedShowsProgressAndTheResultsPageOnly) {
  Tick({});
  EXPECT_TRUE(Run().empty());
  EXPECT_EQ(Host.Titles, std::vector<std::string>{"Benchmark tests"});
  EXPECT_EQ(Host.BusySets, 1);
  EXPECT_EQ(Host.ProgressUpAtEnd, 1);
  ExpectRunEnded("nothing ticked");
}

TEST_F(BenchViewTest, BusyRunIsRefused) {
  Tick({"CheckBox12"});
  Host.Busy = true;
  EXPECT_TRUE(Run().empty());
  EXPECT_EQ(Host.Messages, std::vector<std::string>{"Probewise XP already has a search/discovery running.."});
  EXPECT_EQ(Host.BusySets, 0);
  EXPECT_TRUE(Host.Busy);
}

TEST_F(BenchViewTest, DiskModesOnAFixtureDrive) {
  const char drive = DriveOf("PRBW_TEST_DRIVE", "PRBW_BENCH_DIR");
  if (!drive) GTEST_SKIP() << "no fixture drive";
  View->DriveCombo()->Refresh();
  ASSERT_TRUE(View->DriveCombo()->SetDrive(drive)) << drive << " " << std::hex << GetLogicalDrives();
  struct {
    const char* Name;
    const char* Radio;
    std::vector<std::string> Lines;
  } cases[] = {
      {"read", "RadioButton9", {"", std::string(Stamp) + " Disk IO Tests", R"(Disk read speed is \d+ kb/sec)"}},
      {"write", "RadioButton10", {"", std::string(Stamp) + " Disk IO Tests", R"(Disk write speed is \d+ kb/sec)"}},
      {"both",
       "RadioButton11",
       {"", std::string(Stamp) + " Disk IO Tests", R"(Disk read speed is \d+ kb/sec)",
        R"(Disk write speed is \d+ kb/sec)"}},
  };
  for (const auto& c : cases) {
    TBoxRecorder boxes;
    Tick({"CheckBox6"});
    Host.Named<TRadioButton>(c.Radio)->SetChecked(true);
    ExpectLines(Run(), c.Lines, c.Name);
    EXPECT_TRUE(boxes.Texts().empty()) << c.Name;
    EXPECT_EQ(TmpFilesOn(drive), 0) << c.Name;
    ExpectRunEnded(c.Name);
  }
}

TEST_F(BenchViewTest, DriveTooSmallIsReportedAndTheRunGoesOn) {
  const char drive = DriveOf("PRBW_SMALL_DRIVE", "PRBW_SMALL_DIR");
  if (!drive) GTEST_SKIP() << "no small drive";
  View->DriveCombo()->Refresh();
  ASSERT_TRUE(View->DriveCombo()->SetDrive(drive)) << drive << " " << std::hex << GetLogicalDrives();
  TBoxRecorder boxes;
  Tick({"CheckBox6", "CheckBox12"});
  Host.Named<TRadioButton>("RadioButton11")->SetChecked(true);
  ExpectLines(Run(),
              {"", std::string(Stamp) + " Disk IO Tests", "", std::string(Stamp) + " Whetstone Test",
               R"(Whetstone test index: [ \d,]{8,}\.\d{3})"},
              "small drive");
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Benchmark Error: Disk read: Cannot create file",
                                                      "Benchmark Error: Disk write: Cannot create file"}));
  EXPECT_EQ(TmpFilesOn(drive), 0);
  ExpectRunEnded("small drive");
}

TEST_F(BenchViewTest, ClockStandingStillEndsEachSectionAlone) {
  const char drive = DriveOf("PRBW_TEST_DRIVE", "PRBW_BENCH_DIR");
  if (!drive) GTEST_SKIP() << "no fixture drive";
  View->DriveCombo()->Refresh();
  ASSERT_TRUE(View->DriveCombo()->SetDrive(drive)) << drive << " " << std::hex << GetLogicalDrives();
  View->Clock = [] { return 1000.0; };
  TBoxRecorder boxes;
  Tick({"CheckBox6", "CheckBox12", "CheckBox34"});
  Host.Named<TRadioButton>("RadioButton11")->SetChecked(true);
  ExpectLines(Run(),
              {"", std::string(Stamp) + " Disk IO Tests", "", std::string(Stamp) + " Whetstone Test",
               "Floating point division by zero", "", std::string(Stamp) + " Dhrystone Benchmark v2.1",
               "Floating point division by zero"},
              "clock still");
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Benchmark Error: Disk read: Number too big",
                                                      "Benchmark Error: Disk write: Number too big"}));
  EXPECT_EQ(TmpFilesOn(drive), 0);
  ExpectRunEnded("clock still");
}

TEST_F(BenchViewTest, WhetstoneAndDhrystoneLines) {
  Tick({"CheckBox12", "CheckBox34"});
  ExpectLines(Run(),
              {"", std::string(Stamp) + " Whetstone Test", R"(Whetstone test index: [ \d,]{8,}\.\d{3})", "",
               std::string(Stamp) + " Dhrystone Benchmark v2.1",
               R"(Dhrystone test ran 500000 loops in: [\d.]+ milliseconds)",
               R"(Microseconds for one run through Dhrystone: [\d,]+\.\d\d)", R"(Dhrystones per Second: [\d,]+\.\d\d)"},
              "whetstone and dhrystone");
  ExpectRunEnded("whetstone and dhrystone");
}

// The tests read no cancel flag, so the progress window stays up for the
// whole run with its Cancel off: neither the button nor closing the
// window hides it while the tests go on.
TEST_F(BenchViewTest, CancelIsOffWhileTheTestsRun) {
  Tick({"CheckBox12", "CheckBox34"});
  const TMillisecondClock clock = View->Clock;
  int tries = 0, cancelOn = 0, hidden = 0;
  View->Clock = [&] {
    if (tries++ == 0) {
      cancelOn += IsWindowEnabled(ProgressForm->BitBtn1->Handle()) ? 1 : 0;
      ProgressForm->BitBtn1->Click();
      SendMessageA(ProgressForm->Handle(), WM_CLOSE, 0, 0);
      hidden += ProgressForm->Visible() ? 0 : 1;
    }
    return clock();
  };
  const auto lines = Run();
  EXPECT_EQ(cancelOn, 0);
  EXPECT_EQ(hidden, 0);
  EXPECT_FALSE(ProgressForm->Cancelled);
  EXPECT_EQ(Host.ProgressUpAtEnd, 1) << "the window was up until the run ended";
  EXPECT_EQ(lines.size(), 8u) << "both sections ran";
  ExpectRunEnded("cancel");
  // Other jobs keep their Cancel.
  EXPECT_TRUE(IsWindowEnabled(ProgressForm->BitBtn1->Handle()));
  ProgressForm->Show();
  SendMessageA(ProgressForm->Handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(ProgressForm->Cancelled);
  EXPECT_FALSE(ProgressForm->Visible());
}

TEST_F(BenchViewTest, CpuSectionWithOneInstruction) {
  Tick({"CheckBox32"});
  Host.Named<TSpinEdit>("SpinEdit1")->SetValue(1);
  const uint64_t before = __rdtsc();
  Sleep(1000);
  const double perSecond = static_cast<double>(__rdtsc() - before);
  const auto lines = Run();
  ExpectLines(lines,
              {"", std::string(Stamp) + " CPU Timing tests", R"(CPU Clock Frequency: \d+ Hz)",
               R"(1 Integer Adds: \d+ Clocks)", R"(1 Int64 Adds: \d+ Clocks)",
               R"(1 Single Precision Adds: \d+ Clocks)", R"(Execute 64 NOPS in RAM: \d+ Clock Cycles)",
               R"(Execute 64 NOPS in Cache: \d+ Clock Cycles)", R"(Memory Delay: \d+ Clock Cycles)"},
              "cpu");
  ASSERT_EQ(lines.size(), 9u);
  const double hz = std::stod(lines[2].substr(std::string("CPU Clock Frequency: ").size()));
  EXPECT_NEAR(hz, perSecond, perSecond * 0.1);
  ExpectRunEnded("cpu");
}

TEST_F(BenchViewTest, MipsSectionRunsTheTickedGroups) {
  Tick({"CheckBox33", "SortChb"});
  ExpectLines(Run(),
              {" ", " ", std::string(Stamp) + " QUICK SORT - 70000 strings with 70b length ",
               R"(Ellapsed time:[\d.]+ Thousands)"},
              "sort only");
  ExpectRunEnded("sort only");
}

TEST_F(BenchViewTest, NoDriveChosenSaysSoInTheResults) {
  View->DriveCombo()->SetItemIndex(-1);
  ASSERT_EQ(View->DriveCombo()->Drive(), 0);
  TBoxRecorder boxes;
  const struct {
    const char* Radio;
    std::vector<std::string> Lines;
  } cases[] = {
      {"RadioButton9", {"", std::string(Stamp) + " Disk IO Tests", "Benchmark Error: Disk read: No drive selected"}},
      {"RadioButton11",
       {"", std::string(Stamp) + " Disk IO Tests", "Benchmark Error: Disk read: No drive selected",
        "Benchmark Error: Disk write: No drive selected"}},
  };
  for (const auto& c : cases) {
    Tick({"CheckBox6"});
    Host.Named<TRadioButton>(c.Radio)->SetChecked(true);
    ExpectLines(Run(), c.Lines, c.Radio);
    ExpectRunEnded(c.Radio);
  }
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(BenchViewTest, ResultsKeepTheirScrollBarsAndShowTheNewestLine) {
  TRichEdit* results = View->Results();
  ASSERT_NE(results, nullptr);
  Pages->SetActivePage(Host.Named<TTabSheet>("TabSheet9"));
  Pump();
  // A text that fits: the bars are there all the same, disabled.
  const auto bars = [&] { return GetWindowLongA(results->Handle(), GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL); };
  EXPECT_EQ(bars(), WS_VSCROLL | WS_HSCROLL);
  // Many lines from earlier runs: after a run the last one is in sight.
  Tick({"CheckBox12"});
  results->Lines().BeginUpdate();
  for (int i = 0; i < 200; ++i) results->Lines().Add("line " + std::to_string(i));
  results->Lines().EndUpdate();
  Host.Named<TBitBtn>("BitBtn23")->Click();
  Pump();
  const int lines = static_cast<int>(SendMessageA(results->Handle(), EM_GETLINECOUNT, 0, 0));
  const int first = static_cast<int>(SendMessageA(results->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0));
  RECT r;
  GetClientRect(results->Handle(), &r);
  // The character at the client area's bottom left belongs to one of the last lines.
  const POINTL bottom{2, r.bottom - 4};
  const LRESULT at = SendMessageA(results->Handle(), EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&bottom));
  const int lastShown = static_cast<int>(SendMessageA(results->Handle(), EM_EXLINEFROMCHAR, 0, at));
  EXPECT_GT(first, 100) << lines;
  EXPECT_GE(lastShown, lines - 3) << first << " of " << lines;
  EXPECT_EQ(bars(), WS_VSCROLL | WS_HSCROLL);
}

TEST(DiskTest, RateOfTheFileOverItsTime) {
  struct {
    double Ms;
    bool Given;
    int32_t Rate;
  } cases[] = {{10, true, 1024000}, {1000, true, 10239}, {3, true, 3413333}, {0, false, 0}, {-1, false, 0},
               {1e-6, false, 0}};
  for (const auto& c : cases) {
    int32_t rate = -7;
    EXPECT_EQ(DiskTestRate(c.Ms, rate), c.Given) << c.Ms;
    EXPECT_EQ(rate, c.Given ? c.Rate : -7) << c.Ms;
  }
}

TEST(DiskTest, FileThatCannotBeCreatedIsReportedUntimed) {
  for (bool write : {false, true}) {
    int clockReadings = 0;
    const TDiskTestResult r =
        RunDiskTest("Z:\\prbw-no-such-folder\\", write, [&] { return ++clockReadings * 10.0; });
    EXPECT_EQ(r.Outcome, TDiskTestOutcome::CannotCreate) << write;
    EXPECT_EQ(clockReadings, 0) << write;
  }
  // The process's own handle is still open.
  EXPECT_NE(GetPriorityClass(GetCurrentProcess()), 0u);
}

TEST_F(BenchViewTest, TempFileNames) {
  const std::regex name(R"(\d{8}\.TMP)");
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(std::regex_match(RandomTempFileName(), name));
}

// ---- The clock counter ----

int64_t Median(std::vector<int64_t> V) {
  std::sort(V.begin(), V.end());
  return V[V.size() / 2];
}

TEST(CycleCounter, CodeOutOfTheCachesTakesLonger) {
  TCycleCounter counter(nullptr);
  ASSERT_TRUE(counter.CounterSupported());
  counter.OnTimedProc = &CycleCounter1TimedProc;
  counter.SetTimedCode(reinterpret_cast<const void*>(&CycleCounter1TimedProc), CycleCounter1TimedProcSize);
  std::vector<int64_t> ram, cache;
  for (int i = 0; i < 9; ++i) {
    counter.MeasureInRAM();
    ram.push_back(counter.Counter);
    counter.MeasureInCache();
    cache.push_back(counter.Counter);
  }
  EXPECT_GT(Median(ram), Median(cache)) << ::testing::PrintToString(ram) << " / " << ::testing::PrintToString(cache);
}

// The cached 64 NOPs are a real count, run after run: timed as the empty
// call is, the procedure never reads as less than nothing.
TEST(CycleCounter, CachedNopsAreCounted) {
  TCycleCounter counter(nullptr);
  ASSERT_TRUE(counter.CounterSupported());
  counter.OnTimedProc = &CycleCounter1TimedProc;
  std::vector<int64_t> counts;
  for (int i = 0; i < 5; ++i) {
    counter.MeasureInCache();
    counts.push_back(counter.Counter);
  }
  EXPECT_GT(*std::min_element(counts.begin(), counts.end()), 0) << ::testing::PrintToString(counts);
}

TEST(CycleCounter, NoisyOverheadNeverMakesACountNegative) {
  // The timed call is the empty call itself: what is left after taking
  // its cost away is noise alone, either side of nothing.
  TCycleCounter counter(nullptr);
  ASSERT_TRUE(counter.CounterSupported());
  counter.OnTimedProc = &TCycleCounter::EmptyCall;
  std::vector<int64_t> counts;
  for (int i = 0; i < 300; ++i) {
    counter.MeasureInCache();
    counts.push_back(counter.Counter);
    counter.StartCounter();
    counter.StopCounter();
    counts.push_back(counter.Counter);
  }
  for (int i = 0; i < 20; ++i) {
    counter.MeasureInRAM();
    counts.push_back(counter.Counter);
  }
  EXPECT_GE(*std::min_element(counts.begin(), counts.end()), 0) << ::testing::PrintToString(counts);
}

TEST(CycleCounter, NoProcedureCountsNothing) {
  TCycleCounter counter(nullptr);
  for (auto measure : {&TCycleCounter::MeasureInRAM, &TCycleCounter::MeasureInCache}) {
    counter.Counter = 5;
    (counter.*measure)();
    EXPECT_EQ(counter.Counter, 0);
  }
}

TEST(CycleCounter, PriorityChangesRecalibrateAndAreUndoneAfterEachCount) {
  TCycleCounter counter(nullptr);
  EXPECT_EQ(counter.ClockPriority(), TClockPriority::cpNormal);
  const int calibrated = counter.Calibrations();
  EXPECT_EQ(calibrated, 1);
  EXPECT_GE(counter.Calibration(), 0);
  counter.SetClockPriority(TClockPriority::cpNormal);
  EXPECT_EQ(counter.Calibrations(), calibrated);
  counter.SetClockPriority(TClockPriority::cpHigh);
  EXPECT_EQ(counter.Calibrations(), calibrated + 1);
  counter.StartCounter();
  counter.StopCounter();
  EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), static_cast<DWORD>(NORMAL_PRIORITY_CLASS));
  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_NORMAL);
  counter.SetClockPriority(TClockPriority::cpProcessDefined);
  EXPECT_EQ(counter.Calibrations(), calibrated + 2);
}

}  // namespace
