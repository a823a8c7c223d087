// Portable rules of the options dialog, the help entry points and the
// new-version check.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "shell/MonitorRules.h"
#include "shell/ShellText.h"

namespace {

TEST(ShellText, FormEncodeKeepsOnlySafeBytes) {
  struct {
    const char* In;
    const char* Want;
  } cases[] = {
      {"CPU Information", "CPU+Information"},
      {"Drive & Volume #2", "Drive+%26+Volume+%232"},
      {"100% load", "100%25+load"},
      {"a+b=c?d/e", "a%2Bb%3Dc%3Fd%2Fe"},
      {"keep-these_.*", "keep-these_.*"},
      {"\xE9t\xE9", "%E9t%E9"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FormEncode(c.In), c.Want) << c.In;
}

TEST(ShellText, WebSearchesJoinTheTitleWordsWithPlus) {
  EXPECT_EQ(WebSearchURL("Memory Information"),
            std::string(WebSearchHost) + "/search?q=Memory+Information&btnG=Google+Search");
  EXPECT_EQ(MicrosoftSearchURL("DirectX Information"),
            std::string(MicrosoftSearchHost) +
                "/us/SearchMS25.asp?so=RECCNT&qu=DirectX+Information"
                "&boolean=ALL&i=00&i=02&i=04&i=06&i=08&i=01&i=03&i=05&i=07&i=09&p=1&nq=NEW");
  // A title that holds URL syntax stays one query value.
  EXPECT_EQ(WebSearchURL("Clean && Repair #1"),
            std::string(WebSearchHost) + "/search?q=Clean+%26%26+Repair+%231&btnG=Google+Search");
}

TEST(ShellText, HelpContextByView) {
  struct {
    int View, Context;
  } cases[] = {{0, 21}, {1, 150}, {2, 30}, {9, 50}, {13, 170}, {29, 200}, {33, 360},
               {58, 610}, {60, 650}, {61, 630}, {65, 680}, {-1, 10}, {66, 10}, {1000, 10}};
  for (const auto& c : cases) EXPECT_EQ(HelpContextOfView(c.View), c.Context) << "view " << c.View;
}

// The help project maps every context the views use to a page that exists.
TEST(ShellText, HelpProjectCoversEveryContext) {
  const std::string help = std::string(PRBW_TEST_DATA) + PathDelim + ".." + PathDelim + ".." + PathDelim + "help" + PathDelim;
  std::ifstream in(help + "prbw.hhp");
  ASSERT_TRUE(in) << help << "prbw.hhp";
  std::string line, section;
  std::map<std::string, std::string> alias;  // IDH_n -> page
  std::map<int, std::string> map;            // context -> IDH_n
  std::set<std::string> files;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty()) continue;
    if (line[0] == '[') {
      section = line;
      continue;
    }
    if (section == "[FILES]") files.insert(line);
    if (section == "[ALIAS]") {
      auto eq = line.find('=');
      ASSERT_NE(eq, std::string::npos) << line;
      alias[line.substr(0, eq)] = line.substr(eq + 1);
    }
    if (section == "[MAP]") {
      std::istringstream words(line);
      std::string define, name;
      int id = -1;
      words >> define >> name >> id;
      ASSERT_EQ(define, "#define") << line;
      map[id] = name;
    }
  }
  std::set<int> contexts{DefaultHelpContext};
  for (int view = 0; view < 66; ++view) contexts.insert(HelpContextOfView(view));
  for (int id : contexts) {
    ASSERT_TRUE(map.count(id)) << "context " << id << " has no [MAP] entry";
    const std::string& page = alias[map[id]];
    EXPECT_FALSE(page.empty()) << "context " << id << " has no [ALIAS] page";
    EXPECT_TRUE(files.count(page)) << page << " is not in [FILES]";
    EXPECT_TRUE(FileExists(help + page)) << page;
  }
}

