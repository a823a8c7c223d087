// TClientSocket: a non-blocking TCP client over Winsock 1.1. Open starts
// the connect and returns; its outcome arrives through the window message
// loop (WSAAsyncSelect on a hidden window of the thread that made the
// socket) as OnConnect or OnError. Only the client's connect is here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "rtl/Component.h"
#include "rtl/Errors.h"
#include "rtl/Events.h"
#include "rtl/win32.h"
#include "net/Winsock.h"

PRBW_EXCEPTION(ESocketError, Exception);

enum class TErrorEvent { eeGeneral, eeSend, eeReceive, eeConnect, eeDisconnect, eeAccept, eeLookup };
// ErrorCode is the Winsock error; a handler that sets it to 0 has dealt
// with it, otherwise it is raised as an ESocketError.
using TSocketErrorEvent = std::function<void(TObject* Sender, TErrorEvent ErrorEvent, int32_t& ErrorCode)>;

class TClientSocket : public TComponent {
 public:
  explicit TClientSocket(TComponent* AOwner);
  ~TClientSocket() override;
  PRBW_CLASS(TClientSocket)

  // The server by name, or by dotted address (Address wins when both are set).
  const std::string& Host() const { return FHost; }
  void SetHost(const std::string& Value);
  const std::string& Address() const { return FAddress; }
  void SetAddress(const std::string& Value);
  uint16_t Port() const { return FPort; }
  void SetPort(uint16_t Value);

  // Active from Open until Close, or until a failed connect closes it
  // (before OnError).
  bool Active() const { return FActive; }
  void SetActive(bool Value);
  // Starts the connect. Raises ESocketError when it cannot start (no
  // Winsock, a name that does not resolve, no socket); then the socket is
  // not active and no event follows.
  void Open();
  void Close();
  // The connect event came.
  bool Connected() const { return FConnected; }

  TNotifyEvent OnConnect;
  TSocketErrorEvent OnError;

  // Milliseconds a connect may go unanswered before it fails with
  // WSAETIMEDOUT (through OnError, the socket closed); 0 leaves it to the
  // system, which tries for minutes.
  uint32_t ConnectTimeout = 0;

  // The IPv4 address of Name (dotted, or a host name looked up: the
  // program's one look-up, LookUpHost), as dotted text. False with the
  // Winsock error in ErrorCode when there is none; Address is then
  // untouched.
  static bool LookupName(const std::string& Name, std::string& Address, int32_t& ErrorCode);

 private:
  LRESULT SocketMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
  [[noreturn]] void Fail(const std::string& What, int32_t Code);
  void CloseSocket();

  // Winsock for the socket's life: its notices may come until it goes.
  TWinsockStartup FWinsock;
  HWND FWindow = nullptr;
  uintptr_t FSocket;
  // Each connect has its own message: a notice for an earlier socket
  // (whose handle may come back for the next) is never taken for it.
  UINT FMessage = 0;
  // When the pending connect began (GetTickCount), and the time-out
  // timer's period (0: not running).
  uint32_t FConnectStart = 0;
  uint32_t FTimerTick = 0;
  uint32_t FGeneration = 0;
  std::string FHost, FAddress;
  uint16_t FPort = 0;
  bool FActive = false;
  bool FConnected = false;
};
