// TEngines: the database access layers and their versions: ODBC and the
// Borland Database Engine through the registry and their main library's
// file version, DAO and ADO through their automation objects.
#pragma once

#include <string>

#include "rtl/Object.h"
#include "rtl/StringList.h"

struct IDispatch;

class TEngines : public TPersistent {
 public:
  PRBW_CLASS(TEngines)

  // A layer that is not found keeps the text of an earlier gather.
  void GetInfo();
  void WriteReport(TStringList& Report) const;

  std::string ODBC;
  std::string BDE;
  std::string DAO;
  std::string ADO;
};

// The running automation object of ProgID, else a new one; nullptr when
// neither can be had. The caller releases it. Never raises.
IDispatch* GetAutomationObject(const std::string& ProgID);
// The property Name of Object as text; raises EOleError when it cannot be read.
std::string GetDispatchPropertyText(IDispatch* Object, const wchar_t* Name);
