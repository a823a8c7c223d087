// TTrace: the route to a host, one echo per hop with a rising time to
// live, each hop reported as a line through OnRecvData (ResultLine).
#pragma once

#include <cstdint>
#include <string>

#include "nettools/Sonar.h"

class TTrace : public TSonar {
 public:
  explicit TTrace(TComponent* AOwner);
  PRBW_CLASS(TTrace)

  // Resolve, then the hop loop; a host that cannot be resolved gets the
  // box "Cannot get Trace going..." and nothing is sent.
  void Trace();
  // The hops from time to live 1 until the host answers, TimeToLive is
  // passed, or the stop flag is set (by a handler, while the loop pumps
  // messages between hops).
  void HopLoop();
  // The line of the current hop by its status, then OnRecvData.
  void ReportStatistics() override { ReportHop(); }
  void ReportHop();

  // The highest hop; 255 ends after the hop with time to live 255.
  uint8_t TimeToLive = 128;
  bool Stop = false;
  const std::string& HopAddress() const { return FHopAddress; }
  const std::string& HopName() const { return FHopName; }
  int HopTTL() const { return FHopTTL; }

 private:
  void ResolveHop(uint32_t Address);

  std::string FHopAddress, FHopName;
  int FHopTTL = 1;
  TEchoOutcome FEcho;
};
