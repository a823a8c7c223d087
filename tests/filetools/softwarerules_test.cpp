// The software search's drive roots and word filters.
#include <gtest/gtest.h>

#include "filetools/SoftwareRules.h"

TEST(SoftwareRules, DriveEntriesAreCToZ) {
  EXPECT_EQ(SoftwareSearchRoot(0), "c:\\");
  EXPECT_EQ(SoftwareSearchRoot(23), "z:\\");
  EXPECT_EQ(SoftwareSearchRoot(24), "");
  EXPECT_EQ(SoftwareSearchRoot(-1), "");
}

TEST(SoftwareRules, WordFilters) {
  const struct {
    const char* Name;
    TSoftwareFilter Filter;
    const char* Company;
    const char* Description;
    bool Kept;
  } cases[] = {
      {"no filter keeps all", {}, "", "", true},
      {"company word found", {true, "Soft", false, ""}, "Brel Software", "", true},
      {"company word is case-sensitive", {true, "soft", false, ""}, "Brel Software", "", false},
      {"company word missing", {true, "Acme", false, ""}, "Brel Software", "", false},
      // An empty word is never found: a checked filter without a word keeps nothing.
      {"empty company word", {true, "", false, ""}, "Brel Software", "", false},
      {"empty word, filter off", {false, "", false, ""}, "Brel Software", "", true},
      {"description word found", {false, "", true, "Editor"}, "", "Hex Editor", true},
      {"both must hold", {true, "Brel", true, "Viewer"}, "Brel Software", "Hex Editor", false},
      {"both hold", {true, "Brel", true, "Hex"}, "Brel Software", "Hex Editor", true},
  };
  for (const auto& c : cases) EXPECT_EQ(SoftwareFilterKeeps(c.Filter, c.Company, c.Description), c.Kept) << c.Name;
}
