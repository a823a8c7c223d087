#include "reports/Printer.h"

void Probe(HANDLE File, Thing& T) {
  CloseHandle(File);
  try {
    T.Change();
  } catch (...) {
    T.Undo();
    throw;
  }
}
