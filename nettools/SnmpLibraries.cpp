#include "nettools/SnmpLibraries.h"

bool TSnmpLibraries::Load(const char* InetMib1Name, const char* SnmpApiName) {
  Free();
  TOwnedModule mib(LoadLibraryA(InetMib1Name)), api(LoadLibraryA(SnmpApiName));
  if (!mib || !api) return false;
  FARPROC init = GetProcAddress(mib.Get(), "SnmpExtensionInit");
  FARPROC query = GetProcAddress(mib.Get(), "SnmpExtensionQuery");
  FARPROC append = GetProcAddress(api.Get(), "SnmpUtilOidAppend");
  if (!init || !query || !append) return false;
  FInetMib1 = std::move(mib);
  FSnmpApi = std::move(api);
  FSnmpExtensionInit = init;
  FSnmpExtensionQuery = query;
  FSnmpUtilOidAppend = append;
  FSnmpUtilVarBindFree = GetProcAddress(FSnmpApi.Get(), "SnmpUtilVarBindFree");
  return true;
}

void TSnmpLibraries::Free() {
  FSnmpExtensionInit = FSnmpExtensionQuery = FSnmpUtilOidAppend = FSnmpUtilVarBindFree = nullptr;
  FInetMib1.Reset();
  FSnmpApi.Reset();
}
