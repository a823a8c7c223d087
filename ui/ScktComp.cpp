// Winsock before windows.h, which rtl/win32.h then finishes.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <winsock2.h>

#include "ui/ScktComp.h"

#include <algorithm>
#include <cstring>

#include "rtl/UtilWindow.h"
#include "ui/Forms.h"

namespace {

// The first message of the range the connects take turns with.
constexpr UINT kFirstSocketMessage = WM_USER + 0x100;
constexpr uint32_t kSocketMessages = 0x400;
// The connect time-out's timer: one for the socket's life, ticking while
// a time-out is set, so that a connect costs no timer calls of its own.
constexpr UINT_PTR kTimer = 1;
constexpr uint32_t kLongestTick = 250;

namespace s = sockapi;

void CheckStarted(const TWinsockStartup& Winsock) {
  if (!Winsock.Started())
    throw ESocketError("Windows sockets cannot be started (error " + std::to_string(Winsock.Result()) + ")");
}

// A handler's failure must not unwind through the system's dispatcher.
void ShowFailure(const std::exception& E) {
  if (Application) Application->HandleException(E);
}

}  // namespace

TClientSocket::TClientSocket(TComponent* AOwner) : TComponent(AOwner), FSocket(INVALID_SOCKET) {
  FWindow = AllocateHWnd([this](HWND w, UINT msg, WPARAM wp, LPARAM lp) { return SocketMessage(w, msg, wp, lp); });
}

TClientSocket::~TClientSocket() {
  CloseSocket();
  if (FTimerTick) KillTimer(FWindow, kTimer);
  DeallocateHWnd(FWindow);
}

void TClientSocket::SetHost(const std::string& Value) {
  if (FActive && Value != FHost) throw ESocketError("Cannot change the host while the socket is active");
  FHost = Value;
}

void TClientSocket::SetAddress(const std::string& Value) {
  if (FActive && Value != FAddress) throw ESocketError("Cannot change the address while the socket is active");
  FAddress = Value;
}

void TClientSocket::SetPort(uint16_t Value) {
  if (FActive && Value != FPort) throw ESocketError("Cannot change the port while the socket is active");
  FPort = Value;
}

void TClientSocket::SetActive(bool Value) {
  if (Value) Open();
  else Close();
}

bool TClientSocket::LookupName(const std::string& Name, std::string& Address, int32_t& ErrorCode) {
  TWinsockStartup winsock;
  CheckStarted(winsock);
  THostAddress found;
  if (!LookUpHost(Name, found)) {
    ErrorCode = found.Error;
    return false;
  }
  Address = InetNtoa(found.Address);
  return true;
}

void TClientSocket::Fail(const std::string& What, int32_t Code) {
  CloseSocket();
  throw ESocketError(What + " (Winsock error " + std::to_string(Code) + ")");
}

void TClientSocket::Open() {
  if (FActive) return;
  if (!FWindow) throw ESocketError("The socket's window cannot be made");
  CheckStarted(FWinsock);
  std::string address;
  int32_t code = 0;
  const std::string& name = FAddress.empty() ? FHost : FAddress;
  if (!LookupName(name, address, code)) Fail("Cannot find the host \"" + name + "\"", code);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = s::htons(FPort);
  to.sin_addr.s_addr = s::inet_addr(address.c_str());

  SOCKET socket = s::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (socket == INVALID_SOCKET) Fail("Cannot make a socket", s::WSAGetLastError());
  FSocket = socket;
  FConnected = false;
  FMessage = kFirstSocketMessage + (FGeneration++ % kSocketMessages);
  // Non-blocking from here on.
  if (s::WSAAsyncSelect(socket, FWindow, FMessage, FD_CONNECT) == SOCKET_ERROR)
    Fail("Cannot watch the socket", s::WSAGetLastError());
  if (s::connect(socket, reinterpret_cast<const sockaddr*>(&to), sizeof to) == SOCKET_ERROR) {
    const int err = s::WSAGetLastError();
    if (err != WSAEWOULDBLOCK) Fail("Cannot connect to " + address + ":" + std::to_string(FPort), err);
  }
  FActive = true;
  FConnectStart = GetTickCount();
  if (ConnectTimeout > 0 && FTimerTick == 0) {
    const uint32_t tick = std::min(ConnectTimeout, kLongestTick);
    if (SetTimer(FWindow, kTimer, tick, nullptr)) FTimerTick = tick;
  }
}

void TClientSocket::CloseSocket() {
  if (FSocket != INVALID_SOCKET) {
    // Closing ends its notices; one already queued carries this connect's
    // message number, which the next connect does not take.
    s::closesocket(static_cast<SOCKET>(FSocket));
    FSocket = INVALID_SOCKET;
  }
  FActive = false;
  FConnected = false;
}

void TClientSocket::Close() { CloseSocket(); }

LRESULT TClientSocket::SocketMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_TIMER) {
    if (WParam != kTimer) return 0;
    if (ConnectTimeout == 0) {
      KillTimer(FWindow, kTimer);
      FTimerTick = 0;
      return 0;
    }
    if (!FActive || FConnected || GetTickCount() - FConnectStart < ConnectTimeout) return 0;
    try {
      // No answer in time: closed as a refused connect is, then told.
      CloseSocket();
      int32_t error = WSAETIMEDOUT;
      FireEvent(OnError, this, TErrorEvent::eeConnect, error);
      if (error != 0) throw ESocketError("Cannot connect (Winsock error " + std::to_string(error) + ")");
    } catch (const std::exception& e) {
      ShowFailure(e);
    }
    return 0;
  }
  if (Msg < kFirstSocketMessage || Msg >= kFirstSocketMessage + kSocketMessages)
    return DefWindowProcA(Wnd, Msg, WParam, LParam);
  // Notices of an earlier connect are dropped.
  if (!FActive || Msg != FMessage || WParam != FSocket || WSAGETSELECTEVENT(LParam) != FD_CONNECT) return 0;
  try {
    int32_t error = WSAGETSELECTERROR(LParam);
    if (error == 0) {
      FConnected = true;
      // The handler may close the socket and open the next one.
      FireEvent(OnConnect, this);
      return 0;
    }
    // A failed connect leaves nothing open: the handler may open again.
    CloseSocket();
    FireEvent(OnError, this, TErrorEvent::eeConnect, error);
    if (error != 0) throw ESocketError("Cannot connect (Winsock error " + std::to_string(error) + ")");
  } catch (const std::exception& e) {
    ShowFailure(e);
  }
  return 0;
}
