#include "nettools/PingTraceView.h"

#include <urlmon.h>

#include "framework/BrelConfig.h"
#include "framework/BrelRegIniFile.h"
#include "framework/PanelLoader.h"
#include "framework/Progress.h"
#include "framework/ViewControls.h"
#include "nettools/BrelPing.h"
#include "nettools/HostLookup.h"
#include "nettools/LocationText.h"
#include "nettools/PingTraceView_frm.h"
#include "nettools/Trace.h"
#include "rtl/Files.h"
#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "rtl/win32.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"
#include "widgets/ipv4edit/IPv4Edit.h"

namespace {
constexpr const char* BusyMessage = "Probewise XP already has a search/discovery running..";
}  // namespace

void TPingTraceView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("PingBtnClick", this, &TPingTraceView::PingBtnClick);
  Host.AddHandler("TraceBtnClick", this, &TPingTraceView::TraceBtnClick);
  LoadViewPanel(Host, PingTraceViewFrm, "PingTraceView.frm");
  TViewBinder(Host, TViewId::PingTrace)(FPingPanel, "PingPanel")(FNameED, "NameED")(
      FIpED, "IpED")(FTimeout, "SpinEdit3");
}

void TPingTraceView::Build(TViewHost& Host) {
  FHost = &Host;
  ShowWhileBuilt(Host, FShown, FPingPanel);
  NewRichEdit(Host, "NetToolPanel");
  TTrace* trace = FTrace.Make(Host);
  trace->OnRecvData = [this](TObject* Sender) { Trace1RecvData(Sender); };
  trace->OnResolveData = [this](TObject* Sender) { Trace1ResolveData(Sender); };
  FLookup.Make(Host);
  TBrelPing* ping = FPing.Make(Host);
  ping->SetName("BrelPing1");
  ping->OnEchoReply = [this](TObject* Sender, TICMP* Icmp, int32_t Error) { BrelPing1EchoReply(Sender, Icmp, Error); };
}

bool TPingTraceView::CanLeave(TViewHost&) {
  if (FTrace) FTrace->Stop = true;
  if (FPing) FPing->Retry = 0;
  return true;
}

TRichEdit* TPingTraceView::Output() const { return FHost ? FHost->SlotAs<TRichEdit>(TViewSlot::RichEdit) : nullptr; }

void TPingTraceView::Append(const std::string& Line) {
  if (TRichEdit* out = Output()) out->Lines().Add(Line);
}

bool TPingTraceView::ChooseHost(const std::string& Missing, std::string& HostText) {
  const std::string ip = FIpED->Text();
  if (!ip.empty() && ip != "0.0.0.0") {
    HostText = ip;
    return true;
  }
  const std::string name = FNameED->Text();
  if (name.empty()) {
    FHost->ShowMessageText(Missing);
    return false;
  }
  std::string address;
  FLookup->ResolveName(name, address);
  HostText = address.empty() ? name : address;
  return true;
}

void TPingTraceView::RunJob(const std::function<void()>& Job) {
  FRunning = true;
  TScopeGuard done([this] { FRunning = false; });
  FHost->RunFill(Job);
}

void TPingTraceView::PingBtnClick(TObject*) {
  if (FRunning || FHost->IsBusy()) {
    FHost->ShowMessageText(BusyMessage);
    return;
  }
  if (!FPing) return;
  {
    auto store = OpenSettingsStore();
    using namespace Config;
    FPing->SetSize(store->ReadInteger(Section, iPingPacketSize, DefaultPingPacketSize));
    FPing->SetTimeout(store->ReadInteger(Section, iPingTimeout, DefaultPingTimeout));
    FPing->SetTTL(store->ReadInteger(Section, iPingTimeToLive, DefaultPingTimeToLive));
    const int32_t retries = store->ReadInteger(Section, iPingRetries, DefaultPingRetries);
    FPing->Retry = static_cast<uint16_t>(retries < 0 ? 0 : retries > 0xFFFF ? 0xFFFF : retries);
  }
  FPing->SetTimeout(FTimeout->Value());
  std::string host;
  if (!ChooseHost("Enter either IP address or Domain to Ping.", host)) return;
  FPing->SetAddress(host);
  Append("Ping: Contacting site: " + FPing->Address());
  RunJob([this] { FPing->Ping(); });
}

