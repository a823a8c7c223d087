#include "nettools/CookieList.h"

#include <vector>

#include "rtl/DateTime.h"
#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "services/walk/UrlCacheRules.h"

const TCookieCacheCalls& SystemCookieCache() {
  static const TCookieCacheCalls calls{
      [](const char* Pattern, INTERNET_CACHE_ENTRY_INFOA* Entry, DWORD* Size) {
        return FindFirstUrlCacheEntryA(Pattern, Entry, Size);
      },
      [](HANDLE Find, INTERNET_CACHE_ENTRY_INFOA* Entry, DWORD* Size) {
        return FindNextUrlCacheEntryA(Find, Entry, Size);
      },
      [](HANDLE Find) { return FindCloseUrlCache(Find); },
      [](const char* URL) { return DeleteUrlCacheEntryA(URL); }};
  return calls;
}

std::string FileTimeToDateText(const FILETIME& Time) {
  FILETIME local;
  WORD date = 0, time = 0;
  if (FileTimeToLocalFileTime(&Time, &local) && FileTimeToDosDateTime(&local, &date, &time)) {
    const TDateTime value = FileDateToDateTime(static_cast<int32_t>(static_cast<uint32_t>(date) << 16 | time));
    if (value != 0) return DateTimeToStr(value);
  }
  return "01/01/80 12:00:00 AM";
}

TCookieRow CookieRowOf(const INTERNET_CACHE_ENTRY_INFOA& Entry) {
  const std::string url = Entry.lpszSourceUrlName ? Entry.lpszSourceUrlName : "";
  return {CookieAddress(url), IntToStr(Entry.dwHitRate), FileTimeToDateText(Entry.LastModifiedTime),
          FileTimeToDateText(Entry.ExpireTime), url};
}

int64_t ListCookies(const TCookieCacheCalls& Cache, const std::function<void(const TCookieRow&)>& Row) {
  // Room for a usual entry; a larger one says its size with
  // ERROR_INSUFFICIENT_BUFFER and is asked for again.
  std::vector<unsigned char> bytes(4096);
  DWORD size = 0;
  auto entry = [&] { return reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(bytes.data()); };
  // Grows the buffer after a call that wanted more room; false for any
  // other failure.
  auto grown = [&] {
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size <= bytes.size()) return false;
    bytes.resize(size);
    return true;
  };
  int64_t count = 0;
  auto take = [&] {
    if (!(entry()->CacheEntryType & COOKIE_CACHE_ENTRY)) return;
    ++count;
    Row(CookieRowOf(*entry()));
  };

  size = static_cast<DWORD>(bytes.size());
  SetLastError(0);
  HANDLE find = Cache.FindFirst(nullptr, entry(), &size);
  if (!find && grown()) find = Cache.FindFirst(nullptr, entry(), &size);
  if (!find) return count;
  TScopeGuard close([&] { Cache.FindClose(find); });
  take();
  for (;;) {
    size = static_cast<DWORD>(bytes.size());
    SetLastError(0);
    BOOL ok = Cache.FindNext(find, entry(), &size);
    if (!ok && grown()) ok = Cache.FindNext(find, entry(), &size);
    if (!ok) break;
    take();
  }
  return count;
}
