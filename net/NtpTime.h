// SNTP (RFC 4330) arithmetic, portable: timestamps to and from date-times,
// the check of a reply, and the offset and delay of one exchange.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "rtl/DateTime.h"

constexpr size_t NtpPacketSize = 48;
// Byte offsets of the timestamps in a packet.
constexpr size_t NtpOriginateAt = 24, NtpReceiveAt = 32, NtpTransmitAt = 40;

using TNtpStamp = std::array<uint8_t, 8>;

// Seconds since 1900 and a binary fraction, most significant byte first.
// The fraction keeps whole ten-thousandths of a second. From 2036-02-07
// 06:28:16 UTC the seconds count again from 0 (era 1).
TNtpStamp DateTimeToNtp(TDateTime Value);
// The reverse: seconds with the top bit clear belong to era 1 (RFC 4330's
// rule), so the dates covered run from 1968-01-20 to 2104-02-26.
TDateTime NtpToDateTime(const uint8_t* Stamp);
inline TDateTime NtpToDateTime(const TNtpStamp& Stamp) { return NtpToDateTime(Stamp.data()); }

// What a datagram that came from the server's address and port is to an
// exchange whose request carried Originate: not the reply to it (shorter
// than a packet, or another originate: a late answer to an earlier request,
// say) and to be dropped while the wait goes on; the reply, but unusable
// (clock not synchronised, not a server, stratum 0 or above 15, a zero
// receive or transmit time); or the reply to use.
enum class TSntpVerdict { NotOurs, Unusable, Usable };
TSntpVerdict CheckSntpReply(std::string_view Datagram, const TNtpStamp& Originate);

// Offset, delay and server time of an exchange: T1 sent, T2 received by
// the server, T3 sent by the server, T4 received.
struct TSntpTimes {
  TDateTime ServerTime = 0;  // at T4
  double Offset = 0;         // seconds
  double Delay = 0;          // seconds
};
TSntpTimes SntpTimes(TDateTime T1, TDateTime T2, TDateTime T3, TDateTime T4);

// Whether a clock at Local may be set to Server: they lie at most MaxDiff
// seconds apart, compared in whole milliseconds (the clock's own step), so
// a difference of exactly MaxDiff passes.
bool WithinSyncDiff(TDateTime Server, TDateTime Local, double MaxDiff);