void TPingTraceView::BrelPing1EchoReply(TObject*, TICMP*, int32_t Error) {
  if (Error != 0) {
    const ICMP_ECHO_REPLY reply = FPing->GetReply();
    Append("Ping: Received " + IntToStr(reply.DataSize) + " bytes from " + FPing->GetHostIP() + " in " +
           IntToStr(reply.RoundTripTime) + " msecs");
  } else {
    Append("Ping: Cannot ping host (" + FPing->GetHostIP() + ") : " + FPing->GetErrorString());
  }
  // The next echo waits while the window stays live; a view being left
  // or a program closing sends no more.
  if (AbortRequested() || FHost->LeavingView()) FPing->Retry = 0;
}

void TPingTraceView::TraceBtnClick(TObject*) {
  if (FRunning || FHost->IsBusy()) {
    FHost->ShowMessageText(BusyMessage);
    return;
  }
  if (!FTrace) return;
  Application->ProcessMessages();
  // A click elsewhere while the messages were processed may have left the view.
  if (!FTrace || FHost->LeavingView()) return;
  {
    auto store = OpenSettingsStore();
    using namespace Config;
    const int32_t packets = store->ReadInteger(Section, iTraceNoPackets, DefaultTraceNoPackets);
    FTrace->NoPackets = static_cast<uint16_t>(packets < 0 ? 0 : packets > 0xFFFF ? 0xFFFF : packets);
    FTrace->TimeOut = static_cast<uint32_t>(store->ReadInteger(Section, iTraceTimeout, DefaultTraceTimeout));
    FLocationURL = store->ReadString(Section, sLocationURL, "");
  }
  FTrace->TimeOut = static_cast<uint32_t>(FTimeout->Value());
  FHost->StopRequested = false;
  FHost->SetStatusText(3, "Click the Cancel button on the toolbar to abort...");
  std::string host;
  if (!ChooseHost("Enter either IP address or Domain to Trace.", host)) return;
  FTrace->HostName = host;
  Append("Trace started. Destination: " + FTrace->HostName);
  RunJob([this] { FTrace->Trace(); });
  // Nothing to cancel any more; a view left meanwhile had its texts cleared.
  if (FTrace) FHost->SetStatusText(3, "");
}

void TPingTraceView::Trace1RecvData(TObject*) {
  TTrace& trace = *FTrace.get();
  Application->ProcessMessages();
  // Leaving the view or closing the program stops the trace as the
  // toolbar's Cancel does, but only Cancel is told in the output.
  if (FHost->LeavingView() || Application->Terminated()) trace.Stop = true;
  if (FHost->StopRequested) {
    trace.Stop = true;
    Append("Trace aborted..");
  }
  if (!trace.ResultLine.empty()) {
    std::string line = trace.ResultLine;
    std::string host;
    if (HopLineHost(line, host)) {
      const std::string place = HostPlace(host);
      if (!place.empty()) line += " <" + place + ">";
    }
    Append(line);
  }
  if (trace.Stop) Append("Trace Complete");
}

std::string TPingTraceView::HostPlace(const std::string& Host) {
  if (FLocationURL.empty()) return {};
  const std::string file =
      IncludeTrailingBackslash(GetTempPath()) + "prbw-location-" + IntToStr(GetCurrentProcessId()) + ".htm";
  TScopeGuard remove([&file] { DeleteFileA(file.c_str()); });
  if (!DownloadURLToFile(LocationQueryURL(FLocationURL, Host), file)) return {};
  return ReadLocationReply(file);
}

bool TPingTraceView::DownloadURLToFile(const std::string& URL, const std::string& FileName) {
  return URLDownloadToFileA(nullptr, URL.c_str(), FileName.c_str(), 0, nullptr) == S_OK;
}

std::string TPingTraceView::ReadLocationReply(const std::string& FileName) {
  if (!FileExists(FileName)) return {};
  try {
    FLocationLines.LoadFromFile(FileName);
  } catch (const Exception&) {
    return {};
  }
  return ParseLocationReply(FLocationLines);
}
