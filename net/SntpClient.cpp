#include "net/SntpClient.h"

#include <algorithm>
#include <cstring>

#include "rtl/WinDateTime.h"
#include "rtl/win32.h"
#include "net/BlockSock.h"
#include "net/NtpTime.h"

namespace {

TUtcClock& Clock() {
  static TUtcClock clock;
  return clock;
}

TClockSetter& ClockSetter() {
  static TClockSetter setter;
  return setter;
}

bool SetSystemClock(TDateTime Value) {
  SYSTEMTIME st{};
  DateTimeToSystemTime(Value, st);
  return SetSystemTime(&st) != 0;
}

bool SameEndpoint(const sockaddr_in& A, const sockaddr_in& B) {
  return A.sin_addr.s_addr == B.sin_addr.s_addr && A.sin_port == B.sin_port;
}

// Datagrams read off the socket before a request: more than a burst of
// late answers would be a flood, and the exchange goes on regardless.
constexpr int DrainLimit = 64;
constexpr int32_t ErrMessageTooLong = 10040;

}  // namespace

void SetSntpClock(TUtcClock Value) { Clock() = std::move(Value); }
void SetSntpClockSetter(TClockSetter Value) { ClockSetter() = std::move(Value); }

TSntpClient::TSntpClient() : FSocket(std::make_unique<TUDPBlockingSocket>()) {
  if (FSocket->LastError == 0) FSocket->CreateSocket();
}

TSntpClient::~TSntpClient() = default;

TDateTime TSntpClient::GetUTCTime() {
  if (Clock()) return Clock()();
  SYSTEMTIME st;
  GetSystemTime(&st);
  return SystemTimeToDateTime(st);
}

bool TSntpClient::Exchange(TDateTime& Sent) {
  TUDPBlockingSocket& socket = *FSocket;
  if (socket.Handle() == INVALID_SOCKET) return false;
  FBuffer.resize(2048);
  // A late answer to an earlier request must not pass for this one.
  for (int i = 0; i < DrainLimit && socket.CanRead(0); ++i) {
    socket.RecvBufferFrom(FBuffer.data(), static_cast<int32_t>(FBuffer.size()));
  }
  socket.Connect(TargetHost, "ntp");
  if (socket.LastError != 0) return false;
  const sockaddr_in server = socket.RemoteRecord();

  std::array<uint8_t, NtpPacketSize> request{};
  request[0] = 0x1B;  // leap indicator 0, version 3, client
  Sent = GetUTCTime();
  const TNtpStamp originate = DateTimeToNtp(Sent);
  memcpy(request.data() + NtpOriginateAt, originate.data(), originate.size());
  // Servers answer with the request's transmit time as the originate.
  memcpy(request.data() + NtpTransmitAt, originate.data(), originate.size());
  socket.SendBuffer(request.data(), static_cast<int32_t>(request.size()));
  if (socket.LastError != 0) return false;

  const uint32_t start = GetTickCount();
  for (;;) {
    const int32_t waited = static_cast<int32_t>(GetTickCount() - start);
    if (waited > Timeout || !socket.CanRead(Timeout - waited)) return false;
    const TDateTime received = GetUTCTime();
    const int32_t wanted = std::max(socket.BytesAvailable(), static_cast<int32_t>(FBuffer.size()));
    FBuffer.resize(static_cast<size_t>(wanted));
    const int32_t count = socket.RecvBufferFrom(FBuffer.data(), wanted);
    if (socket.LastError == ErrMessageTooLong) continue;
    if (socket.LastError != 0) return false;
    if (!SameEndpoint(socket.RemoteRecord(), server)) continue;
    // The server's answer is too short to be one: the exchange has failed.
    if (count < static_cast<int32_t>(NtpPacketSize)) return false;
    const std::string_view datagram(FBuffer.data(), static_cast<size_t>(count));
    const TSntpVerdict verdict = CheckSntpReply(datagram, originate);
    if (verdict == TSntpVerdict::NotOurs) continue;
    memcpy(Reply.data(), datagram.data(), Reply.size());
    LI = Reply[0] >> 6;
    VN = (Reply[0] >> 3) & 7;
    Mode = Reply[0] & 7;
    if (verdict == TSntpVerdict::Unusable) return false;
    const TSntpTimes times = SntpTimes(Sent, NtpToDateTime(Reply.data() + NtpReceiveAt),
                                       NtpToDateTime(Reply.data() + NtpTransmitAt), received);
    NTPTime = times.ServerTime;
    NTPOffset = times.Offset;
    NTPDelay = times.Delay;
    return true;
  }
}

bool TSntpClient::GetServerTime() {
  TDateTime sent = 0;
  return Exchange(sent);
}

bool TSntpClient::SynchronizeTime(bool& ClockSet) {
  ClockSet = false;
  TDateTime sent = 0;
  if (!Exchange(sent)) return false;
  if (WithinSyncDiff(NTPTime, sent, MaxSyncDiff))
    ClockSet = ClockSetter() ? ClockSetter()(NTPTime) : SetSystemClock(NTPTime);
  return true;
}
