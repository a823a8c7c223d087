#include "services/walk/UrlCacheRules.h"

#include <cmath>

#include "rtl/Strings.h"

void TrimTrailingSlash(std::string& Text) {
  if (!Text.empty() && Text.back() == '/') Text.pop_back();
}

void DropLastChars(std::string& Text, size_t N) { Text.resize(N < Text.size() ? Text.size() - N : 0); }

std::string CookieAddress(std::string_view URL) {
  const size_t at = URL.find('@');
  std::string address(at == std::string_view::npos ? URL : URL.substr(at + 1));
  if (address.size() > 260) address.resize(260);
  TrimTrailingSlash(address);
  return address;
}

int64_t CacheEntryAgeDays(TDateTime Now, TDateTime LastAccess) {
  // Half a millisecond absorbs the rounding of times read back to the
  // millisecond, so that exactly N days count as N.
  constexpr double HalfMilliSecond = 0.5 / (24.0 * 60 * 60 * 1000);
  const double days = std::fabs(Now - LastAccess) + HalfMilliSecond;
  if (!std::isfinite(days) || days >= 9.2e18) return INT64_MAX;
  return static_cast<int64_t>(days);
}

bool IsStaleCacheEntry(TDateTime Now, TDateTime LastAccess, int64_t ThresholdDays) {
  return CacheEntryAgeDays(Now, LastAccess) >= ThresholdDays;
}

std::string CookiesFoundText(int64_t Count) { return "Cookies found: " + IntToStr(Count); }
