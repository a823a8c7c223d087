// TNetwork: network adapters from the device tree, the installed protocols,
// services and clients, the local IP addresses, the adapters' MAC addresses
// through NetBIOS, and the Windows Sockets layer (TWinsock).
#pragma once

#include <cstdint>
#include <string>

#include "rtl/Object.h"
#include "rtl/StringList.h"

class TWinsock : public TPersistent {
 public:
  PRBW_CLASS(TWinsock)

  void GetInfo();
  void WriteReport(TStringList& Report) const;

  std::string Description;
  std::string Status;
  uint16_t MajorVersion = 0;
  uint16_t MinorVersion = 0;
};

class TNetwork : public TPersistent {
 public:
  PRBW_CLASS(TNetwork)

  void GetInfo();
  void WriteReport(TStringList& Report) const;

  TStringList Adapters;
  int32_t CardAdapterIndex = -1;
  TStringList Protocols;
  TStringList Services;
  TStringList Clients;
  TStringList IPAddresses;
  TStringList MACAddresses;
  TWinsock WinSock;
};

// The local host's IPv4 addresses in resolver order, joined with ",".
std::string GetLocalIPAddresses();

// NetBIOS helpers: the LAN adapter numbers, an adapter reset and the
// adapter's MAC address text ("??:??:??:??:??:??" when the status call fails).
int NetbiosEnumLanas(uint8_t* Lanas, int MaxCount);
uint8_t NetbiosReset(uint8_t Lana);
std::string NetbiosAdapterMAC(uint8_t Lana);
