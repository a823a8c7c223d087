// What every user of Winsock shares: its start-up held by an owner, and
// the one look-up of a host's address (and of an address's name). The
// blocking sockets, the port scanner's client, the ICMP tools, the name
// look-ups and the network ports view each hold a TWinsockStartup while
// they use the system's sockets, and reach Winsock through sockapi.
#pragma once

#include <cstdint>
#include <string>

#include "net/sockapi.h"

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

// A host as the look-up found it.
struct THostAddress {
  uint32_t Address = INADDR_NONE;  // network order
  bool Dotted = false;             // the text was an address
  std::string Name;                // the resolver's name for a name it found
  int32_t Error = 0;               // why it was not found
};

// The program's one host look-up (Winsock started): a dotted IPv4 address
// as it is (255.255.255.255 too, which inet_addr cannot tell from a
// failure), any other text the resolver's first IPv4 address for it. False
// when not found, Error then the resolver's reason (WSAHOST_NOT_FOUND when
// it gives none, and for an empty text, which names no host: the resolver
// would answer with this machine).
bool LookUpHost(const std::string& Text, THostAddress& Found);
// The first half of that rule: whether Text is a dotted IPv4 address, and
// which (network order).
bool DottedHost(const std::string& Text, uint32_t& Address);
// The resolver's name for Address (network order); false when it has none.
bool HostNameOf(uint32_t Address, std::string& Name);

// The first IPv4 address of a resolver's host entry; false, Address
// untouched, when the entry is missing or holds none of four bytes.
bool FirstIPv4Address(const hostent* Host, in_addr& Address);
// A network-order IPv4 address as dotted text, by inet_ntoa.
std::string InetNtoa(uint32_t Address);
