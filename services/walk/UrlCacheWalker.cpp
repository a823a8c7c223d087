#include "services/walk/UrlCacheWalker.h"

#include <vector>

#include "rtl/Scope.h"
#include "rtl/WinDateTime.h"
#include "rtl/win32.h"
#include <wininet.h>

namespace {

using TFindFirstEx = HANDLE(WINAPI*)(LPCSTR, DWORD, DWORD, GROUPID, LPINTERNET_CACHE_ENTRY_INFOA, LPDWORD, LPVOID,
                                     LPDWORD, LPVOID);
using TFindNextEx = BOOL(WINAPI*)(HANDLE, LPINTERNET_CACHE_ENTRY_INFOA, LPDWORD, LPVOID, LPDWORD, LPVOID);
using TFindFirst = HANDLE(WINAPI*)(LPCSTR, LPINTERNET_CACHE_ENTRY_INFOA, LPDWORD);
using TFindNext = BOOL(WINAPI*)(HANDLE, LPINTERNET_CACHE_ENTRY_INFOA, LPDWORD);
using TFindClose = BOOL(WINAPI*)(HANDLE);
using TGetInfoEx = BOOL(WINAPI*)(LPCSTR, LPINTERNET_CACHE_ENTRY_INFOA, LPDWORD, LPSTR, LPDWORD, LPVOID, DWORD);
using TDelete = BOOL(WINAPI*)(LPCSTR);

struct TWinInet {
  bool Found = false;
  TFindFirstEx FindFirstEx = nullptr;
  TFindNextEx FindNextEx = nullptr;
  TFindFirst FindFirst = nullptr;
  TFindNext FindNext = nullptr;
  TFindClose FindClose = nullptr;
  TGetInfoEx GetInfoEx = nullptr;
  TDelete Delete = nullptr;
};

template <class F>
F Bind(HMODULE Lib, const char* Name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(Lib, Name)));
}

bool LibraryAbsent = false;

const TWinInet& WinInet() {
  static const TWinInet none;
  if (LibraryAbsent) return none;
  static const TWinInet lib = [] {
    TWinInet w;
    HMODULE h = LoadLibraryA("wininet.dll");
    if (!h) return w;
    for (const char* name : {"FindFirstUrlCacheGroup", "FindNextUrlCacheGroup", "GetUrlCacheGroupAttributeA",
                             "SetUrlCacheGroupAttributeA"})
      if (!GetProcAddress(h, name)) return w;
    w.FindFirstEx = Bind<TFindFirstEx>(h, "FindFirstUrlCacheEntryExA");
    w.FindNextEx = Bind<TFindNextEx>(h, "FindNextUrlCacheEntryExA");
    w.FindFirst = Bind<TFindFirst>(h, "FindFirstUrlCacheEntryA");
    w.FindNext = Bind<TFindNext>(h, "FindNextUrlCacheEntryA");
    w.FindClose = Bind<TFindClose>(h, "FindCloseUrlCache");
    w.GetInfoEx = Bind<TGetInfoEx>(h, "GetUrlCacheEntryInfoExA");
    w.Delete = Bind<TDelete>(h, "DeleteUrlCacheEntryA");
    w.Found = w.FindFirstEx && w.FindNextEx && w.FindFirst && w.FindNext && w.FindClose && w.GetInfoEx && w.Delete;
    return w;
  }();
  return lib;
}

TDateTime CacheTime(const FILETIME& Time) {
  TDateTime result = 0;
  if (!FileTimeToLocalDateTime(Time, result)) return 0;
  return result;
}

std::string Text(const char* S) { return S ? std::string(S) : std::string(); }

// The error of a call that failed. Wine's cache functions fail without
// setting one for an entry that is not there: never report that as 0.
uint32_t FailureCode() {
  const DWORD error = GetLastError();
  return error ? error : ERROR_FILE_NOT_FOUND;
}

// One entry record with the room the last call asked for.
class TEntryBuffer {
 public:
  LPINTERNET_CACHE_ENTRY_INFOA Info() { return reinterpret_cast<LPINTERNET_CACHE_ENTRY_INFOA>(FBytes.data()); }
  DWORD& Size() { return FSize; }
  // After a call that failed for want of room: grow to what it asked.
  bool Grow() {
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || FSize <= FBytes.size()) return false;
    FBytes.resize(FSize);
    return true;
  }
  void Reset() { FSize = static_cast<DWORD>(FBytes.size()); }

 private:
  std::vector<unsigned char> FBytes = std::vector<unsigned char>(4096);
  DWORD FSize = 4096;
};

}  // namespace

const char* UrlCachePatternText(TSearchPattern Pattern) {
  switch (Pattern) {
    case TSearchPattern::spAll: return nullptr;
    case TSearchPattern::spCookies: return "Cookie:";
    case TSearchPattern::spHistory: return "Visited:";
    case TSearchPattern::spUrl: return "";
  }
  return nullptr;
}

TUrlCacheWalker::TUrlCacheWalker(TComponent* AOwner) : TComponent(AOwner) { ClearEntry(); }

