// The portable runtime library in one include.
#pragma once

#include "rtl/Checked.h"
#include "rtl/DateTime.h"
#include "rtl/Errors.h"
#include "rtl/Files.h"
#include "rtl/Format.h"
#include "rtl/FormatSettings.h"
#include "rtl/Lists.h"
#include "rtl/MemIniFile.h"
#include "rtl/Object.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"
#include "rtl/SyncObjs.h"
