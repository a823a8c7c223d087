// TSonar: a series of ICMP echoes to one host, each reply reported as a
// text line through OnRecvData (ResultLine), with statistics and an alive
// test. Talks to icmp.dll directly; every instance shares one binding of
// the library, counted.
#pragma once

#include <cstdint>
#include <string>

#include "rtl/Component.h"
#include "rtl/Events.h"
#include "rtl/win32.h"
#include "net/Winsock.h"

#include <ipexport.h>

enum class TMode { Blocking, NonBlocking };

// icmp.dll as the echo series and the trace use it: one module for the
// process, loaded by the first user and freed by the last.
struct TIcmpBinding {
  using TIcmpCreateFile = HANDLE(WINAPI*)();
  using TIcmpCloseHandle = BOOL(WINAPI*)(HANDLE);
  using TIcmpSendEcho = DWORD(WINAPI*)(HANDLE, IPAddr, LPVOID, WORD, PIP_OPTION_INFORMATION, LPVOID, DWORD, DWORD);
  TIcmpCreateFile Create = nullptr;
  TIcmpCloseHandle Close = nullptr;
  TIcmpSendEcho Send = nullptr;
  // The module's functions looked up again; false when one is missing.
  bool Bind();
  bool Loaded() const;
};

// One echo's outcome as the series and the trace read it: the reply
// record's values, and for an echo without reply the system's error as
// its status (a zeroed record would read as success).
struct TEchoOutcome {
  uint32_t Count = 0;
  uint32_t Status = 0;
  uint32_t Address = 0;
  uint32_t RoundTrip = 0;
  uint16_t DataSize = 0;
};

class TSonar : public TComponent {
 public:
  explicit TSonar(TComponent* AOwner);
  ~TSonar() override;
  PRBW_CLASS(TSonar)

  // Looks HostName up: the host's official name and dotted address, or
  // "?" for both. A name that cannot be found clears the success flag (so
  // nothing is sent to it: the series and the alive test send nothing
  // until a Resolve found an address); a dotted address without a name
  // still counts.
  void Resolve();
  virtual void EchoSeries();
  virtual bool IsAlive();
  virtual void ReportStatistics();

  bool Sound = true;
  TMode Mode = TMode::Blocking;
  std::string HostName;
  uint16_t NoPackets = 5;
  uint32_t TimeOut = 2000;
  TNotifyEvent OnRecvData, OnResolveData, OnProgress;

  // Read by the event handlers.
  std::string IPText;
  std::string ResultLine;
  int32_t Progress = 0;
  bool Success() const { return FSuccess; }
  bool WinsockStarted() const { return FWinsock.Started(); }
  bool IcmpPresent() const { return FIcmpPresent; }
  uint16_t Minimum() const { return FMinimum; }
  uint16_t Maximum() const { return FMaximum; }
  uint16_t Average() const { return FAverage; }
  uint16_t ReplyCount() const { return FCount; }
  uint32_t RoundTripSum() const { return FSum; }
  uint16_t PacketSize = 56;

 protected:
  // One echo to the resolved address with the given time to live.
  TEchoOutcome SendEcho(const TIcmpBinding& Icmp, HANDLE Handle, uint8_t TimeToLive);
  // "hh:mm:ss" of now.
  static std::string TimeText();
  void Fire(const TNotifyEvent& Event) {
    if (Event) Event(this);
  }

  bool FSuccess = false;
  // The last Resolve found an address; the series and the alive test send
  // only then (INADDR_NONE, unset, would go out as a broadcast).
  bool FResolved = false;
  uint32_t FAddress = INADDR_NONE;
  uint8_t FSeriesTTL = 128;

 private:
  // Cleaned up after the destructor has let icmp.dll go.
  TWinsockStartup FWinsock;
  bool FIcmpPresent = false;
  uint16_t FMinimum = 9999, FMaximum = 0, FAverage = 0, FCount = 0;
  // 32 bits: 16 overflowed after 65 s of round trips.
  uint32_t FSum = 0;
};
