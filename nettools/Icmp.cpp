#include "nettools/Icmp.h"

#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

#include "nettools/EchoReply.h"
#include "nettools/IcmpText.h"
#include "rtl/Scope.h"

// The portable reader's layout is the platform's.
static_assert(EchoReplyRecordSize(sizeof(void*)) == sizeof(ICMP_ECHO_REPLY));
static_assert(offsetof(ICMP_ECHO_REPLY, Data) == 16 && offsetof(ICMP_ECHO_REPLY, Options) == 16 + sizeof(void*));

TICMP::TICMP() {
  TFailGuard undo([this] { Close(); });
  if (!FWinsock.Started()) throw TICMPException("Error initialising Winsock");
  FLibrary = LoadLibraryA("icmp.dll");
  if (!FLibrary) throw TICMPException("Unable to register icmp.dll");
  FIcmpCreateFile = reinterpret_cast<TIcmpCreateFile>(reinterpret_cast<void*>(GetProcAddress(FLibrary, "IcmpCreateFile")));
  FIcmpCloseHandle = reinterpret_cast<TIcmpCloseHandle>(reinterpret_cast<void*>(GetProcAddress(FLibrary, "IcmpCloseHandle")));
  FIcmpSendEcho = reinterpret_cast<TIcmpSendEcho>(reinterpret_cast<void*>(GetProcAddress(FLibrary, "IcmpSendEcho")));
  if (!FIcmpCreateFile || !FIcmpCloseHandle || !FIcmpSendEcho) throw TICMPException("Error loading dll functions");
  FHandle = FIcmpCreateFile();
  if (FHandle == INVALID_HANDLE_VALUE) throw TICMPException("Unable to get ping handle");
}

TICMP::~TICMP() { Close(); }

void TICMP::Close() {
  if (FHandle != INVALID_HANDLE_VALUE && FIcmpCloseHandle) FIcmpCloseHandle(FHandle);
  FHandle = INVALID_HANDLE_VALUE;
  if (FLibrary) FreeLibrary(FLibrary);
  FLibrary = nullptr;
}

void TICMP::Display(const std::string& Msg) {
  if (OnDisplay) OnDisplay(this, this, Msg);
}

void TICMP::SetAddress(const std::string& Value) {
  if (Value == FAddress) return;
  FAddress = Value;
  FResolved = false;
}

void TICMP::ResolveAddress() {
  // A host that cannot be found must not keep the address of the one before.
  FAddr = INADDR_NONE;
  THostAddress found;
  if (!LookUpHost(FAddress, found)) {
    LastError = found.Error;
    FHostName.clear();
    FHostIP.clear();
    Display("Unable to resolve " + FAddress);
    return;
  }
  FHostName = found.Dotted ? FAddress : found.Name;
  FAddr = found.Address;
  FHostIP = InetNtoa(FAddr);
  FResolved = true;
}

int32_t TICMP::Ping() {
  LastError = 0;
  if (!FResolved) ResolveAddress();
  if (FAddr == INADDR_NONE) {
    LastError = static_cast<int32_t>(IcmpBadDestination);
    Display("Invalid host address");
    // Nothing was sent, but the user of the reply event is told why.
    if (OnEchoReply) OnEchoReply(this, this, 0);
    return 0;
  }
  FReplyData.clear();
  FReplyOptions.clear();
  std::memset(&FReply, 0, sizeof(FReply));
  // The echo carries a 16-bit size: a setting beyond it is refused, not cut.
  if (!ValidEchoSize(Size)) {
    LastError = static_cast<int32_t>(IcmpBadRequest);
    if (OnEchoReply) OnEchoReply(this, this, 0);
    return 0;
  }
  std::string request = EchoPayload(Size);
  // The platform's reply record (40 bytes on x64) plus the data and room
  // for an ICMP error's copy of the header.
  const size_t replySize = sizeof(ICMP_ECHO_REPLY) + static_cast<size_t>(Size) + 8;
  std::vector<unsigned char> reply(replySize, 0);
  if (OnEchoRequest) OnEchoRequest(this, this);
  IP_OPTION_INFORMATION options{};
  options.Ttl = static_cast<UCHAR>(TTL & 0xFF);
  const DWORD count = FIcmpSendEcho(FHandle, FAddr, request.empty() ? nullptr : request.data(),
                                    static_cast<WORD>(Size), &options, reply.data(), static_cast<DWORD>(replySize),
                                    static_cast<DWORD>(Timeout));
  const DWORD error = GetLastError();
  TEchoReply record;
  if (ReadEchoReply(std::string_view(reinterpret_cast<const char*>(reply.data()), reply.size()),
                    reinterpret_cast<uintptr_t>(reply.data()), sizeof(void*), record))
    KeepReply(record);
  int32_t result = static_cast<int32_t>(count);
  if (count == 0) {
    LastError = static_cast<int32_t>(error);
  } else if (FReply.Status != IcmpSuccess) {
    // The system counts an error reply (host unreachable, TTL expired) as a
    // reply: only a reply with status 0 is an answer of the host.
    LastError = static_cast<int32_t>(FReply.Status);
    result = 0;
  }
  if (OnEchoReply) OnEchoReply(this, this, result);
  return result;
}

void TICMP::KeepReply(const TEchoReply& Record) {
  // The record's pointers lead into the reply buffer, which goes with this
  // echo: the copy points at what was read out of it, or at nothing.
  FReplyData = Record.DataInside ? Record.Data : std::string();
  FReplyOptions = Record.OptionsInside ? Record.Options : std::string();
  FReply = ICMP_ECHO_REPLY{};
  FReply.Address = Record.Address;
  FReply.Status = Record.Status;
  FReply.RoundTripTime = Record.RoundTripTime;
  FReply.DataSize = Record.DataSize;
  FReply.Reserved = Record.Reserved;
  FReply.Data = Record.DataInside && !FReplyData.empty() ? FReplyData.data() : nullptr;
  FReply.Options.Ttl = Record.Ttl;
  FReply.Options.Tos = Record.Tos;
  FReply.Options.Flags = Record.Flags;
  FReply.Options.OptionsSize = Record.OptionsInside ? Record.OptionsSize : 0;
  FReply.Options.OptionsData =
      Record.OptionsInside && !FReplyOptions.empty() ? reinterpret_cast<PUCHAR>(FReplyOptions.data()) : nullptr;
}

std::string TICMP::GetErrorString() const { return IcmpStatusText(LastError); }
