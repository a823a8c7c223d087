// The identity of the spreadsheet automation server: its class id and the
// ProgID it is registered under, for the server and for tests.
#pragma once

#include "rtl/win32.h"

// {61696862-1A54-4D31-A1B2-2E63CFBC25A2}
inline constexpr CLSID CLSID_PrbwXlServer = {
    0x61696862, 0x1A54, 0x4D31, {0xA1, 0xB2, 0x2E, 0x63, 0xCF, 0xBC, 0x25, 0xA2}};
inline constexpr wchar_t kXlServerClsidText[] = L"{61696862-1A54-4D31-A1B2-2E63CFBC25A2}";
inline constexpr wchar_t kXlServerProgId[] = L"Excel.Application";
inline constexpr wchar_t kXlServerDescription[] = L"Probewise XP workbook server";
