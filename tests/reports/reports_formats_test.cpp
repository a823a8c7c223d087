// The outputs' portable rules: the HTML page's rows and frame, the XML
// names and texts, the spreadsheet's cells (all from the one table of
// report lists), and the save dialog of each output.
#include <gtest/gtest.h>

#include "ReportCases.h"
#include "reports/ReportFormats.h"
#include "reports/ReportTopics.h"
#include "rtl/StringList.h"

namespace {

void Fill(TStringList& List, const std::vector<std::string>& Lines) {
  List.Clear();
  for (const std::string& l : Lines) List.Add(l);
}

// The rows between the table's tags.
std::vector<std::string> TableRows(const std::vector<std::string>& Page) {
  std::vector<std::string> rows;
  bool in = false;
  for (const std::string& line : Page) {
    if (line == "</table>") break;
    if (in) rows.push_back(line);
    if (line == "<table border=\"1\">") in = true;
  }
  return rows;
}

TEST(ReportFormats, EveryCaseThroughTheHTMLRowsAndTheSpreadsheetCells) {
  TStringList report;
  for (const TReportCase& c : ReportCases()) {
    SCOPED_TRACE(c.Name);
    Fill(report, c.Lines);
    EXPECT_EQ(TableRows(HTMLReportPage(report, {})), c.HTMLRows);

    std::vector<std::vector<std::string>> rows;
    for (const TSheetCell& cell : SpreadsheetCells(report)) {
      ASSERT_GE(cell.Row, 1);
      ASSERT_GE(cell.Col, 1);
      if (rows.size() < static_cast<size_t>(cell.Row)) rows.resize(static_cast<size_t>(cell.Row));
      auto& row = rows[static_cast<size_t>(cell.Row - 1)];
      if (row.size() < static_cast<size_t>(cell.Col)) row.resize(static_cast<size_t>(cell.Col));
      row[static_cast<size_t>(cell.Col - 1)] = cell.Text;
    }
    EXPECT_EQ(rows, c.Cells);
  }
}

TEST(ReportFormats, SpreadsheetCellsAreWrittenRowByRow) {
  // Each report line's cells one after the other, headings first: the
  // order the automation calls are made in.
  TStringList report;
  Fill(report, {"[CPU]", "Count=1"});
  const std::vector<TSheetCell> want = {{1, 1, "Subject"}, {1, 2, "Category"}, {1, 3, "Value"},
                                        {3, 1, "CPU"},     {4, 2, "Count"},    {4, 3, "1"}};
  EXPECT_EQ(SpreadsheetCells(report), want);
}

TEST(ReportFormats, HTMLPageFrame) {
  TStringList report;
  report.Add("[CPU]");
  THTMLPageInfo info;
  info.DateTimeText = "01-02-03 10:20:30";
  info.Charset = "windows-1252";
  std::vector<std::string> page = HTMLReportPage(report, info);
  ASSERT_GE(page.size(), 12u);
  EXPECT_EQ(page.front(), "<html>");
  EXPECT_NE(page[1].find("charset=windows-1252"), std::string::npos);
  EXPECT_EQ(page[2], "<body bgcolor=\"#C0C0C0\" link=\"#0000FF\" alink=\"#008000\"");
  EXPECT_EQ(page[3], "bgproperties=\"fixed\">");
  EXPECT_EQ(page[4], "<p align=\"center\"><font color=\"#000000\" size=\"4\">Probewise XP</font><br>");
  EXPECT_EQ(page[5], "</p>") << "no subtitle line without an identification text";
  EXPECT_NE(std::find(page.begin(), page.end(), "01-02-03 10:20:30<br>"), page.end());
  EXPECT_EQ(page[page.size() - 2], "</body>");
  EXPECT_EQ(page.back(), "</html>");

  // The identification text comes from the user: escaped like the cells.
  info.IdText = "Lab <3> & \"B\"";
  page = HTMLReportPage(report, info);
  EXPECT_EQ(page[5], "<font color=\"#000000\" size=\"3\">Lab &lt;3&gt; &amp; &quot;B&quot;</font><br>");
}

TEST(ReportFormats, CodePageCharsets) {
  const struct {
    uint32_t CodePage;
    const char* Charset;
  } cases[] = {{1252, "windows-1252"}, {1251, "windows-1251"}, {932, "shift_jis"}, {936, "gb2312"},
               {949, "ks_c_5601-1987"}, {950, "big5"}, {874, "windows-874"}, {65001, "utf-8"}};
  for (const auto& c : cases) EXPECT_EQ(CodePageCharset(c.CodePage), c.Charset) << c.CodePage;
}

TEST(ReportFormats, XMLElementNames) {
  const struct {
    const char* Title;
    const char* Name;
  } cases[] = {
      {"CPU", "CPU"},
      {"CPU Cache", "CPUCache"},
      {"Internet Explorer", "InternetExplorer"},
      {"Std(PS/2)", "Std_PS_2_"},
      {"DiskC:", "DiskC_"},
      {"1394 Bus", "_1394Bus"},
      {"-x", "_-x"},
      {".x", "_.x"},
      {"_x.y-z9", "_x.y-z9"},
      {"", "_"},
      {"   ", "_"},
      {"a\tb", "a_b"},
      {"caf\xE9", "caf_"},
      {"<b>&\"", "_b___"},
  };
  for (const auto& c : cases) EXPECT_EQ(XMLElementName(c.Title), c.Name) << c.Title;
}

TEST(ReportFormats, XMLSafeTextKeepsWhatXMLHolds) {
  std::string all;
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  all.insert(all.begin(), '\0');
  const std::string safe = XMLSafeText(all);
  ASSERT_EQ(safe.size(), all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(all[i]);
    const bool kept = c >= 0x20 || c == '\t' || c == '\n' || c == '\r';
    EXPECT_EQ(safe[i], kept ? all[i] : '?') << "byte " << i;
  }
}

TEST(ReportFormats, XMLDeclarationValues) {
  const struct {
    const char* Data;
    const char* Name;
    const char* Value;
  } cases[] = {
      {"version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"", "encoding", "ISO-8859-1"},
      {"version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"", "standalone", "yes"},
      {"version = '1.1'", "version", "1.1"},
      {"version=\"1.0\"", "encoding", ""},
      {"version=\"1.0", "version", ""},
      {"version=1.0", "version", ""},
      {"version", "version", ""},
      {"=\"x\" version=\"2\"", "version", "2"},
      {"", "version", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(XMLDeclarationValue(c.Data, c.Name), c.Value) << c.Data;
}

TEST(ReportFormats, EachFileOutputProposesItsOwnNameAndExtension) {
  const struct {
    int Output;
    const char* Filter;
    const char* FileName;
    const char* Ext;
  } cases[] = {
      {1, "HTML files (*.htm)|*.HTM", "prbw.htm", "htm"},
      {2, "EXCEL files (*.xls)|*.XLS", "prbw.xls", "xls"},
      {3, "XML files (*.xml)|*.XML", "prbw.xml", "xml"},
  };
  for (const auto& c : cases) {
    const TReportFileDialog* d = ReportFileDialog(c.Output);
    ASSERT_NE(d, nullptr) << c.Output;
    EXPECT_STREQ(d->Filter, c.Filter);
    EXPECT_STREQ(d->FileName, c.FileName);
    EXPECT_STREQ(d->DefaultExt, c.Ext);
  }
  for (int none : {0, -1, 4}) EXPECT_EQ(ReportFileDialog(none), nullptr) << none;
}

TEST(ReportFormats, TopicsAndTheirSettings) {
  // Every topic once, each with the value named after its check box.
  std::vector<bool> seen(ReportTopicCount);
  for (int i = 0; i < ReportTopicCount; ++i) {
    const TReportTopicRow& row = ReportTopicRow(i);
    EXPECT_EQ(std::string(row.ValueName), "bCB" + std::to_string(row.CheckBox));
    EXPECT_FALSE(row.CheckBox >= 12 && row.CheckBox <= 14) << row.CheckBox;
    EXPECT_FALSE(seen[static_cast<size_t>(row.Topic)]) << row.Caption;
    seen[static_cast<size_t>(row.Topic)] = true;
    EXPECT_EQ(&ReportTopicRowOf(row.Topic), &row);
  }
  EXPECT_THROW(ReportTopicRow(ReportTopicCount), ERangeError);
}

// A stored value: REG_SZ with its closing zero, a REG_DWORD, or other bytes.
TStoredSetting Sz(const std::string& Text) {
  TStoredSetting v{1, std::vector<uint8_t>(Text.begin(), Text.end())};
  v.Bytes.push_back(0);
  return v;
}
TStoredSetting Dword(uint32_t Value) {
  return {4, {static_cast<uint8_t>(Value), static_cast<uint8_t>(Value >> 8), static_cast<uint8_t>(Value >> 16),
              static_cast<uint8_t>(Value >> 24)}};
}

TEST(ReportFormats, TheCustomReportAsStored) {
  TCustomReportChoice cpuXml;
  cpuXml.Title = "Lab PC";
  cpuXml.SetTicked(TReportTopic::CPU, true);
  cpuXml.Output = 3;
  TCustomReportChoice dwords;
  dwords.SetTicked(TReportTopic::Machine, true);
  dwords.Output = 2;
  TCustomReportChoice odd;
  odd.Output = 7;
  odd.SetTicked(TReportTopic::Memory, true);
  struct Case {
    const char* Name;
    TStoredCustomReport Stored;
    bool Saved;
    TCustomReportChoice Want;
  } cases[] = {
      {"nothing stored", {}, false, {}},
      {"only names of no value", {{"bCB12", Sz("1")}, {"Title", Sz("x")}}, false, {}},
      {"as Save as Default stores it",
       {{"sTitle", Sz("Lab PC")}, {"bCB7", Sz("0")}, {"bCB9", Sz("1")}, {"iOutput", Sz("3")}}, true, cpuXml},
      {"hand-edited numbers", {{"bCB7", Dword(1)}, {"bCB8", Dword(0)}, {"iOutput", Dword(2)}}, true, dwords},
      // Not of its type: the value's default.
      {"a binary title, a word for a box, an empty value, a number with a blank",
       {{"sTitle", {3, {1, 2}}}, {"bCB31", Sz("yes")}, {"bCB8", {1, {}}}, {"bCB10", Sz("5")}, {"iOutput", Sz("7")},
        {"bCB11", Sz("1x")}},
       true, odd},
      {"only the title, without its closing zero", {{"sTitle", {1, {'N', 'i', 'g', 'h', 't'}}}}, true, [] {
         TCustomReportChoice c;
         c.Title = "Night";
         return c;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(CustomReportStored(c.Stored), c.Saved);
    const TCustomReportChoice read = CustomReportChoiceFromStored(c.Stored);
    EXPECT_EQ(read.Title, c.Want.Title);
    EXPECT_EQ(read.Ticked, c.Want.Ticked);
    EXPECT_EQ(read.Output, c.Want.Output);

    // What "Save as Default" stores reads back as the choice, and is saved.
    TStoredCustomReport again;
    for (const auto& [name, text] : CustomReportStoredTexts(read)) again[name] = Sz(text);
    EXPECT_EQ(again.size(), 24u);
    EXPECT_TRUE(CustomReportStored(again));
    EXPECT_TRUE(CustomReportChoiceFromStored(again) == read);
  }
  EXPECT_EQ(CustomReportStoredTexts(cpuXml)[3], (std::pair<std::string, std::string>{"bCB9", "1"}));
  EXPECT_EQ(CustomReportStoredTexts(cpuXml).back(), (std::pair<std::string, std::string>{"iOutput", "3"}));
}

}  // namespace
