#include "net/BlockSock.h"

#include <algorithm>
#include <cmath>

#include "rtl/Format.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "rtl/win32.h"
#include "net/SockCode.h"
#include "net/SockText.h"
#include "net/SockTls.h"
#include "net/SockUtil.h"

namespace s = sockapi;

namespace {

constexpr int32_t ErrTimedOut = 10060, ErrReset = 10054, ErrNoBuffers = 10055, ErrUnusable = 10091,
                  ErrAssociate = 11003;
constexpr int AddressLength = sizeof(sockaddr_in);

std::string HostPort(const std::string& Address, const std::string& Port) { return Address + ":" + Port; }

// Clears a flag on every way out of a handshake.
class TFlagScope {
 public:
  explicit TFlagScope(bool& Flag) : FFlag(Flag) { FFlag = true; }
  ~TFlagScope() { FFlag = false; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

 private:
  bool& FFlag;
};

}  // namespace

// ---- TBlockingSocket ----

TBlockingSocket::TBlockingSocket() {
  if (!InitSocketInterface()) throw ESocketLayerError("Error loading Winsock DLL!", 0, "");
  // The start-up reports its failure by its result, not through
  // WSAGetLastError.
  LastError = FWinsock.Result();
  RaiseIfError();
}

// The socket closes before Winsock's clean-up, which the owner makes.
TBlockingSocket::~TBlockingSocket() {
  if (FHandle != INVALID_SOCKET) TBlockingSocket::CloseSocket();
}

void TBlockingSocket::RecordResult(int Value) { LastError = Value == SOCKET_ERROR ? s::WSAGetLastError() : 0; }

void TBlockingSocket::RaiseIfError() {
  if (RaiseExceptions && LastError != 0 && LastError != WSAEWOULDBLOCK && LastError != WSAEINPROGRESS) {
    const std::string text = ErrorText(LastError);
    throw ESocketLayerError(Format("TCP/IP Socket error %d: %s", LastError, text), LastError, text);
  }
}

void TBlockingSocket::ReportStatus(int32_t Reason, const std::string& Value) {
  if (OnStatus) OnStatus(this, Reason, Value);
}

std::string TBlockingSocket::ErrorText(int32_t Code) { return SocketErrorText(Code); }

void TBlockingSocket::CreateSocket() {
  LineBuffer.clear();
  LastError = FHandle == INVALID_SOCKET ? s::WSAGetLastError() : 0;
  RaiseIfError();
  ReportStatus(2, "");
}

void TBlockingSocket::CloseSocket() {
  if (FHandle == INVALID_SOCKET) return;
  s::shutdown(FHandle, 2);
  s::closesocket(FHandle);
  FHandle = INVALID_SOCKET;
  ReportStatus(3, "");
}

uint16_t TBlockingSocket::ResolvePort(const std::string& Port) {
  if (const protoent* proto = s::getprotobynumber(FProtocol)) {
    if (const servent* service = s::getservbyname(Port.c_str(), proto->p_name))
      return static_cast<uint16_t>(service->s_port);
  }
  int32_t number = 0;
  if (!TryStrToInt(Port, number) || number < 0 || number > 0xFFFF) number = 0;
  return s::htons(static_cast<u_short>(number));
}

int32_t TBlockingSocket::FillAddress(sockaddr_in& Record, const std::string& Address, const std::string& Port) {
  ReportStatus(0, HostPort(Address, Port));
  Record = sockaddr_in{};
  Record.sin_family = AF_INET;
  Record.sin_port = ResolvePort(Port);
  int32_t error = 0;
  THostAddress found;
  // Not found: the error is kept (the address 255.255.255.255 it leaves
  // would broadcast).
  if (!LookUpHost(Address, found)) error = found.Error;
  Record.sin_addr.s_addr = found.Address;
  ReportStatus(1, HostPort(Address, Port));
  return error;
}

std::string TBlockingSocket::AddressText(const sockaddr_in& Record) { return InetNtoa(Record.sin_addr.s_addr); }

int32_t TBlockingSocket::AddressPort(const sockaddr_in& Record) { return s::ntohs(Record.sin_port); }

void TBlockingSocket::RefreshAddresses() {
  sockaddr_in record{};
  int length = AddressLength;
  if (s::getsockname(FHandle, reinterpret_cast<sockaddr*>(&record), &length) == 0) FLocal = record;
  length = AddressLength;
  if (s::getpeername(FHandle, reinterpret_cast<sockaddr*>(&record), &length) == 0) {
    FRemote = record;
    FRemoteError = 0;
  }
}

void TBlockingSocket::SetRemoteAddress(const std::string& Address, const std::string& Port) {
  FRemoteError = FillAddress(FRemote, Address, Port);
}

void TBlockingSocket::ResolveNameList(const std::string& Name, TStrings& List) {
  List.Clear();
  if (IsIP(Name)) {
    List.Add(Name);
    return;
  }
  if (const hostent* host = s::gethostbyname(Name.c_str()); host && host->h_addr_list && host->h_length == 4) {
    for (char** entry = host->h_addr_list; *entry; ++entry) {
      const auto* b = reinterpret_cast<const uint8_t*>(*entry);
      List.Add(Format("%d.%d.%d.%d", b[0], b[1], b[2], b[3]));
    }
  }
  if (List.Count() == 0) List.Add("0.0.0.0");
}

std::string TBlockingSocket::ResolveName(const std::string& Name) {
  TStringList list;
  ResolveNameList(Name, list);
  return list[0];
}

void TBlockingSocket::Bind(const std::string& Address, const std::string& Port) {
  sockaddr_in record{};
  if (const int32_t error = FillAddress(record, Address, Port)) {
    LastError = error;
    RaiseIfError();
    return;
  }
  RecordResult(s::bind(FHandle, reinterpret_cast<sockaddr*>(&record), AddressLength));
  int length = AddressLength;
  s::getsockname(FHandle, reinterpret_cast<sockaddr*>(&FLocal), &length);
  LineBuffer.clear();
  RaiseIfError();
  ReportStatus(4, HostPort(Address, Port));
}

void TBlockingSocket::Connect(const std::string& Address, const std::string& Port) {
  if (const int32_t error = FRemoteError = FillAddress(FRemote, Address, Port)) {
    LastError = error;
    RaiseIfError();
    return;
  }
  RecordResult(s::connect(FHandle, reinterpret_cast<sockaddr*>(&FRemote), AddressLength));
  RefreshAddresses();
  LineBuffer.clear();
  RaiseIfError();
  ReportStatus(5, HostPort(Address, Port));
}

void TBlockingSocket::ThrottleSend(int32_t Length) {
  if (SendThrottle <= 0) return;
  const int32_t wait = static_cast<int32_t>(NextSendTick - GetTick());
  if (wait > 0) Sleep(static_cast<DWORD>(wait));
  NextSendTick = GetTick() + static_cast<uint32_t>(std::trunc(SendThrottle / 1000.0 * Length));
}

int32_t TBlockingSocket::SendBuffer(const void* Buffer, int32_t Length) {
  ThrottleSend(Length);
  const int sent = s::send(FHandle, static_cast<const char*>(Buffer), Length, 0);
  RecordResult(sent);
  RaiseIfError();
  const int32_t count = std::max(sent, 0);
  ReportStatus(11, IntToStr(count));
  return count;
}

void TBlockingSocket::SendByte(uint8_t Value) { SendBuffer(&Value, 1); }

void TBlockingSocket::SendString(const std::string& Text) {
  SendBuffer(Text.data(), static_cast<int32_t>(Text.size()));
}

int32_t TBlockingSocket::RecvBuffer(void* Buffer, int32_t Length) {
  const int got = s::recv(FHandle, static_cast<char*>(Buffer), Length, 0);
  if (got == 0) LastError = ErrReset;
  else RecordResult(got);
  RaiseIfError();
  const int32_t count = std::max(got, 0);
  ReportStatus(10, IntToStr(count));
  return count;
}

bool TBlockingSocket::CanRead(int32_t Timeout) {
  fd_set set;
  FD_ZERO(&set);
  FD_SET(FHandle, &set);
  timeval limit{Timeout / 1000, (Timeout % 1000) * 1000};
  const int result = s::select(static_cast<int>(FHandle + 1), &set, nullptr, nullptr, Timeout == -1 ? nullptr : &limit);
  RecordResult(result);
  RaiseIfError();
  const bool readable = LastError == 0 && result > 0;
  if (readable) ReportStatus(6, "");
  return readable;
}

int32_t TBlockingSocket::BytesAvailable() {
  u_long count = 0;
  if (s::ioctlsocket(FHandle, FIONREAD, &count) != 0) return 0;
  return static_cast<int32_t>(std::min<u_long>(count, 0x7FFFFFFF));
}

int32_t TBlockingSocket::GetRecvBufferSize() {
  int size = 0, length = sizeof(size);
  if (s::getsockopt(FHandle, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<char*>(&size), &length) != 0 || size <= 0)
    return 1024;
  return size;
}

int32_t TBlockingSocket::RecvBufferTimed(void* Buffer, int32_t Length, int32_t Timeout) {
  LastError = 0;
  if (Length <= 0) return 0;
  const size_t wanted = static_cast<size_t>(Length);
  std::string data = LineBuffer.substr(0, wanted);
  LineBuffer.erase(0, data.size());
  if (data.size() < wanted) {
    const size_t chunk = static_cast<size_t>(GetRecvBufferSize());
    std::string piece;
    while (data.size() < wanted) {
      if (!CanRead(Timeout)) {
        if (LastError == 0) LastError = ErrTimedOut;
        break;
      }
      const size_t size = std::min({static_cast<size_t>(BytesAvailable()), chunk, wanted - data.size()});
      // Readable with nothing to read: the peer closed (the read says so).
      piece.resize(std::max<size_t>(size, 1));
      const int32_t got = RecvBuffer(piece.data(), static_cast<int32_t>(size == 0 ? 1 : size));
      if (LastError != 0) break;
      data.append(piece, 0, static_cast<size_t>(got));
      Sleep(0);
    }
  }
  memcpy(Buffer, data.data(), data.size());
  RaiseIfError();
  return static_cast<int32_t>(data.size());
}

std::string TBlockingSocket::RecvAvailable(int32_t Timeout) {
  LastError = 0;
  if (!LineBuffer.empty()) {
    std::string out;
    out.swap(LineBuffer);
    return out;
  }
  std::string out;
  bool readNothing = false;
  if (CanRead(Timeout)) {
    const int32_t available = BytesAvailable();
    if (available > 0) {
      out.resize(static_cast<size_t>(available));
      out.resize(static_cast<size_t>(std::max(RecvBuffer(out.data(), available), 0)));
    }
    readNothing = out.empty();
  } else if (LastError == 0) {
    LastError = ErrTimedOut;
  }
  RaiseIfError();
  // Readable with nothing there: the peer has closed.
  if (readNothing && LastError == 0) LastError = ErrReset;
  return out;
}

uint8_t TBlockingSocket::RecvByte(int32_t Timeout) {
  LastError = 0;
  // What a line read left over comes first.
  if (!LineBuffer.empty()) {
    const uint8_t value = static_cast<uint8_t>(LineBuffer[0]);
    LineBuffer.erase(0, 1);
    return value;
  }
  uint8_t value = 0;
  if (CanRead(Timeout)) {
    if (RecvBuffer(&value, 1) != 1) value = 0;
  } else if (LastError == 0) {
    LastError = ErrTimedOut;
  }
  RaiseIfError();
  return value;
}

uint8_t TBlockingSocket::PeekByte(int32_t Timeout) {
  LastError = 0;
  if (!LineBuffer.empty()) return static_cast<uint8_t>(LineBuffer[0]);
  uint8_t value = 0;
  if (CanRead(Timeout)) {
    const int got = s::recv(FHandle, reinterpret_cast<char*>(&value), 1, MSG_PEEK);
    if (got == 0) LastError = ErrReset;
    else RecordResult(got);
    if (got != 1) value = 0;
  } else if (LastError == 0) {
    LastError = ErrTimedOut;
  }
  RaiseIfError();
  return value;
}

int32_t TBlockingSocket::PeekBuffer(void* Buffer, int32_t Length) {
  const int got = s::recv(FHandle, static_cast<char*>(Buffer), Length, MSG_PEEK);
  RecordResult(got);
  RaiseIfError();
  return std::max(got, 0);
}

std::string TBlockingSocket::RecvUntil(int32_t Timeout, const std::string& Terminator) {
  if (Terminator.empty()) return {};
  LastError = 0;
  std::string result;
  for (;;) {
    if (LineBuffer.empty()) {
      LineBuffer = RecvAvailable(Timeout);
      if (LastError != 0) break;
    }
    // Only the new bytes (and a terminator split across the joint) are
    // searched.
    const size_t from = result.size() >= Terminator.size() ? result.size() - Terminator.size() + 1 : 0;
    result += LineBuffer;
    LineBuffer.clear();
    const size_t found = result.find(Terminator, from);
    if (found != std::string::npos) {
      LineBuffer = result.substr(found + Terminator.size());
      result.resize(found);
    }
    if (MaxLineLength != 0 && result.size() > static_cast<size_t>(MaxLineLength)) {
      LastError = ErrNoBuffers;
      break;
    }
    if (found != std::string::npos) break;
  }
  RaiseIfError();
  return result;
}

std::string TBlockingSocket::RecvLine(int32_t Timeout) {
  std::string line = RecvUntil(Timeout, "\r\n");
  if (LastError != 0) line.clear();
  return line;
}

std::string TBlockingSocket::GetLocalAddress() { return AddressText(FLocal); }
std::string TBlockingSocket::GetRemoteAddress() { return AddressText(FRemote); }
int32_t TBlockingSocket::GetLocalPort() { return AddressPort(FLocal); }
int32_t TBlockingSocket::GetRemotePort() { return AddressPort(FRemote); }

int32_t TBlockingSocket::SendBufferTo(const void* Buffer, int32_t Length) {
  ThrottleSend(Length);
  const int sent = s::sendto(FHandle, static_cast<const char*>(Buffer), Length, 0,
                             reinterpret_cast<const sockaddr*>(&FRemote), AddressLength);
  RecordResult(sent);
  RaiseIfError();
  const int32_t count = std::max(sent, 0);
  ReportStatus(11, IntToStr(count));
  return count;
}

int32_t TBlockingSocket::RecvBufferFrom(void* Buffer, int32_t Length) {
  sockaddr_in from{};
  int length = AddressLength;
  const int got = s::recvfrom(FHandle, static_cast<char*>(Buffer), Length, 0, reinterpret_cast<sockaddr*>(&from),
                              &length);
  RecordResult(got);
  if (got >= 0) {
    FRemote = from;
    FRemoteError = 0;
  }
  RaiseIfError();
  const int32_t count = std::max(got, 0);
  ReportStatus(10, IntToStr(count));
  return count;
}

// ---- TSocksBlockingSocket ----

bool TSocksBlockingSocket::ReadSocksReply(std::string& Reply) {
  Reply = RecvAvailable(SocksTimeout);
  return LastError == 0;
}

bool TSocksBlockingSocket::SocksNegotiate() {
  UsingSocks = false;
  if (SocksUser.size() > 255 || SocksPassword.size() > 255) return false;
  SendString(SocksUser.empty() ? std::string("\x05\x01\x00", 3) : std::string("\x05\x02\x02\x00", 4));
  if (LastError != 0) return false;
  std::string reply;
  if (!ReadSocksReply(reply) || reply.size() < 2 || reply[0] != '\x05') return false;
  LineBuffer = reply.substr(2);
  switch (reply[1]) {
    case '\x00':
      break;
    case '\x02': {
      std::string request("\x01", 1);
      request += static_cast<char>(SocksUser.size());
      request += SocksUser;
      request += static_cast<char>(SocksPassword.size());
      request += SocksPassword;
      SendString(request);
      if (LastError != 0) return false;
      if (!ReadSocksReply(reply) || reply.size() < 2 || reply[1] != '\x00') return false;
      LineBuffer = reply.substr(2);
      break;
    }
    default:
      return false;
  }
  UsingSocks = true;
  return true;
}

bool TSocksBlockingSocket::SocksRequest(uint8_t Command, const std::string& Address, const std::string& Port) {
  const std::string target = IsIP(Address) || SocksRemoteResolve ? Address : ResolveName(Address);
  const std::string encoded = EncodeSocksAddress(target, s::ntohs(ResolvePort(Port)));
  if (encoded.empty()) return false;
  std::string request("\x05", 1);
  request += static_cast<char>(Command);
  request += '\x00';
  SendString(request + encoded);
  return LastError == 0;
}

bool TSocksBlockingSocket::SocksResponse() {
  SocksReplyAddress.clear();
  SocksReplyPort.clear();
  std::string reply;
  if (!ReadSocksReply(reply) || reply.size() <= 4 || reply[0] != '\x05') return false;
  SocksReplyCode = static_cast<uint8_t>(reply[1]);
  if (SocksReplyCode != 0) return false;
  const TSocksAddress decoded = DecodeSocksAddress(reply);
  SocksReplyAddress = decoded.Address;
  SocksReplyPort = decoded.Port;
  LineBuffer = reply.substr(decoded.Consumed);
  return true;
}

// ---- TTCPBlockingSocket ----

TTCPBlockingSocket::~TTCPBlockingSocket() { SetSslActive(false); }

void TTCPBlockingSocket::CreateSocket() {
  if (FHandle == INVALID_SOCKET) {
    FHandle = s::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    FProtocol = IPPROTO_TCP;
  }
  TBlockingSocket::CreateSocket();
}

void TTCPBlockingSocket::CloseSocket() {
  if (FHandle != INVALID_SOCKET) s::shutdown(FHandle, 1);
  TBlockingSocket::CloseSocket();
}

void TTCPBlockingSocket::Connect(const std::string& Address, const std::string& Port) {
  if (!SocksServer.empty()) {
    {
      TFlagScope bypass(Bypass);
      TBlockingSocket::Connect(SocksServer, SocksPort);
      const bool done = LastError == 0 && SocksNegotiate() && SocksRequest(1, Address, Port) && SocksResponse();
      if (!done && LastError == 0) LastError = ErrUnusable;
      SocksLocalAddress = SocksReplyAddress;
      SocksLocalPort = SocksReplyPort;
      SocksRemoteAddress = Address;
      SocksRemotePort = Port;
    }
    RaiseIfError();
    if (LastError == 0) ReportStatus(5, HostPort(Address, Port));
  } else if (!TunnelProxy.empty()) {
    OpenTunnel(Address, Port);
  } else {
    TBlockingSocket::Connect(Address, Port);
  }
  if (FSslActive && LastError == 0) SslConnect();
}

void TTCPBlockingSocket::OpenTunnel(const std::string& Address, const std::string& Port) {
  {
    TFlagScope bypass(Bypass);
    TunnelOpen = false;
    TBlockingSocket::Connect(TunnelProxy, TunnelProxyPort);
    if (LastError == 0) {
      SendString("CONNECT " + Address + ":" + Port + " HTTP/1.0\r\n");
      if (!TunnelUser.empty())
        SendString("Proxy-Authorization: Basic " + EncodeBase64(TunnelUser + ":" + TunnelPassword) + "\r\n");
      SendString("\r\n");
    }
    // The answer is read as it comes, up to its limit: a peer that never
    // ends it neither keeps the connect waiting nor fills the memory.
    TConnectReply answer;
    while (LastError == 0 && !answer.Complete() && !answer.TooLong()) {
      const std::string bytes = RecvAvailable(30000);
      if (LastError != 0) break;
      const size_t used = answer.Feed(bytes);
      // What follows the answer is the tunnel's, for the first read.
      if (answer.Complete() && used < bytes.size()) LineBuffer = bytes.substr(used);
    }
    TunnelOpen = answer.Open() && !answer.TooLong();
    if (LastError == 0 && !TunnelOpen) LastError = ErrUnusable;
    TunnelTargetAddress = Address;
    TunnelTargetPort = Port;
  }
  RaiseIfError();
}

void TTCPBlockingSocket::SetSslActive(bool Value) {
  namespace t = socktls;
  if (Value == FSslActive) return;
  if (Value) {
    if (!InitSSLInterface()) return;
    if (!t::SSL_CTX_new || !t::SSLv23_method || !t::SSL_new || !t::SSL_free || !t::SSL_CTX_free ||
        !t::SSL_set_fd || !t::SSL_connect || !t::SSL_read || !t::SSL_write || !t::SSL_get_error) {
      DestroySSLInterface();
      return;
    }
    if (t::SSL_load_error_strings) t::SSL_load_error_strings();
    if (t::SSL_library_init) t::SSL_library_init();
    FSslContext = t::SSL_CTX_new(t::SSLv23_method());
    FSsl = FSslContext ? t::SSL_new(FSslContext) : nullptr;
    if (!FSsl) {
      if (FSslContext) t::SSL_CTX_free(FSslContext);
      FSslContext = nullptr;
      DestroySSLInterface();
      return;
    }
    FSslActive = true;
  } else {
    t::SSL_free(FSsl);
    t::SSL_CTX_free(FSslContext);
    FSsl = FSslContext = nullptr;
    FSslActive = false;
    DestroySSLInterface();
  }
}

void TTCPBlockingSocket::SslConnect() {
  namespace t = socktls;
  if (!FSslActive) SetSslActive(true);
  if (!FSslActive || t::SSL_set_fd(FSsl, static_cast<int>(FHandle)) < 1 || t::SSL_connect(FSsl) < 1)
    LastError = ErrUnusable;
  RaiseIfError();
}

int32_t TTCPBlockingSocket::SendBuffer(const void* Buffer, int32_t Length) {
  if (!UseSsl()) return TSocksBlockingSocket::SendBuffer(Buffer, Length);
  namespace t = socktls;
  ThrottleSend(Length);
  int result = 0, error = 0;
  do {
    result = t::SSL_write(FSsl, Buffer, Length);
    error = t::SSL_get_error(FSsl, result);
  } while (error == 2 || error == 3);
  int32_t count = std::max(result, 0);
  if (error == 6) count = 0;
  LastError = error == 0 || error == 6 ? 0 : ErrUnusable;
  RaiseIfError();
  ReportStatus(11, IntToStr(count));
  return count;
}

int32_t TTCPBlockingSocket::RecvBuffer(void* Buffer, int32_t Length) {
  if (!UseSsl()) return TSocksBlockingSocket::RecvBuffer(Buffer, Length);
  namespace t = socktls;
  int result = 0, error = 0;
  do {
    result = t::SSL_read(FSsl, Buffer, Length);
    error = t::SSL_get_error(FSsl, result);
  } while (error == 2 || error == 3);
  int32_t count = std::max(result, 0);
  // A session the peer closed reads as a closed connection: a read loop
  // must not take it for data still to come.
  if (error == 6) count = 0;
  LastError = error == 0 ? (count == 0 ? ErrReset : 0) : error == 6 ? ErrReset : ErrUnusable;
  RaiseIfError();
  ReportStatus(10, IntToStr(count));
  return count;
}

std::string TTCPBlockingSocket::GetLocalAddress() {
  return UsingSocks ? SocksLocalAddress : TSocksBlockingSocket::GetLocalAddress();
}

std::string TTCPBlockingSocket::GetRemoteAddress() {
  if (UsingSocks) return SocksRemoteAddress;
  if (TunnelOpen) return TunnelTargetAddress;
  return TSocksBlockingSocket::GetRemoteAddress();
}

int32_t TTCPBlockingSocket::GetLocalPort() {
  return UsingSocks ? StrToIntDef(SocksLocalPort, 0) : TSocksBlockingSocket::GetLocalPort();
}

int32_t TTCPBlockingSocket::GetRemotePort() {
  if (UsingSocks) return StrToIntDef(SocksRemotePort, 0);
  if (TunnelOpen) return StrToIntDef(TunnelTargetPort, 0);
  return TSocksBlockingSocket::GetRemotePort();
}

// ---- TUDPBlockingSocket ----

TUDPBlockingSocket::~TUDPBlockingSocket() { FSocksControl.reset(); }

void TUDPBlockingSocket::CreateSocket() {
  if (FHandle == INVALID_SOCKET) {
    FHandle = s::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    FProtocol = IPPROTO_UDP;
    // Winsock refuses a datagram to the broadcast address without it.
    if (FHandle != INVALID_SOCKET) {
      const BOOL on = TRUE;
      s::setsockopt(FHandle, SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&on), sizeof(on));
    }
  }
  TBlockingSocket::CreateSocket();
}

