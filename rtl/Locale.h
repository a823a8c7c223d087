// Number and date settings from the user's locale (Windows only).
#pragma once

#include "rtl/FormatSettings.h"
#include "rtl/win32.h"

// The settings of Locale (GetLocaleInfoA); anything the system does not
// give keeps the built-in value.
TFormatSettings GetLocaleFormatSettings(LCID Locale = LOCALE_USER_DEFAULT);
// FormatSettings := GetLocaleFormatSettings(); the program calls it at start.
void LoadLocaleFormatSettings();
