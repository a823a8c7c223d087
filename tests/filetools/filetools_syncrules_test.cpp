// Folder synchronisation's decisions: which folder pairs are refused,
// which files one pass copies (new, newer by two seconds or more, never
// back to the source), and the closing message with failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filetools/FolderSyncRules.h"

namespace {

constexpr int64_t S = SyncTicksPerSecond;
constexpr int64_t T0 = 130'000'000'000'000'000;  // some day in 2012

std::string Steps(const std::vector<TSyncStep>& Steps) {
  std::string s;
  for (const TSyncStep& st : Steps) s += (s.empty() ? "" : " ") + st.Name + (st.Kind == TSyncCopy::New ? "+" : ">");
  return s;
}

TEST(SyncRules, RefusedFolderPairs) {
  struct TCase {
    const char* Left;
    const char* Right;
    bool Refused;
  };
  const TCase cases[] = {
      {"", "C:\\b", true},
      {"C:\\a", "", true},
      {"C:\\a", "C:\\a", true},
      {"C:\\a\\", "c:\\A", true},
      {"C:\\a", "C:\\ab", false},
      {"C:\\a\\", "D:\\a\\", false},
  };
  for (const TCase& c : cases) EXPECT_EQ(SyncFoldersRefused(c.Left, c.Right), c.Refused) << c.Left << " | " << c.Right;
  EXPECT_EQ(SyncFolderPath("C:\\a"), "C:\\a\\");
  EXPECT_EQ(SyncFolderPath("C:\\a\\"), "C:\\a\\");
}

TEST(SyncRules, OnePassCopiesNewAndNewerFilesOnly) {
  struct TCase {
    const char* Name;
    std::vector<TSyncFile> Source, Target;
    bool MustExist;
    std::string Expected;  // name+ new, name> newer
  };
  const TCase cases[] = {
      {"only in source", {{"a.txt", T0}}, {}, false, "a.txt+"},
      {"only in source, must exist", {{"a.txt", T0}}, {}, true, ""},
      {"only in target is left alone", {}, {{"b.txt", T0}}, false, ""},
      {"source newer", {{"a.txt", T0 + 10 * S}}, {{"a.txt", T0}}, true, "a.txt>"},
      {"target newer is never copied back", {{"a.txt", T0}}, {{"a.txt", T0 + 10 * S}}, false, ""},
      {"equal", {{"a.txt", T0}}, {{"a.txt", T0}}, false, ""},
      {"1.9 s newer is no difference", {{"a.txt", T0 + 19 * S / 10}}, {{"a.txt", T0}}, false, ""},
      {"odd second across an even one", {{"a.txt", T0 + 2 * S}}, {{"a.txt", T0 + S}}, false, ""},
      {"exactly 2 s newer", {{"a.txt", T0 + 2 * S}}, {{"a.txt", T0}}, false, "a.txt>"},
      {"names match without case", {{"README.TXT", T0 + 5 * S}}, {{"readme.txt", T0}}, false, "README.TXT>"},
      {"source order kept",
       {{"c", T0}, {"a", T0 + 9 * S}, {"b", T0}},
       {{"a", T0}, {"b", T0}},
       false,
       "c+ a>"},
  };
  for (const TCase& c : cases) EXPECT_EQ(Steps(PlanSyncPass(c.Source, c.Target, c.MustExist)), c.Expected) << c.Name;
}

TEST(SyncRules, BothWaysIsTwoPasses) {
  const std::vector<TSyncFile> left{{"l.txt", T0}, {"both.txt", T0}}, right{{"r.txt", T0}, {"both.txt", T0 + 60 * S}};
  EXPECT_EQ(Steps(PlanSyncPass(left, right, false)), "l.txt+");
  EXPECT_EQ(Steps(PlanSyncPass(right, left, false)), "r.txt+ both.txt>");
}

TEST(SyncRules, OutcomeTextNamesFailures) {
  TSyncOutcome ok;
  ok.Copied = 3;
  EXPECT_EQ(SyncOutcomeText(ok), "Synchronization complete...");

  TSyncOutcome one;
  one.Failed.push_back({"D:\\t\\a.txt", "Access denied."});
  EXPECT_EQ(SyncOutcomeText(one), "Synchronization finished, but 1 file could not be copied:\r\nD:\\t\\a.txt: Access denied.");

  TSyncOutcome many;
  for (int i = 0; i < 12; ++i) many.Failed.push_back({"f" + std::to_string(i), "x"});
  TSyncOutcome all = one;
  all.Add(many);
  const std::string text = SyncOutcomeText(all);
  EXPECT_NE(text.find("but 13 files could not be copied:"), std::string::npos) << text;
  EXPECT_NE(text.find("f8: x"), std::string::npos) << text;
  EXPECT_EQ(text.find("f9: x"), std::string::npos) << "only the first ten named: " << text;
  EXPECT_NE(text.find("... and 3 more"), std::string::npos) << text;
}

}  // namespace
