// The cookie manager's engine apart from its view: every cookie entry of
// the WinInet cache as a row of texts, and deleting one by its URL. The
// WinInet calls are a set of functions, so that tests can stand in for
// the cache.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "rtl/win32.h"
#include <wininet.h>

struct TCookieRow {
  std::string Address;   // the host part after "@", without a trailing "/"
  std::string Hits;      // the hit rate in decimal
  std::string Modified;  // FileTimeToDateText of the last-modified time
  std::string Expires;   // FileTimeToDateText of the expiry time
  std::string FullPath;  // the entry's whole URL
};

struct TCookieCacheCalls {
  std::function<HANDLE(const char* Pattern, INTERNET_CACHE_ENTRY_INFOA* Entry, DWORD* Size)> FindFirst;
  std::function<BOOL(HANDLE Find, INTERNET_CACHE_ENTRY_INFOA* Entry, DWORD* Size)> FindNext;
  std::function<BOOL(HANDLE Find)> FindClose;
  std::function<BOOL(const char* URL)> Delete;
};

// WinInet's own functions.
const TCookieCacheCalls& SystemCookieCache();

// Hands every cookie entry (type flag COOKIE_CACHE_ENTRY) of the whole
// cache to Row, in the cache's order, and returns how many there were.
// The listing ends at the end of the entries or at the first error other
// than a buffer too small; the search is always closed.
int64_t ListCookies(const TCookieCacheCalls& Cache, const std::function<void(const TCookieRow&)>& Row);
TCookieRow CookieRowOf(const INTERNET_CACHE_ENTRY_INFOA& Entry);

// A UTC file time as a local date and time in the short formats, through
// the DOS date-time stamp (two-second steps); a time that stamp cannot hold
// gives "01/01/80 12:00:00 AM".
std::string FileTimeToDateText(const FILETIME& Time);
