// The cookie manager (view 60) on a plain form through the shared test
// host: over cookies committed to the test prefix's cache (named after
// this process), and over stand-in caches for an empty cache and for
// errors part way through the listing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "nettools/CookieList.h"
#include "nettools/CookieManagerView.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"
#include "framework/PanelLoader.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"
#include "tests/support/TestViewHost.h"
#include "tests/support/UITestSupport.h"
#include "tests/support/UrlCacheSeed.h"
#include "ui/Classes.h"
#include "ui/ComCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"
#include "widgets/Classes.h"

namespace {

const char* const kPanels = R"(PRBWForm: TForm {
  GeneralPanel: TPanel {
    Align = alClient
    GeneralLowerPanel: TPanel {
      Align = alBottom
      Height = 30
      Visible = False
      GeneralActionBtn: TButton { Left = 4 Top = 2 }
      GeneralBtn2: TButton { Left = 90 Top = 2 Visible = False }
    }
  }
}
)";

using TRow = std::vector<std::string>;

class CookieManagerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterUIComponentClasses();
    RegisterWidgetComponentClasses();
  }
  void SetUp() override {
    Form = new TForm(Application);
    Form->SetName("PRBWForm");
    Form->SetBounds(0, 0, 700, 400);
    LoadPanelDescription(*Form, kPanels, "test panels", THandlerTable());
    Host.Form = Form;
    Host.Shown = static_cast<int>(TViewId::CookieManager);
    View.Install(Host);
    View.Build(Host);
  }
  void TearDown() override {
    Host.TearDownSlots();
    Form->Free();
  }
  TListView& List() { return *Host.SlotAs<TListView>(TViewSlot::MainList); }
  std::map<std::string, TRow> RowsByUrl() {
    std::map<std::string, TRow> rows;
    for (int i = 0; i < List().Items().Count(); ++i) {
      TListItem* item = List().Items()[i];
      TRow r{item->Caption()};
      for (int j = 0; j < item->SubItems().Count(); ++j) r.push_back(item->SubItems()[j]);
      rows[r.back()] = r;
    }
    return rows;
  }
  void Click(const char* Button) {
    Host.Named<TButton>(Button)->OnClick(nullptr);
  }

  TForm* Form = nullptr;
  TTestViewHost Host;
  TCookieManagerView View;
};

}  // namespace

TEST_F(CookieManagerTest, ListsTheCacheCookiesAndDeletesTheSelectedOne) {
  EXPECT_EQ(Host.Named<TButton>("GeneralActionBtn")->Caption(), "Get Cookies");
  EXPECT_EQ(Host.Named<TButton>("GeneralBtn2")->Caption(), "Delete Cookie");
  const std::string id = IntToStr(GetCurrentProcessId());
  const std::string withUser = "Cookie:user@cm" + id + ".test/";
  const std::string noUser = "Cookie:cm" + id + ".test/path/";
  const std::string page = "http://cm" + id + ".test/page.html";
  ASSERT_TRUE(CommitCacheEntry(withUser, COOKIE_CACHE_ENTRY));
  ASSERT_TRUE(CommitCacheEntry(noUser, COOKIE_CACHE_ENTRY));
  ASSERT_TRUE(CommitCacheEntry(page, NORMAL_CACHE_ENTRY));

  Click("GeneralActionBtn");
  std::map<std::string, TRow> rows = RowsByUrl();
  ASSERT_EQ(rows.count(withUser), 1u);
  ASSERT_EQ(rows.count(noUser), 1u);
  EXPECT_EQ(rows.count(page), 0u) << "pages are no cookies";
  EXPECT_EQ(rows[withUser][0], "cm" + id + ".test");
  EXPECT_EQ(rows[noUser][0], "Cookie:cm" + id + ".test/path");
  for (const auto& [url, row] : rows) {
    ASSERT_EQ(row.size(), 5u) << url;
    EXPECT_GE(StrToIntDef(row[1], -1), 0) << url;
  }
  EXPECT_EQ(Host.Status[3], "Cookies found: " + IntToStr(List().Items().Count()));

  // Delete the first: told so, gone from the cache and from the list.
  for (int i = 0; i < List().Items().Count(); ++i)
    if (List().Items()[i]->SubItems()[3] == withUser) List().SetSelected(List().Items()[i]);
  const int before = List().Items().Count();
  TBoxRecorder boxes;
  Click("GeneralBtn2");
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Cookie successfully deleted.."});
  rows = RowsByUrl();
  EXPECT_EQ(rows.count(withUser), 0u);
  EXPECT_EQ(rows.count(noUser), 1u);
  EXPECT_EQ(List().Items().Count(), before - 1);
  EXPECT_EQ(Host.Status[3], "Cookies found: " + IntToStr(before - 1));
  DWORD size = 0;
  EXPECT_FALSE(GetUrlCacheEntryInfoA(withUser.c_str(), nullptr, &size));

  // Nothing selected: nothing happens.
  boxes.Boxes.clear();
  List().SetSelected(nullptr);
  Click("GeneralBtn2");
  EXPECT_TRUE(boxes.Texts().empty());
  DeleteUrlCacheEntryA(noUser.c_str());
  DeleteUrlCacheEntryA(page.c_str());
}

