// Portable shared helpers: zero padding, clipboard format names, the next
// free capture name.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "rtl/Errors.h"
#include "framework/HelpersText.h"

namespace {

TEST(HelpersText, ZeroPadNumber) {
  struct {
    int64_t Value;
    int Width;
    const char* Want;
  } cases[] = {
      {7, 2, "07"}, {0, 2, "00"}, {42, 2, "42"}, {123, 2, "123"}, {5, 0, "5"}, {5, 6, "000005"},
      {4294967296LL, 12, "004294967296"},
  };
  for (const auto& c : cases) EXPECT_EQ(ZeroPadNumber(c.Value, c.Width), c.Want) << c.Value << "/" << c.Width;
}

TEST(HelpersText, ClipboardFormatNames) {
  struct {
    uint32_t Format;
    const char* Want;
  } cases[] = {
      {1, "Text"}, {2, "Bitmap"}, {7, "Text in OEM character set"}, {13, "Unicode"}, {16, "Locale"},
      {128, "Owner display format"}, {131, "Metafile representation of a private data format"},
      {12, "Sound wave"},
  };
  for (const auto& c : cases) EXPECT_STREQ(StandardClipboardFormatName(c.Format), c.Want) << c.Format;
  for (uint32_t none : {0u, 17u, 127u, 132u, 0xC000u, 0xFFFFFFFFu}) EXPECT_EQ(StandardClipboardFormatName(none), nullptr) << none;
}

TEST(HelpersText, NextCaptureName) {
  std::set<std::string> taken;
  auto exists = [&](const std::string& p) { return taken.count(p) > 0; };
  // An empty folder, then today's 00 and 01 taken; with or without "\".
  EXPECT_EQ(NextCaptureName("C:\\cap\\", "021209", exists), "C:\\cap\\02120900.bmp");
  taken = {"C:\\cap\\02120900.bmp", "C:\\cap\\02120901.bmp", "C:\\cap\\02120803.bmp"};
  EXPECT_EQ(NextCaptureName("C:\\cap\\", "021209", exists), "C:\\cap\\02120902.bmp");
  EXPECT_EQ(NextCaptureName("C:\\cap", "021209", exists), "C:\\cap\\02120902.bmp");
  // A gap is filled first.
  taken = {"C:\\cap\\02120901.bmp"};
  EXPECT_EQ(NextCaptureName("C:\\cap", "021209", exists), "C:\\cap\\02120900.bmp");
  // Only 99 free: the last name of the day.
  taken.clear();
  for (int i = 0; i < 99; ++i) taken.insert("C:\\cap\\021209" + ZeroPadNumber(i, 2) + ".bmp");
  EXPECT_EQ(NextCaptureName("C:\\cap", "021209", exists), "C:\\cap\\02120999.bmp");
  // All hundred names taken: an error naming the last, no name reused, and
  // no endless search (a folder that claims every name exists).
  taken.insert("C:\\cap\\02120999.bmp");
  const std::function<bool(const std::string&)> allTaken[] = {exists, [](const std::string&) { return true; }};
  for (const auto& everything : allTaken) {
    try {
      NextCaptureName("C:\\cap", "021209", everything);
      ADD_FAILURE() << "no error when every name is taken";
    } catch (const EFCreateError& e) {
      EXPECT_NE(e.Message.find("C:\\cap\\02120999.bmp"), std::string::npos) << e.Message;
    }
  }
}

}  // namespace
