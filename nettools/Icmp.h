// TICMP: one ICMP echo at a time through icmp.dll (bound at run time),
// keeping the reply of the last one. Owned by TBrelPing, which forwards
// its notifications.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "rtl/Errors.h"
#include "rtl/Object.h"
#include "rtl/win32.h"
#include "net/Winsock.h"

#include <ipexport.h>

PRBW_EXCEPTION(TICMPException, Exception);

struct TEchoReply;

class TICMP;
using TPingDisplay = std::function<void(TObject* Sender, TICMP* Icmp, const std::string& Msg)>;
using TPingRequest = std::function<void(TObject* Sender, TICMP* Icmp)>;
// Error: the number of replies of a successful echo, 0 for a failed one.
using TPingReply = std::function<void(TObject* Sender, TICMP* Icmp, int32_t Error)>;

class TICMP : public TObject {
 public:
  // Starts Winsock 1.1, loads icmp.dll and opens an ICMP handle; raises
  // TICMPException naming the step that failed, with nothing left open.
  TICMP();
  ~TICMP() override;
  PRBW_CLASS(TICMP)
  TICMP(const TICMP&) = delete;
  TICMP& operator=(const TICMP&) = delete;

  const std::string& Address() const { return FAddress; }
  // A different text is looked up again at the next Ping; the same text is not.
  void SetAddress(const std::string& Value);
  // Looks Address up now: a dotted address as it is, a name through the
  // resolver (failure: LastError the resolver's error and OnDisplay told).
  void ResolveAddress();
  // One echo to Address. The number of replies, or 0 when the echo failed
  // (LastError its status), the host cannot be resolved (11018) or Size is
  // outside 0 to 65500 (11011); in those last two cases nothing is sent.
  // OnEchoReply comes in every case.
  int32_t Ping();
  // The text of LastError.
  std::string GetErrorString() const;

  const std::string& HostName() const { return FHostName; }
  const std::string& HostIP() const { return FHostIP; }
  bool AddressResolved() const { return FResolved; }
  // The first reply record of the last echo, as the system wrote it.
  const ICMP_ECHO_REPLY& Reply() const { return FReply; }
  // The data the last reply carried back (DataSize bytes).
  const std::string& ReplyData() const { return FReplyData; }

  int32_t Size = 56;
  int32_t Timeout = 4000;
  int32_t TTL = 64;
  int32_t LastError = 0;
  TPingDisplay OnDisplay;
  TPingRequest OnEchoRequest;
  TPingReply OnEchoReply;

 private:
  using TIcmpCreateFile = HANDLE(WINAPI*)();
  using TIcmpCloseHandle = BOOL(WINAPI*)(HANDLE);
  using TIcmpSendEcho = DWORD(WINAPI*)(HANDLE, IPAddr, LPVOID, WORD, PIP_OPTION_INFORMATION, LPVOID, DWORD, DWORD);
  void Close();
  void KeepReply(const TEchoReply& Record);
  void Display(const std::string& Msg);

  // Cleaned up after Close has let the ICMP handle and library go.
  TWinsockStartup FWinsock;
  HMODULE FLibrary = nullptr;
  TIcmpCreateFile FIcmpCreateFile = nullptr;
  TIcmpCloseHandle FIcmpCloseHandle = nullptr;
  TIcmpSendEcho FIcmpSendEcho = nullptr;
  HANDLE FHandle = INVALID_HANDLE_VALUE;
  ICMP_ECHO_REPLY FReply{};
  std::string FReplyData, FReplyOptions;
  std::string FAddress, FHostName, FHostIP;
  uint32_t FAddr = INADDR_NONE;
  bool FResolved = false;
};
