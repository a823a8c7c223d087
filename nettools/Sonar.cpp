#include "nettools/Sonar.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "nettools/IcmpText.h"
#include "rtl/DateTime.h"
#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "ui/Dialogs.h"

namespace {
// The process-wide binding: the module with its use count.
HMODULE IcmpModule = nullptr;
int IcmpUsers = 0;

bool AcquireIcmp() {
  if (IcmpModule) {
    ++IcmpUsers;
    return true;
  }
  IcmpModule = LoadLibraryA("icmp.dll");
  if (!IcmpModule) return false;
  IcmpUsers = 1;
  return true;
}

void ReleaseIcmp() {
  if (!IcmpModule || --IcmpUsers > 0) return;
  FreeLibrary(IcmpModule);
  IcmpModule = nullptr;
}
}  // namespace

bool TIcmpBinding::Loaded() const { return IcmpModule != nullptr; }

bool TIcmpBinding::Bind() {
  if (!IcmpModule) return false;
  Create = reinterpret_cast<TIcmpCreateFile>(reinterpret_cast<void*>(GetProcAddress(IcmpModule, "IcmpCreateFile")));
  Close = reinterpret_cast<TIcmpCloseHandle>(reinterpret_cast<void*>(GetProcAddress(IcmpModule, "IcmpCloseHandle")));
  Send = reinterpret_cast<TIcmpSendEcho>(reinterpret_cast<void*>(GetProcAddress(IcmpModule, "IcmpSendEcho")));
  return Create && Close && Send;
}

TSonar::TSonar(TComponent* AOwner) : TComponent(AOwner) { FIcmpPresent = AcquireIcmp(); }

TSonar::~TSonar() {
  if (FIcmpPresent) ReleaseIcmp();
}

std::string TSonar::TimeText() { return FormatDateTime("hh:mm:ss", Now()); }

void TSonar::Resolve() {
  FResolved = false;
  FSuccess = true;
  if (HostName.empty()) {
    MessageBeep(MB_ICONEXCLAMATION);
    ShowMessage("You need to enter the name or IP address of the host!");
    FSuccess = false;
    return;
  }
  THostAddress found;
  const bool known = LookUpHost(HostName, found);
  FAddress = found.Address;
  // An address is named by the resolver's reverse entry, a name by itself.
  std::string name = found.Name;
  if (known && (!found.Dotted || HostNameOf(found.Address, name))) {
    HostName = name;
    IPText = InetNtoa(FAddress);
  } else {
    HostName = "?";
    IPText = "?";
    // A name nobody knows has no address: sending to INADDR_NONE would
    // broadcast.
    if (!found.Dotted) {
      FAddress = INADDR_NONE;
      FSuccess = false;
    }
  }
  FResolved = FSuccess;
  Fire(OnResolveData);
}

TEchoOutcome TSonar::SendEcho(const TIcmpBinding& Icmp, HANDLE Handle, uint8_t TimeToLive) {
  std::vector<unsigned char> request(PacketSize, 0xAA);
  // Zeroed per echo, with room for the platform's record, the data and an
  // error reply's copy of the header.
  std::vector<unsigned char> reply(sizeof(ICMP_ECHO_REPLY) + PacketSize + 8, 0);
  IP_OPTION_INFORMATION options{};
  options.Ttl = TimeToLive;
  TEchoOutcome out;
  out.Count = Icmp.Send(Handle, FAddress, request.empty() ? nullptr : request.data(), PacketSize, &options,
                        reply.data(), static_cast<DWORD>(reply.size()), TimeOut);
  const DWORD error = GetLastError();
  ICMP_ECHO_REPLY record;
  std::memcpy(&record, reply.data(), sizeof(record));
  if (out.Count > 0) {
    out.Status = record.Status;
    out.Address = record.Address;
    out.RoundTrip = record.RoundTripTime;
    out.DataSize = record.DataSize;
  } else {
    out.Status = record.Status != 0 ? record.Status : error != 0 ? error : 11050;
  }
  return out;
}

void TSonar::EchoSeries() {
  TIcmpBinding icmp;
  if (!icmp.Loaded()) return;
  // As the trace: nothing goes out without an address to send to.
  if (!FResolved) {
    FSuccess = false;
    return;
  }
  if (!icmp.Bind()) {
    ShowMessage("Error: can't get a handle to ICMP.DLL.");
    return;
  }
  HANDLE handle = icmp.Create();
  if (handle == INVALID_HANDLE_VALUE) {
    ShowMessage("Error: can't create a file handle.");
    return;
  }
  TScopeGuard close([&] { icmp.Close(handle); });
  FMinimum = 9999;
  FMaximum = FAverage = FCount = 0;
  FSum = 0;
  FSuccess = true;
  for (uint32_t i = 1; i <= NoPackets; ++i) {
    if (Sound) MessageBeep(0);
    const TEchoOutcome echo = SendEcho(icmp, handle, FSeriesTTL);
    FSuccess = echo.Count != 0;
    Progress = static_cast<int32_t>(i * 100 / NoPackets);
    Fire(OnProgress);
    std::string text;
    if (echo.Count > 0 && echo.Status == 0) {
      if (Sound) MessageBeep(MB_ICONEXCLAMATION);
      ResultLine = TimeText() + " Received " + IntToStr(echo.DataSize) + " bytes from " + IPText + " in " +
                   IntToStr(echo.RoundTrip) + " msecs";
      ++FCount;
      const auto rtt = static_cast<uint16_t>(std::min<uint32_t>(echo.RoundTrip, 0xFFFF));
      if (rtt > FMaximum) FMaximum = rtt;
      if (rtt < FMinimum) FMinimum = rtt;
      FSum += echo.RoundTrip;
    } else if (SonarStatusText(echo.Status, text)) {
      ResultLine = text;
    }
    Fire(OnRecvData);
  }
}

bool TSonar::IsAlive() {
  TIcmpBinding icmp;
  if (!FResolved || !icmp.Loaded() || !icmp.Bind()) return false;
  HANDLE handle = icmp.Create();
  if (handle == INVALID_HANDLE_VALUE) return false;
  TScopeGuard close([&] { icmp.Close(handle); });
  bool alive = false;
  for (uint32_t i = 0; i < NoPackets; ++i) {
    const TEchoOutcome echo = SendEcho(icmp, handle, FSeriesTTL);
    if (echo.Count > 0 && echo.Status == 0 && IPText != "?" && echo.DataSize != 0 && echo.RoundTrip >= 2)
      alive = true;
  }
  return alive;
}

void TSonar::ReportStatistics() {
  FAverage = FSum != 0 && FCount != 0 ? static_cast<uint16_t>(std::min<long>(std::lround(static_cast<double>(FSum) / FCount), 0xFFFF)) : 0;
  const std::string t = TimeText();
  ResultLine = t + " Sent " + IntToStr(NoPackets) + " packets";
  Fire(OnRecvData);
  ResultLine = t + " Received " + IntToStr(FCount) + " packets";
  Fire(OnRecvData);
  ResultLine = t + " Min/Avg/Max= " + IntToStr(FMinimum) + "/" + IntToStr(FAverage) + "/" + IntToStr(FMaximum);
  Fire(OnRecvData);
}
