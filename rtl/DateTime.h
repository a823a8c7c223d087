// Dates and times: TDateTime is a double counting days since 1899-12-30
// (the fraction is the time of day; before that date the whole part counts
// back while the fraction still counts forward from midnight).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rtl/FormatSettings.h"

using TDateTime = double;

constexpr double HoursPerDay = 24;
constexpr double MinsPerDay = 24 * 60;
constexpr double SecsPerDay = 24 * 60 * 60;
constexpr double MSecsPerDay = 24.0 * 60 * 60 * 1000;

bool IsLeapYear(int Year);
// Days in Month (1-12) of Year.
int MonthDays(int Year, int Month);

// Year 1-9999, Month 1-12, Day valid for the month; else EConvertError
// "Invalid argument to date encode".
TDateTime EncodeDate(int Year, int Month, int Day);
// Hour 0-23, Min and Sec 0-59, MSec 0-999; else EConvertError
// "Invalid argument to time encode".
TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec);
bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date);
bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Time);
// Values outside year 1-9999 decode as 0/0/0.
void DecodeDate(TDateTime Date, int& Year, int& Month, int& Day);
void DecodeTime(TDateTime Time, int& Hour, int& Min, int& Sec, int& MSec);
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime Date);

// The local date and time.
TDateTime Now();
TDateTime Date();
TDateTime Time();

// FormatDateTime specifiers (case-insensitive unless said):
//   c       short date, a blank, long time (time left out at exactly midnight)
//   d dd ddd dddd ddddd dddddd   day; short/long day name; short/long date
//   m mm mmm mmmm                month; short/long month name; right after
//                                an h or hh they are minutes
//   yy yyyy  year   h hh  hour   n nn  minute   s ss  second
//   z zzz   milliseconds   t tt  short/long time
//   am/pm a/p  12-hour clock, letters in the case written; ampm uses
//              TimeAMString/TimePMString
//   /  date separator   :  time separator   "text" 'text'  literal
// Any other character is copied.
std::string FormatDateTime(std::string_view Format, TDateTime DateTime,
                           const TFormatSettings& Settings = FormatSettings);
std::string DateToStr(TDateTime Date, const TFormatSettings& Settings = FormatSettings);
std::string TimeToStr(TDateTime Time, const TFormatSettings& Settings = FormatSettings);
std::string DateTimeToStr(TDateTime DateTime, const TFormatSettings& Settings = FormatSettings);

// DOS date-time stamps (date in the high word, time in the low word, two-
// second resolution). An invalid stamp gives 0 for FileDateToDateTime.
TDateTime FileDateToDateTime(int32_t FileDate);
int32_t DateTimeToFileDate(TDateTime DateTime);
