#include "net/SockUtil.h"

std::string CodeInt(uint16_t Value) {
  std::string out(2, '\0');
  out[0] = static_cast<char>(Value >> 8);
  out[1] = static_cast<char>(Value & 0xFF);
  return out;
}

uint16_t DecodeInt(std::string_view Text, int64_t Index) {
  const auto byteAt = [&](int64_t Position) -> uint16_t {
    if (Position < 1 || Position > static_cast<int64_t>(Text.size())) return 0;
    return static_cast<uint8_t>(Text[static_cast<size_t>(Position - 1)]);
  };
  // The first byte only when a second position exists: a one-byte text
  // decodes as 0.
  const uint16_t high = static_cast<int64_t>(Text.size()) > Index ? byteAt(Index) : 0;
  return static_cast<uint16_t>((high << 8) | byteAt(Index + 1));
}

bool IsIP(std::string_view Text) {
  if (Text.find("..") != std::string_view::npos) return false;
  int dots = 0, group = 0;
  for (const char c : Text) {
    if (c >= '0' && c <= '9') {
      if (++group > 3) return false;
    } else if (c == '.') {
      ++dots;
      group = 0;
    } else {
      return false;
    }
  }
  return dots == 3;
}

namespace {

// The decimal value of a group, 0 when it is no number (as the class
// library's Val leaves it), cut to its low byte.
char GroupByte(std::string_view Group) {
  if (Group.empty()) return 0;
  uint32_t value = 0;
  for (const char c : Group) {
    if (c < '0' || c > '9') return 0;
    value = (value * 10 + static_cast<uint32_t>(c - '0')) & 0xFFFFFF;
  }
  return static_cast<char>(value & 0xFF);
}

}  // namespace

std::string IPToID(std::string_view Text) {
  std::string out;
  for (int i = 0; i < 3; ++i) {
    const size_t dot = Text.find('.');
    out += GroupByte(Text.substr(0, dot));
    Text = dot == std::string_view::npos ? std::string_view() : Text.substr(dot + 1);
  }
  out += GroupByte(Text);
  return out;
}
