// Blocking sockets over Winsock 1.1: every operation waits (reads with a
// time-out) and leaves the Winsock error number of its last step in
// LastError (0 = success); ESocketLayerError is raised only while
// RaiseExceptions is set. TTCPBlockingSocket connects directly, through a
// SOCKS5 server or through an HTTP CONNECT tunnel, optionally with SSL;
// TUDPBlockingSocket sends datagrams, also through a SOCKS5 relay.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "rtl/Object.h"
#include "net/Winsock.h"
#include "net/sockapi.h"

class TStrings;

class ESocketLayerError : public Exception {
 public:
  ESocketLayerError(const std::string& Message, int32_t Code, std::string Text)
      : Exception(Message), ErrorCode(Code), ErrorMessage(std::move(Text)) {}
  const char* ClassName() const override { return "ESocketLayerError"; }
  int32_t ErrorCode;
  std::string ErrorMessage;
};

// Status reasons: 0 resolving, 1 resolved (both "address:port"), 2 socket
// created, 3 closed, 4 bound, 5 connected ("address:port"), 6 readable,
// 10 bytes read, 11 bytes written (the count).
using TSocketStatusEvent = std::function<void(TObject* Sender, int32_t Reason, const std::string& Value)>;

class TBlockingSocket : public TObject {
 public:
  PRBW_CLASS(TBlockingSocket)
  // Starts Winsock; a start-up that fails leaves its code in LastError.
  TBlockingSocket();
  ~TBlockingSocket() override;

  TSocketStatusEvent OnStatus;
  int32_t LastError = 0;
  // Bytes received but not handed out yet; buffer and line reads take
  // them first.
  std::string LineBuffer;
  bool RaiseExceptions = false;
  // 0: no limit.
  int32_t MaxLineLength = 0;
  // When positive, the milliseconds every 1000 bytes sent must take.
  int32_t SendThrottle = 0;
  uint32_t NextSendTick = 0;

  virtual void CreateSocket();
  virtual void CloseSocket();
  virtual void Connect(const std::string& Address, const std::string& Port);
  virtual int32_t SendBuffer(const void* Buffer, int32_t Length);
  virtual void SendByte(uint8_t Value);
  virtual void SendString(const std::string& Text);
  virtual int32_t RecvBuffer(void* Buffer, int32_t Length);
  virtual int32_t RecvBufferTimed(void* Buffer, int32_t Length, int32_t Timeout);
  virtual uint8_t RecvByte(int32_t Timeout);
  // RecvUntil(Timeout, CR LF); empty whenever LastError is set.
  virtual std::string RecvLine(int32_t Timeout);
  // The bytes before Terminator (also those received before an error);
  // what followed it stays in LineBuffer for the next read.
  virtual std::string RecvUntil(int32_t Timeout, const std::string& Terminator);
  virtual std::string RecvAvailable(int32_t Timeout);
  virtual int32_t PeekBuffer(void* Buffer, int32_t Length);
  virtual uint8_t PeekByte(int32_t Timeout);
  virtual std::string GetLocalAddress();
  virtual std::string GetRemoteAddress();
  virtual int32_t GetLocalPort();
  virtual int32_t GetRemotePort();
  virtual int32_t SendBufferTo(const void* Buffer, int32_t Length);
  // The sender becomes the remote address.
  virtual int32_t RecvBufferFrom(void* Buffer, int32_t Length);

  void Bind(const std::string& Address, const std::string& Port);
  // Record := Address and Port ("ntp" a service of the socket's protocol,
  // "123" a number, anything else 0). Returns the resolver's error for a
  // name that does not resolve (the address is then 255.255.255.255 but
  // nothing may be sent to it), else 0.
  int32_t FillAddress(sockaddr_in& Record, const std::string& Address, const std::string& Port);
  std::string AddressText(const sockaddr_in& Record);
  int32_t AddressPort(const sockaddr_in& Record);
  void RefreshAddresses();
  void SetRemoteAddress(const std::string& Address, const std::string& Port);
  // Every address of Name; "0.0.0.0" when there is none.
  void ResolveNameList(const std::string& Name, TStrings& List);
  std::string ResolveName(const std::string& Name);
  // In network order.
  uint16_t ResolvePort(const std::string& Port);
  // -1 waits without limit, 0 polls.
  bool CanRead(int32_t Timeout);
  int32_t BytesAvailable();
  int32_t GetRecvBufferSize();
  static std::string ErrorText(int32_t Code);

