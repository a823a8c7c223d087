#include "rtl/FormatSettings.h"

TFormatSettings DefaultFormatSettings() { return TFormatSettings(); }
