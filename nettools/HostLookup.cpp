#include "nettools/HostLookup.h"

#include "rtl/win32.h"
#include "net/Winsock.h"

int32_t THostLookup::ResolveName(const std::string& HostName, std::string& Address) {
  if (BeforeResolvingName) BeforeResolvingName(this);
  Address.clear();
  int32_t result = 0;
  bool found = false;
  if (TWinsockStartup winsock; !winsock.Started()) {
    // A failed start leaves WSAGetLastError unset: its own code is the reason.
    result = winsock.Result() - 10000;
  } else if (THostAddress host; LookUpHost(HostName, host)) {
    Address = InetNtoa(host.Address);
    found = true;
  } else {
    result = host.Error - 10000;
  }
  if (AfterResolvingName) AfterResolvingName(this, found, result);
  return result;
}
