#include "bench/BenchmarkView.h"

#include <vector>

#include "bench/BenchmarkView_frm.h"
#include "bench/CycleCounter.h"
#include "bench/Dhrystone.h"
#include "bench/DiskTest.h"
#include "bench/MathMips.h"
#include "bench/Whetstone.h"
#include "framework/Helpers.h"
#include "framework/PanelLoader.h"
#include "framework/Progress.h"
#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "rtl/Format.h"
#include "rtl/Scope.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/FileCtrls.h"
#include "ui/Forms.h"
#include "ui/PageControl.h"
#include "ui/RichEdit.h"
#include "ui/StdCtrls.h"

namespace {

constexpr const char* BusyText = "Probewise XP already has a search/discovery running..";
}  // namespace

double PerformanceMilliseconds() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) * 1000.0 / frequency;
}

struct TBenchmarkView::TParts {
  TViewPart<TDriveComboBox> Drive;
  TViewPart<TWHETSTONE> Whetstone;
};

TBenchmarkView::TBenchmarkView() : Clock(PerformanceMilliseconds), FParts(new TParts) {}

TBenchmarkView::~TBenchmarkView() { delete FParts; }

void TBenchmarkView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("Button3Click", this, &TBenchmarkView::Button3Click);
  LoadViewPanel(Host, BenchmarkViewFrm, "BenchmarkView.frm");
  TViewBinder(Host, TViewId::Benchmarks)(FPages, "BenchmarkPageControl")(FResultsPage, "TabSheet9")(
      FDrivePanel, "Panel92")(FDisk, "CheckBox6")(FRead, "RadioButton9")(FWrite, "RadioButton10")(
      FBoth, "RadioButton11")(FWhetstoneBox, "CheckBox12")(FDhrystoneBox, "CheckBox34")(FCpu, "CheckBox32")(
      FCount, "SpinEdit1")(FMips, "CheckBox33");
  const char* groups[] = {"IntChb", "FloatChb", "ArfChb", "TrigChb", "LogChb", "LogicChb", "FactChb", "SortChb",
                          "PrimeChb"};
  for (int i = 0; i < 9; ++i) TViewBinder(Host, TViewId::Benchmarks)(FGroups[i], groups[i]);
  // The main form's counter of the "64 NOPS" lines, timing the routine of
  // ours that is exactly those instructions.
  FCycleCounter = new TCycleCounter(&Host.HostForm());
  FCycleCounter->SetName("CycleCounter1");
  FCycleCounter->OnTimedProc = &CycleCounter1TimedProc;
  FCycleCounter->SetTimedCode(reinterpret_cast<const void*>(&CycleCounter1TimedProc), CycleCounter1TimedProcSize);
}

void TBenchmarkView::Build(TViewHost& Host) {
  FHost = &Host;
  auto* drive = FParts->Drive.Make(Host, FDrivePanel);
  drive->SetBounds(2, 2, FDrivePanel->Width() - 6, drive->Height());
  FParts->Whetstone.Make(Host);
  NewRichEdit(Host, "TabSheet9");
}

TRichEdit* TBenchmarkView::Results() const { return FHost ? FHost->SlotAs<TRichEdit>(TViewSlot::RichEdit) : nullptr; }

TDriveComboBox* TBenchmarkView::DriveCombo() const { return FParts->Drive.get(); }

void TBenchmarkView::Add(const std::string& Line) {
  TRichEdit* edit = Results();
  if (!edit) return;
  edit->Lines().Add(Line);
  // The newest line is the one to read.
  edit->ScrollToEnd();
}

void TBenchmarkView::Button3Click(TObject*) {
  TViewHost& h = *FHost;
  if (h.IsBusy()) {
    h.ShowMessageText(BusyText);
    return;
  }
  if (!Results()) return;
  h.RunFill([&] {
    {
      // Busy and the progress window end with the run, however it ends.
      TBusyFrame busy(h, "Benchmark tests");
      // The tests read no cancel flag: the window stays up, without a
      // Cancel that would hide it while they went on.
      ProgressForm->SetCancelEnabled(false);
      TScopeGuard cancel([] {
        if (ProgressForm) ProgressForm->SetCancelEnabled(true);
      });
      Application->ProcessMessages();
      if (FDisk->Checked()) {
        h.SetProgressText("Disk benchmark in progress");
        Add("");
        Add(DateTimeText() + " Disk IO Tests");
        if (FRead->Checked()) DiskReadTest();
        if (FWrite->Checked()) DiskWriteTest();
        if (FBoth->Checked()) {
          DiskReadTest();
          DiskWriteTest();
        }
      }
      if (FWhetstoneBox->Checked()) RunSection("Whetstone test in progress", &TBenchmarkView::WhetstoneSection);
      if (FDhrystoneBox->Checked()) RunSection("Dhrystone test in progress", &TBenchmarkView::DhrystoneSection);
      if (FCpu->Checked()) RunSection("CPU test in progress", &TBenchmarkView::CpuSection);
      if (FMips->Checked()) {
        h.SetProgressText("Math MIPS test in progress");
        MipsSection();
      }
    }
    if (FPages && FResultsPage) FPages->SetActivePage(FResultsPage);
    if (TRichEdit* edit = Results()) edit->ScrollToEnd();
  });
}

