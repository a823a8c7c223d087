// TEngines: the database access layers and their versions: ODBC and the
// Borland Database Engine through the registry and their main library's
// file version, DAO and ADO through their automation objects. An object
// without a "Version" property gives UnknownEngineVersion, not an error.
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

// The version text of a layer whose automation object answers but has no
// "Version" property (Wine's ADO): it is there, its version is not known.
inline constexpr const char* UnknownEngineVersion = "Unknown";

// The running automation object of ProgID, else a new one; nullptr when
// neither can be had. The caller releases it. Never raises.
IDispatch* GetAutomationObject(const std::string& ProgID);
// The property Name of Object as text; false (Text unchanged) when Object
// has no property Name (it cannot give its dispatch id). Raises EOleError
// when it has one that cannot be read.
bool TryGetDispatchPropertyText(IDispatch* Object, const wchar_t* Name, std::string& Text);
