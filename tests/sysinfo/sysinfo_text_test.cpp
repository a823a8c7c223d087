// Portable support routines: report list writers, durations, the version
// decision, text and date helpers.
#include <gtest/gtest.h>

#include <utility>

#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "sysinfo/Zorvek_Text.h"

namespace {

class TextTest : public testing::Test {
 protected:
  void SetUp() override { FormatSettings = DefaultFormatSettings(); }
};

TEST_F(TextTest, WriteList) {
  TStringList Items, Report;
  Report.Add("[Before]");
  WriteList(Items, "Count", "Mode", Report);
  EXPECT_EQ(Report.Count(), 2);
  EXPECT_EQ(Report[1], "Count=0");
  Items.Add("640 x 480 - 8 bit");
  Items.Add("");
  WriteList(Items, "IPCount", "IPAddress", Report);
  ASSERT_EQ(Report.Count(), 5);
  EXPECT_EQ(Report[2], "IPCount=2");
  EXPECT_EQ(Report[3], "IPAddress1=640 x 480 - 8 bit");
  EXPECT_EQ(Report[4], "IPAddress2=");
}

TEST_F(TextTest, BoolAndMediaTypeTexts) {
  EXPECT_EQ(BoolToText(true, true), "True");
  EXPECT_EQ(BoolToText(false, true), "False");
  EXPECT_EQ(BoolToText(true, false), "1");
  EXPECT_EQ(BoolToText(false, false), "0");
  const char* const kNames[] = {"Unknown", "Not Exists", "Removable", "Fixed", "Remote", "CDROM", "RAMDisk"};
  for (uint32_t i = 0; i < 7; ++i) EXPECT_EQ(MediaTypeToText(MediaTypeOf(i)), kNames[i]);
  EXPECT_EQ(MediaTypeOf(7), TMediaType::dtUnknown);
}

TEST_F(TextTest, FormatDuration) {
  struct Case {
    bool Whole, Full, Clock;
    int64_t Seconds;
    const char* Text;
  };
  const Case kCases[] = {
      {true, false, false, 0, "0 Seconds."},
      {true, false, false, 1, "1 Second."},
      {true, false, false, 59, "59 Seconds."},
      {false, false, false, 59, "59.00 Seconds."},
      {true, false, false, 3600, "1 Hour, 0 Minutes, 0 Seconds."},
      {true, false, false, 90061, "1 Day, 1 Hour, 1 Minute, 1 Second."},
      {true, false, false, 1209600, "2 Weeks, 0 Days, 0 Hours, 0 Minutes, 0 Seconds."},
      {true, false, false, 3157920000LL + 61, "1 Century, 0 Years, 0 Months, 0 Weeks, 0 Days, 0 Hours, 1 Minute, 1 Second."},
      {true, true, false, 61,
       "0 Centuries, 0 Years, 0 Months, 0 Weeks, 0 Days, 0 Hours, 1 Minute, 1 Second."},
      {true, false, true, 90061, "01:01:01"},
      {true, true, true, 31579200 + 2678400 + 604800 + 86400 + 3661, "01.01.08 01:01:01"},
      // More seconds than 32 bits hold.
      {true, false, false, 4294967296LL,
       "1 Century, 36 Years, 0 Months, 0 Weeks, 2 Days, 6 Hours, 28 Minutes, 16 Seconds."},
  };
  for (const Case& C : kCases)
    EXPECT_EQ(FormatDuration(C.Whole, C.Full, C.Clock, C.Seconds), C.Text) << C.Seconds;
}

TEST_F(TextTest, OSVersionCode) {
  struct Case {
    uint32_t Platform, Major, Minor;
    const char* CSD;
    uint8_t Code;
    const char* Name;
  };
  const Case kCases[] = {
      {2, 3, 51, "", 5, "Windows NT"},
      {2, 4, 0, "Service Pack 6", 6, "Windows NT"},
      {2, 5, 0, "", 7, "Windows 2000"},
      {2, 5, 1, "Service Pack 3", 9, "Windows XP"},
      {2, 5, 2, "", 7, "Windows 2000"},  // NT 5.2 is taken for 2000
      {2, 6, 1, "", 0, ""},              // a later NT is unknown
      {1, 4, 0, " B ", 2, "Windows 95"},
      {1, 4, 0, " C", 1, "Windows 95"},
      {1, 4, 0, "", 1, "Windows 95"},
      {1, 4, 10, "A ", 4, "Windows 98"},
      {1, 4, 10, "", 3, "Windows 98"},
      {1, 4, 90, "", 8, "Windows Millenium Edition"},
      {1, 5, 0, "", 0, ""},
      {0, 3, 10, "", 0, ""},
  };
  for (const Case& C : kCases) {
    const uint8_t Code = OSVersionCodeOf(C.Platform, C.Major, C.Minor, C.CSD);
    EXPECT_EQ(Code, C.Code) << C.Platform << " " << C.Major << "." << C.Minor;
    EXPECT_EQ(OSNameOf(Code), C.Name) << C.Platform << " " << C.Major << "." << C.Minor;
  }
}

TEST_F(TextTest, OSVersionOfEachCode) {
  struct Case {
    const char* Flags;  // the flags set, by name
    bool NTClassKey;
  };
  const Case kCases[] = {
      {"", false},   {"95", false}, {"95OSR2", false},  {"98", false}, {"98SE", false},
      {"NT", true},  {"NT", true},  {"NT 2000", true},  {"ME", false}, {"NT XP", true},
  };
  for (uint8_t Code = 0; Code < 10; ++Code) {
    SCOPED_TRACE("code " + std::to_string(Code));
    const Case& C = kCases[Code];
    const TOSVersion V = OSVersionOfCode(Code, false);
    const std::pair<bool, const char*> Named[] = {{V.IsNT, "NT"},     {V.Is95, "95"},     {V.Is95OSR2, "95OSR2"},
                                                  {V.Is98, "98"},     {V.Is98SE, "98SE"}, {V.Is2000, "2000"},
                                                  {V.IsME, "ME"},     {V.IsXP, "XP"}};
    std::string Flags;
    for (const auto& [Set, Name] : Named)
      if (Set) Flags += (Flags.empty() ? "" : " ") + std::string(Name);
    EXPECT_EQ(V.Code, Code);
    EXPECT_EQ(Flags, C.Flags);
    EXPECT_EQ(V.Name, OSNameOf(Code));
    EXPECT_EQ(V.DeviceClassKey, C.NTClassKey ? "SYSTEM\\CurrentControlSet\\Control\\Class"
                                             : "SYSTEM\\CurrentControlSet\\Services\\Class");
    EXPECT_FALSE(V.IsWin9xPlatform);
  }
  // The platform id is kept apart: an NT the table does not know is no 9x.
  EXPECT_TRUE(OSVersionOfCode(0, true).IsWin9xPlatform);
  EXPECT_FALSE(OSVersionOfCode(0, true).IsNT);
}

TEST_F(TextTest, SubstituteAndReplace) {
  EXPECT_EQ(SubstituteText("a\\\\b\\\\\\\\c", "\\\\", "\\"), "a\\b\\\\c");
  EXPECT_EQ(SubstituteText("Hello HELLO", "hello", "bye"), "bye bye");
  EXPECT_EQ(SubstituteText("abc", "", "x"), "abc");
  // Replaced text is not searched again.
  EXPECT_EQ(SubstituteText("aa", "a", "aa"), "aaaa");

  std::string T = "Tile TILE tile";
  ReplaceTextAll(T, "tile", "Wall");
  EXPECT_EQ(T, "Wall Wall Wall");
  // Repeated from the start: a replacement can make a new occurrence.
  T = "aabb";
  ReplaceTextAll(T, "ab", "");
  EXPECT_EQ(T, "");
  // A replacement that holds the searched text used to loop for ever.
  T = "%x% and %X%";
  ReplaceTextAll(T, "%x%", "[%X%]");
  EXPECT_EQ(T, "[%X%] and [%X%]");
  T = "abc";
  ReplaceTextAll(T, "", "z");
  EXPECT_EQ(T, "abc");
}

// Replace, search again from the start, until none is left: the plain
// statement of ReplaceTextAll for a Replace that does not hold Find.
std::string ReplaceFromStartEachTime(std::string T, const std::string& Find, const std::string& Replace) {
  for (;;) {
    const size_t At = UpperCase(T).find(UpperCase(Find));
    if (At == std::string::npos) return T;
    T.replace(At, Find.size(), Replace);
  }
}

TEST_F(TextTest, ReplaceTextAllSearchesAgainFromTheStart) {
  struct {
    const char* Text;
    const char* Find;
    const char* Replace;
    const char* Want;
  } cases[] = {
      {"aabb", "ab", "", ""},              // a removal joins the halves of the next
      {"aaabbb", "AB", "", ""},
      {"xabbx", "ab", "a", "xax"},         // the replacement begins the next
      {"abab", "aba", "b", "bb"},          // overlapping: the first to start wins
      {"aab", "ab", "ba", "baa"},          // a left neighbour completes one
      {"aaabb", "aab", "a", "a"},          // reaching back past the replacement
      {"ABc", "abc", "abd", "abd"},
      {"", "a", "b", ""},
      {"aaa", "aaaa", "", "aaa"},
  };
  for (const auto& c : cases) {
    std::string T = c.Text;
    ReplaceTextAll(T, c.Find, c.Replace);
    EXPECT_EQ(T, c.Want) << c.Text << " / " << c.Find << " / " << c.Replace;
  }
  // Short texts of a two-letter alphabet in both cases against the plain
  // statement: every way a replacement can make a new occurrence.
  const char kLetters[] = {'a', 'b', 'A', 'B'};
  uint32_t Seed = 12345;
  auto Word = [&](size_t MaxLength) {
    Seed = Seed * 1103515245u + 12345u;
    std::string w((Seed >> 16) % (MaxLength + 1), ' ');
    for (char& ch : w) {
      Seed = Seed * 1103515245u + 12345u;
      ch = kLetters[(Seed >> 16) % 4];
    }
    return w;
  };
  for (int i = 0; i < 3000; ++i) {
    const std::string Text = Word(12), Find = Word(3), Replace = Word(2);
    if (Find.empty() || UpperCase(Replace).find(UpperCase(Find)) != std::string::npos) continue;
    std::string T = Text;
    ReplaceTextAll(T, Find, Replace);
    ASSERT_EQ(T, ReplaceFromStartEachTime(Text, Find, Replace)) << Text << " / " << Find << " / " << Replace;
  }
  // Many occurrences in a long text: once through, not once per match.
  std::string Long;
  for (int i = 0; i < 200000; ++i) Long += "%windir%\\x;";
  ReplaceTextAll(Long, "%WINDIR%", "C:\\WINDOWS");
  EXPECT_EQ(Long.size(), 200000u * 13);
  EXPECT_EQ(Long.substr(0, 26), "C:\\WINDOWS\\x;C:\\WINDOWS\\x;");
}

TEST_F(TextTest, SmallTextHelpers) {
  EXPECT_EQ(ReverseText("abc"), "cba");
  EXPECT_EQ(ReverseText(""), "");
  EXPECT_EQ(StripBlanks("  a b\r\nc d  "), "abcd");
  EXPECT_EQ(StripBlanks("\t x\ty \t"), "x\ty");
  EXPECT_EQ(StripBlanks("a\rb\nc"), "a\rb\nc");  // only CR LF pairs go
  EXPECT_EQ(VolumeSerialText(0x1A2B3C4D), "1A2B-3C4D");
  EXPECT_EQ(VolumeSerialText(0), "0000-0000");
}

TEST_F(TextTest, MultiSzToTextStaysInsideTheBuffer) {
  const char kMulti[] = "one\0two\0\0three";
  EXPECT_EQ(MultiSzToText(kMulti, sizeof kMulti), "onetwo");
  // UTF-16 text of plain letters: the high bytes drop out.
  const char kWide[] = {'A', 0, 'T', 0, 'I', 0, 0, 0};
  EXPECT_EQ(MultiSzToText(kWide, sizeof kWide), "ATI");
  // No terminator at all: stops at the end of the returned size.
  const char kOpen[] = {'x', 'y', 'z'};
  EXPECT_EQ(MultiSzToText(kOpen, 2), "xy");
  EXPECT_EQ(MultiSzToText(kOpen, 0), "");
  EXPECT_EQ(MultiSzToText(nullptr, 10), "");
  // A single NUL at the very end.
  const char kTail[] = {'a', 0};
  EXPECT_EQ(MultiSzToText(kTail, 2), "a");

  EXPECT_EQ(TextToFirstNul("first\0second", 12), "first");
  EXPECT_EQ(TextToFirstNul("abc", 2), "ab");
  EXPECT_EQ(TextToFirstNul(nullptr, 5), "");
}

TEST_F(TextTest, ClusterBytesUse64Bits) {
  // 512 x 64 x 2,000,000 clusters is 65 GB: far past 32 bits.
  EXPECT_EQ(ClusterBytes(512, 64, 2000000), 65536000000LL);
  EXPECT_EQ(ClusterBytes(4096, 8, 0xFFFFFFFFu), 140737488322560LL);
  EXPECT_EQ(ClusterBytes(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu), INT64_MAX);
  EXPECT_EQ(ClusterBytes(0, 8, 100), 0);
}

TEST_F(TextTest, FileFlags) {
  // Case preserved, Unicode, ACLs, reparse points, sparse files; 255-character names.
  const TFileFlags F = FileFlagsFromSystem(0x2 | 0x4 | 0x8 | 0x80 | 0x40, 255);
  const bool kExpected[FileFlagCount] = {true, false, true, true, false, false, true, false, false, true, true, false};
  for (int i = 0; i < FileFlagCount; ++i) EXPECT_EQ(F.Contains(static_cast<TFileFlag>(i)), kExpected[i]) << i;
  EXPECT_FALSE(FileFlagsFromSystem(0, 254).Contains(fsLongFileNames));
  EXPECT_TRUE(FileFlagsFromSystem(0x00020000 | 0x00010000 | 0x8000 | 0x20 | 0x10 | 0x1, 8)
                  .Contains(fsDiskQuotasSupport));
}

TEST_F(TextTest, DateHelpers) {
  EXPECT_EQ(DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DaysInMonth(2100, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DaysInMonth(2026, 9), 30);
  EXPECT_EQ(DaysInMonth(2026, 12), 31);
  EXPECT_EQ(DaysInMonth(EncodeDate(2026, 4, 15)), 30);

  struct Case {
    int Year, Month, Week, Day;
    int EYear, EMonth, EDay;  // 0: no date
  };
  const Case kCases[] = {
      {2026, 3, 5, 1, 2026, 3, 29},   // last Sunday of March
      {2026, 10, 5, 1, 2026, 10, 25},
      {2026, 3, 2, 1, 2026, 3, 8},    // second Sunday
      {2026, 11, 1, 1, 2026, 11, 1},  // first Sunday is the 1st
      {2026, 5, 5, 6, 2026, 5, 29},   // last Friday of a month with five
      {2026, 5, 4, 7, 2026, 5, 23},   // fourth Saturday
      {2026, 3, 6, 1, 0, 0, 0},       // no sixth week
      {2026, 3, 0, 1, 0, 0, 0},
      {2026, 13, 1, 1, 0, 0, 0},
  };
  for (const Case& C : kCases) {
    const TDateTime D = NthWeekdayOfMonth(C.Year, C.Month, C.Week, C.Day);
    const TDateTime E = C.EYear ? EncodeDate(C.EYear, C.EMonth, C.EDay) : 0;
    EXPECT_EQ(D, E) << C.Year << "-" << C.Month << " week " << C.Week << " day " << C.Day;
  }

  TSysTime Rule;
  EXPECT_EQ(TransitionDate(Rule, 2026), 0);  // month 0: no transition
  Rule.wMonth = 10;
  Rule.wDay = 5;
  Rule.wDayOfWeek = 0;
  Rule.wHour = 3;
  EXPECT_EQ(TransitionDate(Rule, 2026), EncodeDate(2026, 10, 25) + EncodeTime(3, 0, 0, 0));
  Rule.wYear = 2027;  // absolute date
  Rule.wDay = 7;
  EXPECT_EQ(TransitionDate(Rule, 2026), EncodeDate(2027, 10, 7) + EncodeTime(3, 0, 0, 0));
  Rule.wDay = 40;  // not a date
  EXPECT_EQ(TransitionDate(Rule, 2026), 0);
}

}  // namespace
