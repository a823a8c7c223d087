#include "bench/BenchmarkView.h"

#include <climits>
#include <cmath>
#include <random>
#include <vector>

#include "bench/BenchmarkView_frm.h"
#include "bench/CycleCounter.h"
#include "bench/Dhrystone.h"
#include "bench/MathMips.h"
#include "bench/Whetstone.h"
#include "framework/Helpers.h"
#include "framework/PanelLoader.h"
#include "framework/Progress.h"
#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "rtl/Format.h"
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
constexpr DWORD BlockSize = 65536;
constexpr DWORD FileSize = 10485760;
constexpr int Blocks = FileSize / BlockSize;

bool WriteBlocks(HANDLE File, const std::vector<char>& Buffer) {
  for (int i = 0; i < Blocks; ++i) {
    DWORD written = 0;
    if (!WriteFile(File, Buffer.data(), BlockSize, &written, nullptr) || written != BlockSize) return false;
  }
  return true;
}

bool ReadBlocks(HANDLE File, std::vector<char>& Buffer) {
  for (int i = 0; i < Blocks; ++i) {
    DWORD read = 0;
    if (!ReadFile(File, Buffer.data(), BlockSize, &read, nullptr) || read != BlockSize) return false;
  }
  return true;
}

bool SeekStart(HANDLE File) {
  LARGE_INTEGER to{}, at{};
  return SetFilePointerEx(File, to, &at, FILE_BEGIN) && at.QuadPart == 0;
}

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
  if (TRichEdit* edit = Results()) edit->Lines().Add(Line);
}

std::string TBenchmarkView::RandomTempFileName() {
  static std::mt19937 gen(static_cast<uint32_t>(GetTickCount() ^ (GetCurrentProcessId() << 16)) ^
                          static_cast<uint32_t>(PerformanceMilliseconds() * 1000));
  std::uniform_int_distribution<int> digit(0, 9);
  std::string name;
  for (int i = 0; i < 8; ++i) name.push_back(static_cast<char>('0' + digit(gen)));
  return name + ".TMP";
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
  Add("Memory Delay: " + std::to_string(delay) + " Clock Cycles");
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
  const std::string what = Write ? "Benchmark Error: Disk write: " : "Benchmark Error: Disk read: ";
  std::vector<char> buffer(BlockSize);
  TDriveComboBox* combo = DriveCombo();
  const char drive = combo ? combo->Drive() : 0;
  const std::string name = std::string(1, drive ? drive : 'c') + ":\\" + RandomTempFileName();
  const DWORD flags = Write ? FILE_ATTRIBUTE_NORMAL | FILE_FLAG_RANDOM_ACCESS | FILE_FLAG_DELETE_ON_CLOSE
                            : FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH | FILE_FLAG_SEQUENTIAL_SCAN |
                                  FILE_FLAG_DELETE_ON_CLOSE;
  double elapsed = 0;
  bool ok = false;
  {
    // CreateFile fails with INVALID_HANDLE_VALUE, which the owner never
    // closes (closing it would close the process's own pseudo-handle).
    TOwnedHandle file(CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, flags,
                                  nullptr));
    if (file) {
      // The read test reads what is really on the disk: the whole file is
      // written and flushed before the clock starts.
      const bool ready = Write || (WriteBlocks(file.Get(), buffer) && FlushFileBuffers(file.Get()) &&
                                   SeekStart(file.Get()));
      if (ready) {
        Screen->SetCursor(crHourGlass);
        const double start = Clock();
        ok = Write ? WriteBlocks(file.Get(), buffer) && FlushFileBuffers(file.Get()) : ReadBlocks(file.Get(), buffer);
        elapsed = Clock() - start;
        if (!Write) Screen->SetCursor(crDefault);
      }
    }
  }
  Screen->SetCursor(crDefault);
  if (!ok) {
    ShowMessage(what + "Cannot create file");
    return;
  }
  try {
    if (!(elapsed > 0)) throw EZeroDivide("Division by zero");
    const double perMs = std::floor(static_cast<double>(FileSize) / elapsed);
    const int64_t rate = Round(perMs / 1.024);
    if (rate > INT32_MAX) throw EIntOverflow("Arithmetic overflow");
    Add(Format(Write ? "Disk write speed is %d kb/sec" : "Disk read speed is %d kb/sec", rate));
  } catch (const Exception&) {
    ShowMessage(what + "Number too big");
  }
}
