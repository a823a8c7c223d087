// The port scanner's run: a TCP connect to each port of a range on one
// host, one at a time through a non-blocking TClientSocket, each outcome
// arriving through the message loop the run pumps; a port that does not
// answer within ConnectTimeout counts as closed. The view and the
// benchmark give it their log, progress line, cancel flag and pump.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/ScktComp.h"

struct TPortScanRequest {
  std::string HostText;  // the host name field; empty: the address field is the host
  std::string IPText;    // the IP address edit's text
  int32_t FromPort = 1, ToPort = 1024;
  bool ShowBadPorts = false;
};

class TPortScanner {
 public:
  // A line of the log.
  std::function<void(const std::string& Line)> Log;
  // The progress window's line.
  std::function<void(const std::string& Text)> Progress;
  // The progress window's cancel flag: the scan ends at once, the pending
  // connect closed.
  std::function<bool()> Cancelled;
  // The program is closing or the view is being left: the scan ends now.
  std::function<bool()> Abandoned;
  // Handles messages until at least one was handled (waits for one).
  std::function<void()> Pump;

  // The start line, a line for each port that accepted (and, with
  // ShowBadPorts, for each that did not), then "Scan Complete", also when
  // the host cannot be found or the run ends early.
  void Scan(const TPortScanRequest& Request);

  // The socket's events.
  void ScanPortConnected(TObject* Sender);
  void ScanPortFailed(TObject* Sender, TErrorEvent ErrorEvent, int32_t& ErrorCode);

  // Milliseconds a connect may go unanswered before its port counts as closed.
  static const uint32_t ConnectTimeout;

 private:
  // Moves to the next port and starts its connect, or ends the run. A
  // connect that cannot start counts as a closed port.
  void ScanNextPort();
  void LogLine(const std::string& Line);
  std::unique_ptr<TClientSocket> FSocket;
  int32_t FCurrentPort = 0, FToPort = 0;
  bool FShowBadPorts = false;
};
