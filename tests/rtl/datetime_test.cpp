// Dates: encoding, decoding and FormatDateTime.
#include <gtest/gtest.h>

#include <cmath>

#include "rtl/DateTime.h"
#include "rtl/Errors.h"

namespace {

class DateTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { FormatSettings = DefaultFormatSettings(); }
  void TearDown() override { FormatSettings = DefaultFormatSettings(); }
};

TEST_F(DateTimeTest, EncodeAndDecode) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
  EXPECT_EQ(EncodeDate(2000, 1, 1), 36526);
  EXPECT_EQ(EncodeDate(1, 1, 1), -693593);
  EXPECT_EQ(EncodeDate(9999, 12, 31), 2958465);
  EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
  EXPECT_DOUBLE_EQ(EncodeTime(6, 0, 0, 0), 0.25);
  for (TDateTime d : {EncodeDate(2004, 2, 29), EncodeDate(1, 1, 1), EncodeDate(9999, 12, 31), EncodeDate(1850, 7, 4)}) {
    int y, m, dd;
    DecodeDate(d, y, m, dd);
    EXPECT_EQ(EncodeDate(y, m, dd), d);
  }
  int h, n, s, ms;
  DecodeTime(EncodeTime(23, 59, 59, 999), h, n, s, ms);
  EXPECT_EQ(h * 10000000 + n * 100000 + s * 1000 + ms, 235959999);
  // A time a hair below midnight rounds to the next day, not to 24:00.
  int y, m, d;
  TDateTime almost = EncodeDate(2002, 12, 31) + 0.99999999999;
  DecodeDate(almost, y, m, d);
  DecodeTime(almost, h, n, s, ms);
  EXPECT_EQ(y * 10000 + m * 100 + d, 20030101);
  EXPECT_EQ(h + n + s + ms, 0);
  // Before 1899-12-30 the fraction still counts forward from midnight.
  DecodeDate(-1.25, y, m, d);
  DecodeTime(-1.25, h, n, s, ms);
  EXPECT_EQ(y * 10000 + m * 100 + d, 18991229);
  EXPECT_EQ(h, 6);
}

TEST_F(DateTimeTest, InvalidInputs) {
  struct Case {
    int y, m, d;
  } bad[] = {{0, 1, 1}, {10000, 1, 1}, {2001, 2, 29}, {2000, 13, 1}, {2000, 0, 1}, {2000, 4, 31}, {1900, 2, 29}};
  for (const Case& c : bad) EXPECT_THROW(EncodeDate(c.y, c.m, c.d), EConvertError) << c.y << "-" << c.m << "-" << c.d;
  EXPECT_NO_THROW(EncodeDate(2000, 2, 29));
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
  EXPECT_THROW(EncodeTime(-1, 0, 0, 0), EConvertError);
  int y, m, d;
  for (double v : {1e300, -1e300, std::nan(""), 2958466.0}) {
    DecodeDate(v, y, m, d);
    EXPECT_EQ(y + m + d, 0) << v;
  }
  EXPECT_EQ(DayOfWeek(std::nan("")), 0);
}

TEST_F(DateTimeTest, LeapYearsAndWeekdays) {
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2004));
  EXPECT_FALSE(IsLeapYear(2003));
  EXPECT_EQ(MonthDays(2004, 2), 29);
  EXPECT_EQ(MonthDays(2003, 2), 28);
  EXPECT_EQ(MonthDays(2003, 4), 30);
  EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 30)), 7);  // Saturday
  EXPECT_EQ(DayOfWeek(EncodeDate(2002, 12, 9)), 2);   // Monday
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 3)), 1);    // Sunday
  EXPECT_EQ(DayOfWeek(EncodeDate(1850, 1, 1)), 3);    // Tuesday
}