TEST(ShellText, VersionOutcome) {
  using O = TVersionOutcome;
  struct {
    const char* Current;
    const char* Own;
    bool DownloadDlg;
    O Want;
  } cases[] = {
      {"2.60", "2.60", true, O::Matches},
      {"2.60", "2.60", false, O::Matches},
      {"2.70", "2.60", true, O::OfferDownload},
      {"2.70", "2.60", false, O::NewerQuietly},
      // The comparison is exact text.
      {"2.60 ", "2.60", true, O::OfferDownload},
      {"V2.60", "v2.60", true, O::OfferDownload},
      // No entry for this program: nothing to say, even with no own version.
      {"", "2.60", true, O::NoEntry},
      {"", "", true, O::NoEntry},
      // A program without a version resource has an empty own version.
      {"2.60", "", true, O::OfferDownload},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DecideVersionOutcome(c.Current, c.Own, c.DownloadDlg), c.Want)
        << "'" << c.Current << "' against '" << c.Own << "' " << c.DownloadDlg;
}

TEST(ShellText, VersionMessages) {
  EXPECT_EQ(DownloadFailedText("http://x/versions.ini"),
            "Couldn't download file with current version information from:\nhttp://x/versions.ini !");
  EXPECT_EQ(NewVersionQuestion("2.70", "Site"),
            "There's a new version 2.70 of this program\nat: Site\nDo you wan't to download it now ?");
  EXPECT_EQ(VersionMatchesText("Site"), "Version at Site\n matches this version, no download necessary!");
}

