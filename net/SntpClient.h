// One SNTP exchange (RFC 4330, version 3, client mode) with a time server:
// the server's time, the clock's offset and the round trip, and setting the
// clock to the server's time.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "rtl/DateTime.h"
#include "rtl/Object.h"

class TUDPBlockingSocket;

class TSntpClient : public TObject {
 public:
  PRBW_CLASS(TSntpClient)
  // Opens the UDP socket.
  TSntpClient();
  ~TSntpClient() override;

  // The last reply as it came.
  std::array<uint8_t, 48> Reply{};
  // The server's UTC time when the reply arrived.
  TDateTime NTPTime = 0;
  double NTPOffset = 0;  // seconds
  double NTPDelay = 0;   // seconds
  // The largest correction SynchronizeTime makes, in seconds.
  double MaxSyncDiff = 3600.0;
  std::string TargetHost = "localhost";
  int32_t Timeout = 5000;  // milliseconds
  uint8_t LI = 0, VN = 0, Mode = 0;

  // One exchange with TargetHost; on true the times above are current.
  // False for a name that does not resolve (nothing is sent), no reply in
  // time, or a reply that is unusable. Only a datagram of the server's
  // address and port that answers this request counts: earlier answers
  // waiting on the socket are dropped before it is sent.
  bool GetServerTime();
  // The same, then the clock is set to the server's time when they lie at
  // most MaxSyncDiff apart; ClockSet tells whether it was.
  bool SynchronizeTime(bool& ClockSet);
  TDateTime GetUTCTime();

  TUDPBlockingSocket& Socket() { return *FSocket; }

 private:
  bool Exchange(TDateTime& Sent);
  std::unique_ptr<TUDPBlockingSocket> FSocket;
  std::string FBuffer;
};

// Seams for tests: the clock the client reads and the call that sets it
// (empty: the system's, GetSystemTime and SetSystemTime).
using TUtcClock = std::function<TDateTime()>;
using TClockSetter = std::function<bool(TDateTime)>;
void SetSntpClock(TUtcClock Clock);
void SetSntpClockSetter(TClockSetter Setter);
