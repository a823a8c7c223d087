// Byte and address helpers of the socket layer (portable): 16-bit values
// as two bytes, the dotted-address test and its bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Value as two bytes, most significant first.
std::string CodeInt(uint16_t Value);
// The two bytes at the 1-based positions Index and Index + 1, most
// significant first; a position past the text counts as 0.
uint16_t DecodeInt(std::string_view Text, int64_t Index);
// Four groups of one to three digits joined by three dots. Group values
// are not checked against 255: "999.1.1.1" passes.
bool IsIP(std::string_view Text);
// A dotted address as four bytes; a group that is no number gives 0, one
// above 255 its low byte.
std::string IPToID(std::string_view Text);
