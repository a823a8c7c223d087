// What the socket layer reads and writes as bytes, portable: the Winsock
// error texts, and the address part of SOCKS5 requests, replies and UDP
// relay headers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// "Connection refused" for 10061; "Not a Winsock error (n)" for a code
// the table lacks.
std::string SocketErrorText(int32_t Code);

// The address part of a SOCKS5 request or relay header: a dotted address
// as type 01 and its four bytes, another name as type 03 with its length
// (empty when a name is longer than 255 bytes, which has no encoding),
// then the port, most significant byte first.
std::string EncodeSocksAddress(std::string_view Address, uint16_t Port);

// The address part of a SOCKS5 reply or relay header, decoded from its
// fourth byte on. Consumed counts the bytes of the reply up to and with
// the port: what follows is the caller's data. An IPv6 address (type 04)
// is skipped and gives no text; an unknown type or a reply cut short
// decodes nothing and consumes the whole reply, since where its data
// would begin cannot be told.
struct TSocksAddress {
  std::string Address;
  std::string Port = "0";
  size_t Consumed = 0;
  bool Decoded = false;
};
TSocksAddress DecodeSocksAddress(std::string_view Reply);
