// The Config section's rules over an in-memory store: defaults of both
// readers, the geometry presence test, booleans stored as numbers, and the
// address history.
#include <gtest/gtest.h>

#include "rtl/MemIniFile.h"
#include "rtl/StringList.h"
#include "framework/BrelConfig.h"
#include "shell/MonitorRules.h"

namespace {

std::string Items(const TStrings& L) {
  std::string s;
  for (int i = 0; i < L.Count(); ++i) s += (i ? "|" : "") + L[i];
  return s;
}

TEST(Config, EmptyStoreGivesEveryDefault) {
  TMemIniFile store;
  TConfigSettings c = ReadConfigSettings(store, "C:\\Program Files\\PRBW\\", TConfigReader::crMainForm);
  EXPECT_FALSE(c.Geometry.Stored);
  EXPECT_EQ(c.Geometry.Left, 50);
  EXPECT_EQ(c.Geometry.Top, 50);
  EXPECT_EQ(ReadCaptureFolder(store, "C:\\Program Files\\PRBW\\"), "C:\\Program Files\\PRBW\\capture\\");
  EXPECT_TRUE(c.UseLanguageFile);
  EXPECT_EQ(c.LanguageFile, "");
  TMonitorSettings m = ReadMonitorSettings(store, "C:\\Program Files\\PRBW\\", TConfigReader::crMainForm);
  EXPECT_TRUE(m.ShowMainMonitors);
  EXPECT_EQ(m.MonitorType, 2);
  EXPECT_EQ(m.G1THold, 95);
  EXPECT_EQ(m.G2THold, 95);
  EXPECT_EQ(m.G3THold, 95);
  EXPECT_EQ(m.G4THold, 95);
  EXPECT_TRUE(m.ShowG3);
  EXPECT_EQ(m.G3Drive, "C:\\Program Files\\PRBW");
  EXPECT_FALSE(m.ShowG4);
  EXPECT_EQ(m.G4Type, 0);
  EXPECT_EQ(m.G4Drive, "C:\\Program Files\\PRBW");
  EXPECT_EQ(c.IdText, "");
  EXPECT_EQ(c.HTMLPath, "");
  EXPECT_EQ(c.PingPacketSize, 56);
  EXPECT_EQ(c.PingRetries, 3);
  EXPECT_EQ(c.PingTimeToLive, 64);
  EXPECT_EQ(c.PingTimeout, 4000);
  EXPECT_EQ(c.TraceNoPackets, 3);
  EXPECT_EQ(c.TraceTimeout, 2500);

  // The options form differs in three defaults.
  TConfigSettings o = ReadConfigSettings(store, "C:\\PRBW", TConfigReader::crOptionsForm);
  EXPECT_TRUE(o.Geometry.Stored);
  EXPECT_EQ(o.Geometry.Left, 50);
  EXPECT_EQ(o.Geometry.Width, 540);
  EXPECT_EQ(o.Geometry.Height, 380);
  EXPECT_FALSE(o.UseLanguageFile);
  TMonitorSettings om = ReadMonitorSettings(store, "C:\\PRBW", TConfigReader::crOptionsForm);
  EXPECT_TRUE(om.ShowG4);
  EXPECT_EQ(ReadCaptureFolder(store, "C:\\PRBW"), "C:\\PRBW\\capture\\");
  EXPECT_EQ(om.G3Drive, "C:\\PRBW");
  // A program in a drive's root: the drive letter is all that is used.
  EXPECT_EQ(Config::DefaultDrive("D:\\"), "D:");
}

TEST(Config, GeometryNeedsLeft) {
  struct TCase {
    const char* Name;
    const char* Text;
    bool Stored;
    int32_t Left, Top, Width, Height, Outlook;
  } cases[] = {
      {"nothing saved", "", false, 50, 50, 540, 380, 136},
      {"width without left is not applied", "[Config]\niWidth=800\niHeight=600\n", false, 50, 50, 540, 380, 136},
      {"left of -1 means nothing saved", "[Config]\niLeft=-1\niWidth=800\n", false, 50, 50, 540, 380, 136},
      {"left alone: the rest default", "[Config]\niLeft=10\n", true, 10, 50, 540, 380, 136},
      {"all five", "[Config]\niLeft=1\niTop=2\niWidth=3\niHeight=4\niOutlookWidth=5\n", true, 1, 2, 3, 4, 5},
      {"a bad top gives its default", "[Config]\niLeft=7\niTop=x\n", true, 7, 50, 540, 380, 136},
  };
  for (const TCase& c : cases) {
    TMemIniFile store;
    store.SetText(c.Text);
    TWindowGeometry g = ReadWindowGeometry(store, TConfigReader::crMainForm);
    EXPECT_EQ(g.Stored, c.Stored) << c.Name;
    if (!g.Stored) continue;
    EXPECT_EQ(g.Left, c.Left) << c.Name;
    EXPECT_EQ(g.Top, c.Top) << c.Name;
    EXPECT_EQ(g.Width, c.Width) << c.Name;
    EXPECT_EQ(g.Height, c.Height) << c.Name;
    EXPECT_EQ(g.OutlookWidth, c.Outlook) << c.Name;
  }
}

TEST(Config, GeometryRoundTrip) {
  TMemIniFile store;
  WriteWindowGeometry(store, {true, -20, 30, 640, 480, 150});
  TWindowGeometry g = ReadWindowGeometry(store, TConfigReader::crMainForm);
  EXPECT_TRUE(g.Stored);
  EXPECT_EQ(g.Left, -20);
  EXPECT_EQ(g.OutlookWidth, 150);
}

TEST(Config, BooleansAndIntegersAsText) {
  struct TCase {
    const char* Stored;
    bool ShowG3;  // default true
    bool ShowG4;  // default false (main form)
    int32_t PingTimeout;  // default 4000
  } cases[] = {
      {"1", true, true, 1},     {"0", false, false, 0}, {"2", true, true, 2},
      {"yes", true, false, 4000},  {"", true, false, 4000},   {"-1", true, true, -1},
      {"3x", true, false, 4000},   {"$10", true, true, 16}, {" 1", true, true, 1},
  };
  for (const auto& c : cases) {
    TMemIniFile store;
    store.WriteString("Config", "bShowG3", c.Stored);
    store.WriteString("Config", "bShowG4", c.Stored);
    store.WriteString("Config", "iPingTimeout", c.Stored);
    TMonitorSettings m = ReadMonitorSettings(store, "C:\\", TConfigReader::crMainForm);
    TConfigSettings s = ReadConfigSettings(store, "C:\\", TConfigReader::crMainForm);
    EXPECT_EQ(m.ShowG3, c.ShowG3) << '"' << c.Stored << '"';
    EXPECT_EQ(m.ShowG4, c.ShowG4) << '"' << c.Stored << '"';
    EXPECT_EQ(s.PingTimeout, c.PingTimeout) << '"' << c.Stored << '"';
  }
}

// Monitor values the gauges cannot use, as both readers give them.
TEST(Config, MonitorValuesOutOfRange) {
  struct TCase {
    const char* Name;
    const char* Text;
    int32_t G1, G2, MonitorType, G4Type;
    const char* G3Drive;
    const char* G4Drive;
  } cases[] = {
      {"in range", "iG1THold=0\niG2THold=100\niMonitorType=3\niG4Type=1\nsG3Drive=d\nsG4Drive=E:\\data\n", 0, 100, 3,
       1, "d", "E:\\data"},
      // 70000 would wrap to 4464 in 16 bits and never alarm.
      {"thresholds clamped", "iG1THold=70000\niG2THold=-5\n", 100, 0, 2, 0, "C:\\P", "C:\\P"},
      {"beyond 32 bits: the default", "iG1THold=99999999999\n", 95, 95, 2, 0, "C:\\P", "C:\\P"},
      {"kinds past the lists", "iMonitorType=4\niG4Type=2\n", 95, 95, 2, 0, "C:\\P", "C:\\P"},
      {"negative kinds", "iMonitorType=-1\niG4Type=-2147483648\n", 95, 95, 2, 0, "C:\\P", "C:\\P"},
      {"drives without a letter", "sG3Drive=\nsG4Drive=1:\n", 95, 95, 2, 0, "C:\\P", "C:\\P"},
      {"drive as a share", "sG3Drive=\\\\srv\\share\nsG4Drive=?\n", 95, 95, 2, 0, "C:\\P", "C:\\P"},
  };
  for (const TCase& c : cases) {
    for (TConfigReader reader : {TConfigReader::crMainForm, TConfigReader::crOptionsForm}) {
      TMemIniFile store;
      store.SetText(std::string("[Config]\n") + c.Text);
      TMonitorSettings s = ReadMonitorSettings(store, "C:\\P\\", reader);
      EXPECT_EQ(s.G1THold, c.G1) << c.Name;
      EXPECT_EQ(s.G2THold, c.G2) << c.Name;
      EXPECT_EQ(s.G3THold, 95) << c.Name;
      EXPECT_EQ(s.MonitorType, c.MonitorType) << c.Name;
      EXPECT_EQ(s.G4Type, c.G4Type) << c.Name;
      EXPECT_EQ(s.G3Drive, c.G3Drive) << c.Name;
      EXPECT_EQ(s.G4Drive, c.G4Drive) << c.Name;
    }
  }
  // A program on a network share has no drive letter to fall back on.
  TMemIniFile store;
  store.SetText("[Config]\nsG3Drive=\n");
  EXPECT_EQ(ReadMonitorSettings(store, "\\\\srv\\apps\\", TConfigReader::crMainForm).G3Drive, "C:");
}

TEST(Config, WindowGeometryFitsTheWorkArea) {
  constexpr int32_t kMax = 2147483647, kMin = -2147483647 - 1;
  const TWorkArea screen{0, 0, 1280, 994};  // a taskbar of 30 below
  const int32_t fw = 8, fh = 46;            // frame, caption and menu
  const int32_t minW = Config::MinClientWidth + fw, minH = Config::MinClientHeight + fh;
  struct TCase {
    const char* Name;
    TWorkArea Area;
    TWindowGeometry In;
    TWindowGeometry Want;
  } cases[] = {
      {"sane stays", screen, {true, 100, 120, 700, 500, 150}, {true, 100, 120, 700, 500, 150}},
      {"negative size", screen, {true, 10, 10, -5, -1, 136}, {true, 10, 10, minW, minH, 136}},
      {"no size", screen, {true, 10, 10, 0, 0, 136}, {true, 10, 10, minW, minH, 136}},
      {"the old defaults are below the design", screen, {true, 50, 50, 540, 380, 136}, {true, 50, 50, minW, minH, 136}},
      {"larger than the screen", screen, {true, 0, 0, kMax, kMax, 136}, {true, 0, 0, 1280, 994, 136}},
      {"far left and up", screen, {true, kMin, kMin, 700, 500, 136}, {true, 0, 0, 700, 500, 136}},
      {"far right and down", screen, {true, kMax, kMax, 700, 500, 136}, {true, 580, 494, 700, 500, 136}},
      {"partly off the bottom right", screen, {true, 1000, 900, 700, 500, 136}, {true, 580, 494, 700, 500, 136}},
      {"taskbar on top", {0, 30, 1280, 1024}, {true, 10, 0, 700, 500, 136}, {true, 10, 30, 700, 500, 136}},
      {"a screen smaller than the design", {0, 0, 600, 400}, {true, 300, 300, 800, 600, 136},
       {true, 0, 0, minW, minH, 136}},
      {"a second screen's work area", {-1024, 0, 0, 768}, {true, 100, 100, 700, 500, 136},
       {true, -700, 100, 700, 500, 136}},
      {"no bar", screen, {true, 10, 10, 700, 500, -100}, {true, 10, 10, 700, 500, Config::MinOutlookWidth}},
      {"bar of 0", screen, {true, 10, 10, 700, 500, 0}, {true, 10, 10, 700, 500, Config::MinOutlookWidth}},
      // The data area keeps its designed room: 700 - 8 - (601 - 136).
      {"bar wider than the window", screen, {true, 10, 10, 700, 500, kMax}, {true, 10, 10, 700, 500, 227}},
      {"nothing stored is fitted too", screen, {false, 50, 50, kMax, 100, 136}, {false, 0, 50, 1280, minH, 136}},
  };
  for (const TCase& c : cases) {
    TWindowGeometry g = FitWindowGeometry(c.In, c.Area, fw, fh);
    EXPECT_EQ(g.Stored, c.Want.Stored) << c.Name;
    EXPECT_EQ(g.Left, c.Want.Left) << c.Name;
    EXPECT_EQ(g.Top, c.Want.Top) << c.Name;
    EXPECT_EQ(g.Width, c.Want.Width) << c.Name;
    EXPECT_EQ(g.Height, c.Want.Height) << c.Name;
    EXPECT_EQ(g.OutlookWidth, c.Want.OutlookWidth) << c.Name;
  }
  // A frame size that makes no sense counts as none.
  TWindowGeometry g = FitWindowGeometry({true, 0, 0, 10, 10, 136}, screen, -50, kMin);
  EXPECT_EQ(g.Width, Config::MinClientWidth);
  EXPECT_EQ(g.Height, Config::MinClientHeight);
}

TEST(Config, EmptyCaptureFolderGivesTheDefault) {
  TMemIniFile store;
  store.SetText("[Config]\nsCaptureFolder=\n");
  EXPECT_EQ(ReadCaptureFolder(store, "C:\\P"), "C:\\P\\capture\\");
  store.SetText("[Config]\nsCaptureFolder=D:\\shots\\\n");
  EXPECT_EQ(ReadCaptureFolder(store, "C:\\P"), "D:\\shots\\");
}

TEST(URLHistory, LoadStopsAtTheFirstEmptyIndex) {
  struct TCase {
    const char* Name;
    const char* Text;
    const char* Expected;
  } cases[] = {
      {"none", "", ""},
      {"three", "[Config]\nURLHistory0=a\nURLHistory1=b\nURLHistory2=c\n", "a|b|c"},
      {"empty index 3 ends it", "[Config]\nURLHistory0=a\nURLHistory1=b\nURLHistory2=c\nURLHistory3=\nURLHistory4=e\n",
       "a|b|c"},
      {"missing index 1 ends it", "[Config]\nURLHistory0=a\nURLHistory2=c\n", "a"},
      {"index 0 missing", "[Config]\nURLHistory1=b\n", ""},
  };
  for (const TCase& c : cases) {
    TMemIniFile store;
    store.SetText(c.Text);
    TStringList items;
    items.Add("left over from an earlier load");
    LoadURLHistory(store, items);
    EXPECT_EQ(Items(items), c.Expected) << c.Name;
  }
}

TEST(URLHistory, AtMost256Entries) {
  TMemIniFile store;
  for (int i = 0; i < 300; ++i) store.WriteString("Config", "URLHistory" + std::to_string(i), "u" + std::to_string(i));
  TStringList items;
  LoadURLHistory(store, items);
  ASSERT_EQ(items.Count(), 256);
  EXPECT_EQ(items[255], "u255");
}

TEST(URLHistory, SaveEndsTheListAndLeavesOldValuesUnread) {
  TMemIniFile store;
  TStringList ten;
  for (int i = 0; i < 10; ++i) ten.Add("http://old/" + std::to_string(i));
  SaveURLHistory(store, ten);
  EXPECT_EQ(store.ReadString("Config", "URLHistory10", "?"), "");

  TStringList eight;
  for (int i = 0; i < 8; ++i) eight.Add("http://new/" + std::to_string(i));
  SaveURLHistory(store, eight);
  EXPECT_EQ(store.ReadString("Config", "URLHistory7", ""), "http://new/7");
  EXPECT_EQ(store.ReadString("Config", "URLHistory8", "?"), "");
  // The old index 9 is still there, and never read.
  EXPECT_EQ(store.ReadString("Config", "URLHistory9", ""), "http://old/9");

  TStringList loaded;
  LoadURLHistory(store, loaded);
  EXPECT_EQ(loaded.Count(), 8);
  EXPECT_EQ(loaded[0], "http://new/0");

  // Loading twice does not repeat entries.
  LoadURLHistory(store, loaded);
  EXPECT_EQ(loaded.Count(), 8);

  TStringList none;
  SaveURLHistory(store, none);
  LoadURLHistory(store, loaded);
  EXPECT_EQ(loaded.Count(), 0);
}

}  // namespace
