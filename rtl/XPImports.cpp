// Stand-ins for kernel32 functions that the XP family (XP x64, Server 2003
// x64) does not export but that the static runtime imports by name. A
// program importing one of them does not start there at all.
//
// The threads library (winpthreads) calls GetTickCount64 through its
// import slot __imp_GetTickCount64. Defining that slot here, in an object
// linked into every program ahead of the libraries, makes the linker take
// ours and add no import; ours calls the system's function where kernel32
// has one. tools/later-only-imports.txt lists what must never be imported,
// and the platform test checks every program against it.
//
// Nothing here may depend on dynamic initialisation: the runtime may call
// in before any constructor of ours has run.
#include <atomic>

#include "rtl/TickCount.h"
#include "rtl/win32.h"

namespace {

using TGetTickCount64 = ULONGLONG(WINAPI*)();

// Resolved on first use. Threads racing here store the same value, so no
// lock is needed (a lock could call back into this clock).
std::atomic<TGetTickCount64> gSystemTickCount64{nullptr};
std::atomic<bool> gResolved{false};

TTickExtender gTicks;

TGetTickCount64 SystemTickCount64() {
  if (!gResolved.load(std::memory_order_acquire)) {
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    auto fn = kernel ? reinterpret_cast<TGetTickCount64>(reinterpret_cast<void*>(GetProcAddress(kernel, "GetTickCount64")))
                     : nullptr;
    gSystemTickCount64.store(fn, std::memory_order_relaxed);
    gResolved.store(true, std::memory_order_release);
  }
  return gSystemTickCount64.load(std::memory_order_relaxed);
}

}  // namespace

// Milliseconds since the system started, without the 49.7-day wrap of
// GetTickCount (extended from it where the system lacks this function).
extern "C" ULONGLONG WINAPI GetTickCount64() {
  if (TGetTickCount64 fn = SystemTickCount64()) return fn();
  return gTicks.Extend(GetTickCount());
}

// The import slot the threads library calls through: declared with C
// linkage first, so that the definition below keeps that linkage.
extern "C" ULONGLONG(WINAPI* __imp_GetTickCount64)();
ULONGLONG(WINAPI* __imp_GetTickCount64)() = GetTickCount64;
