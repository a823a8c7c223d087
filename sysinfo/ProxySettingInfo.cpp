#include "sysinfo/ProxySettingInfo.h"

#include <wininet.h>

#include <vector>

#include "rtl/Format.h"
#include "rtl/WinScope.h"
#include "sysinfo/ProxyLists.h"

namespace {

// A long bypass list may not fit the first buffer; beyond this the
// answer is not believed.
constexpr DWORD kFirstBufferBytes = 4096;
constexpr DWORD kMaxBufferBytes = 1u << 20;

std::string ErrorText(DWORD Code) {
  TOwnedLocal Text;
  const DWORD Flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS;
  DWORD Length = FormatMessageA(Flags | FORMAT_MESSAGE_FROM_SYSTEM, nullptr, Code, 0,
                                reinterpret_cast<char*>(Text.Put()), 0, nullptr);
  // WinInet's own codes (12000 and up) have their texts in wininet.dll.
  if (Length == 0)
    Length = FormatMessageA(Flags | FORMAT_MESSAGE_FROM_HMODULE, GetModuleHandleA("wininet.dll"), Code, 0,
                            reinterpret_cast<char*>(Text.Put()), 0, nullptr);
  std::string S = Length && Text ? std::string(static_cast<const char*>(Text.Get()), Length) : "";
  while (!S.empty() && (S.back() == '\r' || S.back() == '\n' || S.back() == ' ')) S.pop_back();
  return S;
}

}  // namespace

TProxySettingInfo::TProxySettingInfo(bool RaiseOnError, TProxyOptionQuery Query) : FQuery(std::move(Query)) {
  if (!FQuery)
    FQuery = [](void* Buffer, DWORD* Length) {
      return InternetQueryOptionA(nullptr, INTERNET_OPTION_PROXY, Buffer, Length);
    };
  if (!ReadSettings() && RaiseOnError) throw EOSError(ErrorMessage());
}

std::string TProxySettingInfo::ErrorMessage() const {
  if (FErrorCode == 0) return "";
  const std::string Text = ErrorText(FErrorCode);
  return Format("System Error. Code: %d.", static_cast<int32_t>(FErrorCode)) + (Text.empty() ? "" : "\r\n" + Text);
}

bool TProxySettingInfo::ReadSettings() {
  // Pointer-aligned: the record holds the texts' addresses.
  std::vector<INTERNET_PROXY_INFO> Buffer;
  DWORD Length = kFirstBufferBytes;
  for (;;) {
    Buffer.assign((Length + sizeof(INTERNET_PROXY_INFO) - 1) / sizeof(INTERNET_PROXY_INFO), {});
    DWORD Given = static_cast<DWORD>(Buffer.size() * sizeof(INTERNET_PROXY_INFO));
    Length = Given;
    if (FQuery(Buffer.data(), &Length)) break;
    const DWORD Error = GetLastError();
    if (Error != ERROR_INSUFFICIENT_BUFFER || Length <= Given || Length > kMaxBufferBytes) {
      FErrorCode = Error ? Error : ERROR_GEN_FAILURE;
      return false;
    }
  }
  const INTERNET_PROXY_INFO& Info = Buffer.front();
  SetProxyLists(Info.lpszProxy ? Info.lpszProxy : "", Info.lpszProxyBypass ? Info.lpszProxyBypass : "", Proxies,
                ProxyBypass);
  ProxyEnabled = Info.dwAccessType == INTERNET_OPEN_TYPE_PROXY;
  FErrorCode = 0;
  return true;
}
