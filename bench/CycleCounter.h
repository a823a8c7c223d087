// TCycleCounter: processor clock cycles of a procedure, counted with the
// time-stamp counter, either with the procedure's code out of the caches
// ("in RAM") or cached, less the cost of an empty call; and a calibrated
// start/stop count under a chosen process and thread priority.
#pragma once

#include <cstddef>
#include <cstdint>

#include "rtl/Component.h"
#include "rtl/Events.h"

enum class TClockPriority : uint8_t { cpIdle, cpNormal, cpHigh, cpRealTime, cpProcessDefined };

using TTimedProc = TNotifyEvent;

class TCycleCounter : public TComponent {
 public:
  // The code run to push other code out of the caches: this many bytes of
  // NOP and a RET.
  static constexpr size_t CodeBufferSize = 524288;

  explicit TCycleCounter(TComponent* AOwner);
  ~TCycleCounter() override;
  PRBW_CLASS(TCycleCounter)

  TClockPriority ClockPriority() const { return FClockPriority; }
  // Recalibrates when the value changes.
  void SetClockPriority(TClockPriority Value);
  int64_t Calibration() const { return FCalibration; }
  bool CounterSupported() const { return FCounterSupported; }
  // How often Calibrate has measured (for tests).
  int Calibrations() const { return FCalibrations; }

  virtual void ReadClockPriority();
  // Each times OnTimedProc once into Counter, less the cost of an empty
  // call measured just before, never below 0 (0 also when the counter is
  // not supported or no procedure is set).
  virtual void MeasureInRAM();
  virtual void MeasureInCache();

  void Calibrate();
  void SavePriorities();
  void StartCounter();
  void StopCounter();
  // Cycles since StartStamp, less Calibration (never below 0).
  int64_t ReadCounter() const;
  bool TestCounterSupport();
  void RunCodeBuffer() const;
  static void EmptyCall(TObject* Sender);

  // The timed procedure's code, flushed from every cache level before the
  // RAM measurement: today's caches hold the whole code buffer, so running
  // it no longer evicts anything.
  void SetTimedCode(const void* Code, size_t Size) {
    FTimedCode = Code;
    FTimedCodeSize = Size;
  }

  int64_t Counter = 0;
  TTimedProc OnTimedProc;

  // Shows the message of an unsupported counter (a test replaces it).
  static void (*ReportUnsupported)(const char* Text);

 private:
  // Stamps one call of Proc into FStartStamp and FStopStamp.
  void StampedCall(const TTimedProc& Proc);
  void PreciseCall();
  // Repeat: timed as often as the empty call (for code already cached).
  void PreciseTimed(bool Repeat);

  unsigned char* FCodeBuffer = nullptr;
  int32_t FMeasuring = 0;
  TClockPriority FClockPriority = TClockPriority::cpNormal;
  void* FProcessHandle = nullptr;
  uint32_t FSavedPriorityClass = 0, FPriorityClass = 0x20;
  void* FThreadHandle = nullptr;
  int32_t FSavedThreadPriority = 0, FThreadPriority = 0;
  int64_t FCalibration = 0, FCallOverhead = 0;
  uint64_t FStartStamp = 0, FStopStamp = 0;
  bool FCounterSupported = false;
  int FCalibrations = 0;
  const void* FTimedCode = nullptr;
  size_t FTimedCodeSize = 0;
  TTimedProc FEmptyCall;
};

// 63 single-byte NOPs and a return: the code the panel times as "64 NOPS".
extern "C" void CycleCounter1TimedProc(TObject* Sender);
constexpr size_t CycleCounter1TimedProcSize = 64;