namespace {

// A cache of the test's own: entries handed out in order, with a step
// that fails with a given error (a buffer too small is asked again).
struct TFakeCache {
  struct TStep {
    std::string Url;  // "" for a failure
    DWORD Type = COOKIE_CACHE_ENTRY;
    DWORD Error = 0;
    DWORD Needs = 0;  // bytes the entry needs; more than offered fails with 122
  };
  std::vector<TStep> Steps;
  size_t Next = 0;
  int FindNextCalls = 0, Closed = 0;
  bool DeleteAnswer = false;
  std::vector<std::string> Deleted;
  HANDLE Handle = reinterpret_cast<HANDLE>(0x1234);

  BOOL Give(INTERNET_CACHE_ENTRY_INFOA* Entry, DWORD* Size) {
    if (Next >= Steps.size()) {
      SetLastError(ERROR_NO_MORE_ITEMS);
      return FALSE;
    }
    const TStep& s = Steps[Next];
    if (s.Url.empty()) {
      SetLastError(s.Error);
      return FALSE;
    }
    if (s.Needs > *Size) {
      *Size = s.Needs;
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return FALSE;
    }
    *Entry = INTERNET_CACHE_ENTRY_INFOA{};
    Entry->dwStructSize = sizeof(*Entry);
    Entry->lpszSourceUrlName = const_cast<char*>(s.Url.c_str());
    Entry->CacheEntryType = s.Type;
    Entry->dwHitRate = 7;
    ++Next;
    return TRUE;
  }
  TCookieCacheCalls Calls() {
    return {[this](const char* Pattern, INTERNET_CACHE_ENTRY_INFOA* E, DWORD* Size) -> HANDLE {
              EXPECT_EQ(Pattern, nullptr);
              return Give(E, Size) ? Handle : nullptr;
            },
            [this](HANDLE H, INTERNET_CACHE_ENTRY_INFOA* E, DWORD* Size) {
              EXPECT_EQ(H, Handle);
              // A loop that never stops would run far past any step.
              if (++FindNextCalls > 100) throw std::runtime_error("the listing does not stop");
              return Give(E, Size);
            },
            [this](HANDLE H) {
              EXPECT_EQ(H, Handle);
              ++Closed;
              return TRUE;
            },
            [this](const char* URL) {
              Deleted.push_back(URL);
              return DeleteAnswer ? TRUE : FALSE;
            }};
  }
};

std::vector<std::string> Addresses(TListView& List) {
  std::vector<std::string> out;
  for (int i = 0; i < List.Items().Count(); ++i) out.push_back(List.Items()[i]->Caption());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST_F(CookieManagerTest, AnEmptyCacheFindsNoCookies) {
  TFakeCache cache;
  const TCookieCacheCalls calls = cache.Calls();
  View.SetCache(calls);
  List().Items().Add()->SetCaption("left from before");
  Click("GeneralActionBtn");
  EXPECT_EQ(List().Items().Count(), 0);
  EXPECT_EQ(Host.Status[3], "Cookies found: 0");
  EXPECT_EQ(cache.Closed, 0) << "no search to close";
}

TEST_F(CookieManagerTest, AnyErrorButABufferTooSmallEndsTheListingAndClosesTheSearch) {
  const DWORD errors[] = {ERROR_NO_MORE_ITEMS, ERROR_INVALID_PARAMETER, ERROR_ACCESS_DENIED, ERROR_INVALID_HANDLE,
                          ERROR_NOT_ENOUGH_MEMORY};
  for (DWORD error : errors) {
    SCOPED_TRACE(error);
    TFakeCache cache;
    cache.Steps = {{"Cookie:a@one.test/"},
                   {"http://page.test/", NORMAL_CACHE_ENTRY},
                   {"Cookie:b@two.test/", COOKIE_CACHE_ENTRY, 0, 9000},  // a larger entry: asked again
                   {"", 0, error},
                   {"Cookie:c@never.test/"}};
    const TCookieCacheCalls calls = cache.Calls();
    View.SetCache(calls);
    Click("GeneralActionBtn");
    EXPECT_EQ(Addresses(List()), (std::vector<std::string>{"one.test", "two.test"}));
    EXPECT_EQ(Host.Status[3], "Cookies found: 2");
    EXPECT_EQ(cache.Closed, 1);
    EXPECT_EQ(cache.FindNextCalls, 4);
  }
}

TEST_F(CookieManagerTest, AFailedDeleteSaysSoAndKeepsTheList) {
  TFakeCache cache;
  cache.Steps = {{"Cookie:a@one.test/"}};
  const TCookieCacheCalls calls = cache.Calls();
  View.SetCache(calls);
  Click("GeneralActionBtn");
  ASSERT_EQ(List().Items().Count(), 1);
  List().SetSelected(List().Items()[0]);
  TBoxRecorder boxes;
  Click("GeneralBtn2");
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Error deleting cookie.."});
  EXPECT_EQ(cache.Deleted, std::vector<std::string>{"Cookie:a@one.test/"});
  EXPECT_EQ(List().Items().Count(), 1);
}

TEST(CookieDates, FileTimeToDateTextGoesThroughTheDosStamp) {
  auto localFileTime = [](int Y, int M, int D, int H, int N, int S) {
    SYSTEMTIME st{static_cast<WORD>(Y), static_cast<WORD>(M), 0, static_cast<WORD>(D), static_cast<WORD>(H),
                  static_cast<WORD>(N), static_cast<WORD>(S), 0};
    FILETIME local, utc;
    SystemTimeToFileTime(&st, &local);
    LocalFileTimeToFileTime(&local, &utc);
    return utc;
  };
  const std::string never = "01/01/80 12:00:00 AM";
  EXPECT_EQ(FileTimeToDateText(FILETIME{}), never) << "0";
  EXPECT_EQ(FileTimeToDateText(localFileTime(1979, 12, 31, 12, 0, 0)), never) << "before the DOS stamps";
  EXPECT_EQ(FileTimeToDateText(localFileTime(2026, 3, 4, 5, 6, 8)),
            DateTimeToStr(EncodeDate(2026, 3, 4) + EncodeTime(5, 6, 8, 0)));
  // Two-second steps.
  EXPECT_EQ(FileTimeToDateText(localFileTime(2026, 3, 4, 5, 6, 9)),
            DateTimeToStr(EncodeDate(2026, 3, 4) + EncodeTime(5, 6, 8, 0)));
}
