// The benchmark view (view 28): the user ticks tests, picks a drive and
// runs them all with one button; the results go, as text lines, into the
// rich edit on the Results page.
#pragma once

#include <cstdint>
#include <string>

#include "bench/BenchOutput.h"
#include "framework/ViewRegistry.h"

class TBitBtn;
class TCheckBox;
class TCycleCounter;
class TDriveComboBox;
class TObject;
class TPageControl;
class TRadioButton;
class TRichEdit;
class TSpinEdit;
class TTabSheet;
class TViewHost;
class TWHETSTONE;
class TWinControl;

class TBenchmarkView : public TView {
 public:
  TBenchmarkView();
  ~TBenchmarkView() override;

  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override {}

  // "Perform Benchmark Tests".
  void Button3Click(TObject* Sender);
  // Each appends its line, or shows its error and appends nothing.
  void DiskReadTest();
  void DiskWriteTest();
  // The CPU section's timed work, chosen by the mode.
  void CpuTimingProc(TObject* Sender);

  TRichEdit* Results() const;
  TDriveComboBox* DriveCombo() const;
  TCycleCounter* CycleCounter1() const { return FCycleCounter; }

  // The milliseconds of the disk tests, Whetstone and Dhrystone: the
  // performance counter (tests put in a clock of their own).
  TMillisecondClock Clock;

 private:
  void DiskTest(bool Write);
  void Add(const std::string& Line);
  void RunSection(const char* Progress, void (TBenchmarkView::*Section)());
  void WhetstoneSection();
  void DhrystoneSection();
  void CpuSection();
  void MipsSection();

  TViewHost* FHost = nullptr;
  struct TParts;
  TParts* FParts = nullptr;
  TCycleCounter* FCycleCounter = nullptr;
  TPageControl* FPages = nullptr;
  TTabSheet* FResultsPage = nullptr;
  TWinControl* FDrivePanel = nullptr;
  TCheckBox *FDisk = nullptr, *FWhetstoneBox = nullptr, *FDhrystoneBox = nullptr, *FCpu = nullptr, *FMips = nullptr;
  TRadioButton *FRead = nullptr, *FWrite = nullptr, *FBoth = nullptr;
  TSpinEdit* FCount = nullptr;
  TCheckBox* FGroups[9] = {};
  uint16_t FCpuTimingMode = 0;
};

// The performance counter in milliseconds.
double PerformanceMilliseconds();
