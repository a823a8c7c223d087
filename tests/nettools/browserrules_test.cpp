// The browser panel's rules: the ambient download-control value, the
// progress text for values near the 32-bit limit, and the address history's
// back, forward and top edges.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "nettools/BrowserRules.h"
#include "rtl/StringList.h"

namespace {

using O = TDlControlOption;

TEST(BrowserRules, DownloadControlFlags) {
  EXPECT_EQ(DownloadControlFlags(DefaultDownloadOptions), 0x70u);
  EXPECT_EQ(DownloadControlFlags({}), 0u);
  EXPECT_EQ(DownloadControlFlags({O::dlNoScripts, O::dlSilent}), 0x40000080u);
  EXPECT_EQ(DownloadControlFlags({O::dlOffline}), 0x80000000u);
  TDlOptions all;
  for (int i = 0; i < DlControlOptionCount; ++i) all.Include(static_cast<O>(i));
  EXPECT_EQ(DownloadControlFlags(all), 0xF007FFF0u);
}

TEST(BrowserRules, ProgressPercent) {
  struct TCase {
    int32_t Progress, Max;
    const char* Text;
  } cases[] = {
      {50, 200, "25%"},      {5, 0, "0%"},         {5, -1, "0%"},
      {INT_MAX, INT_MAX, "100%"}, {INT_MAX - 1, INT_MAX, "99%"}, {INT_MAX / 2 + 1, INT_MAX, "50%"},
      {21474837, INT_MAX, "1%"},  {INT_MAX, 1, "214748364700%"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ProgressPercentText(c.Progress, c.Max), c.Text) << c.Progress << "/" << c.Max;
}

std::vector<std::string> Items(const TStrings& L) {
  std::vector<std::string> v;
  for (int i = 0; i < L.Count(); ++i) v.push_back(L[i]);
  return v;
}

TEST(BrowserRules, AddressHistory) {
  TStringList h;
  h.SetText("http://c/\nhttp://b/\nhttp://a/");
  // Back: one entry newer, or the newest from the top or from a text the
  // list lacks.
  EXPECT_EQ(HistoryBackIndex(h, "http://a/"), 1);
  EXPECT_EQ(HistoryBackIndex(h, "http://b/"), 0);
  EXPECT_EQ(HistoryBackIndex(h, "http://c/"), 0);
  EXPECT_EQ(HistoryBackIndex(h, "typed"), 0);
  // Forward: the next older entry, the second from the top or from an
  // unknown text, nothing past the last.
  EXPECT_EQ(HistoryForwardIndex(h, "http://c/"), 1);
  EXPECT_EQ(HistoryForwardIndex(h, "typed"), 1);
  EXPECT_EQ(HistoryForwardIndex(h, "http://b/"), 2);
  EXPECT_EQ(HistoryForwardIndex(h, "http://a/"), -1);
  TStringList empty, one;
  one.Add("x");
  EXPECT_EQ(HistoryBackIndex(empty, ""), -1);
  EXPECT_EQ(HistoryForwardIndex(empty, ""), -1);
  EXPECT_EQ(HistoryForwardIndex(one, "x"), -1);
  // Typing an address the list has moves it up, whatever its case.
  PutAddressOnTop(h, "HTTP://A/");
  EXPECT_EQ(Items(h), (std::vector<std::string>{"HTTP://A/", "http://c/", "http://b/"}));
  PutAddressOnTop(h, "http://d/");
  PutAddressOnTop(h, "");
  EXPECT_EQ(Items(h), (std::vector<std::string>{"http://d/", "HTTP://A/", "http://c/", "http://b/"}));
}

}  // namespace
