#include "widgets/IPv4Octets.h"

#include "rtl/Strings.h"

uint32_t IPLongOfOctets(const TIPv4Octets& Octets) {
  return uint32_t{Octets[0]} | uint32_t{Octets[1]} << 8 | uint32_t{Octets[2]} << 16 | uint32_t{Octets[3]} << 24;
}

TIPv4Octets OctetsOfIPLong(uint32_t IPLong) {
  const uint32_t v = IPLong;
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}

std::string DottedIPv4(const TIPv4Octets& Octets) {
  return std::to_string(Octets[0]) + "." + std::to_string(Octets[1]) + "." + std::to_string(Octets[2]) + "." +
         std::to_string(Octets[3]);
}

bool OctetTextAllowed(std::string_view Text) {
  uint32_t value = 0;
  for (char c : Text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint32_t>(c - '0');
    if (value > 255) return false;
  }
  return true;
}

std::optional<uint8_t> OctetOfText(std::string_view Text) {
  int32_t value = 0;
  if (!TryStrToInt(Text, value)) return std::nullopt;
  return static_cast<uint8_t>(static_cast<uint32_t>(value) & 0xFF);
}
