#include "ui/SpoolWrites.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

#include "ui/SpoolBuffer.h"

namespace {

// 64 KiB blocks: some 80 writes for a 5 MB document instead of millions.
constexpr size_t kBlock = 65536;

// A spin lock: the driver writes some hundred thousand times a page, from
// one thread; a critical section's entry and leave cost more than the copy.
std::atomic_flag gLock = ATOMIC_FLAG_INIT;

class TLocked {
 public:
  TLocked() {
    while (gLock.test_and_set(std::memory_order_acquire)) SwitchToThread();
  }
  ~TLocked() { gLock.clear(std::memory_order_release); }
  TLocked(const TLocked&) = delete;
  TLocked& operator=(const TLocked&) = delete;
};

// The spooler's own functions, from its exports: a call through an import
// slot could come back here.
TSpoolerCalls SpoolerExports() {
  TSpoolerCalls calls;
  if (HMODULE spooler = GetModuleHandleA("winspool.drv")) {
    auto get = [spooler]<class F>(F& Fn, const char* Name) {
      Fn = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(spooler, Name)));
    };
    get(calls.Write, "WritePrinter");
    get(calls.EndDoc, "EndDocPrinter");
    get(calls.Close, "ClosePrinter");
  }
  return calls;
}

TSpoolerCalls& Calls() {
  static TSpoolerCalls calls = SpoolerExports();
  return calls;
}

struct TPending {
  HANDLE Printer = nullptr;
  // The spooler's error from a block it refused: the handle's writes fail from then on.
  DWORD Error = 0;
  std::unique_ptr<TSpoolBuffer> Buffer;
};

std::vector<std::unique_ptr<TPending>>& Pending() {
  static std::vector<std::unique_ptr<TPending>> v;
  return v;
}

// The handle written last: the driver writes to one at a time.
TPending* gLast = nullptr;

TPending& PendingFor(HANDLE Printer) {
  if (gLast && gLast->Printer == Printer) return *gLast;
  for (auto& p : Pending())
    if (p->Printer == Printer) return *(gLast = p.get());
  auto p = std::make_unique<TPending>();
  TPending* pending = p.get();
  pending->Printer = Printer;
  pending->Buffer = std::make_unique<TSpoolBuffer>(kBlock, [pending](const char* Data, size_t Size) {
    while (Size > 0) {
      const DWORD chunk = Size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(Size);
      DWORD written = 0;
      if (!Calls().Write(pending->Printer, const_cast<char*>(Data), chunk, &written) || written == 0) {
        // Kept for the caller: our own calls after this may change the thread's last error.
        const DWORD error = GetLastError();
        pending->Error = error ? error : ERROR_WRITE_FAULT;
        return false;
      }
      Data += written;
      Size -= written;
    }
    return true;
  });
  Pending().push_back(std::move(p));
  return *(gLast = pending);
}

// Passes on and forgets what is held for Printer; the spooler's error when
// a block of it was refused, else 0.
DWORD FlushAndForget(HANDLE Printer) {
  auto& all = Pending();
  for (auto it = all.begin(); it != all.end(); ++it) {
    if ((*it)->Printer != Printer) continue;
    if ((*it)->Error == 0) (*it)->Buffer->Flush();
    const DWORD error = (*it)->Error;
    if (gLast == it->get()) gLast = nullptr;
    all.erase(it);
    return error;
  }
  return 0;
}

BOOL WINAPI BufferedWritePrinter(HANDLE Printer, LPVOID Data, DWORD Size, LPDWORD Written) {
  DWORD error;
  {
    TLocked guard;
    TPending& p = PendingFor(Printer);
    if (p.Error == 0 && p.Buffer->Write(static_cast<const char*>(Data), Size)) {
      if (Written) *Written = Size;
      return TRUE;
    }
    error = p.Error;
  }
  if (Written) *Written = 0;
  SetLastError(error);
  return FALSE;
}

// The document ends (or the handle closes) either way, as it did when a
// write failed unbuffered; the refused write is what the caller hears of.
BOOL WINAPI BufferedEndDocPrinter(HANDLE Printer) {
  DWORD error;
  {
    TLocked guard;
    error = FlushAndForget(Printer);
  }
  const BOOL ok = Calls().EndDoc(Printer);
  if (error == 0) return ok;
  SetLastError(error);
  return FALSE;
}

BOOL WINAPI BufferedClosePrinter(HANDLE Printer) {
  DWORD error;
  {
    TLocked guard;
    error = FlushAndForget(Printer);
  }
  const BOOL ok = Calls().Close(Printer);
  if (error == 0) return ok;
  SetLastError(error);
  return FALSE;
}

// The import address slot of Dll!Name in Module; nullptr when Module does
// not import it by name.
void** ImportSlot(HMODULE Module, const char* Dll, const char* Name) {
  auto* base = reinterpret_cast<BYTE*>(Module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  if (dos->e_magic != IMAGE_DOS_SIGNATURE) return nullptr;
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  if (nt->Signature != IMAGE_NT_SIGNATURE) return nullptr;
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (dir.VirtualAddress == 0 || dir.Size == 0) return nullptr;
  for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); d->Name; ++d) {
    if (lstrcmpiA(reinterpret_cast<const char*>(base + d->Name), Dll) != 0) continue;
    // Without the lookup table the names are gone once the loader has bound the slots.
    if (d->OriginalFirstThunk == 0) continue;
    const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), Name) == 0)
        return reinterpret_cast<void**>(&slots->u1.Function);
    }
  }
  return nullptr;
}

bool PutSlot(void** Slot, void* Value) {
  if (*Slot == Value) return true;
  DWORD old = 0;
  if (!VirtualProtect(Slot, sizeof *Slot, PAGE_READWRITE, &old)) return false;
  *Slot = Value;
  VirtualProtect(Slot, sizeof *Slot, old, &old);
  return true;
}

}  // namespace

TSpoolerCalls SetSpoolerCalls(const TSpoolerCalls& Replacement) {
  TLocked guard;
  const TSpoolerCalls old = Calls();
  Calls() = Replacement.Write || Replacement.EndDoc || Replacement.Close ? Replacement : SpoolerExports();
  return old;
}

bool BufferSpoolWritesOf(HMODULE Module) {
  if (!Module) return false;
  void** write = ImportSlot(Module, "winspool.drv", "WritePrinter");
  void** endDoc = ImportSlot(Module, "winspool.drv", "EndDocPrinter");
  void** close = ImportSlot(Module, "winspool.drv", "ClosePrinter");
  // Held bytes are passed on only at the document's end or the handle's close.
  if (!write || !endDoc || !close) return false;
  TLocked guard;
  const TSpoolerCalls& calls = Calls();
  if (!calls.Write || !calls.EndDoc || !calls.Close) return false;
  // The end and the close first: nothing is held before they pass it on.
  return PutSlot(close, reinterpret_cast<void*>(&BufferedClosePrinter)) &&
         PutSlot(endDoc, reinterpret_cast<void*>(&BufferedEndDocPrinter)) &&
         PutSlot(write, reinterpret_cast<void*>(&BufferedWritePrinter));
}

void BufferDriverSpoolWrites() {
  if (HMODULE driver = GetModuleHandleA("wineps.drv")) BufferSpoolWritesOf(driver);
}
