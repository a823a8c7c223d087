// The navigation tables: ten groups with 64 buttons, the view ids they
// open, the View menu items that stand for buttons, and view titles.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/ViewTable.h"

namespace {

TEST(ViewTable, GroupsAndButtons) {
  struct {
    const char* Caption;
    int Image;
    int Buttons;
  } groups[NavGroupCount] = {
      {"Explore System", 0, 13}, {"Explore Windows", 2, 15}, {"NT/2000/XP Specific", 1, 5},
      {"Software/File Tools", 26, 6}, {"Network Tools", 27, 6}, {"System Tools", 24, 7},
      {"Clean && Repair", 35, 3}, {"Web Tools", 23, 2}, {"Graphics Tools", 29, 3}, {"Reports", 26, 4},
  };
  for (int g = 0; g < NavGroupCount; ++g) {
    EXPECT_STREQ(NavGroup(g).Caption, groups[g].Caption) << g;
    EXPECT_EQ(NavGroup(g).ImageIndex, groups[g].Image) << g;
    EXPECT_EQ(NavGroup(g).ButtonCount, groups[g].Buttons) << g;
  }
  EXPECT_EQ(NavButtonCount(), 64);
  EXPECT_EQ(NavButton(10, 0), nullptr);
  EXPECT_EQ(NavButton(0, 13), nullptr);
  EXPECT_EQ(NavButton(-1, 0), nullptr);
}

TEST(ViewTable, ButtonsOpenTheirViews) {
  struct {
    int Group, Button;
    const char* Caption;
    int View;
    const char* Panel;
  } cases[] = {
      {0, 0, "Main Monitor", 58, ""},
      {0, 1, "Machine", 0, ""},
      {0, 5, "Display", 4, "DisplayPanel"},
      {0, 8, "Drive Map", 30, "GeneralPanel"},
      {1, 7, "IE Info", 18, "IEPanel"},
      {1, 8, "Associations", 37, "ProgramStartPanel"},
      {2, 3, "Disk Sector Viewer", 57, "HexEditPanel"},
      {4, 2, "Network Trace", 32, "NetMonPanel"},
      {5, 3, "Folder Syncronization", 36, "DirSynchPanel"},
      {5, 4, "View && Tweak UI", 53, "GeneralPanel"},
      {8, 2, "Screen Capture", 49, "GraphicPanel"},
      {9, 1, "Export to HTML", NoView, ""},
      {9, 3, "Custom Report", 55, "CustomReportPanel"},
  };
  for (const auto& c : cases) {
    const TNavButton* b = NavButton(c.Group, c.Button);
    ASSERT_NE(b, nullptr) << c.Caption;
    EXPECT_STREQ(b->Caption, c.Caption);
    EXPECT_EQ(b->ViewId, c.View) << c.Caption;
    EXPECT_STREQ(b->Panel, c.Panel) << c.Caption;
  }
  // Every button opens a view of its own except the HTML export; every id
  // is a real view.
  std::set<int> views;
  for (int g = 0; g < NavGroupCount; ++g)
    for (int b = 0; b < NavGroup(g).ButtonCount; ++b) {
      int id = NavButton(g, b)->ViewId;
      if (id == NoView) continue;
      EXPECT_TRUE(id >= 0 && id < ViewCount) << NavButton(g, b)->Caption;
      EXPECT_TRUE(views.insert(id).second) << "view " << id << " twice";
    }
  EXPECT_EQ(views.size(), 63u);
}

TEST(ViewTable, MenuItemsStandForButtons) {
  // Tags 2 to 29 name the button of the same topic; the captions differ
  // only in their accelerators and letter case.
  auto plain = [](std::string s) {
    std::string r;
    for (char c : s)
      if (c != '&' && c != ' ' && c != '/') r += static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return r;
  };
  for (int tag = 0; tag < NavMenuItemCount; ++tag) {
    const TNavMenuItem* m = NavMenuItem(tag);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Tag, tag);
    if (tag < 2) {
      EXPECT_EQ(m->Group, -1);
      continue;
    }
    const TNavButton* b = NavButton(m->Group, m->Button);
    ASSERT_NE(b, nullptr) << tag;
    std::string menu = plain(m->Caption), button = plain(b->Caption);
    // "Date/Time info" against "Date / Time Info", "Installed fonts" ...
    EXPECT_EQ(menu, button) << "tag " << tag;
    EXPECT_EQ(m->Submenu, m->Group) << "tag " << tag;
  }
  EXPECT_STREQ(NavMenuItem(3)->Caption, "Dri&ve map");
  EXPECT_EQ(NavButton(NavMenuItem(3)->Group, NavMenuItem(3)->Button)->ViewId, 30);
  EXPECT_EQ(NavMenuItem(-1), nullptr);
  EXPECT_EQ(NavMenuItem(30), nullptr);
}

TEST(ViewTable, Titles) {
  struct {
    int Id;
    TViewTitleRule Rule;
    const char* Title;
  } cases[] = {
      {-1, TViewTitleRule::Default, ""},     {0, TViewTitleRule::Set, "Workstation Information"},
      {1, TViewTitleRule::Set, "Operation System Information"},
      {27, TViewTitleRule::Keep, ""},        {33, TViewTitleRule::Keep, ""},
      {35, TViewTitleRule::Keep, ""},        {53, TViewTitleRule::Set, "View && Tweak Windows UI Settings"},
      {58, TViewTitleRule::Set, "Probewise XP System Monitor"},
      {65, TViewTitleRule::Set, "Running Threads"},
      {66, TViewTitleRule::Default, ""},     {1000, TViewTitleRule::Default, ""},
      {-2147483647 - 1, TViewTitleRule::Default, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ViewTitleRule(c.Id), c.Rule) << c.Id;
    EXPECT_STREQ(ViewTitle(c.Id), c.Title) << c.Id;
  }
}

}  // namespace
