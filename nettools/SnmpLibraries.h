// The SNMP extension agent behind the network monitor's TCP and UDP
// tables: inetmib1.dll with SnmpExtensionInit and SnmpExtensionQuery, and
// snmpapi.dll with SnmpUtilOidAppend.
#pragma once

#include "rtl/WinScope.h"
#include "rtl/win32.h"

class TSnmpLibraries {
 public:
  // True only when both libraries and all three entry points are found;
  // otherwise nothing stays loaded.
  bool Load(const char* InetMib1Name = "inetmib1.dll", const char* SnmpApiName = "snmpapi.dll");
  void Free();
  bool Loaded() const { return static_cast<bool>(FInetMib1); }

  // The entry points; nullptr while not loaded.
  FARPROC SnmpExtensionInit() const { return FSnmpExtensionInit; }
  FARPROC SnmpExtensionQuery() const { return FSnmpExtensionQuery; }
  FARPROC SnmpUtilOidAppend() const { return FSnmpUtilOidAppend; }
  // Frees what a walk's binding holds; optional (nullptr: it is kept).
  FARPROC SnmpUtilVarBindFree() const { return FSnmpUtilVarBindFree; }

 private:
  TOwnedModule FInetMib1, FSnmpApi;
  FARPROC FSnmpExtensionInit = nullptr, FSnmpExtensionQuery = nullptr, FSnmpUtilOidAppend = nullptr,
          FSnmpUtilVarBindFree = nullptr;
};
