// TPrinters: the installed printers with their ports, and which one is the
// default.
#pragma once

#include <cstdint>

#include "rtl/Object.h"
#include "rtl/StringList.h"

class TPrinters : public TPersistent {
 public:
  PRBW_CLASS(TPrinters)

  // False when reading the printers failed on the way (no message).
  bool GetInfo();
  void WriteReport(TStringList& Report) const;

  TStringList Names;
  TStringList Ports;
  int32_t DefaultIndex = 0;  // -1 when the default printer is not listed
};
