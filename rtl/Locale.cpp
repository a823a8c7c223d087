#include "rtl/Locale.h"

#include <string>

namespace {

bool Info(LCID lcid, LCTYPE type, std::string& out) {
  char buf[256];
  int n = GetLocaleInfoA(lcid, type, buf, sizeof buf);
  if (n <= 1) return false;
  out.assign(buf, static_cast<size_t>(n - 1));
  return true;
}

// A date picture of the system ("M/d/yyyy", "dd.MM.yyyy") in our format
// letters; eras are dropped.
std::string DatePicture(const std::string& p) {
  std::string r;
  for (size_t i = 0; i < p.size(); ++i) {
    char c = p[i];
    if (c == '\'') {
      size_t end = p.find('\'', i + 1);
      if (end == std::string::npos) end = p.size();
      r += '"' + p.substr(i + 1, end - i - 1) + '"';
      i = end;
    } else if (c == 'g') {
      continue;
    } else if (c == 'M') {
      r.push_back('m');
    } else {
      r.push_back(c);
    }
  }
  return r;
}

// A time picture ("h:mm:ss tt", "HH:mm:ss") in our letters: minutes are n,
// the am/pm marker is AMPM.
std::string TimePicture(const std::string& p, bool withSeconds) {
  std::string r;
  for (size_t i = 0; i < p.size(); ++i) {
    char c = p[i];
    if (c == '\'') {
      size_t end = p.find('\'', i + 1);
      if (end == std::string::npos) end = p.size();
      r += '"' + p.substr(i + 1, end - i - 1) + '"';
      i = end;
    } else if (c == 'H' || c == 'h') {
      r.push_back('h');
    } else if (c == 'm') {
      r.push_back('n');
    } else if (c == 't') {
      while (i + 1 < p.size() && p[i + 1] == 't') ++i;
      r += "AMPM";
    } else if (c == 's' && !withSeconds) {
      while (i + 1 < p.size() && p[i + 1] == 's') ++i;
      // Drop the separator that led to the seconds.
      while (!r.empty() && r.back() != 'n') r.pop_back();
    } else {
      r.push_back(c);
    }
  }
  return r;
}

}  // namespace

TFormatSettings GetLocaleFormatSettings(LCID Locale) {
  TFormatSettings fs = DefaultFormatSettings();
  std::string s;
  if (Info(Locale, LOCALE_STHOUSAND, s)) fs.ThousandSeparator = s[0];
  if (Info(Locale, LOCALE_SDECIMAL, s)) fs.DecimalSeparator = s[0];
  if (Info(Locale, LOCALE_SDATE, s)) fs.DateSeparator = s[0];
  if (Info(Locale, LOCALE_STIME, s)) fs.TimeSeparator = s[0];
  if (Info(Locale, LOCALE_SSHORTDATE, s)) fs.ShortDateFormat = DatePicture(s);
  if (Info(Locale, LOCALE_SLONGDATE, s)) fs.LongDateFormat = DatePicture(s);
  if (Info(Locale, LOCALE_STIMEFORMAT, s)) {
    fs.LongTimeFormat = TimePicture(s, true);
    fs.ShortTimeFormat = TimePicture(s, false);
  }
  // An empty marker is valid (24-hour locales).
  char buf[64];
  if (GetLocaleInfoA(Locale, LOCALE_S1159, buf, sizeof buf) > 0) fs.TimeAMString = buf;
  if (GetLocaleInfoA(Locale, LOCALE_S2359, buf, sizeof buf) > 0) fs.TimePMString = buf;
  for (int i = 0; i < 12; ++i) {
    if (Info(Locale, LOCALE_SABBREVMONTHNAME1 + i, s)) fs.ShortMonthNames[i] = s;
    if (Info(Locale, LOCALE_SMONTHNAME1 + i, s)) fs.LongMonthNames[i] = s;
  }
  // The system counts days from Monday (1) to Sunday (7); ours from Sunday.
  for (int i = 0; i < 7; ++i) {
    size_t ours = static_cast<size_t>((i + 1) % 7);
    if (Info(Locale, LOCALE_SABBREVDAYNAME1 + i, s)) fs.ShortDayNames[ours] = s;
    if (Info(Locale, LOCALE_SDAYNAME1 + i, s)) fs.LongDayNames[ours] = s;
  }
  return fs;
}

void LoadLocaleFormatSettings() { FormatSettings = GetLocaleFormatSettings(); }
