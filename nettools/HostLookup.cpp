#include "nettools/HostLookup.h"

#include "rtl/Strings.h"
#include "rtl/win32.h"
#include "services/net/Winsock.h"

int32_t THostLookup::ResolveName(const std::string& HostName, std::string& Address) {
  if (BeforeResolvingName) BeforeResolvingName(this);
  Address.clear();
  int32_t result = 0;
  bool found = false;
  if (TWinsockStartup winsock; !winsock.Started()) {
    // A failed start leaves WSAGetLastError unset: its own code is the reason.
    result = winsock.Result() - 10000;
  } else {
    const hostent* host = gethostbyname(HostName.c_str());
    if (host && host->h_addr_list && host->h_addr_list[0] && host->h_length > 0) {
      std::string text;
      const auto* bytes = reinterpret_cast<const unsigned char*>(host->h_addr_list[0]);
      for (int i = 0; i < host->h_length; ++i) text += "." + IntToStr(bytes[i]);
      Address = text.substr(1);
      found = true;
    } else {
      result = WSAGetLastError() - 10000;
    }
  }
  if (AfterResolvingName) AfterResolvingName(this, found, result);
  return result;
}
