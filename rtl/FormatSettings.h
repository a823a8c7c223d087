// The program-wide number and date format settings. Loaded from the user's
// locale at start (LoadLocaleFormatSettings, rtl/Locale.h, Windows build)
// and changeable at run time: the formatting routines read them on every
// call.
#pragma once

#include <array>
#include <string>

struct TFormatSettings {
  char ThousandSeparator = ',';
  char DecimalSeparator = '.';
  char DateSeparator = '/';
  char TimeSeparator = ':';
  // Date-time format strings (see FormatDateTime): "/" and ":" in them stand
  // for the separators above.
  std::string ShortDateFormat = "m/d/yyyy";
  std::string LongDateFormat = "dddd, mmmm d, yyyy";
  std::string ShortTimeFormat = "h:nn AMPM";
  std::string LongTimeFormat = "h:nn:ss AMPM";
  std::string TimeAMString = "AM";
  std::string TimePMString = "PM";
  std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<std::string, 12> LongMonthNames{"January", "February", "March",     "April",
                                             "May",     "June",     "July",      "August",
                                             "September", "October", "November", "December"};
  // Index 0 is Sunday.
  std::array<std::string, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::array<std::string, 7> LongDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
};

// The settings every formatting routine uses unless given others. Only the
// main thread should change them; a worker thread that formats while the
// main thread changes them should pass its own copy.
extern TFormatSettings FormatSettings;

// The built-in settings (US English), which FormatSettings holds until the
// locale is loaded; tests pin these.
TFormatSettings DefaultFormatSettings();