TEST_F(DateTimeTest, FormatDateTimeSpecifiers) {
  const TDateTime t = EncodeDate(2002, 12, 9) + EncodeTime(14, 5, 3, 7);
  const TDateTime am = EncodeDate(2002, 3, 1) + EncodeTime(0, 30, 0, 0);
  struct Case {
    const char* format;
    TDateTime value;
    const char* want;
  } cases[] = {
      {"yyyy-mm-dd hh:nn:ss.zzz", t, "2002-12-09 14:05:03.007"},
      {"yyyy-mm-dd hh:mm:ss", t, "2002-12-09 14:05:03"},  // m after h is minutes
      {"mm-dd-yy", t, "12-09-02"},
      {"hh:mm:ss", t, "14:05:03"},
      {"yymmdd", t, "021209"},
      {"d/m/yy", t, "9/12/02"},
      {"d.m.yyyy", am, "1.3.2002"},
      {"ddd dddd", t, "Mon Monday"},
      {"mmm mmmm", t, "Dec December"},
      {"h:nn am/pm", t, "2:05 pm"},
      {"h:nn AM/PM", am, "12:30 AM"},
      {"h:nn a/p", t, "2:05 p"},
      {"h:nn A/P", am, "12:30 A"},
      {"hh:nn ampm", t, "02:05 PM"},
      {"h z", t, "14 7"},
      {"c", t, "12/9/2002 2:05:03 PM"},
      {"c", EncodeDate(2002, 12, 9), "12/9/2002"},  // no time at midnight
      {"ddddd", t, "12/9/2002"},
      {"dddddd", t, "Monday, December 9, 2002"},
      {"t", t, "2:05 PM"},
      {"tt", t, "2:05:03 PM"},
      {"'h' \"m\" x", t, "h m x"},
      {"YYYY-MM-DD", t, "2002-12-09"},
      {"", t, "12/9/2002 2:05:03 PM"},
      {"yyyy", EncodeDate(33, 1, 1), "0033"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDateTime(c.format, c.value), c.want) << c.format;
}

TEST_F(DateTimeTest, ProgramSettingsDriveTheShortForms) {
  const TDateTime t = EncodeDate(2002, 12, 9) + EncodeTime(10, 15, 3, 0);
  EXPECT_EQ(DateToStr(t), "12/9/2002");
  EXPECT_EQ(TimeToStr(t), "10:15:03 AM");
  EXPECT_EQ(DateTimeToStr(t), "12/9/2002 10:15:03 AM");
  // What the CPU-usage sampler sets at run time.
  FormatSettings.ShortDateFormat = "mm-dd-yy";
  FormatSettings.ShortTimeFormat = "hh:mm:ss";
  EXPECT_EQ(DateToStr(t) + " " + FormatDateTime("hh:mm:ss", t), "12-09-02 10:15:03");
  EXPECT_EQ(DateTimeToStr(t), "12-09-02 10:15:03 AM");
  // Separators stand in for "/" and ":".
  FormatSettings.ShortDateFormat = "dd/mm/yyyy";
  FormatSettings.DateSeparator = '.';
  FormatSettings.TimeSeparator = '-';
  EXPECT_EQ(FormatDateTime("ddddd hh:nn", t), "09.12.2002 10-15");
  // A format that names itself does not recurse for ever.
  FormatSettings.ShortDateFormat = "ddddd";
  EXPECT_NO_THROW(DateToStr(t));
}

TEST_F(DateTimeTest, DosFileDates) {
  TDateTime t = EncodeDate(2003, 7, 15) + EncodeTime(13, 45, 58, 0);
  int32_t stamp = DateTimeToFileDate(t);
  EXPECT_EQ(FileDateToDateTime(stamp), t);
  EXPECT_EQ(DateTimeToFileDate(EncodeDate(1979, 12, 31)), 0);
  EXPECT_EQ(FileDateToDateTime(0), 0);  // month 0: no date
}

TEST_F(DateTimeTest, NowIsToday) {
  TDateTime n = Now();
  EXPECT_GT(n, EncodeDate(2020, 1, 1));
  EXPECT_LE(Date(), n);
  EXPECT_EQ(Date(), std::trunc(n));
  EXPECT_GE(Time(), 0);
  EXPECT_LT(Time(), 1);
}

}  // namespace
