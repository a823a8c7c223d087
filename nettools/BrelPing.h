// TBrelPing: the ping component. Wraps one TICMP, repeats the echo Retry
// times, forwards the echo object's notifications as its own events, and
// looks host names up asynchronously through a hidden window and the
// Winsock resolver.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "nettools/Icmp.h"
#include "rtl/Component.h"
#include "rtl/win32.h"

// Error 0: the look-up succeeded (DnsResult holds the address).
using TDnsLookupDone = std::function<void(TObject* Sender, uint16_t Error)>;

class TBrelPing : public TComponent {
 public:
  // Raises TICMPException when the echo object cannot be made.
  explicit TBrelPing(TComponent* AOwner);
  ~TBrelPing() override;
  PRBW_CLASS(TBrelPing)

  // The echo object's values; empty or 0 without one.
  std::string Address() const;
  void SetAddress(const std::string& Value);
  int32_t Size() const;
  void SetSize(int32_t Value);
  int32_t Timeout() const;
  void SetTimeout(int32_t Value);
  int32_t TTL() const;
  void SetTTL(int32_t Value);
  uint16_t Retry = 1;

  // Retry echoes; the last one's result (0 when Retry is 0).
  int32_t Ping();
  // Starts a look-up of HostName (a running one is cancelled silently). A
  // dotted address is done at once; otherwise OnDnsLookupDone comes with
  // the resolver's answer. Raises Exception when the resolver refuses.
  virtual void DnsLookup(const std::string& HostName);
  // Stops a running look-up; OnDnsLookupDone then gets 10004.
  void CancelDnsLookup();
  bool LookupRunning() const { return FLookup != nullptr; }

  ICMP_ECHO_REPLY GetReply() const;
  std::string GetErrorString() const;
  std::string GetHostIP() const;
  TICMP* Icmp() const { return FIcmp.get(); }
  HWND LookupWindow() const { return FWindow; }

  std::string DnsResult;
  TDnsLookupDone OnDnsLookupDone;
  TPingRequest OnEchoRequest;
  TPingReply OnEchoReply;
  TPingDisplay OnDisplay;

  // The look-up reply message of the hidden window.
  static constexpr UINT LookupReplyMessage = WM_USER + 2;
  void LookupReply(WPARAM WParam, LPARAM LParam);

 private:
  std::unique_ptr<TICMP> FIcmp;
  HWND FWindow = nullptr;
  // hostent and the names and addresses it points to (MAXGETHOSTSTRUCT).
  alignas(8) char FHostEntry[1025] = {};
  HANDLE FLookup = nullptr;
};
