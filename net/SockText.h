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

// An HTTP proxy's answer to CONNECT, read as its bytes arrive: lines ended
// by CR LF up to the empty line that ends the answer. A line that begins
// with "HTTP/" and is longer than 11 characters is a status line: the
// tunnel is open when its tenth character, the first digit of the status
// code, is "2" (the last such line counts). An answer longer than
// MaxLength bytes without its end is not a proxy's: reading stops there.
class TConnectReply {
 public:
  static constexpr size_t MaxLength = 16384;
  // Takes the next bytes received; returns how many belong to the answer
  // (all of them until its end or the limit is among them: what follows
  // the end is the tunnel's own data).
  size_t Feed(std::string_view Bytes);
  // The empty line was read.
  bool Complete() const { return FComplete; }
  // MaxLength bytes were read without the end.
  bool TooLong() const { return FTooLong; }
  bool Open() const { return FOpen; }
  // Bytes of the answer read so far.
  size_t Length() const { return FLength; }

 private:
  void EndLine();
  std::string FLine;
  size_t FLength = 0;
  bool FComplete = false, FTooLong = false, FOpen = false;
};