// The check opens only web addresses: anything else would let the server
// choose a program or document to run here.
TEST(ShellText, OnlyWebDownloadAddressesAreOpened) {
  struct {
    const char* URL;
    bool Want;
  } cases[] = {
      {"http://www.example.com/probewise/prbw270.zip", true},
      {"https://www.example.com/x", true},
      {"HTTPS://Example.com", true},
      {"http://127.0.0.1:8080/a?b=c", true},
      {"", false},
      {"http://", false},
      {"https:///etc/passwd", false},
      {"http:x", false},
      {"C:\\windows\\system32\\calc.exe", false},
      {"calc.exe", false},
      {"file:///C:/windows/system32/calc.exe", false},
      {"\\\\server\\share\\setup.exe", false},
      {"ftp://example.com/prbw.zip", false},
      {"javascript:alert(1)", false},
      {" http://example.com", false},
      {"http://example.com/a b", false},
      {"http://example.com/\r\nx", false},
      {"httpx://example.com", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsWebDownloadURL(c.URL), c.Want) << '"' << c.URL << '"';
  EXPECT_EQ(NotWebDownloadText("calc.exe"),
            "The download address \"calc.exe\" is not an http:// or https:// address, so it was not opened.");
}

TEST(ShellText, HelpFileHeader) {
  // The first bytes of an HTML Help file: "ITSF", version, header length.
  auto header = [](const char* Signature, uint32_t Version, uint32_t Length, size_t Size) {
    std::string h(Size, '\0');
    h.replace(0, std::min<size_t>(4, Size), std::string(Signature).substr(0, std::min<size_t>(4, Size)));
    for (int i = 0; i < 4; ++i) {
      if (4 + i < int(Size)) h[4 + i] = char(Version >> (8 * i));
      if (8 + i < int(Size)) h[8 + i] = char(Length >> (8 * i));
    }
    return h;
  };
  struct {
    const char* Name;
    std::string Bytes;
    bool Want;
  } cases[] = {
      {"version 3", header("ITSF", 3, 0x60, 0x60), true},
      {"version 2", header("ITSF", 2, 0x58, 0x60), true},
      {"empty file", "", false},
      {"text file", "<html><body>help</body></html>", false},
      {"signature only", "ITSF", false},
      {"other signature", header("ITSP", 3, 0x60, 0x60), false},
      {"unknown version", header("ITSF", 9, 0x60, 0x60), false},
      {"header longer than the file", header("ITSF", 3, 0x60, 0x40), false},
      {"header too short", header("ITSF", 3, 0x10, 0x60), false},
      {"huge header length", header("ITSF", 3, 0xFFFFFFFF, 0x60), false},
  };
  for (const auto& c : cases) EXPECT_EQ(LooksLikeHelpFile(c.Bytes), c.Want) << c.Name;
  EXPECT_EQ(HelpFileErrorText("C:\\P\\prbw.chm", "it is a folder"),
            "Unable to open the help file C:\\P\\prbw.chm: it is a folder.");
}

// The help file's context map: a byte count, then pairs of context id and
// offset into the strings; the page's plain name comes back.
TEST(ShellText, HelpPageOfAContext) {
  auto le32 = [](uint32_t V) { return std::string{char(V), char(V >> 8), char(V >> 16), char(V >> 24)}; };
  std::string strings;
  for (const char* s : {"", "/build/help/src/index.htm", "cpu.htm", "../up.htm", "C:\\x\\a.exe"}) strings += s + std::string(1, '\0');
  const std::string map = le32(32) + le32(10) + le32(1) + le32(30) + le32(27) + le32(40) + le32(35) + le32(50) + le32(45);
  struct {
    const char* Name;
    std::string Map;
    uint32_t Context;
    std::string Want;
  } cases[] = {
      {"the compiler's folder before the name", map, 10, "index.htm"},
      {"a plain name", map, 30, "cpu.htm"},
      {"a name that leaves the folder", map, 40, "up.htm"},
      {"not a page", map, 50, ""},
      {"no such context", map, 99, ""},
      {"an offset past the strings", le32(8) + le32(7) + le32(4000), 7, ""},
      {"a count past the map", le32(4000) + le32(30) + le32(27), 30, "cpu.htm"},
      {"a count that stops before the pair", le32(0) + le32(30) + le32(27), 30, ""},
      {"a map cut inside a pair", le32(8) + le32(30) + std::string("\x1b\0", 2), 30, ""},
      {"no map", "", 10, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HelpPageOfContext(c.Map, strings, c.Context), c.Want) << c.Name;
  for (const char* name : {"prbw.css", "a b.htm", "logo.GIF"}) EXPECT_TRUE(IsHelpPageFile(name)) << name;
  for (const char* name : {"#IVB", "$OBJINST", "_#_README_#_", "..htm", "a/b.htm", "c:x.htm", "prbw.hhc", ""})
    EXPECT_FALSE(IsHelpPageFile(name)) << name;
}

TEST(ShellText, MonitorDriveFallsBackToTheProgramFolder) {
  struct {
    const char* Edit;
    const char* Want;
  } cases[] = {{"D", "D"}, {"e:\\", "e:\\"}, {"", "C:\\Program Files\\Probewise"}, {"  ", "C:\\Program Files\\Probewise"}};
  for (const auto& c : cases)
    EXPECT_EQ(MonitorDriveText(c.Edit, "C:\\Program Files\\Probewise\\"), c.Want) << "'" << c.Edit << "'";
}

TEST(MonitorRules, UsedPercent) {
  struct {
    uint64_t Total, Free;
    int32_t Want;
  } cases[] = {
      {0, 0, 0},            // no medium: no division
      {0, 5, 0},
      {100, 100, 0},
      {100, 0, 100},
      {200, 199, 0},        // 0.5 rounds to even
      {200, 197, 2},        // 1.5 rounds to even
      {200, 195, 2},        // 2.5 rounds to even
      {10737418240ull, 2147483648ull, 80},  // above 4 GiB
      {6442450944ull, 1610612736ull, 75},
  };
  for (const auto& c : cases) EXPECT_EQ(UsedPercent(c.Total, c.Free), c.Want) << c.Total << " " << c.Free;
}

TEST(MonitorRules, TrackerAndTexts) {
  TLoadTracker t;
  EXPECT_EQ(t.Text(), "High: 0% Low: 100%");
  t.Add(37);
  EXPECT_EQ(t.Text(), "High: 37% Low: 37%");
  t.Add(12);
  t.Add(90);
  EXPECT_EQ(t.Text(), "High: 90% Low: 12%");
  EXPECT_TRUE(AtAlarm(95, 95));
  EXPECT_FALSE(AtAlarm(94, 95));
  EXPECT_TRUE(AtAlarm(0, 0));
  EXPECT_EQ(DriveGaugeText(10737418240ull, 2148532224ull), "Size: 10240mb Free: 2049mb");
  EXPECT_EQ(DriveGaugeText(0, 0), "Size: 0mb Free: 0mb");
  EXPECT_EQ(MemoryGaugeText(8589934592ull, 1048575), "Total: 8192mb Free: 0mb");
}

}  // namespace
