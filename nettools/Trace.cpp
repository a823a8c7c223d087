#include "nettools/Trace.h"

#include <cstring>

#include "nettools/IcmpText.h"
#include "net/Winsock.h"
#include "rtl/Scope.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"

TTrace::TTrace(TComponent* AOwner) : TSonar(AOwner) { TimeToLive = 128; }

void TTrace::Trace() {
  // The resolve event is reported like a hop: a line or stop flag left by
  // the previous trace would be reported again as this one's.
  Stop = false;
  ResultLine.clear();
  Resolve();
  if (FSuccess) HopLoop();
  else ShowMessage("Cannot get Trace going...");
}

void TTrace::ResolveHop(uint32_t Address) {
  FHopAddress = InetNtoa(Address);
  if (!HostNameOf(Address, FHopName)) FHopName = FHopAddress;
}

void TTrace::HopLoop() {
  Stop = false;
  FSuccess = true;
  int hops = 0;
  TIcmpBinding icmp;
  if (!icmp.Loaded()) return;
  if (!icmp.Bind()) {
    ShowMessage("Error: can't get a handle to ICMP.DLL.");
    return;
  }
  FHopTTL = 1;
  HANDLE handle = icmp.Create();
  if (handle == INVALID_HANDLE_VALUE) {
    FSuccess = false;
    ResultLine = TimeText() + " Invalid handle. Aborting trace...";
    Fire(OnRecvData);
    return;
  }
  TScopeGuard close([&] { icmp.Close(handle); });
  while (!Stop) {
    Application->ProcessMessages();
    // A handler may have stopped the trace while messages were processed.
    if (Stop) break;
    if (Sound) MessageBeep(0);
    FEcho = SendEcho(icmp, handle, static_cast<uint8_t>(FHopTTL));
    FSuccess = FEcho.Count != 0;
    ++hops;
    Progress = TimeToLive ? hops * 100 / TimeToLive : 0;
    Fire(OnProgress);
    std::string text;
    switch (FEcho.Status) {
      case IcmpSuccess:
        if (Sound) MessageBeep(MB_ICONEXCLAMATION);
        ResolveHop(FEcho.Address);
        ReportHop();
        ResultLine = TraceReachedLine(FHopName, FHopAddress, FHopTTL);
        Stop = true;
        break;
      case IcmpRequestTimedOut:
        if (Sound) MessageBeep(MB_ICONQUESTION);
        ResultLine = TraceTimedOutLine(FHopTTL);
        break;
      case IcmpTtlExpiredTransit: {
        if (Sound) MessageBeep(MB_ICONEXCLAMATION);
        ResolveHop(FEcho.Address);
        IPText = FHopAddress;
        ResultLine = TraceRouterLine(FHopTTL, FEcho.RoundTrip, FHopName);
        break;
      }
      default:
        if (SonarStatusText(FEcho.Status, text)) ResultLine = "Trace: Err: " + text;
        break;
    }
    Fire(OnRecvData);
    // The hop counter is one byte on the wire: it ends at 255, never wraps.
    if (FEcho.Status != IcmpSuccess && FHopTTL <= TimeToLive && FHopTTL < 255) ++FHopTTL;
    else Stop = true;
  }
}

void TTrace::ReportHop() {
  ResultLine = TraceHopReport(FEcho.Status, FHopTTL, FEcho.RoundTrip, FHopName, FHopAddress);
  Fire(OnRecvData);
}
