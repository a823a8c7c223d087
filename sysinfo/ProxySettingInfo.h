// TProxySettingInfo: the current user's Internet proxy configuration
// through the WinInet option interface: whether a named proxy is in use,
// the proxy servers and the bypass entries.
//
// A caller that must write its lines whatever happens (the Internet
// Explorer report section writes "Proxy enabled = " + True or False)
// creates it with RaiseOnError false: a failed read then leaves
// ProxyEnabled false and both lists empty, and Succeeded() false with the
// error in ErrorCode() and ErrorMessage(), for the caller to report once.
// With RaiseOnError true the constructor raises EOSError instead.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "rtl/Object.h"
#include "rtl/StringList.h"
#include "rtl/win32.h"

// Fills Length bytes at Buffer with an INTERNET_PROXY_INFO and its texts
// and sets Length to the bytes used (or needed); FALSE with the last error
// set on failure, as InternetQueryOptionA does.
using TProxyOptionQuery = std::function<BOOL(void* Buffer, DWORD* Length)>;

class TProxySettingInfo : public TObject {
 public:
  // Reads the settings; Query is the system's option query unless given.
  explicit TProxySettingInfo(bool RaiseOnError, TProxyOptionQuery Query = nullptr);
  PRBW_CLASS(TProxySettingInfo)

  // True when the option could be read. A failure changes neither the
  // lists nor the flag.
  bool ReadSettings();

  // Whether the last ReadSettings could read the option.
  bool Succeeded() const { return FErrorCode == 0; }
  // The Windows error of the last failed read; 0 after a success.
  uint32_t ErrorCode() const { return FErrorCode; }
  // "System Error. Code: <n>." and the system's text; "" after a success.
  std::string ErrorMessage() const;

  // The access type is a named proxy.
  bool ProxyEnabled = false;
  // Entries as the option gives them: host:port or protocol=host:port.
  TStringList Proxies;
  // Bypass entries, less those naming a proxy's address.
  TStringList ProxyBypass;

 private:
  TProxyOptionQuery FQuery;
  uint32_t FErrorCode = 0;
};
