// Cache entries a test commits to the WinInet cache of its prefix, as a
// browser would: a page, a cookie ("Cookie:user@host/") or a history entry
// ("Visited:user@URL"), with three bytes of content, last read a given
// number of days before now. Link wininet.
#pragma once

#include <cstdint>
#include <string>

#include "rtl/win32.h"
#include <wininet.h>

// A UTC file time Days (fractions allowed) before now.
inline FILETIME CacheTimeDaysAgo(double Days) {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER t;
  t.LowPart = now.dwLowDateTime;
  t.HighPart = now.dwHighDateTime;
  t.QuadPart -= static_cast<uint64_t>(Days * 86400.0 * 10000000.0);
  return {t.LowPart, t.HighPart};
}

// True when the entry is in the cache; Type is NORMAL_CACHE_ENTRY,
// COOKIE_CACHE_ENTRY or URLHISTORY_CACHE_ENTRY. With ReadDaysAgo the
// entry's last access (and modification) is put back that far.
inline bool CommitCacheEntry(const std::string& URL, DWORD Type, double ReadDaysAgo = 0) {
  char local[MAX_PATH] = {};
  if (!CreateUrlCacheEntryA(URL.c_str(), 0, "txt", local, 0)) return false;
  HANDLE h = CreateFileA(local, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  WriteFile(h, "abc", 3, &written, nullptr);
  CloseHandle(h);
  const FILETIME zero{};
  if (!CommitUrlCacheEntryA(URL.c_str(), local, zero, zero, Type, nullptr, 0, "txt", nullptr)) return false;
  if (ReadDaysAgo == 0) return true;
  INTERNET_CACHE_ENTRY_INFOA info{};
  info.dwStructSize = sizeof(info);
  info.LastAccessTime = info.LastModifiedTime = CacheTimeDaysAgo(ReadDaysAgo);
  return SetUrlCacheEntryInfoA(URL.c_str(), &info, CACHE_ENTRY_ACCTIME_FC | CACHE_ENTRY_MODTIME_FC) != FALSE;
}
