// Format settings from the locale, and system-time conversions.
#include <gtest/gtest.h>

#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/Locale.h"
#include "rtl/WinDateTime.h"

namespace {

TEST(Locale, LoadsUsableSettings) {
  TFormatSettings fs = GetLocaleFormatSettings(MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT));
  EXPECT_EQ(fs.ShortDateFormat, "m/d/yyyy");
  EXPECT_EQ(fs.LongTimeFormat, "h:nn:ss AMPM");
  EXPECT_EQ(fs.ShortTimeFormat, "h:nn AMPM");
  EXPECT_EQ(fs.ThousandSeparator, ',');
  EXPECT_EQ(fs.LongDayNames[0], "Sunday");
  EXPECT_EQ(fs.ShortMonthNames[11], "Dec");
  const TDateTime t = EncodeDate(2002, 12, 9) + EncodeTime(14, 5, 3, 0);
  EXPECT_EQ(DateTimeToStr(t, fs), "12/9/2002 2:05:03 PM");

  TFormatSettings de = GetLocaleFormatSettings(MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT));
  EXPECT_EQ(de.DecimalSeparator, ',');
  EXPECT_EQ(de.ThousandSeparator, '.');
  EXPECT_EQ(FormatFloat("0,##", 1234567, de), "1.234.567");
  // The day's padding differs between systems; the order and separators do not.
  EXPECT_NE(DateToStr(t, de).find("9.12.2002"), std::string::npos) << de.ShortDateFormat;
  EXPECT_EQ(TimeToStr(t, de), "14:05:03");

  LoadLocaleFormatSettings();
  EXPECT_FALSE(FormatSettings.ShortDateFormat.empty());
  EXPECT_NE(DateToStr(t).find("2002"), std::string::npos);
  FormatSettings = DefaultFormatSettings();
}

TEST(SystemTime, Conversions) {
  SYSTEMTIME st{};
  st.wYear = 2003;
  st.wMonth = 7;
  st.wDay = 15;
  st.wHour = 13;
  st.wMinute = 45;
  st.wSecond = 58;
  st.wMilliseconds = 250;
  TDateTime t = SystemTimeToDateTime(st);
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", t), "2003-07-15 13:45:58.250");
  SYSTEMTIME back{};
  DateTimeToSystemTime(t, back);
  EXPECT_EQ(back.wYear, 2003);
  EXPECT_EQ(back.wDay, 15);
  EXPECT_EQ(back.wDayOfWeek, 2);  // Tuesday
  EXPECT_EQ(back.wMilliseconds, 250);
  st.wMonth = 13;
  EXPECT_THROW(SystemTimeToDateTime(st), EConvertError);

  FILETIME ft;
  st.wMonth = 7;
  ASSERT_TRUE(SystemTimeToFileTime(&st, &ft));
  TDateTime u;
  ASSERT_TRUE(UTCFileTimeToDateTime(ft, u));
  EXPECT_EQ(u, t);
  TDateTime local;
  EXPECT_TRUE(FileTimeToLocalDateTime(ft, local));
  EXPECT_LT(std::abs(local - u), 1.0);
}

}  // namespace
