#include "net/NtpTime.h"

#include <cmath>

namespace {

constexpr double FractionScale = 4294967295.0;
constexpr uint64_t EraSeconds = uint64_t{1} << 32;

uint32_t ReadWord(const uint8_t* At) {
  return (uint32_t{At[0]} << 24) | (uint32_t{At[1]} << 16) | (uint32_t{At[2]} << 8) | uint32_t{At[3]};
}

void WriteWord(uint8_t* At, uint32_t Value) {
  At[0] = static_cast<uint8_t>(Value >> 24);
  At[1] = static_cast<uint8_t>(Value >> 16);
  At[2] = static_cast<uint8_t>(Value >> 8);
  At[3] = static_cast<uint8_t>(Value);
}

}  // namespace

TNtpStamp DateTimeToNtp(TDateTime Value) {
  // To the microsecond first: a time of whole seconds held in days lies a
  // hair below its second, and truncating would lose that second's last
  // ten-thousandth.
  const double s = std::round((Value - 2) * SecsPerDay * 1e6) / 1e6;
  const double whole = std::trunc(s);
  // Taken as a 32-bit pattern: the seconds of era 1 wrap to 0 as the era
  // rule wants.
  const uint32_t seconds = std::isfinite(whole) && std::fabs(whole) < 9.0e15
                               ? static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(whole)))
                               : 0;
  const double frac = std::isfinite(s) ? s - whole : 0;
  const double tenThousandths = std::trunc(frac * 10000) / 10000;
  const uint32_t fraction = static_cast<uint32_t>(static_cast<int64_t>(std::trunc(tenThousandths * FractionScale)));
  TNtpStamp out{};
  WriteWord(out.data(), seconds);
  WriteWord(out.data() + 4, fraction);
  return out;
}

TDateTime NtpToDateTime(const uint8_t* Stamp) {
  uint64_t seconds = ReadWord(Stamp);
  if ((seconds & 0x80000000u) == 0) seconds += EraSeconds;
  const double fraction = std::trunc(ReadWord(Stamp + 4) / FractionScale * 10000) / 10000;
  return (static_cast<double>(seconds) + fraction) / SecsPerDay + 2;
}

TSntpVerdict CheckSntpReply(std::string_view Datagram, const TNtpStamp& Originate) {
  if (Datagram.size() < NtpPacketSize) return TSntpVerdict::NotOurs;
  const auto* bytes = reinterpret_cast<const uint8_t*>(Datagram.data());
  for (size_t i = 0; i < Originate.size(); ++i)
    if (bytes[NtpOriginateAt + i] != Originate[i]) return TSntpVerdict::NotOurs;
  const uint8_t leap = bytes[0] >> 6, mode = bytes[0] & 7, stratum = bytes[1];
  if (leap == 3 || mode != 4 || stratum == 0 || stratum > 15) return TSntpVerdict::Unusable;
  if (ReadWord(bytes + NtpReceiveAt) == 0 || ReadWord(bytes + NtpTransmitAt) == 0) return TSntpVerdict::Unusable;
  return TSntpVerdict::Usable;
}

TSntpTimes SntpTimes(TDateTime T1, TDateTime T2, TDateTime T3, TDateTime T4) {
  const double d = (T4 - T1) - (T3 - T2);
  TSntpTimes out;
  out.ServerTime = T3 + d / 2;
  out.Offset = ((T2 - T1) + (T3 - T4)) / 2 * SecsPerDay;
  out.Delay = d * SecsPerDay;
  return out;
}

bool WithinSyncDiff(TDateTime Server, TDateTime Local, double MaxDiff) {
  const double ms = std::round(std::fabs(Server - Local) * MSecsPerDay);
  return std::isfinite(ms) && ms <= std::round(MaxDiff * 1000);
}
