#include "bench/CycleCounter.h"

#include <x86intrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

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
// Cycles from Start to Stop less an overhead measured apart. What noise
// takes below nothing (an empty procedure timed) is nothing: a count is
// never negative.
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

void TCycleCounter::StampedCall(const TTimedProc& Proc) {
  // Serialised on both sides: the processor runs ahead of an unfenced
  // RDTSC, which then reads before a short procedure has ended (63 NOPs
  // came out as less than the empty call).
  _mm_lfence();
  FStartStamp = __rdtsc();
  _mm_lfence();
  Proc(this);
  _mm_lfence();
  FStopStamp = __rdtsc();
  _mm_lfence();
}

namespace {
// The typical cost of a call from repeated samples: the time-stamp counter
// may advance in steps of tens of cycles (under a hypervisor), so a short
// call reads as a step or as nothing; the mean of many comes to its cost.
// Samples an interrupt lengthened are left out.
int64_t TypicalCycles(std::vector<int64_t> Samples) {
  std::vector<int64_t> sorted = Samples;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<ptrdiff_t>(sorted.size() / 2), sorted.end());
  const int64_t median = sorted[sorted.size() / 2];
  const int64_t limit = median + median / 2 + 100;
  int64_t sum = 0, kept = 0;
  for (int64_t s : Samples)
    if (s <= limit) {
      sum += s;
      ++kept;
    }
  return kept ? (sum + kept / 2) / kept : median;
}
constexpr int Samples = 64;
}  // namespace

void TCycleCounter::PreciseCall() {
  FMeasuring = 1;
  // The empty call is timed exactly as the procedure is.
  std::vector<int64_t> samples;
  for (int i = 0; i < Samples; ++i) {
    StampedCall(FEmptyCall);
    samples.push_back(static_cast<int64_t>(FStopStamp - FStartStamp));
  }
  FCallOverhead = TypicalCycles(std::move(samples));
}

void TCycleCounter::PreciseTimed(bool Repeat) {
  // Cached, a short procedure is timed as often as the empty call; one
  // that runs long (the clock's second) is its own measure and runs once.
  std::vector<int64_t> samples;
  for (int i = 0; i < (Repeat ? Samples : 1); ++i) {
    StampedCall(OnTimedProc);
    samples.push_back(static_cast<int64_t>(FStopStamp - FStartStamp));
    if (samples.back() > 1000000) break;
  }
  Counter = CyclesLess(0, static_cast<uint64_t>(TypicalCycles(std::move(samples))), FCallOverhead);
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
  PreciseTimed(false);
}

void TCycleCounter::MeasureInCache() {
  Counter = 0;
  if (!FCounterSupported || !OnTimedProc) return;
  RunCodeBuffer();
  // The first pass brings the procedure into the cache.
  PreciseCall();
  PreciseTimed(false);
  PreciseCall();
  PreciseTimed(true);
}
