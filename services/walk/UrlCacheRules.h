// The rules of the cache, history and cookie lists apart from WinInet: the
// address a cookie entry is listed under, an entry's age and the texts the
// lists show.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rtl/DateTime.h"

// Removes one trailing "/" (a text without one stays as it is).
void TrimTrailingSlash(std::string& Text);
// Shortens Text by N characters (to nothing when it is shorter).
void DropLastChars(std::string& Text, size_t N);

// The address a cookie entry is listed under: what follows the first "@"
// of its URL (the whole URL without one), at most 260 characters, with one
// trailing "/" removed ("Cookie:user@host/" gives "host").
std::string CookieAddress(std::string_view URL);

// Whole days between Now and LastAccess, either way round: an entry read
// exactly N days ago is N days old, one read a minute later N - 1.
int64_t CacheEntryAgeDays(TDateTime Now, TDateTime LastAccess);
// An entry for the cleanup's stale list: at least Threshold days old.
bool IsStaleCacheEntry(TDateTime Now, TDateTime LastAccess, int64_t ThresholdDays);

// The cookie manager's status text: "Cookies found: " and the count.
std::string CookiesFoundText(int64_t Count);