void TUDPBlockingSocket::Connect(const std::string& Address, const std::string& Port) {
  LastError = FRemoteError = FillAddress(FRemote, Address, Port);
  LineBuffer.clear();
  RaiseIfError();
  if (LastError == 0) ReportStatus(5, HostPort(Address, Port));
}

int32_t TUDPBlockingSocket::SendBuffer(const void* Buffer, int32_t Length) { return SendBufferTo(Buffer, Length); }

int32_t TUDPBlockingSocket::RecvBuffer(void* Buffer, int32_t Length) { return RecvBufferFrom(Buffer, Length); }

void TUDPBlockingSocket::UdpAssociate() {
  if (SocksServer.empty()) return;
  if (!FSocksControl) FSocksControl = std::make_unique<TTCPBlockingSocket>();
  TTCPBlockingSocket& control = *FSocksControl;
  control.SocksServer.clear();
  control.SocksUser = SocksUser;
  control.SocksPassword = SocksPassword;
  control.SocksTimeout = SocksTimeout;
  control.SocksRemoteResolve = SocksRemoteResolve;
  control.CloseSocket();
  control.CreateSocket();
  control.Connect(SocksServer, SocksPort);
  if (control.LastError != 0) {
    LastError = control.LastError;
    return;
  }
  if (GetLocalPort() == 0) {
    Bind(GetLocalAddress(), "0");
    RefreshAddresses();
  }
  bool done = false;
  {
    TFlagScope bypass(control.Bypass);
    done = control.SocksNegotiate() && control.SocksRequest(3, GetLocalAddress(), IntToStr(GetLocalPort())) &&
           control.SocksResponse();
  }
  LastError = control.LastError;
  if (!done && LastError == 0) LastError = ErrAssociate;
  UsingSocks = done && control.UsingSocks;
  if (UsingSocks && FillAddress(FRelay, control.SocksReplyAddress, control.SocksReplyPort) != 0) UsingSocks = false;
}