bool TUrlCacheWalker::LibraryFound() { return WinInet().Found; }

void TUrlCacheWalker::ReadEntry(const void* Data) {
  const auto* e = static_cast<const INTERNET_CACHE_ENTRY_INFOA*>(Data);
  SourceUrlName = Text(e->lpszSourceUrlName);
  LocalFileName = Text(e->lpszLocalFileName);
  CacheEntryType = e->CacheEntryType;
  UseCount = e->dwUseCount;
  HitRate = e->dwHitRate;
  Size = static_cast<uint64_t>(e->dwSizeHigh) << 32 | e->dwSizeLow;
  LastModifiedTime = CacheTime(e->LastModifiedTime);
  ExpireTime = CacheTime(e->ExpireTime);
  LastAccessTime = CacheTime(e->LastAccessTime);
  LastSyncTime = CacheTime(e->LastSyncTime);
  HeaderInfo.assign(reinterpret_cast<const char*>(e->lpHeaderInfo), e->lpHeaderInfo ? e->dwHeaderInfoSize : 0);
  while (!HeaderInfo.empty() && HeaderInfo.back() == '\0') HeaderInfo.pop_back();
  FileExtension = Text(e->lpszFileExtension);
  ExemptDelta = e->dwExemptDelta;
}

void TUrlCacheWalker::ClearEntry() {
  if (!LibraryFound()) return;
  SourceUrlName.clear();
  LocalFileName.clear();
  CacheEntryType = UseCount = HitRate = ExemptDelta = 0;
  Size = 0;
  LastModifiedTime = ExpireTime = LastAccessTime = LastSyncTime = 0;
  HeaderInfo.clear();
  FileExtension.clear();
}

void TUrlCacheWalker::EnumerateEntries() {
  const TWinInet& w = WinInet();
  if (!w.Found) return;
  bool cancel = false;
  const char* pattern = UrlCachePatternText(SearchPattern);
  const TFilterOptions filter = FilterOptions;
  TEntryBuffer buf;
  buf.Reset();
  SetLastError(0);
  HANDLE find = w.FindFirstEx(pattern, 0, filter, 0, buf.Info(), &buf.Size(), nullptr, nullptr, nullptr);
  if (!find && buf.Grow())
    find = w.FindFirstEx(pattern, 0, filter, 0, buf.Info(), &buf.Size(), nullptr, nullptr, nullptr);
  // Only a missing extended search turns to the plain one: any other
  // failure (an empty cache among them) ends the enumeration.
  bool plain = false;
  if (!find) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_CALL_NOT_IMPLEMENTED) return;
    plain = true;
    buf.Reset();
    find = w.FindFirst(pattern, buf.Info(), &buf.Size());
    if (!find && buf.Grow()) find = w.FindFirst(pattern, buf.Info(), &buf.Size());
  }
  if (!find) return;
  // The entry handler may raise: the search is closed all the same.
  TScopeGuard close([&] { w.FindClose(find); });
  for (;;) {
    // The plain search knows no filter: keep to the entry types asked for.
    if (!plain || (buf.Info()->CacheEntryType & filter) != 0) {
      ReadEntry(buf.Info());
      if (OnEntry) OnEntry(this, cancel);
      if (cancel) break;
    }
    buf.Reset();
    BOOL ok = plain ? w.FindNext(find, buf.Info(), &buf.Size())
                    : w.FindNextEx(find, buf.Info(), &buf.Size(), nullptr, nullptr, nullptr);
    if (!ok && buf.Grow())
      ok = plain ? w.FindNext(find, buf.Info(), &buf.Size())
                 : w.FindNextEx(find, buf.Info(), &buf.Size(), nullptr, nullptr, nullptr);
    if (!ok) break;
  }
}

uint32_t TUrlCacheWalker::GetEntry(const std::string& URL) {
  const TWinInet& w = WinInet();
  if (!w.Found) return 2;
  // A failed read must not show the entry read before as this one.
  ClearEntry();
  TEntryBuffer buf;
  buf.Reset();
  SetLastError(0);
  BOOL ok = w.GetInfoEx(URL.c_str(), buf.Info(), &buf.Size(), nullptr, nullptr, nullptr, 0);
  if (!ok && buf.Grow()) ok = w.GetInfoEx(URL.c_str(), buf.Info(), &buf.Size(), nullptr, nullptr, nullptr, 0);
  if (!ok) return FailureCode();
  ReadEntry(buf.Info());
  return 0;
}

uint32_t TUrlCacheWalker::DeleteEntry(const std::string& URL) {
  const TWinInet& w = WinInet();
  if (!w.Found) return 2;
  SetLastError(0);
  if (!w.Delete(URL.c_str())) return FailureCode();
  ClearEntry();
  return 0;
}

TUrlCacheLibraryAbsence::TUrlCacheLibraryAbsence() { LibraryAbsent = true; }
TUrlCacheLibraryAbsence::~TUrlCacheLibraryAbsence() { LibraryAbsent = false; }
