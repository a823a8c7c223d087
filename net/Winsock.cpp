#include "net/Winsock.h"

#include <cstring>

TWinsockStartup::TWinsockStartup() {
  InitSocketInterface();
  FResult = sockapi::WSAStartup(0x0101, &FData);
}

TWinsockStartup::~TWinsockStartup() {
  if (Started()) sockapi::WSACleanup();
  DestroySocketInterface();
}

bool DottedHost(const std::string& Text, uint32_t& Address) {
  InitSocketInterface();
  const uint32_t address = sockapi::inet_addr(Text.c_str());
  // inet_addr answers INADDR_NONE for the broadcast address too.
  if (Text.empty() || (address == INADDR_NONE && Text != "255.255.255.255")) return false;
  Address = address;
  return true;
}

bool LookUpHost(const std::string& Text, THostAddress& Found) {
  namespace s = sockapi;
  Found = THostAddress{};
  Found.Dotted = DottedHost(Text, Found.Address);
  if (Found.Dotted) return true;
  const hostent* host = Text.empty() ? nullptr : s::gethostbyname(Text.c_str());
  in_addr first{};
  if (!host || host->h_addrtype != AF_INET || !FirstIPv4Address(host, first)) {
    Found.Error = Text.empty() ? 0 : s::WSAGetLastError();
    if (Found.Error == 0) Found.Error = WSAHOST_NOT_FOUND;
    return false;
  }
  Found.Address = first.s_addr;
  Found.Name = host->h_name ? host->h_name : "";
  return true;
}

bool HostNameOf(uint32_t Address, std::string& Name) {
  InitSocketInterface();
  const hostent* host = sockapi::gethostbyaddr(reinterpret_cast<const char*>(&Address), 4, AF_INET);
  if (!host || !host->h_name) return false;
  Name = host->h_name;
  return true;
}

bool FirstIPv4Address(const hostent* Host, in_addr& Address) {
  if (!Host || Host->h_length != 4 || !Host->h_addr_list || !Host->h_addr_list[0]) return false;
  std::memcpy(&Address, Host->h_addr_list[0], 4);
  return true;
}

std::string InetNtoa(uint32_t Address) {
  InitSocketInterface();
  in_addr in;
  in.s_addr = Address;
  const char* text = sockapi::inet_ntoa(in);
  return text ? std::string(text) : std::string();
}
