// Conversions between TDateTime and the system's time structures
// (Windows only).
#pragma once

#include "rtl/DateTime.h"
#include "rtl/win32.h"

// Date and time of a SYSTEMTIME (wDayOfWeek is ignored); EConvertError for
// fields out of range.
TDateTime SystemTimeToDateTime(const SYSTEMTIME& SystemTime);
void DateTimeToSystemTime(TDateTime DateTime, SYSTEMTIME& SystemTime);
// A FILETIME as a date-time of the same clock (no time-zone shift); false
// for a time the system cannot convert.
bool UTCFileTimeToDateTime(const FILETIME& FileTime, TDateTime& DateTime);
// A UTC FILETIME as a local date-time (FileTimeToLocalFileTime first).
bool FileTimeToLocalDateTime(const FILETIME& FileTime, TDateTime& DateTime);
