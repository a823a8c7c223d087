// What every user of Winsock shares: its start-up held by an owner, and
// the look-up of a host entry's address. The blocking sockets, the ICMP
// tools, the name look-ups and the network ports view each hold a
// TWinsockStartup while they use the system's sockets.
#pragma once

#include <cstdint>
#include <string>

#include "services/net/sockapi.h"

// WSAStartup for Winsock 1.1 when made, WSACleanup when it goes (only
// after a start that succeeded), so the two pair up on every way out.
class TWinsockStartup {
 public:
  TWinsockStartup();
  ~TWinsockStartup();
  TWinsockStartup(const TWinsockStartup&) = delete;
  TWinsockStartup& operator=(const TWinsockStartup&) = delete;

  bool Started() const { return FResult == 0; }
  // WSAStartup's result: 0, or the reason it failed (a failed start
  // leaves WSAGetLastError unset).
  int Result() const { return FResult; }

 private:
  WSADATA FData{};
  int FResult;
};

// The first IPv4 address of a resolver's host entry; false, Address
// untouched, when the entry is missing or holds none of four bytes.
bool FirstIPv4Address(const hostent* Host, in_addr& Address);
// A network-order IPv4 address as dotted text, by inet_ntoa.
std::string InetNtoa(uint32_t Address);
