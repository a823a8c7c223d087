// The rules of the cache, history and cookie lists, apart from WinInet.
#include <gtest/gtest.h>

#include <string>

#include "rtl/DateTime.h"
#include "services/walk/UrlCacheRules.h"

TEST(UrlCacheRules, CookieAddressIsWhatFollowsTheFirstAt) {
  const std::string longHost(300, 'h');
  const struct {
    const char* Name;
    std::string URL, Address;
  } cases[] = {
      {"user and host", "Cookie:user@prbw.test/", "prbw.test"},
      {"a path keeps all but its last slash", "Cookie:user@prbw.test/shop/", "prbw.test/shop"},
      {"only one trailing slash goes", "Cookie:user@prbw.test//", "prbw.test/"},
      {"no trailing slash", "Cookie:user@prbw.test", "prbw.test"},
      {"without @ the whole URL", "Cookie:prbw.test/", "Cookie:prbw.test"},
      {"the first @ counts", "Cookie:a@b@prbw.test/", "b@prbw.test"},
      {"@ at the end", "Cookie:user@", ""},
      {"only a slash after @", "Cookie:user@/", ""},
      {"empty", "", ""},
      {"at most 260 characters", "Cookie:u@" + longHost + "/", std::string(260, 'h')},
      {"the cut comes before the slash test", "Cookie:u@" + std::string(259, 'h') + "//x", std::string(259, 'h')},
  };
  for (const auto& c : cases) EXPECT_EQ(CookieAddress(c.URL), c.Address) << c.Name;
}

TEST(UrlCacheRules, DropLastCharsAndTrimTrailingSlash) {
  std::string s = "abcdef";
  DropLastChars(s, 2);
  EXPECT_EQ(s, "abcd");
  DropLastChars(s, 10);
  EXPECT_EQ(s, "");
  s = "/";
  TrimTrailingSlash(s);
  EXPECT_EQ(s, "");
  TrimTrailingSlash(s);
  EXPECT_EQ(s, "");
}

TEST(UrlCacheRules, AgeCountsWholeDaysFromNow) {
  // In the afternoon, so that counting from midnight would give other days.
  const TDateTime now = EncodeDate(2026, 12, 12) + EncodeTime(15, 0, 0, 0);
  const double minute = 1.0 / (24 * 60), ms = minute / 60000;
  const struct {
    const char* Name;
    TDateTime LastAccess;
    int64_t Days;
  } cases[] = {
      {"now", now, 0},
      {"exactly 30 days", now - 30, 30},
      {"a minute short of 30 days", now - 30 + minute, 29},
      {"30 days read back a fraction of a millisecond short", now - 30 + 0.4 * ms, 30},
      {"yesterday evening", EncodeDate(2026, 12, 11) + EncodeTime(18, 0, 0, 0), 0},
      {"in the future", now + 2.5, 2},
      {"never read (0)", 0, 46368},
  };
  for (const auto& c : cases) EXPECT_EQ(CacheEntryAgeDays(now, c.LastAccess), c.Days) << c.Name;
  EXPECT_TRUE(IsStaleCacheEntry(now, now - 30, 30));
  EXPECT_FALSE(IsStaleCacheEntry(now, now - 30 + minute, 30));
  EXPECT_TRUE(IsStaleCacheEntry(now, now, 0));
}

TEST(UrlCacheRules, CookiesFoundText) {
  EXPECT_EQ(CookiesFoundText(0), "Cookies found: 0");
  EXPECT_EQ(CookiesFoundText(12), "Cookies found: 12");
}
