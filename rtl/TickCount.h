// A 64-bit millisecond count from a 32-bit one that wraps every 49.7 days,
// for systems whose kernel has only GetTickCount. Portable.
#pragma once

#include <atomic>
#include <cstdint>

// Extends successive readings of a wrapping 32-bit counter. Safe to call
// from any thread. A reading up to 2^31 ms ahead of the newest one seen is
// progress (across a wrap, too); one behind it is a reading taken earlier
// by a thread that was slow to get here and is extended without moving the
// state back. So the counter must be read at least once every 24.8 days.
class TTickExtender {
 public:
  uint64_t Extend(uint32_t Now) {
    uint64_t last = FLast.load(std::memory_order_acquire);
    for (;;) {
      if (last == 0) {
        // The first reading is taken as it is.
        if (FLast.compare_exchange_weak(last, Now, std::memory_order_acq_rel, std::memory_order_acquire)) return Now;
        continue;
      }
      const int32_t delta = static_cast<int32_t>(Now - static_cast<uint32_t>(last));
      if (delta <= 0) {
        const uint64_t back = static_cast<uint64_t>(-static_cast<int64_t>(delta));
        return back <= last ? last - back : Now;
      }
      const uint64_t value = last + static_cast<uint64_t>(delta);
      if (FLast.compare_exchange_weak(last, value, std::memory_order_acq_rel, std::memory_order_acquire))
        return value;
    }
  }

 private:
  // The newest value handed out; 0 before the first reading.
  std::atomic<uint64_t> FLast{0};
};
