// Under Wine the PostScript printer driver (wineps.drv) runs in the printing
// process and hands the spooler its output a few bytes at a time: a font it
// downloads, two hex digits per call, again on every page. Each call is one
// write to the spool file, over two million of them for an 18-page list,
// which took nearly all of the printing time. BufferDriverSpoolWrites routes
// the driver's calls to the spooler through a buffer (TSpoolBuffer) that
// writes the same bytes in blocks, and passes on what it holds when the
// document ends or the printer handle closes.
#pragma once

#include "rtl/win32.h"

// Call once the driver is loaded (after CreateDC for the printer); again is
// harmless. Does nothing where that driver is not in the process, or does
// not import the spooler's calls by name.
void BufferDriverSpoolWrites();

// The same for any module that imports WritePrinter, EndDocPrinter and
// ClosePrinter from winspool.drv by name; false when it does not import all
// three (nothing is changed then).
bool BufferSpoolWritesOf(HMODULE Module);

// The spooler's calls the buffer passes its blocks, the document's end and
// the close on to.
struct TSpoolerCalls {
  BOOL(WINAPI* Write)(HANDLE Printer, LPVOID Data, DWORD Size, LPDWORD Written) = nullptr;
  BOOL(WINAPI* EndDoc)(HANDLE Printer) = nullptr;
  BOOL(WINAPI* Close)(HANDLE Printer) = nullptr;
};
// For tests: other calls in the spooler's place (all nullptr: the
// spooler's again); returns those in place before.
TSpoolerCalls SetSpoolerCalls(const TSpoolerCalls& Calls);
