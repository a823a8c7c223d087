// The view table: one row per view id with its title, help context, panel
// and guards; the shortcut bar's ten groups with 64 buttons and the View
// menu's items, all resolving to rows; and the view registry's rules.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "rtl/Component.h"
#include "framework/ViewRegistry.h"
#include "framework/ViewTable.h"

namespace {

TEST(ViewTable, EveryIdHasItsRow) {
  for (int id = 0; id < ViewCount; ++id) {
    const TViewRow* row = FindViewRow(id);
    ASSERT_NE(row, nullptr) << id;
    EXPECT_EQ(ViewNumber(row->Id), id);
    EXPECT_EQ(&ViewRow(row->Id), row) << id;
  }
  for (int id : {-1, 66, 1000, -2147483647 - 1}) EXPECT_EQ(FindViewRow(id), nullptr) << id;
}

TEST(ViewTable, HelpContexts) {
  // The help file's map, view by view; ids outside 0 to 65 open the contents.
  const int contexts[ViewCount] = {
      21,  150, 30,  40,  60,  70,  80,  90,  100, 50,  190, 110, 160, 170, 180, 240, 210,
      120, 230, 130, 220, 250, 140, 270, 280, 260, 300, 310, 290, 200, 350, 320, 340, 360,
      330, 370, 380, 400, 410, 420, 430, 480, 460, 470, 440, 450, 490, 500, 510, 520, 540,
      550, 530, 560, 570, 580, 590, 600, 610, 620, 650, 630, 640, 660, 670, 680,
  };
  for (int id = 0; id < ViewCount; ++id) EXPECT_EQ(FindViewRow(id)->HelpContext, contexts[id]) << "view " << id;
  EXPECT_EQ(DefaultHelpContext, 10);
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

// What a click on a button does: the view, its panel, when the fill runs
// and under which busy title.
TEST(ViewTable, ButtonsOpenTheirViews) {
  struct {
    int Group, Button;
    const char* Caption;
    TViewId View;
    const char* Panel;
    bool After;
    const char* Busy;
  } cases[] = {
      {0, 0, "Main Monitor", TViewId::MainMonitor, "ProgramStartPanel", false, ""},
      {0, 1, "Machine", TViewId::Machine, "WkStnPanel", false, ""},
      {0, 5, "Display", TViewId::Display, "DisplayPanel", false, ""},
      {0, 8, "Drive Map", TViewId::DriveMap, "GeneralPanel", false, ""},
      {1, 7, "IE Info", TViewId::IEInfo, "IEPanel", false, "Internet Explorer Data"},
      {1, 8, "Associations", TViewId::Associations, "ProgramStartPanel", true, ""},
      {1, 9, "Installed Fonts", TViewId::Fonts, "GeneralPanel", true, ""},
      {1, 11, "DCom servers", TViewId::DComServers, "GeneralPanel", false, "DCom Servers"},
      {2, 1, "Performance Data", TViewId::PerformanceData, "GeneralPanel", false, "Gathering Performance Data"},
      {2, 3, "Disk Sector Viewer", TViewId::SectorViewer, "HexEditPanel", false, ""},
      {3, 2, "Software Exports", TViewId::SoftwareSniffer, "SWExportPanel", false, ""},
      {3, 3, "Software Debug", TViewId::SoftwareDebug, "GeneralPanel", true, ""},
      {4, 1, "Network Ports", TViewId::NetworkPorts, "GeneralPanel", true, ""},
      {4, 2, "Network Trace", TViewId::NetworkMonitor, "NetMonPanel", false, ""},
      {5, 3, "Folder Syncronization", TViewId::FolderSync, "DirSynchPanel", false, ""},
      {5, 4, "View && Tweak UI", TViewId::TweakUI, "GeneralPanel", true, ""},
      {8, 2, "Screen Capture", TViewId::ScreenCapture, "GraphicPanel", false, ""},
      {9, 0, "Text Report", TViewId::TextReport, "", false, ""},
      {9, 3, "Custom Report", TViewId::CustomReport, "CustomReportPanel", false, ""},
  };
  for (const auto& c : cases) {
    const TNavButton* b = NavButton(c.Group, c.Button);
    ASSERT_NE(b, nullptr) << c.Caption;
    EXPECT_STREQ(b->Caption, c.Caption);
    ASSERT_EQ(b->View, c.View) << c.Caption;
    const TViewRow& row = ViewRow(b->View);
    EXPECT_STREQ(row.Panel, c.Panel) << c.Caption;
    EXPECT_EQ(row.FillAfterPanel, c.After) << c.Caption;
    EXPECT_STREQ(row.BusyCaption, c.Busy) << c.Caption;
  }
  // The HTML export opens no view of its own: it runs a command.
  const TNavButton* html = NavButton(9, 1);
  EXPECT_STREQ(html->Caption, "Export to HTML");
  EXPECT_EQ(html->View, TViewId::None);
  EXPECT_STRNE(html->Command, "");

  // Every other button opens a view of its own, every view at most once;
  // views no button opens: 27, the web view 33 and the disk analysis 34.
  std::set<int> views;
  for (int g = 0; g < NavGroupCount; ++g)
    for (int b = 0; b < NavGroup(g).ButtonCount; ++b) {
      const TNavButton* button = NavButton(g, b);
      if (button->View == TViewId::None) continue;
      EXPECT_STREQ(button->Command, "") << button->Caption;
      ASSERT_NE(FindViewRow(ViewNumber(button->View)), nullptr) << button->Caption;
      EXPECT_TRUE(views.insert(ViewNumber(button->View)).second) << "view " << ViewNumber(button->View) << " twice";
      int group = -1, index = -1;
      ASSERT_TRUE(FindNavButton(button->View, group, index)) << button->Caption;
      EXPECT_EQ(group, g) << button->Caption;
      EXPECT_EQ(index, b) << button->Caption;
    }
  EXPECT_EQ(views.size(), 63u);
  for (TViewId none : {TViewId::Reserved27, TViewId::Web, TViewId::DiskAnalysis, TViewId::None}) {
    int group = -1, index = -1;
    EXPECT_FALSE(FindNavButton(none, group, index)) << ViewNumber(none);
  }
}

// The NT guard belongs to the tools of the "NT/2000/XP Specific" group and
// to nothing else; the builder finishes the main monitor and the machine.
TEST(ViewTable, GuardsAndFinishing) {
  std::set<int> ntOnly, group2, finished;
  for (int id = 0; id < ViewCount; ++id) {
    if (FindViewRow(id)->NTOnly) ntOnly.insert(id);
    if (FindViewRow(id)->BuilderFinishes) finished.insert(id);
  }
  for (int b = 0; b < NavGroup(2).ButtonCount; ++b) group2.insert(ViewNumber(NavButton(2, b)->View));
  EXPECT_EQ(ntOnly, group2);
  EXPECT_EQ(finished, (std::set<int>{0, 58}));

  // The data refresh refills these topics; not the database engines.
  std::set<int> refreshed;
  for (int id = 0; id < ViewCount; ++id)
    if (FindViewRow(id)->RefreshedWithData) refreshed.insert(id);
  EXPECT_EQ(refreshed, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 16, 29}));
}

