// The URL cache walker under Wine, over entries the test commits to its
// prefix's cache (named after its process, so that tests side by side
// never meet): where Wine's extended search is a stub, the plain one with
// the same pattern and the filter's types; reading and deleting one entry;
// and what happens without WinInet.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rtl/Strings.h"
#include "services/walk/UrlCacheWalker.h"
#include "tests/support/UrlCacheSeed.h"

namespace {

class UrlCacheWalkerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string id = IntToStr(GetCurrentProcessId());
    Page = "http://walker" + id + ".test/page.html";
    Cookie = "Cookie:user@walker" + id + ".test/";
    Visited = "Visited:user@http://walker" + id + ".test/seen.html";
    ASSERT_TRUE(CommitCacheEntry(Page, NORMAL_CACHE_ENTRY));
    ASSERT_TRUE(CommitCacheEntry(Cookie, COOKIE_CACHE_ENTRY));
    ASSERT_TRUE(CommitCacheEntry(Visited, URLHISTORY_CACHE_ENTRY));
  }
  static void TearDownTestSuite() {
    for (const std::string* url : {&Page, &Cookie, &Visited}) DeleteUrlCacheEntryA(url->c_str());
  }

  // The URLs the walker hands over with this pattern and filter.
  std::vector<std::string> Enumerate(TSearchPattern Pattern, TFilterOptions Filter = DefaultFilterOptions) {
    std::vector<std::string> urls;
    Walker.SearchPattern = Pattern;
    Walker.FilterOptions = Filter;
    Walker.OnEntry = [&](TObject* Sender, bool&) {
      EXPECT_EQ(Sender, &Walker);
      urls.push_back(Walker.SourceUrlName);
    };
    Walker.EnumerateEntries();
    return urls;
  }
  static bool Has(const std::vector<std::string>& URLs, const std::string& URL) {
    return std::find(URLs.begin(), URLs.end(), URL) != URLs.end();
  }

  static inline std::string Page, Cookie, Visited;
  TUrlCacheWalker Walker{nullptr};
};

}  // namespace

TEST_F(UrlCacheWalkerTest, EachPatternFindsItsOwnEntries) {
  ASSERT_TRUE(TUrlCacheWalker::LibraryFound());
  const struct {
    const char* Name;
    TSearchPattern Pattern;
    bool Page, Cookie, Visited;
  } cases[] = {
      {"cookies", TSearchPattern::spCookies, false, true, false},
      {"history", TSearchPattern::spHistory, false, false, true},
      {"pages", TSearchPattern::spUrl, true, false, false},
      {"all", TSearchPattern::spAll, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<std::string> urls = Enumerate(c.Pattern);
    EXPECT_EQ(Has(urls, Page), c.Page);
    EXPECT_EQ(Has(urls, Cookie), c.Cookie);
    EXPECT_EQ(Has(urls, Visited), c.Visited);
  }
}

TEST_F(UrlCacheWalkerTest, TheFilterKeepsToItsEntryTypes) {
  EXPECT_TRUE(Enumerate(TSearchPattern::spAll, 0).empty()) << "the empty set";
  const std::vector<std::string> cookies =
      Enumerate(TSearchPattern::spAll, FilterOf({TFilterOption::COOKIE_ENTRY}));
  EXPECT_TRUE(Has(cookies, Cookie));
  EXPECT_FALSE(Has(cookies, Page));
  EXPECT_FALSE(Has(cookies, Visited));
  EXPECT_EQ(FilterOf({TFilterOption::NORMAL_ENTRY, TFilterOption::STICKY_ENTRY, TFilterOption::COOKIE_ENTRY,
                      TFilterOption::URLHISTORY_ENTRY, TFilterOption::TRACK_OFFLINE_ENTRY,
                      TFilterOption::TRACK_ONLINE_ENTRY}),
            DefaultFilterOptions);
}

TEST_F(UrlCacheWalkerTest, CancelEndsTheEnumeration) {
  int seen = 0;
  Walker.SearchPattern = TSearchPattern::spAll;
  Walker.OnEntry = [&](TObject*, bool& Cancel) {
    ++seen;
    Cancel = true;
  };
  Walker.EnumerateEntries();
  EXPECT_EQ(seen, 1);
}

TEST_F(UrlCacheWalkerTest, GetEntryReadsTheFieldsAndAFailureLeavesThemEmpty) {
  ASSERT_EQ(Walker.GetEntry(Page), 0u);
  EXPECT_EQ(Walker.SourceUrlName, Page);
  EXPECT_EQ(Walker.Size, 3u);
  EXPECT_EQ(Walker.CacheEntryType & NORMAL_CACHE_ENTRY, static_cast<uint32_t>(NORMAL_CACHE_ENTRY));
  EXPECT_NE(Walker.LocalFileName, "");
  EXPECT_GT(Walker.LastAccessTime, 0);

  // Not the page's fields under another URL.
  EXPECT_EQ(Walker.GetEntry("http://walker.test/not-cached.html"), static_cast<uint32_t>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(Walker.SourceUrlName, "");
  EXPECT_EQ(Walker.LocalFileName, "");
  EXPECT_EQ(Walker.Size, 0u);
  EXPECT_EQ(Walker.LastAccessTime, 0);
}

TEST_F(UrlCacheWalkerTest, DeleteEntry) {
  const std::string url = "http://walker" + IntToStr(GetCurrentProcessId()) + ".test/gone.html";
  ASSERT_TRUE(CommitCacheEntry(url, NORMAL_CACHE_ENTRY));
  ASSERT_EQ(Walker.GetEntry(Page), 0u);
  // Not there: an error code, and the current entry stays.
  EXPECT_EQ(Walker.DeleteEntry("http://walker.test/not-cached.html"), static_cast<uint32_t>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(Walker.SourceUrlName, Page);

  EXPECT_EQ(Walker.DeleteEntry(url), 0u);
  EXPECT_EQ(Walker.SourceUrlName, "");
  EXPECT_NE(Walker.GetEntry(url), 0u);
  EXPECT_FALSE(Has(Enumerate(TSearchPattern::spUrl), url));
  EXPECT_NE(Walker.DeleteEntry(url), 0u) << "deleted twice";
}

TEST_F(UrlCacheWalkerTest, WithoutWinInetNothingIsFoundOrDeleted) {
  ASSERT_EQ(Walker.GetEntry(Page), 0u);
  TUrlCacheLibraryAbsence absent;
  EXPECT_FALSE(TUrlCacheWalker::LibraryFound());
  EXPECT_TRUE(Enumerate(TSearchPattern::spAll).empty());
  EXPECT_EQ(Walker.GetEntry(Page), 2u);
  EXPECT_EQ(Walker.DeleteEntry(Page), 2u) << "a delete that did nothing is no success";
  EXPECT_EQ(Walker.SourceUrlName, Page) << "nothing cleared";
}
