#include "rtl/DateTime.h"

#include <cmath>
#include <cstdio>

#include "rtl/Errors.h"

namespace {

// Days from 0001-01-01 (proleptic Gregorian) to the given date.
constexpr int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 306;  // relative to 0000-03-01, shifted below
}

constexpr int64_t kEpoch = DaysFromCivil(1899, 12, 30);

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 306;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// 0001-01-01 and 9999-12-31 as TDateTime.
constexpr double kMinDateTime = -693593;
constexpr double kMaxDateTime = 2958466;

// Day number (days since 1899-12-30) and milliseconds of the day; false
// outside years 1 to 9999.
bool Split(TDateTime dt, int64_t& day, int& msec) {
  if (!(dt >= kMinDateTime && dt < kMaxDateTime)) return false;
  double whole = std::trunc(dt);
  int64_t ms = static_cast<int64_t>(std::llround(std::fabs(dt - whole) * MSecsPerDay));
  day = static_cast<int64_t>(whole);
  if (ms >= 86400000) {
    ms -= 86400000;
    ++day;
  }
  msec = static_cast<int>(ms);
  return true;
}

std::string Two(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

struct TParts {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Min = 0, Sec = 0, MSec = 0, DOW = 0;
  bool HasTime = false;
};

TParts Parts(TDateTime dt) {
  TParts p;
  DecodeDate(dt, p.Year, p.Month, p.Day);
  DecodeTime(dt, p.Hour, p.Min, p.Sec, p.MSec);
  p.DOW = p.Year ? DayOfWeek(dt) : 0;
  p.HasTime = p.Hour || p.Min || p.Sec || p.MSec;
  return p;
}

char Up(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool StartsNoCase(std::string_view s, size_t at, std::string_view word) {
  if (s.size() - at < word.size()) return false;
  for (size_t k = 0; k < word.size(); ++k)
    if (Up(s[at + k]) != Up(word[k])) return false;
  return true;
}

// True when an am/pm specifier follows position at (outside quotes).
bool TwelveHour(std::string_view f, size_t at) {
  char quote = 0;
  for (size_t i = at; i < f.size(); ++i) {
    if (quote) {
      if (f[i] == quote) quote = 0;
    } else if (f[i] == '"' || f[i] == '\'') {
      quote = f[i];
    } else if (StartsNoCase(f, i, "am/pm") || StartsNoCase(f, i, "a/p") || StartsNoCase(f, i, "ampm")) {
      return true;
    }
  }
  return false;
}

void Emit(std::string& out, std::string_view f, const TParts& p, const TFormatSettings& fs, int depth) {
  if (depth > 2) return;  // a format that names itself
  bool afterHour = false;
  size_t i = 0;
  auto run = [&](char c, size_t max) {
    size_t n = 0;
    while (i + n < f.size() && Up(f[i + n]) == c && n < max) ++n;
    i += n;
    return n;
  };
  while (i < f.size()) {
    char c = f[i];
    char u = Up(c);
    if (c == '"' || c == '\'') {
      size_t end = f.find(c, i + 1);
      if (end == std::string_view::npos) end = f.size();
      out.append(f.substr(i + 1, end - i - 1));
      i = end < f.size() ? end + 1 : end;
      continue;
    }
    bool hour = false;
    switch (u) {
      case 'C':
        ++i;
        Emit(out, fs.ShortDateFormat, p, fs, depth + 1);
        if (p.HasTime) {
          out.push_back(' ');
          Emit(out, fs.LongTimeFormat, p, fs, depth + 1);
        }
        break;
      case 'D':
        switch (run('D', 6)) {
          case 1: out += std::to_string(p.Day); break;
          case 2: out += Two(p.Day); break;
          case 3: if (p.DOW) out += fs.ShortDayNames[static_cast<size_t>(p.DOW - 1)]; break;
          case 4: if (p.DOW) out += fs.LongDayNames[static_cast<size_t>(p.DOW - 1)]; break;
          case 5: Emit(out, fs.ShortDateFormat, p, fs, depth + 1); break;
          default: Emit(out, fs.LongDateFormat, p, fs, depth + 1); break;
        }
        break;
      case 'M': {
        size_t n = run('M', 4);
        if (afterHour && n <= 2) out += n == 1 ? std::to_string(p.Min) : Two(p.Min);
        else if (n == 1) out += std::to_string(p.Month);
        else if (n == 2) out += Two(p.Month);
        else if (p.Month) out += (n == 3 ? fs.ShortMonthNames : fs.LongMonthNames)[static_cast<size_t>(p.Month - 1)];
        break;
      }
      case 'Y': {
        size_t n = run('Y', 4);
        if (n <= 2) out += Two(p.Year % 100);
        else {
          char b[16];
          std::snprintf(b, sizeof b, "%04d", p.Year);
          out += b;
        }
        break;
      }
      case 'H': {
        bool twelve = TwelveHour(f, i);
        size_t n = run('H', 2);
        int h = p.Hour;
        if (twelve) {
          h %= 12;
          if (h == 0) h = 12;
        }
        out += n == 1 ? std::to_string(h) : Two(h);
        hour = true;
        break;
      }
      case 'N':
        out += run('N', 2) == 1 ? std::to_string(p.Min) : Two(p.Min);
        break;
      case 'S':
        out += run('S', 2) == 1 ? std::to_string(p.Sec) : Two(p.Sec);
        break;
      case 'Z': {
        if (run('Z', 3) == 1) out += std::to_string(p.MSec);
        else {
          char b[16];
          std::snprintf(b, sizeof b, "%03d", p.MSec);
          out += b;
        }
        break;
      }
      case 'T':
        Emit(out, run('T', 2) == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, p, fs, depth + 1);
        break;
      case 'A':
        if (StartsNoCase(f, i, "am/pm")) {
          out.append(f.substr(p.Hour < 12 ? i : i + 3, 2));
          i += 5;
        } else if (StartsNoCase(f, i, "a/p")) {
          out.push_back(f[p.Hour < 12 ? i : i + 2]);
          i += 3;
        } else if (StartsNoCase(f, i, "ampm")) {
          out += p.Hour < 12 ? fs.TimeAMString : fs.TimePMString;
          i += 4;
        } else {
          out.push_back(c);
          ++i;
        }
        break;
      case '/':
        out.push_back(fs.DateSeparator);
        ++i;
        continue;
      case ':':
        out.push_back(fs.TimeSeparator);
        ++i;
        continue;
      default:
        out.push_back(c);
        ++i;
        continue;
    }
    afterHour = hour;
  }
}

}  // namespace

bool IsLeapYear(int Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

int MonthDays(int Year, int Month) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (Month < 1 || Month > 12) return 0;
  return Month == 2 && IsLeapYear(Year) ? 29 : days[Month - 1];
}

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date) {
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > MonthDays(Year, Month)) return false;
  Date = static_cast<double>(DaysFromCivil(Year, Month, Day) - kEpoch);
  return true;
}

bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Time) {
  if (Hour < 0 || Hour > 23 || Min < 0 || Min > 59 || Sec < 0 || Sec > 59 || MSec < 0 || MSec > 999) return false;
  Time = ((Hour * 3600000.0) + Min * 60000.0 + Sec * 1000.0 + MSec) / MSecsPerDay;
  return true;
}

TDateTime EncodeDate(int Year, int Month, int Day) {
  TDateTime r;
  if (!TryEncodeDate(Year, Month, Day, r)) throw EConvertError("Invalid argument to date encode");
  return r;
}

TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec) {
  TDateTime r;
  if (!TryEncodeTime(Hour, Min, Sec, MSec, r)) throw EConvertError("Invalid argument to time encode");
  return r;
}

void DecodeDate(TDateTime Date, int& Year, int& Month, int& Day) {
  int64_t day;
  int ms;
  if (!Split(Date, day, ms)) {
    Year = Month = Day = 0;
    return;
  }
  CivilFromDays(day + kEpoch, Year, Month, Day);
  if (Year < 1 || Year > 9999) Year = Month = Day = 0;
}

void DecodeTime(TDateTime Time, int& Hour, int& Min, int& Sec, int& MSec) {
  int64_t day;
  int ms;
  if (!Split(Time, day, ms)) ms = 0;
  Hour = ms / 3600000;
  Min = ms / 60000 % 60;
  Sec = ms / 1000 % 60;
  MSec = ms % 1000;
}

int DayOfWeek(TDateTime Date) {
  int64_t day;
  int ms;
  if (!Split(Date, day, ms)) return 0;
  // 1899-12-30 was a Saturday.
  return static_cast<int>(((day % 7) + 7 + 6) % 7) + 1;
}

TDateTime Date() { return std::trunc(Now()); }

TDateTime Time() {
  TDateTime n = Now();
  return n - std::trunc(n);
}

std::string FormatDateTime(std::string_view Format, TDateTime DateTime, const TFormatSettings& Settings) {
  std::string out;
  TParts p = Parts(DateTime);
  Emit(out, Format.empty() ? std::string_view("c") : Format, p, Settings, 0);
  return out;
}

std::string DateToStr(TDateTime Date, const TFormatSettings& Settings) {
  return FormatDateTime("ddddd", Date, Settings);
}

std::string TimeToStr(TDateTime Time, const TFormatSettings& Settings) { return FormatDateTime("tt", Time, Settings); }

std::string DateTimeToStr(TDateTime DateTime, const TFormatSettings& Settings) {
  return FormatDateTime("c", DateTime, Settings);
}

TDateTime FileDateToDateTime(int32_t FileDate) {
  uint32_t v = static_cast<uint32_t>(FileDate);
  uint32_t d = v >> 16, t = v & 0xFFFF;
  TDateTime date, time;
  if (!TryEncodeDate(static_cast<int>((d >> 9) + 1980), static_cast<int>((d >> 5) & 15), static_cast<int>(d & 31), date) ||
      !TryEncodeTime(static_cast<int>(t >> 11), static_cast<int>((t >> 5) & 63), static_cast<int>((t & 31) * 2), 0, time))
    return 0;
  return date + time;
}

int32_t DateTimeToFileDate(TDateTime DateTime) {
  int y, m, d, h, n, s, ms;
  DecodeDate(DateTime, y, m, d);
  if (y < 1980 || y > 2107) return 0;
  DecodeTime(DateTime, h, n, s, ms);
  uint32_t date = static_cast<uint32_t>(((y - 1980) << 9) | (m << 5) | d);
  uint32_t time = static_cast<uint32_t>((h << 11) | (n << 5) | (s >> 1));
  return static_cast<int32_t>((date << 16) | time);
}