int32_t TUDPBlockingSocket::SendBufferTo(const void* Buffer, int32_t Length) {
  if (FRemoteError != 0) {
    // The name did not resolve: nothing goes out (to 255.255.255.255
    // least of all).
    LastError = FRemoteError;
    RaiseIfError();
    return 0;
  }
  UdpAssociate();
  if (!UsingSocks) {
    const int32_t count = TSocksBlockingSocket::SendBufferTo(Buffer, Length);
    RefreshAddresses();
    return count;
  }
  const sockaddr_in target = FRemote;
  std::string datagram("\x00\x00\x00", 3);
  datagram += EncodeSocksAddress(AddressText(target), static_cast<uint16_t>(AddressPort(target)));
  datagram.append(static_cast<const char*>(Buffer), static_cast<size_t>(std::max(Length, 0)));
  FRemote = FRelay;
  const int32_t count = TSocksBlockingSocket::SendBufferTo(datagram.data(), static_cast<int32_t>(datagram.size()));
  FRemote = target;
  return count;
}

int32_t TUDPBlockingSocket::RecvBufferFrom(void* Buffer, int32_t Length) {
  const sockaddr_in before = FRemote;
  const int32_t before_error = FRemoteError;
  const int32_t count = TSocksBlockingSocket::RecvBufferFrom(Buffer, Length);
  if (!UsingSocks || LastError != 0) return count;
  const std::string_view datagram(static_cast<const char*>(Buffer), static_cast<size_t>(count));
  const TSocksAddress header = DecodeSocksAddress(datagram);
  if (!header.Decoded || header.Address.empty()) {
    // No header to read the sender from: the datagram is dropped.
    FRemote = before;
    FRemoteError = before_error;
    return 0;
  }
  const size_t payload = static_cast<size_t>(count) - header.Consumed;
  memmove(Buffer, static_cast<const char*>(Buffer) + header.Consumed, payload);
  FRemoteError = FillAddress(FRemote, header.Address, header.Port);
  return static_cast<int32_t>(payload);
}
