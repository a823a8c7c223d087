// The automation objects of the spreadsheet server, reached by late
// binding (IDispatch by member name, names matched without regard to
// case): Application (Workbooks, Quit), Workbooks (Add), Workbook
// (Worksheets, Close), Worksheets (Add), Worksheet (Cells(row, column),
// SaveAs), and a one-cell Range (Value, also its default member).
// Apartment-threaded: each object is used from the apartment that made it.
#pragma once

#include <atomic>

#include "rtl/win32.h"

// A new Application object, with one reference.
IDispatch* CreateXlApplication();

// Objects alive, the class factory included: the DLL may unload at zero.
extern std::atomic<long> XlLiveObjects;
