#include "nettools/BrelPing.h"

#include <cstring>

#include "rtl/Format.h"
#include "net/Winsock.h"

namespace {
constexpr const char* LookupClassName = "PWPingLookupWnd";

LRESULT CALLBACK LookupWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  auto* ping = reinterpret_cast<TBrelPing*>(GetWindowLongPtrA(Wnd, 0));
  if (ping && Msg == TBrelPing::LookupReplyMessage) {
    ping->LookupReply(WParam, LParam);
    return 0;
  }
  return DefWindowProcA(Wnd, Msg, WParam, LParam);
}

HWND MakeLookupWindow(TBrelPing* Owner) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA wc{};
  if (!GetClassInfoA(instance, LookupClassName, &wc)) {
    wc = WNDCLASSA{};
    wc.lpfnWndProc = LookupWindowProc;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hInstance = instance;
    wc.lpszClassName = LookupClassName;
    if (!RegisterClassA(&wc)) return nullptr;
  }
  HWND wnd = CreateWindowExA(WS_EX_TOOLWINDOW, LookupClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance,
                             nullptr);
  if (wnd) SetWindowLongPtrA(wnd, 0, reinterpret_cast<LONG_PTR>(Owner));
  return wnd;
}
}  // namespace

TBrelPing::TBrelPing(TComponent* AOwner) : TComponent(AOwner) {
  FIcmp = std::make_unique<TICMP>();
  FIcmp->OnDisplay = [this](TObject*, TICMP* Icmp, const std::string& Msg) {
    if (OnDisplay) OnDisplay(this, Icmp, Msg);
  };
  FIcmp->OnEchoRequest = [this](TObject*, TICMP* Icmp) {
    if (OnEchoRequest) OnEchoRequest(this, Icmp);
  };
  FIcmp->OnEchoReply = [this](TObject*, TICMP* Icmp, int32_t Error) {
    if (OnEchoReply) OnEchoReply(this, Icmp, Error);
  };
  FWindow = MakeLookupWindow(this);
}

TBrelPing::~TBrelPing() {
  // Silently: no event of a component that is going.
  if (FLookup) WSACancelAsyncRequest(FLookup);
  FLookup = nullptr;
  if (FWindow) {
    SetWindowLongPtrA(FWindow, 0, 0);
    DestroyWindow(FWindow);
  }
}

std::string TBrelPing::Address() const { return FIcmp ? FIcmp->Address() : std::string(); }
void TBrelPing::SetAddress(const std::string& Value) {
  if (FIcmp) FIcmp->SetAddress(Value);
}
int32_t TBrelPing::Size() const { return FIcmp ? FIcmp->Size : 0; }
void TBrelPing::SetSize(int32_t Value) {
  if (FIcmp) FIcmp->Size = Value;
}
int32_t TBrelPing::Timeout() const { return FIcmp ? FIcmp->Timeout : 0; }
void TBrelPing::SetTimeout(int32_t Value) {
  if (FIcmp) FIcmp->Timeout = Value;
}
int32_t TBrelPing::TTL() const { return FIcmp ? FIcmp->TTL : 0; }
void TBrelPing::SetTTL(int32_t Value) {
  if (FIcmp) FIcmp->TTL = Value;
}

int32_t TBrelPing::Ping() {
  int32_t result = 0;
  if (!FIcmp) return 0;
  for (int i = 0; i < Retry; ++i) result = FIcmp->Ping();
  return result;
}

void TBrelPing::DnsLookup(const std::string& HostName) {
  if (FLookup) {
    sockapi::WSACancelAsyncRequest(FLookup);
    FLookup = nullptr;
  }
  DnsResult.clear();
  if (uint32_t addr = 0; DottedHost(HostName, addr)) {
    DnsResult = InetNtoa(addr);
    if (OnDnsLookupDone) OnDnsLookupDone(this, 0);
    return;
  }
  FLookup = sockapi::WSAAsyncGetHostByName(FWindow, LookupReplyMessage, HostName.c_str(), FHostEntry,
                                           sizeof(FHostEntry));
  if (!FLookup)
    throw Exception(Format("%s: can't start DNS lookup, error #%d", HostName, sockapi::WSAGetLastError()));
}

void TBrelPing::CancelDnsLookup() {
  if (!FLookup) return;
  if (sockapi::WSACancelAsyncRequest(FLookup) != 0)
    throw Exception(Format("WSACancelAsyncRequest failed, error #%d", sockapi::WSAGetLastError()));
  FLookup = nullptr;
  if (OnDnsLookupDone) OnDnsLookupDone(this, 10004);
}

void TBrelPing::LookupReply(WPARAM WParam, LPARAM LParam) {
  // A reply of a look-up cancelled or replaced meanwhile.
  if (!FLookup || reinterpret_cast<HANDLE>(WParam) != FLookup) return;
  FLookup = nullptr;
  const uint16_t error = WSAGETASYNCERROR(LParam);
  if (error == 0) {
    const auto* host = reinterpret_cast<const hostent*>(FHostEntry);
    if (in_addr in; FirstIPv4Address(host, in)) DnsResult = InetNtoa(in.s_addr);
  }
  if (OnDnsLookupDone) OnDnsLookupDone(this, error);
}

ICMP_ECHO_REPLY TBrelPing::GetReply() const { return FIcmp ? FIcmp->Reply() : ICMP_ECHO_REPLY{}; }
std::string TBrelPing::GetErrorString() const { return FIcmp ? FIcmp->GetErrorString() : std::string(); }
std::string TBrelPing::GetHostIP() const { return FIcmp ? FIcmp->HostIP() : std::string(); }
