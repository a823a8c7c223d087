#include "bench/CycleCounter.h"

#include <x86intrin.h>

#include <cstring>

#include "rtl/Errors.h"
#include "rtl/win32.h"
#include "ui/Dialogs.h"

// Aligned to a cache line, so the 64 bytes are exactly one line.
extern "C" [[gnu::naked, gnu::aligned(64)]] void CycleCounter1TimedProc(TObject*) {
  asm(".rept 63\n"
      "nop\n"
      ".endr\n"
      "ret\n");
}

namespace {
// Cycles from Start to Stop less an overhead measured apart. The overhead
// is itself one noisy sample: what noise takes below nothing is nothing,
// a count is never negative.
int64_t CyclesLess(uint64_t Start, uint64_t Stop, int64_t Overhead) {
  const int64_t count = static_cast<int64_t>(Stop - Start) - Overhead;
  return count > 0 ? count : 0;
}
}  // namespace

void (*TCycleCounter::ReportUnsupported)(const char* Text) = [](const char* Text) { ShowMessage(Text); };

TCycleCounter::TCycleCounter(TComponent* AOwner) : TComponent(AOwner), FEmptyCall(&TCycleCounter::EmptyCall) {
  FCounterSupported = TestCounterSupport();
  // Heap and stack do not execute: the buffer gets executable pages of
  // its own.
  FCodeBuffer = static_cast<unsigned char*>(
      VirtualAlloc(nullptr, CodeBufferSize, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE));
  if (!FCodeBuffer) throw EOutOfMemory("Cannot allocate the clock counter's code buffer");
  std::memset(FCodeBuffer, 0x90, CodeBufferSize - 1);
  FCodeBuffer[CodeBufferSize - 1] = 0xC3;
  FlushInstructionCache(GetCurrentProcess(), FCodeBuffer, CodeBufferSize);
  FClockPriority = TClockPriority::cpNormal;
  FMeasuring = 0;
  FPriorityClass = NORMAL_PRIORITY_CLASS;
  FThreadPriority = THREAD_PRIORITY_NORMAL;
  ReadClockPriority();
  Calibrate();
  FStartStamp = FStopStamp = 0;
  Counter = 0;
}

TCycleCounter::~TCycleCounter() {
  if (FCodeBuffer) VirtualFree(FCodeBuffer, 0, MEM_RELEASE);
}

bool TCycleCounter::TestCounterSupport() {
  FCalibration = 0;
  bool ok = true;
  try {
    FCalibration = ReadCounter();
  } catch (...) {
    ok = false;
  }
  ok = ok && FCalibration != 0;
  if (!ok) ReportUnsupported("Clock counter is not supported on this processor !");
  return ok;
}

void TCycleCounter::SavePriorities() {
  FProcessHandle = GetCurrentProcess();
  FSavedPriorityClass = GetPriorityClass(FProcessHandle);
  FThreadHandle = GetCurrentThread();
  FSavedThreadPriority = GetThreadPriority(FThreadHandle);
}

void TCycleCounter::ReadClockPriority() {
  SavePriorities();
  switch (FPriorityClass) {
    case NORMAL_PRIORITY_CLASS: FClockPriority = TClockPriority::cpNormal; break;
    case IDLE_PRIORITY_CLASS: FClockPriority = TClockPriority::cpIdle; break;
    case HIGH_PRIORITY_CLASS: FClockPriority = TClockPriority::cpHigh; break;
    case REALTIME_PRIORITY_CLASS: FClockPriority = TClockPriority::cpRealTime; break;
    default: break;
  }
}

void TCycleCounter::SetClockPriority(TClockPriority Value) {
  if (Value == FClockPriority) return;
  FClockPriority = Value;
  switch (Value) {
    case TClockPriority::cpIdle:
      FPriorityClass = IDLE_PRIORITY_CLASS;
      FThreadPriority = THREAD_PRIORITY_IDLE;
      break;
    case TClockPriority::cpNormal:
      FPriorityClass = NORMAL_PRIORITY_CLASS;
      FThreadPriority = THREAD_PRIORITY_NORMAL;
      break;
    case TClockPriority::cpHigh:
      FPriorityClass = HIGH_PRIORITY_CLASS;
      FThreadPriority = THREAD_PRIORITY_HIGHEST;
      break;
    case TClockPriority::cpRealTime:
      FPriorityClass = REALTIME_PRIORITY_CLASS;
      FThreadPriority = THREAD_PRIORITY_TIME_CRITICAL;
      break;
    case TClockPriority::cpProcessDefined:
      FPriorityClass = FSavedPriorityClass;
      FThreadPriority = FSavedThreadPriority;
      break;
  }
  Calibrate();
}

void TCycleCounter::StartCounter() {
  SetPriorityClass(FProcessHandle ? FProcessHandle : GetCurrentProcess(), FPriorityClass);
  SetThreadPriority(FThreadHandle ? FThreadHandle : GetCurrentThread(), FThreadPriority);
  FMeasuring = 1;
  FStartStamp = __rdtsc();
}

void TCycleCounter::StopCounter() {
  FStopStamp = __rdtsc();
  Counter = CyclesLess(FStartStamp, FStopStamp, FCalibration);
  FMeasuring = 0;
  SetPriorityClass(FProcessHandle ? FProcessHandle : GetCurrentProcess(), FSavedPriorityClass);
  SetThreadPriority(FThreadHandle ? FThreadHandle : GetCurrentThread(), FSavedThreadPriority);
}

int64_t TCycleCounter::ReadCounter() const {
  return CyclesLess(FStartStamp, __rdtsc(), FCalibration);
}

void TCycleCounter::Calibrate() {
  if (!FCounterSupported) return;
  ++FCalibrations;
  FCalibration = 0;
  SavePriorities();
  // The first pair warms the path; the second is the cost of a pair.
  StartCounter();
  StopCounter();
  StartCounter();
  StopCounter();
  FCalibration = Counter;
}

void TCycleCounter::RunCodeBuffer() const {
  reinterpret_cast<void (*)()>(FCodeBuffer)();
}

void TCycleCounter::EmptyCall(TObject*) {}

void TCycleCounter::PreciseCall() {
  FMeasuring = 1;
  FStartStamp = __rdtsc();
  FEmptyCall(this);
  FStopStamp = __rdtsc();
  FCallOverhead = static_cast<int64_t>(FStopStamp - FStartStamp);
}

void TCycleCounter::PreciseTimed() {
  FStartStamp = __rdtsc();
  OnTimedProc(this);
  FStopStamp = __rdtsc();
  Counter = CyclesLess(FStartStamp, FStopStamp, FCallOverhead);
  FMeasuring = 0;
}

void TCycleCounter::MeasureInRAM() {
  Counter = 0;
  if (!FCounterSupported || !OnTimedProc) return;
  RunCodeBuffer();
  // The call path is warmed first: the overhead subtracted is that of a
  // cached call, so the count keeps only the procedure's own misses.
  PreciseCall();
  PreciseCall();
  RunCodeBuffer();
  if (FTimedCode) {
    const auto* p = static_cast<const char*>(FTimedCode);
    for (size_t i = 0; i < FTimedCodeSize; i += 64) _mm_clflush(p + i);
    _mm_mfence();
  }
  PreciseTimed();
}

void TCycleCounter::MeasureInCache() {
  Counter = 0;
  if (!FCounterSupported || !OnTimedProc) return;
  RunCodeBuffer();
  // The first pass brings the procedure into the cache.
  PreciseCall();
  PreciseTimed();
  PreciseCall();
  PreciseTimed();
}
