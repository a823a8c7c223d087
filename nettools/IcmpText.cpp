#include "nettools/IcmpText.h"

#include <algorithm>
#include <utility>

#include "rtl/Strings.h"

namespace {
struct TStatusName {
  uint32_t Code;
  const char* Text;
};

constexpr TStatusName EchoStatusNames[] = {
    {0, "No error"},
    {11001, "Buffer too small"},
    {11002, "Destination network unreachable"},
    {11003, "Destination host unreachable"},
    {11004, "Destination protocol unreachable"},
    {11005, "Destination port unreachable"},
    {11006, "No resources"},
    {11007, "Bad option"},
    {11008, "Hardware error"},
    {11009, "Packet too big"},
    {11010, "Request timed out"},
    {11011, "Bad request"},
    {11012, "Bad route"},
    {11013, "TTL expired in transit"},
    {11014, "TTL expired in reassembly"},
    {11015, "Parameter problem"},
    {11016, "Source quench"},
    {11017, "Option too big"},
    {11018, "Bad Destination"},
    {11019, "Address deleted"},
    {11020, "Spec MTU change"},
    {11021, "MTU change"},
    {11050, "General failure"},
    {11255, "Pending"},
};

constexpr TStatusName SeriesStatusNames[] = {
    {11001, "Buffer too small"},
    {11002, "Network unreachable"},
    {11003, "Host unreachable"},
    {11004, "Protocol unreachable"},
    {11005, "Port unreachable"},
    {11006, "No resources"},
    {11007, "Bad option"},
    {11008, "Hardware error"},
    {11009, "Packet too large"},
    {11010, "Request timed out"},
    {11011, "Bad request"},
    {11012, "Bad route"},
    {11013, "TTL expired in transit"},
    {11014, "TTL expired in reassembly"},
    {11015, "Parameter problem"},
    {11016, "Source quench"},
    {11017, "Option too big"},
    {11018, "Bad destination"},
    {11019, "Address deleted"},
    {11020, "Specified MTU changed"},
    {11021, "MTU changed"},
    {11022, "Unload"},
    {11050, "General failure"},
    {11255, "Pending"},
};

template <size_t N>
const char* FindName(const TStatusName (&Table)[N], int64_t Code) {
  for (const auto& n : Table)
    if (n.Code == Code) return n.Text;
  return nullptr;
}
}  // namespace

std::string IcmpStatusText(int64_t Code) {
  if (const char* text = FindName(EchoStatusNames, Code)) return text;
  return "ICMP error #" + IntToStr(Code);
}

bool SonarStatusText(uint32_t Code, std::string& Text) {
  const char* text = FindName(SeriesStatusNames, Code);
  if (!text) return false;
  Text = text;
  return true;
}

std::string EchoPayload(int32_t Size) {
  if (Size <= 0) return {};
  std::string payload(static_cast<size_t>(Size), ' ');
  const size_t n = std::min(payload.size(), EchoSentence.size());
  payload.replace(0, n, EchoSentence.substr(0, n));
  return payload;
}

std::string TraceHopReport(uint32_t Status, int HopTTL, uint32_t RoundTrip, const std::string& HopName,
                           const std::string& HopAddress) {
  switch (Status) {
    case IcmpSuccess:
      return "Trace: Reached - hop " + IntToStr(HopTTL) + " " + IntToStr(RoundTrip) + "ms " + HopName + " host:" +
             HopAddress;
    case IcmpDestHostUnreachable:
      return "Trace: Unreachable.";
    case IcmpRequestTimedOut:
      return "Trace: Hop " + IntToStr(HopTTL) + " *timed out";
    case IcmpTtlExpiredTransit:
      return "Trace: Hop " + IntToStr(HopTTL) + " " + IntToStr(RoundTrip) + "ms " + HopName + " ip:" + HopAddress;
    default:
      return {};
  }
}

std::string TraceReachedLine(const std::string& HopName, const std::string& HopAddress, int HopTTL) {
  return "Trace: " + HopName + " [" + HopAddress + "] reached in " + IntToStr(HopTTL) + " hops";
}

std::string TraceTimedOutLine(int HopTTL) { return "Trace: Err: " + IntToStr(HopTTL) + "-*-Request timed out"; }

std::string TraceRouterLine(int HopTTL, uint32_t RoundTrip, const std::string& HopName) {
  return "Trace: Hop " + IntToStr(HopTTL) + " " + IntToStr(RoundTrip) + "ms host:" + HopName;
}
