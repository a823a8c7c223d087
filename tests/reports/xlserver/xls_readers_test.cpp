// Workbooks of awkward content opened by the readers people use: gnumeric's
// ssconvert (to CSV) and xlrd must both give back every cell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "XlsTestText.h"
#include "reports/xlserver/XlsWorkbook.h"

namespace {

void WriteFile(const std::string& Path, const void* Data, size_t Size) {
  std::ofstream F(Path, std::ios::binary | std::ios::trunc);
  F.write(static_cast<const char*>(Data), static_cast<std::streamsize>(Size));
  ASSERT_TRUE(F.good()) << Path;
}

// Writes the sheets and runs the readers on them.
void ExpectReadersAgree(const std::string& Case, const std::vector<TExpectedSheet>& Sheets) {
  std::vector<TXlsSheet> Book(Sheets.size());
  std::vector<const TXlsSheet*> Pointers;
  for (size_t s = 0; s < Sheets.size(); ++s) {
    Book[s].Name = Sheets[s].Name;
    for (size_t r = 0; r < Sheets[s].Rows.size(); ++r)
      for (size_t c = 0; c < Sheets[s].Rows[r].size(); ++c)
        Book[s].Cells[{static_cast<uint32_t>(r), static_cast<uint32_t>(c)}] = Sheets[s].Rows[r][c];
    Pointers.push_back(&Book[s]);
  }
  std::filesystem::create_directories(XLS_OUT);
  const std::string Xls = std::string(XLS_OUT) + "/" + Case + ".xls";
  const std::string Json = std::string(XLS_OUT) + "/" + Case + ".json";
  const std::vector<uint8_t> File = BuildXlsFile(Pointers, 0);
  WriteFile(Xls, File.data(), File.size());
  const std::string Expected = ExpectedJson(Sheets);
  WriteFile(Json, Expected.data(), Expected.size());
  const std::string Command = "/usr/bin/python3 '" XLS_CHECK "' '" + Xls + "' '" + Json + "'";
  EXPECT_EQ(std::system(Command.c_str()), 0) << Case << ": " << Command;
}

TEST(XlsReaders, AwkwardContent) {
  // The report's layout: headings, an empty row 2, then title and
  // key/value rows, 1,000 of them, with the texts a machine gives.
  TExpectedSheet Sheet{u"Sheet1", {{u"Subject", u"Category", u"Value"}, {}}};
  const std::u16string Awkward[] = {
      Cp1252("caf\xE9 \x80 \x85 \x99 \xFF \x9F"),  // non-ASCII bytes of the code page
      u"<b>markup</b> & <br/> &amp;",
      u"\"quoted\", 'single', a,comma;semicolon",
      u"byte \u0001 and tab\t inside",
      u"  leading and trailing spaces  ",
      u"=1+2",
      u"007",
      std::u16string(8300, u'z') + u"|end",   // over one record of the string table
      std::u16string(4200, u'\u2122') + u"|",  // two bytes a character, over one record
  };
  for (int i = 0; i < 1000; ++i) {
    if (i % 100 == 0) {
      Sheet.Rows.push_back({u"Section " + Cp1252(std::to_string(i / 100))});
      continue;
    }
    const std::u16string Key = i % 7 == 0 ? u"" : u"Key" + Cp1252(std::to_string(i));
    Sheet.Rows.push_back({u"", Key, Awkward[i % std::size(Awkward)]});
  }
  ExpectReadersAgree("awkward", {Sheet});
}

TEST(XlsReaders, SmallAndSeveralSheets) {
  // A workbook small enough for the mini stream; several sheets find their
  // substreams through the sheet offsets.
  ExpectReadersAgree("small", {{u"Sheet1", {{u"Subject", u"Category", u"Value"}}}});
  ExpectReadersAgree("sheets", {{u"Sheet2", {{u"first"}, {u"", u"b2"}}},
                                {u"\u00DCbersicht", {{u"\u20AC"}}},
                                {u"Sheet1", {{}, {}, {u"", u"", u"c3"}}}});
}

}  // namespace
