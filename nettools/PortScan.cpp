#include "nettools/PortScan.h"

#include <algorithm>

#include "rtl/DateTime.h"
#include "rtl/Scope.h"

namespace {
constexpr int32_t kLastPort = 65535;
}  // namespace

// A port whose host does not answer at all (a filter drops the packets)
// counts as closed after this long, not after the system's minutes.
const uint32_t TPortScanner::ConnectTimeout = 3000;

void TPortScanner::LogLine(const std::string& Line) { FireEvent(Log, Line); }

void TPortScanner::Scan(const TPortScanRequest& Request) {
  FShowBadPorts = Request.ShowBadPorts;
  const std::string host = Request.HostText.empty() ? Request.IPText : Request.HostText;
  FCurrentPort = std::max(Request.FromPort, 1) - 1;
  FToPort = std::min(Request.ToPort, kLastPort);
  LogLine(TimeToStr(Now()) + " Starting Scan of: " + Request.HostText + " " + Request.IPText);
  // Left by the run's own failure, the guard drops a failure of this last
  // line so that the first one is told; left normally, it passes it on.
  TScopeGuard complete([this] {
    FSocket.reset();
    LogLine(TimeToStr(Now()) + " Scan Complete");
  });
  if (FCurrentPort >= FToPort) {
    ScanNextPort();
    return;
  }
  // The name is looked up once: each port then connects to the address.
  std::string address;
  int32_t error = 0;
  try {
    if (!TClientSocket::LookupName(host, address, error)) {
      LogLine(TimeToStr(Now()) + " Unable to find host: " + host + " (error " + std::to_string(error) + ")");
      return;
    }
  } catch (const ESocketError& e) {
    LogLine(TimeToStr(Now()) + " " + e.Message);
    return;
  }
  FSocket = std::make_unique<TClientSocket>(nullptr);
  FSocket->SetAddress(address);
  FSocket->ConnectTimeout = ConnectTimeout;
  FSocket->OnConnect = [this](TObject* Sender) { ScanPortConnected(Sender); };
  FSocket->OnError = [this](TObject* Sender, TErrorEvent Event, int32_t& Code) { ScanPortFailed(Sender, Event, Code); };
  ScanNextPort();
  while (FCurrentPort <= FToPort) {
    if ((Abandoned && Abandoned()) || (Cancelled && Cancelled())) {
      // Ends at once: the pending connect is closed unreported.
      FSocket->Close();
      FCurrentPort = FToPort + 1;
      break;
    }
    Pump();
  }
}

void TPortScanner::ScanNextPort() {
  for (;;) {
    ++FCurrentPort;
    if (FCurrentPort > FToPort || (Cancelled && Cancelled()) || (Abandoned && Abandoned())) {
      FCurrentPort = FToPort + 1;
      return;
    }
    FireEvent(Progress, "scanning port " + std::to_string(FCurrentPort));
    try {
      FSocket->SetPort(static_cast<uint16_t>(FCurrentPort));
      FSocket->Open();
      return;
    } catch (const std::exception&) {
      // No event will come for this port: it counts as closed.
      if (FShowBadPorts) LogLine("Unable to Connect to Port: " + std::to_string(FCurrentPort));
    }
  }
}

void TPortScanner::ScanPortConnected(TObject*) {
  LogLine("Connected to Port: " + std::to_string(FCurrentPort));
  FSocket->Close();
  ScanNextPort();
}

void TPortScanner::ScanPortFailed(TObject*, TErrorEvent, int32_t& ErrorCode) {
  ErrorCode = 0;
  if (FShowBadPorts) LogLine("Unable to Connect to Port: " + std::to_string(FCurrentPort));
  ScanNextPort();
}
