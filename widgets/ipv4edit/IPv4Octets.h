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

#include "ui/UITypes.h"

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

// Where an octet edit that paints its own text (while it has not the
// focus) puts it. Border: none, sunken (3D) or flat (a single line).
enum class TOctetBorder { None, Sunken, Flat };
struct TOctetMargins {
  int32_t X = 0, Y = 0;
};
// With new-style controls: X is the edit's own left margin (the low word
// of its margin message) plus 1 with a sunken border, 2 with a flat one,
// 0 without, and Y that same 0, 1 or 2. With old-style controls both are
// 0 without a border, else a quarter of the smaller of the system font's
// and the edit font's character heights.
TOctetMargins OctetTextMargins(bool NewStyleControls, TOctetBorder Border, int32_t EditMargin,
                               int32_t SystemCharHeight, int32_t FontCharHeight);
// The left of a text TextWidth wide in a client area ClientWidth wide: at
// the margin (left-justified), against the right edge less the margin and
// a pixel, or centred.
int32_t OctetTextLeft(TAlignment Alignment, int32_t ClientWidth, int32_t TextWidth, int32_t MarginX);
