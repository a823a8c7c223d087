#include "services/net/Winsock.h"

#include <cstring>

TWinsockStartup::TWinsockStartup() {
  InitSocketInterface();
  FResult = sockapi::WSAStartup(0x0101, &FData);
}

TWinsockStartup::~TWinsockStartup() {
  if (Started()) sockapi::WSACleanup();
  DestroySocketInterface();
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
