// The ICMP tools' texts and rules that need no system: the status texts of
// the echo object and of the echo series, the echo payload, the size an
// echo may carry and the lines the trace reports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The echo's data size is a 16-bit field of IcmpSendEcho and the system
// refuses more than this.
inline constexpr int64_t MaxEchoSize = 65500;
inline bool ValidEchoSize(int64_t Size) { return Size >= 0 && Size <= MaxEchoSize; }

// IcmpSendEcho's status codes as far as the tools name them.
inline constexpr uint32_t IcmpSuccess = 0;
inline constexpr uint32_t IcmpDestHostUnreachable = 11003;
inline constexpr uint32_t IcmpRequestTimedOut = 11010;
inline constexpr uint32_t IcmpBadRequest = 11011;
inline constexpr uint32_t IcmpTtlExpiredTransit = 11013;
inline constexpr uint32_t IcmpBadDestination = 11018;

// The echo object's text of a status: "No error", "Destination host
// unreachable" ... and "ICMP error #" + the code for one it does not know.
std::string IcmpStatusText(int64_t Code);

// The echo series' and the trace's text of a status ("Host unreachable",
// "Packet too large" ...); false, Text untouched, for a code outside the
// table (0 included).
bool SonarStatusText(uint32_t Code, std::string& Text);

// Size bytes of spaces with the start of a fixed 45-character sentence
// over them (the first min(Size, 45) characters); empty for Size <= 0.
std::string EchoPayload(int32_t Size);
inline constexpr std::string_view EchoSentence = "Probewise XP ICMP echo request, send it back.";

// The trace's lines. Numbers are plain decimals.
// The report of one hop by its status (0 reached, 11003, 11010, 11013);
// empty for any other status.
std::string TraceHopReport(uint32_t Status, int HopTTL, uint32_t RoundTrip, const std::string& HopName,
                           const std::string& HopAddress);
// "Trace: <name> [<address>] reached in <ttl> hops".
std::string TraceReachedLine(const std::string& HopName, const std::string& HopAddress, int HopTTL);
// "Trace: Err: <ttl>-*-Request timed out".
std::string TraceTimedOutLine(int HopTTL);
// "Trace: Hop <ttl> <ms>ms host:<name>": a router on the way answered.
std::string TraceRouterLine(int HopTTL, uint32_t RoundTrip, const std::string& HopName);
