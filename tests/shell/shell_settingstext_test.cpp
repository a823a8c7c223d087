// What a stored setting reads as, whatever a hand edit left in the
// registry, and where a section's key lies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/BrelRegIniText.h"

namespace {

using TBytes = std::vector<uint8_t>;

TBytes Sz(const std::string& S) {
  TBytes b(S.begin(), S.end());
  b.push_back(0);
  return b;
}

TEST(SettingsText, StoredValuesReadByType) {
  const struct {
    const char* Case;
    uint32_t Type;
    TBytes Data;
    bool IsText;
    std::string Text;
    int32_t Number;  // with the default 77
    bool Flag;       // with the default true
  } cases[] = {
      {"number text", 1, Sz("12"), true, "12", 12, true},
      {"zero is false", 1, Sz("0"), true, "0", 0, false},
      {"negative", 1, Sz("-5"), true, "-5", -5, true},
      {"leading blanks", 1, Sz("  7"), true, "  7", 7, true},
      {"hexadecimal", 1, Sz("$10"), true, "$10", 16, true},
      {"not a number", 1, Sz("yes"), true, "yes", 77, true},
      {"past 32 bits", 1, Sz("4294967296"), true, "4294967296", 77, true},
      {"empty text", 1, Sz(""), true, "", 77, true},
      {"no bytes at all", 1, {}, true, "", 77, true},
      {"text to its first zero", 1, {'4', 0, '2', 0}, true, "4", 4, true},
      {"without its zero", 1, {'4', '2'}, true, "42", 42, true},
      {"expandable text", 2, Sz("%X%"), true, "%X%", 77, true},
      {"dword", 4, {0x2a, 0, 0, 0}, false, "", 42, true},
      {"dword zero", 4, {0, 0, 0, 0}, false, "", 0, false},
      {"dword negative", 4, {0xff, 0xff, 0xff, 0xff}, false, "", -1, true},
      {"dword of 3 bytes", 4, {1, 0, 0}, false, "", 77, true},
      {"dword of 8 bytes", 4, {1, 0, 0, 0, 0, 0, 0, 0}, false, "", 77, true},
      {"binary", 3, {'1', 0}, false, "", 77, true},
      {"binary without bytes is empty text", 3, {}, true, "", 77, true},
      {"multi-string", 7, {'1', 0, 0}, false, "", 77, true},
      {"big-endian dword", 5, {0, 0, 0, 1}, false, "", 77, true},
  };
  for (const auto& c : cases) {
    std::string text = "untouched";
    EXPECT_EQ(SettingsText(c.Type, c.Data.data(), c.Data.size(), text), c.IsText) << c.Case;
    EXPECT_EQ(text, c.IsText ? c.Text : "untouched") << c.Case;
    EXPECT_EQ(SettingsInteger(c.Type, c.Data.data(), c.Data.size(), 77), c.Number) << c.Case;
    EXPECT_EQ(SettingsBool(c.Type, c.Data.data(), c.Data.size(), true), c.Flag) << c.Case;
    if (c.Number == 77) {
      EXPECT_FALSE(SettingsBool(c.Type, c.Data.data(), c.Data.size(), false)) << c.Case;
    }
  }
}

TEST(SettingsText, SectionPaths) {
  const struct {
    std::string KeyPath, Section, Path;
  } cases[] = {
      {"Software\\Brel Software\\Probewise XP", "Config", "\\Software\\Brel Software\\Probewise XP\\Config"},
      {"\\Software\\X", "Config", "\\Software\\X\\Config"},
      {"Software\\X", "", "\\Software\\X"},
      {"Software\\X", "\\Other\\Key", "\\Other\\Key"},
      {"", "Config", "\\Config"},
      {"", "", "\\"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SettingsSectionPath(c.KeyPath, c.Section), c.Path) << c.KeyPath << " | " << c.Section;
}

}  // namespace