TEST(ViewTable, MenuItemsStandForButtons) {
  // Tags 2 to 29 stand for the button of their view; the captions differ
  // only in their accelerators and letter case.
  auto plain = [](std::string s) {
    std::string r;
    for (char c : s)
      if (c != '&' && c != ' ' && c != '/') r += static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return r;
  };
  for (int tag = 0; tag < NavMenuItemCount; ++tag) {
    const TNavMenuItem* m = NavMenuItem(tag);
    ASSERT_NE(m, nullptr) << "tag " << tag;
    EXPECT_EQ(m->Tag, tag);
    ASSERT_NE(FindViewRow(ViewNumber(m->View)), nullptr) << "tag " << tag;
    EXPECT_EQ(m->Direct, tag < 2) << "tag " << tag;
    int group = -1, button = -1;
    ASSERT_TRUE(FindNavButton(m->View, group, button)) << "tag " << tag;
    if (m->Direct) continue;
    // "Date/Time info" against "Date / Time Info", "Installed fonts" ...
    EXPECT_EQ(plain(m->Caption), plain(NavButton(group, button)->Caption)) << "tag " << tag;
    EXPECT_EQ(m->Submenu, group) << "tag " << tag;
  }
  EXPECT_EQ(NavMenuItem(0)->View, TViewId::MainMonitor);
  EXPECT_EQ(NavMenuItem(1)->View, TViewId::Machine);
  EXPECT_STREQ(NavMenuItem(3)->Caption, "Dri&ve map");
  EXPECT_EQ(NavMenuItem(3)->View, TViewId::DriveMap);
  EXPECT_EQ(NavMenuItem(-1), nullptr);
  EXPECT_EQ(NavMenuItem(30), nullptr);
}

struct TMarkedView : TView {
  explicit TMarkedView(int Mark) : Mark(Mark) {}
  int Mark;
};

TEST(ViewRegistry, OneViewPerIdAndOneCommandPerName) {
  TViewRegistry registry;
  registry.Add(TViewId::CPU, std::make_unique<TMarkedView>(1));
  registry.Add(TViewId::RunningThreads, std::make_unique<TMarkedView>(2));
  EXPECT_EQ(registry.FindAs<TMarkedView>(TViewId::CPU)->Mark, 1);
  EXPECT_EQ(registry.FindAs<TMarkedView>(TViewId::RunningThreads)->Mark, 2);
  EXPECT_EQ(registry.Find(TViewId::Memory), nullptr);
  for (int id : {-1, 66, -2147483647 - 1}) EXPECT_EQ(registry.Find(id), nullptr) << id;

  // A second view for an id would silently replace the first.
  EXPECT_THROW(registry.Add(TViewId::CPU, std::make_unique<TMarkedView>(3)), EComponentError);
  EXPECT_EQ(registry.FindAs<TMarkedView>(TViewId::CPU)->Mark, 1);
  EXPECT_THROW(registry.Add(TViewId::None, std::make_unique<TMarkedView>(4)), EComponentError);

  EXPECT_EQ(registry.Command("HTMLExport"), nullptr);
  registry.AddCommand("HTMLExport", [](TViewHost&) {});
  EXPECT_NE(registry.Command("HTMLExport"), nullptr);
  EXPECT_THROW(registry.AddCommand("HTMLExport", [](TViewHost&) {}), EComponentError);

  // A view without a fill is not ready; with one it is.
  EXPECT_FALSE(TCallbackView([](TViewHost&) {}).Ready());
  EXPECT_TRUE(TCallbackView(nullptr, [](TViewHost&) {}).Ready());
}

}  // namespace
