#include "nettools/NetworkThread.h"

#include <string>
#include <vector>

#include "nettools/NetResourceRules.h"
#include "rtl/Scope.h"
#include "ui/ComCtrls.h"

namespace {
class TMprEnumerator final : public TNetEnumerator {
 public:
  DWORD OpenEnum(DWORD Scope, DWORD Type, DWORD Usage, NETRESOURCEA* Container, HANDLE* Enum) override {
    return WNetOpenEnumA(Scope, Type, Usage, Container, Enum);
  }
  DWORD EnumResource(HANDLE Enum, DWORD* Count, void* Buffer, DWORD* BufferSize) override {
    return WNetEnumResourceA(Enum, Count, Buffer, BufferSize);
  }
  DWORD CloseEnum(HANDLE Enum) override { return WNetCloseEnum(Enum); }
};

std::string Text(const char* S) { return S ? S : ""; }
}  // namespace

TNetEnumerator& SystemNetEnumerator() {
  static TMprEnumerator mpr;
  return mpr;
}

TNetworkThread::TNetworkThread(TNetEnumerator& Enumerator) : TThread(true), FEnumerator(Enumerator) {}

TNetworkThread::~TNetworkThread() {
  Terminate();
  // A thread that never started has nothing to wait for.
  if (!Suspended()) WaitFor();
}

void TNetworkThread::Execute() {
  // Cleared also when the walk raises; the exception stays with the thread
  // (FatalException) for the view to pass on.
  TScopeGuard done([this] { Running = false; });
  FComplete = EnumerateResources(nullptr);
}

bool TNetworkThread::Failed(DWORD Error) {
  DWORD none = 0;
  FFirstError.compare_exchange_strong(none, Error);
  return false;
}

bool TNetworkThread::EnumerateResources(NETRESOURCEA* Container) {
  if (Stopping()) return false;
  HANDLE handle = nullptr;
  if (const DWORD opened = FEnumerator.OpenEnum(RESOURCE_GLOBALNET, ResourceTypeOfKind(Kind), 0, Container, &handle);
      opened != NO_ERROR)
    return Failed(opened);
  // Closed also when the walk below raises.
  TFailGuard closeOnFailure([&] { FEnumerator.CloseEnum(handle); });
  bool complete = true;
  while (!Stopping()) {
    // The same maximum every round: a short round says nothing about the
    // next one.
    std::vector<uint8_t> buffer(BufferBytes);
    DWORD count = EntriesPerRound, size = BufferBytes;
    const DWORD result = FEnumerator.EnumResource(handle, &count, buffer.data(), &size);
    // A success with nothing in it would ask again for ever.
    if (result != NO_ERROR || count == 0) {
      if (result != NO_ERROR && result != ERROR_NO_MORE_ITEMS) complete = Failed(result);
      break;
    }
    // The count never reaches past the buffer.
    const DWORD fits = static_cast<DWORD>(BufferBytes / sizeof(NETRESOURCEA));
    auto* entries = reinterpret_cast<NETRESOURCEA*>(buffer.data());
    for (DWORD i = 0; i < count && i < fits; ++i) {
      if (Stopping()) break;
      AddResource(entries[i]);
      if ((entries[i].dwUsage & RESOURCEUSAGE_CONTAINER) && entries[i].dwDisplayType != RESOURCEDISPLAYTYPE_SERVER &&
          !Stopping() && !EnumerateResources(&entries[i]))
        complete = false;
    }
  }
  if (Stopping()) complete = false;
  if (const DWORD closed = FEnumerator.CloseEnum(handle); closed != NO_ERROR) return Failed(closed);
  return complete;
}

void TNetworkThread::AddResource(const NETRESOURCEA& Entry) {
  const std::string caption = ResourceCaption(Text(Entry.lpRemoteName)), type = DisplayTypeName(Entry.dwDisplayType),
                    comment = Text(Entry.lpComment), provider = Text(Entry.lpProvider);
  bool added = false;
  Synchronize([&] {
    if (!List || Stopping()) return;
    TListItem* item = List->Items().Add();
    item->SetCaption(caption);
    item->SubItems().Add(type);
    item->SubItems().Add(comment);
    item->SubItems().Add(provider);
    added = true;
  });
  if (!added) return;
  const int count = ++FCount;
  if (StatusWindow) PostMessageA(StatusWindow, StatusMessage, static_cast<WPARAM>(count), 0);
}
