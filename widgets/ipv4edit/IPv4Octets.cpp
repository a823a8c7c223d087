#include "widgets/ipv4edit/IPv4Octets.h"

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

TOctetMargins OctetTextMargins(bool NewStyleControls, TOctetBorder Border, int32_t EditMargin,
                               int32_t SystemCharHeight, int32_t FontCharHeight) {
  if (NewStyleControls) {
    const int32_t frame = Border == TOctetBorder::Sunken ? 1 : Border == TOctetBorder::Flat ? 2 : 0;
    return {EditMargin + frame, frame};
  }
  if (Border == TOctetBorder::None) return {0, 0};
  const int32_t quarter = (SystemCharHeight < FontCharHeight ? SystemCharHeight : FontCharHeight) / 4;
  return {quarter, quarter};
}

int32_t OctetTextLeft(TAlignment Alignment, int32_t ClientWidth, int32_t TextWidth, int32_t MarginX) {
  switch (Alignment) {
    case TAlignment::taRightJustify: return ClientWidth - TextWidth - MarginX - 1;
    case TAlignment::taCenter: return (ClientWidth - TextWidth) / 2;
    default: return MarginX;
  }
}
