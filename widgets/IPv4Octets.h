// The IP address edit's numbers without a window: an address as four
// octets, as the 32-bit number Winsock stores (first octet in the lowest
// byte) and as dotted text, and the rules an octet edit applies to what
// is typed into it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using TIPv4Octets = std::array<uint8_t, 4>;

// IP1 + 256 * IP2 + 65,536 * IP3 + 16,777,216 * IP4, unsigned: every
// address has its number (255.255.255.255 is 4,294,967,295).
uint32_t IPLongOfOctets(const TIPv4Octets& Octets);
TIPv4Octets OctetsOfIPLong(uint32_t IPLong);
// "IP1.IP2.IP3.IP4" in decimal.
std::string DottedIPv4(const TIPv4Octets& Octets);

// Whether an octet edit may hold Text after a keystroke: digits only
// (an empty text too) whose number is below 256.
bool OctetTextAllowed(std::string_view Text);
// The octet a whole number in Text gives (its low 8 bits); nothing when
// Text is not a whole number.
std::optional<uint8_t> OctetOfText(std::string_view Text);
