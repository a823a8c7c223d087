// The workbook writer read back by a strict reader: the compound file's
// chains (mini stream, FAT, DIFAT), the string table's CONTINUE splits and
// index, sheet offsets, cell order and used range; and the errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XlsCheckReader.h"
#include "XlsTestText.h"
#include "reports/xlserver/CompoundFile.h"
#include "reports/xlserver/XlsWorkbook.h"

namespace {

TXlsReadBook ReadBack(const std::vector<const TXlsSheet*>& Sheets, size_t Active) {
  TXlsReadBook Book;
  std::string Error;
  EXPECT_TRUE(ReadXlsFile(BuildXlsFile(Sheets, Active), Book, Error)) << Error;
  return Book;
}

void ExpectSameCells(const TXlsSheet& Want, const TXlsReadSheet& Got) {
  EXPECT_EQ(Got.Name, Want.Name);
  std::map<std::pair<uint32_t, uint32_t>, std::u16string> NonEmpty;
  for (const auto& [Cell, Text] : Want.Cells)
    if (!Text.empty()) NonEmpty[Cell] = Text;
  ASSERT_EQ(Got.Cells.size(), NonEmpty.size());
  for (const auto& [Cell, Text] : NonEmpty) {
    auto It = Got.Cells.find(Cell);
    ASSERT_NE(It, Got.Cells.end()) << "cell " << Cell.first << "," << Cell.second << " missing";
    EXPECT_TRUE(It->second == Text) << "cell " << Cell.first << "," << Cell.second << " differs";
  }
}

// Strings of every length from 0 to 600, one byte and two bytes a character,
// so that string headers and characters meet record ends at every offset.
TXlsSheet SplitSheet() {
  TXlsSheet S{u"Split", {}};
  uint32_t Row = 0;
  for (size_t Len = 0; Len <= 600; ++Len) {
    S.Cells[{Row, 0}] = std::u16string(Len, static_cast<char16_t>(u'a' + Len % 26)) + u"x";
    S.Cells[{Row, 1}] = std::u16string(Len, u'\u20AC') + u"y";
    ++Row;
  }
  return S;
}

TEST(XlsWriter, ReadsBack) {
  const TXlsSheet Empty{u"Sheet1", {}};
  TXlsSheet One{u"Sheet1", {}};
  One.Cells[{0, 0}] = u"Subject";
  TXlsSheet Thousand{u"Report", {}};
  for (uint32_t r = 0; r < 1000; ++r) {
    Thousand.Cells[{r + 2, 1}] = u"Key " + std::u16string(1, static_cast<char16_t>(u'A' + r % 26));
    Thousand.Cells[{r + 2, 2}] = u"Value";  // shared by every row
  }
  Thousand.Cells[{1, 0}] = u"";  // an emptied cell is no cell
  TXlsSheet Long{u"Long", {}};
  Long.Cells[{0, 0}] = std::u16string(20000, u'L');                // three records' worth, one byte each
  Long.Cells[{0, 1}] = std::u16string(9000, u'\u00E9') + u"\u0152";  // wide: two bytes each
  Long.Cells[{3, 255}] = std::u16string(XlsMaxTextLength, u'm');
  Long.Cells[{65535, 0}] = u"last row";
  const TXlsSheet Split = SplitSheet();
  TXlsSheet Wide{u"\u00DCbersicht \u20AC", {}};  // a sheet name needing two bytes a character
  Wide.Cells[{0, 0}] = u"\u0001<b>&amp;\"'";

  const struct {
    const char* Case;
    std::vector<const TXlsSheet*> Sheets;
    size_t Active;
    bool MiniStream;
    bool Continued;
  } kCases[] = {
      {"empty sheet", {&Empty}, 0, true, false},
      {"one cell", {&One}, 0, true, false},
      {"1,000 rows, a repeated value", {&Thousand}, 0, false, false},
      {"strings longer than a record, last row and column", {&Long}, 0, false, true},
      {"string ends at every record offset", {&Split}, 0, false, true},
      {"three sheets, the second shown", {&One, &Wide, &Thousand}, 1, false, false},
      {"shown sheet out of range shows the first", {&Wide, &One}, 7, true, false},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(C.Case);
    const TXlsReadBook Book = ReadBack(C.Sheets, C.Active);
    ASSERT_EQ(Book.Sheets.size(), C.Sheets.size());
    for (size_t i = 0; i < C.Sheets.size(); ++i) ExpectSameCells(*C.Sheets[i], Book.Sheets[i]);
    EXPECT_EQ(Book.ActiveSheet, C.Active < C.Sheets.size() ? C.Active : 0);
    EXPECT_EQ(Book.MiniStream, C.MiniStream);
    EXPECT_EQ(Book.ContinueRecords > 0, C.Continued);
  }
  EXPECT_EQ(ReadBack({&Thousand}, 0).SstUnique, 27u);  // 26 keys and one value
  EXPECT_EQ(ReadBack({&Thousand}, 0).SstTotal, 2000u);
}

TEST(XlsWriter, LargeWorkbookNeedsDifatSectors) {
  // Over 109 FAT sectors (7.1 MB) the FAT's own list goes on in DIFAT
  // sectors.
  TXlsSheet Big{u"Big", {}};
  for (uint32_t r = 0; r < 120; ++r)
    Big.Cells[{r, 0}] = std::u16string(XlsMaxTextLength - 1, static_cast<char16_t>(0x400 + r));
  const TXlsReadBook Book = ReadBack({&Big}, 0);
  ASSERT_EQ(Book.Sheets.size(), 1u);
  ExpectSameCells(Big, Book.Sheets[0]);
  EXPECT_GT(Book.DifatSectors, 0u);
}

TEST(XlsWriter, CompoundFileStreamSizes) {
  // Around the mini stream cutoff and sector ends.
  for (size_t Size : {size_t(0), size_t(1), size_t(64), size_t(4095), size_t(4096), size_t(4097), size_t(65536 * 8 + 1)}) {
    SCOPED_TRACE(Size);
    std::vector<uint8_t> Data(Size);
    for (size_t i = 0; i < Size; ++i) Data[i] = static_cast<uint8_t>(i * 7 + i / 251);
    std::vector<uint8_t> Back;
    TXlsReadBook Info;
    std::string Error;
    ASSERT_TRUE(ReadCompoundStream(BuildCompoundFile(u"Data", Data), u"Data", Back, Info, Error)) << Error;
    EXPECT_TRUE(Back == Data);
    EXPECT_EQ(Info.MiniStream, Size < 4096);
  }
}

TEST(XlsWriter, RefusesWhatTheFormatCannotHold) {
  TXlsSheet Good{u"Sheet1", {}};
  const struct {
    const char* Case;
    std::u16string Name;
    uint32_t Row, Col;
    size_t Length;
  } kCases[] = {
      {"row past 65536", u"Sheet1", 65536, 0, 1},
      {"column past 256", u"Sheet1", 0, 256, 1},
      {"text over 32767 characters", u"Sheet1", 0, 0, XlsMaxTextLength + 1},
      {"empty sheet name", u"", 0, 0, 1},
      {"sheet name of 32 characters", std::u16string(32, u'n'), 0, 0, 1},
      {"sheet name with a bracket", u"Report [1]", 0, 0, 1},
      {"sheet name with a slash", u"a/b", 0, 0, 1},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(C.Case);
    TXlsSheet S{C.Name, {}};
    S.Cells[{C.Row, C.Col}] = std::u16string(C.Length, u'x');
    EXPECT_THROW(BuildXlsFile({&Good, &S}, 0), EXlsError);
  }
  EXPECT_THROW(BuildXlsFile({}, 0), EXlsError);
  EXPECT_THROW(BuildCompoundFile(u"", {1}), ECompoundFileError);
  EXPECT_THROW(BuildCompoundFile(std::u16string(32, u's'), {1}), ECompoundFileError);
  EXPECT_THROW(BuildCompoundFile(u"a:b", {1}), ECompoundFileError);
  EXPECT_NO_THROW(BuildXlsFile({&Good}, 0));
}

}  // namespace