  SOCKET Handle() const { return FHandle; }
  const sockaddr_in& LocalRecord() const { return FLocal; }
  const sockaddr_in& RemoteRecord() const { return FRemote; }

 protected:
  void ThrottleSend(int32_t Length);
  void RecordResult(int Value);
  void RaiseIfError();
  void ReportStatus(int32_t Reason, const std::string& Value);

  sockaddr_in FLocal{}, FRemote{};
  // The resolver's error of the remote address set last: nothing is sent
  // while it stands.
  int32_t FRemoteError = 0;
  SOCKET FHandle = INVALID_SOCKET;
  int32_t FProtocol = 0;

 private:
  TWinsockStartup FWinsock;
};

class TSocksBlockingSocket : public TBlockingSocket {
 public:
  PRBW_CLASS(TSocksBlockingSocket)
  TSocksBlockingSocket() = default;

  // Empty: no SOCKS.
  std::string SocksServer;
  std::string SocksPort = "1080";
  int32_t SocksTimeout = 300000;
  std::string SocksUser, SocksPassword;
  bool UsingSocks = false;
  // Host names go to the server unresolved.
  bool SocksRemoteResolve = true;
  int32_t SocksReplyCode = 0;
  std::string SocksReplyAddress, SocksReplyPort;
  std::string SocksLocalAddress, SocksLocalPort, SocksRemoteAddress, SocksRemotePort;
  // Set while a handshake runs: reads and writes skip SSL.
  bool Bypass = false;

  // The handshake's steps on a connected socket.
  bool SocksNegotiate();
  // Command 1 connect, 3 UDP associate.
  bool SocksRequest(uint8_t Command, const std::string& Address, const std::string& Port);
  bool SocksResponse();

 private:
  // What arrives within SocksTimeout; false on an error.
  bool ReadSocksReply(std::string& Reply);
};

class TTCPBlockingSocket : public TSocksBlockingSocket {
 public:
  PRBW_CLASS(TTCPBlockingSocket)
  TTCPBlockingSocket() = default;
  ~TTCPBlockingSocket() override;

  bool SslBypass = false;
  std::string TunnelProxy, TunnelProxyPort;
  bool TunnelOpen = false;
  std::string TunnelTargetAddress, TunnelTargetPort;
  std::string TunnelUser, TunnelPassword;

  bool SslActive() const { return FSslActive; }
  // On: binds the SSL libraries and makes a context and a session (stays
  // off when that fails); off: frees them.
  void SetSslActive(bool Value);

  void CreateSocket() override;
  void CloseSocket() override;
  void Connect(const std::string& Address, const std::string& Port) override;
  int32_t SendBuffer(const void* Buffer, int32_t Length) override;
  int32_t RecvBuffer(void* Buffer, int32_t Length) override;
  std::string GetLocalAddress() override;
  std::string GetRemoteAddress() override;
  int32_t GetLocalPort() override;
  int32_t GetRemotePort() override;

 private:
  void OpenTunnel(const std::string& Address, const std::string& Port);
  void SslConnect();
  bool UseSsl() const { return FSslActive && !SslBypass && !Bypass; }
  bool FSslActive = false;
  void* FSsl = nullptr;
  void* FSslContext = nullptr;
};

class TUDPBlockingSocket : public TSocksBlockingSocket {
 public:
  PRBW_CLASS(TUDPBlockingSocket)
  TUDPBlockingSocket() = default;
  ~TUDPBlockingSocket() override;

  // Sets the remote address only; nothing is sent. A name that does not
  // resolve leaves the resolver's error in LastError, and sends fail with
  // it until another address is set.
  void Connect(const std::string& Address, const std::string& Port) override;
  int32_t SendBuffer(const void* Buffer, int32_t Length) override;
  int32_t RecvBuffer(void* Buffer, int32_t Length) override;
  int32_t SendBufferTo(const void* Buffer, int32_t Length) override;
  // Through a relay: the header's address becomes the remote address and
  // the payload moves to the front; a datagram too short for its header
  // gives 0 bytes.
  int32_t RecvBufferFrom(void* Buffer, int32_t Length) override;
  void CreateSocket() override;

  TTCPBlockingSocket* SocksControl() const { return FSocksControl.get(); }

 private:
  void UdpAssociate();
  std::unique_ptr<TTCPBlockingSocket> FSocksControl;
  sockaddr_in FRelay{};
};
