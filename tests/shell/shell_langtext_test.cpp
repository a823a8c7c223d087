// The portable reading of language files: the private-profile rules on a
// table of texts (the same table the Windows build holds against the
// system's functions), and list values split at the separator.
#include <gtest/gtest.h>

#include "LangTextCases.h"
#include "framework/LangText.h"

namespace {

TEST(LangText, PrivateProfileRules) {
  for (const TLangTextCase& c : LangTextCases()) {
    const TLanguageText text(c.Text);
    EXPECT_EQ(text.Read(c.Section, c.Key, kNoValue), c.Expected) << c.Name;
  }
}

TEST(LangText, ListsSplitAtTheSeparator) {
  const struct {
    const char* Value;
    const char* Separator;
    std::vector<std::string> Items;
  } cases[] = {
      {" one , two ,three, ", ",", {"one", "two", "three"}},
      {"a;;b", ";", {"a", "", "b"}},
      {"a -- b --", "--", {"a", "b"}},
      {"   ", ",", {}},
      {"", ",", {}},
      {" whole ", "", {"whole"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLanguageList(c.Value, c.Separator), c.Items) << c.Value;
}

}  // namespace
