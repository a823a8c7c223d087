#include "rtl/WinDateTime.h"

TDateTime SystemTimeToDateTime(const SYSTEMTIME& SystemTime) {
  TDateTime d = EncodeDate(SystemTime.wYear, SystemTime.wMonth, SystemTime.wDay);
  TDateTime t = EncodeTime(SystemTime.wHour, SystemTime.wMinute, SystemTime.wSecond, SystemTime.wMilliseconds);
  return d >= 0 ? d + t : d - t;
}

void DateTimeToSystemTime(TDateTime DateTime, SYSTEMTIME& SystemTime) {
  int y, m, d, h, n, s, ms;
  DecodeDate(DateTime, y, m, d);
  DecodeTime(DateTime, h, n, s, ms);
  SystemTime.wYear = static_cast<WORD>(y);
  SystemTime.wMonth = static_cast<WORD>(m);
  SystemTime.wDay = static_cast<WORD>(d);
  SystemTime.wDayOfWeek = static_cast<WORD>(y ? DayOfWeek(DateTime) - 1 : 0);
  SystemTime.wHour = static_cast<WORD>(h);
  SystemTime.wMinute = static_cast<WORD>(n);
  SystemTime.wSecond = static_cast<WORD>(s);
  SystemTime.wMilliseconds = static_cast<WORD>(ms);
}

bool UTCFileTimeToDateTime(const FILETIME& FileTime, TDateTime& DateTime) {
  SYSTEMTIME st;
  if (!FileTimeToSystemTime(&FileTime, &st)) return false;
  TDateTime d, t;
  if (!TryEncodeDate(st.wYear, st.wMonth, st.wDay, d) ||
      !TryEncodeTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds, t))
    return false;
  DateTime = d + t;
  return true;
}

bool FileTimeToLocalDateTime(const FILETIME& FileTime, TDateTime& DateTime) {
  FILETIME local;
  if (!FileTimeToLocalFileTime(&FileTime, &local)) return false;
  return UTCFileTimeToDateTime(local, DateTime);
}