// A section that fails says why among the results; the run goes on.
void TBenchmarkView::RunSection(const char* Progress, void (TBenchmarkView::*Section)()) {
  FHost->SetProgressText(Progress);
  Application->ProcessMessages();
  try {
    (this->*Section)();
  } catch (const Exception& e) {
    Add(e.Message);
  }
}

void TBenchmarkView::WhetstoneSection() {
  Add("");
  Add(DateTimeText() + " Whetstone Test");
  TWHETSTONE* w = FParts->Whetstone.get();
  if (!w) return;
  w->Clock = Clock;
  const long double index = w->Run();
  Add("Whetstone test index: " + Format("%12.3n", index));
}

void TBenchmarkView::DhrystoneSection() {
  TBenchOutput out;
  out.Add = [this](const std::string& Line) { Add(Line); };
  RunDhrystone(out, Clock);
}

void TBenchmarkView::CpuSection() {
  {
    TCycleCounter counter(nullptr);
    counter.OnTimedProc = [this](TObject* Sender) { CpuTimingProc(Sender); };
    FCpuTimingMode = 0;
    counter.MeasureInCache();
    Add("");
    Add(DateTimeText() + " CPU Timing tests");
    Add("CPU Clock Frequency: " + std::to_string(counter.Counter) + " Hz");
    const char* labels[] = {" Integer Adds: ", " Int64 Adds: ", " Single Precision Adds: "};
    for (uint16_t mode = 1; mode <= 3; ++mode) {
      FCpuTimingMode = mode;
      counter.MeasureInCache();
      Add(std::to_string(FCount->Value()) + labels[mode - 1] + std::to_string(counter.Counter) + " Clocks");
    }
  }
  FCycleCounter->MeasureInRAM();
  const int64_t inRam = FCycleCounter->Counter;
  Add("Execute 64 NOPS in RAM: " + std::to_string(inRam) + " Clock Cycles");
  FCycleCounter->MeasureInCache();
  const int64_t inCache = FCycleCounter->Counter;
  Add("Execute 64 NOPS in Cache: " + std::to_string(inCache) + " Clock Cycles");
  int64_t delay;
  if (__builtin_sub_overflow(inRam, inCache, &delay)) throw EIntOverflow("Arithmetic overflow");
  // Two noisy counts: code out of the caches never runs faster.
  Add("Memory Delay: " + std::to_string(delay > 0 ? delay : 0) + " Clock Cycles");
}

void TBenchmarkView::CpuTimingProc(TObject*) {
  int32_t last;
  if (__builtin_sub_overflow(static_cast<int32_t>(FCount ? FCount->Value() : 0), 1, &last))
    throw EIntOverflow("Arithmetic overflow");
  switch (FCpuTimingMode) {
    case 0:
      Sleep(1000);
      break;
    case 1: {
      volatile int32_t i = 0;
      while (i <= last) i = i + 1;
      break;
    }
    case 2: {
      volatile int64_t sum = 0;
      for (int32_t i = 0; i <= last; ++i) {
        int64_t next;
        if (__builtin_add_overflow(static_cast<int64_t>(sum), int64_t{1}, &next)) throw EIntOverflow("Arithmetic overflow");
        sum = next;
      }
      break;
    }
    case 3: {
      volatile float sum = 0;
      for (int32_t i = 0; i <= last; ++i) sum = sum + 1.0f;
      break;
    }
    default:
      break;
  }
}

void TBenchmarkView::MipsSection() {
  TMipsRun run;
  run.Out.Add = [this](const std::string& Line) { Add(Line); };
  run.Out.Pump = [] { Application->ProcessMessages(); };
  TMipsGroups g;
  bool* flags[] = {&g.Int, &g.Float, &g.Arf, &g.Trig, &g.Log, &g.Logic, &g.Fact, &g.Sort, &g.Prime};
  for (int i = 0; i < 9; ++i) *flags[i] = FGroups[i]->Checked();
  RunMathMipsTests(run, g);
}

void TBenchmarkView::DiskReadTest() { DiskTest(false); }

void TBenchmarkView::DiskWriteTest() { DiskTest(true); }

void TBenchmarkView::DiskTest(bool Write) {
  TDriveComboBox* combo = DriveCombo();
  const char drive = combo ? combo->Drive() : 0;
  if (!drive) {
    Add(Write ? "Benchmark Error: Disk write: No drive selected" : "Benchmark Error: Disk read: No drive selected");
    return;
  }
  const TDiskTestResult r = RunDiskTest(std::string(1, drive) + ":\\", Write, Clock, [](bool Waiting) {
    Screen->SetCursor(Waiting ? crHourGlass : crDefault);
  });
  const std::string what = Write ? "Benchmark Error: Disk write: " : "Benchmark Error: Disk read: ";
  switch (r.Outcome) {
    case TDiskTestOutcome::Done:
      Add(Format(Write ? "Disk write speed is %d kb/sec" : "Disk read speed is %d kb/sec", r.Rate));
      break;
    case TDiskTestOutcome::CannotCreate:
      ShowMessage(what + "Cannot create file");
      break;
    case TDiskTestOutcome::NumberTooBig:
      ShowMessage(what + "Number too big");
      break;
  }
}
