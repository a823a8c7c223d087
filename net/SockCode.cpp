#include "net/SockCode.h"

#include <cstdint>

std::string EncodeBase64(std::string_view Text) {
  static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
  std::string out;
  out.reserve(4 * ((Text.size() + 2) / 3));
  for (size_t i = 0; i < Text.size(); i += 3) {
    const size_t n = Text.size() - i < 3 ? Text.size() - i : 3;
    uint32_t group = static_cast<uint32_t>(static_cast<uint8_t>(Text[i])) << 16;
    if (n > 1) group |= static_cast<uint32_t>(static_cast<uint8_t>(Text[i + 1])) << 8;
    if (n > 2) group |= static_cast<uint8_t>(Text[i + 2]);
    out += Alphabet[(group >> 18) & 63];
    out += Alphabet[(group >> 12) & 63];
    out += n > 1 ? Alphabet[(group >> 6) & 63] : Alphabet[64];
    out += n > 2 ? Alphabet[group & 63] : Alphabet[64];
  }
  return out;
}
