// The texts of the network monitor's IP Helper tables: addresses, ports,
// the names of the published codes, and each table's list cells and text
// line. Portable: the Windows routines copy each record's fields into the
// plain rows below.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Each of the first Length bytes as two upper-case hex digits, joined by
// "-"; Length 0 gives "00-00-00-00-00-00".
std::string MacAddrToText(const uint8_t* Bytes, size_t Length);
// An address as the tables hold it (network order: the first byte in the
// low eight bits), each byte "%3d." with the last dot dropped.
std::string IpAddrToText(uint32_t Address);
// A port in host order: "%4d", or its well-known name.
std::string PortToName(uint16_t Port);
// A table's port field (network order in the low 16 bits) in host order.
uint16_t TablePort(uint32_t Field);

// The names of the published codes; a code outside a table gives its
// number (the NetBIOS node type an empty text).
std::string NodeTypeName(uint32_t Code);
std::string AdapterTypeName(uint32_t Code);
std::string ArpTypeName(uint32_t Code);
std::string TcpStateName(uint32_t Code);
std::string RtoAlgorithmName(uint32_t Code);
std::string RouteTypeName(uint32_t Code);
std::string RouteProtocolName(uint32_t Code);

// A table row: the list item's cells (caption first) and the text line.
struct TTableRowText {
  std::vector<std::string> Cells;
  std::string Line;
};

struct TIfRowFields {
  uint32_t Index = 0, Type = 0;
  std::string Mac;
  uint32_t Mtu = 0, Speed = 0, AdminStatus = 0, OperStatus = 0;
  std::string Description;
};
// The list shows the operational status in its one "Status" column.
TTableRowText IfRowText(const TIfRowFields& Row);

struct TAdapterRowFields {
  std::string Description;
  uint32_t RowIndex = 0, Type = 0;
  std::string Mac;
  uint32_t DhcpEnabled = 0;
  std::string IpAddress, Gateway, DhcpServer;
};
// The text line is followed by a line "  " in the string list.
TTableRowText AdapterRowText(const TAdapterRowFields& Row);
// An adapter's address text as shown: one of fewer than two characters
// (none given) reads "  0.  0.  0.  0".
std::string AdapterAddressText(const std::string& Text);

struct TArpRowFields {
  uint32_t Index = 0;
  std::string Mac;
  uint32_t Address = 0, Type = 0;
};
TTableRowText ArpRowText(const TArpRowFields& Row);

struct TTcpRowFields {
  uint32_t LocalAddress = 0;
  uint16_t LocalPort = 0;
  uint32_t RemoteAddress = 0;
  uint16_t RemotePort = 0;
  uint32_t State = 0;
};
// A row without a remote address (a listener) shows its remote port as 0.
TTableRowText TcpRowText(const TTcpRowFields& Row);

TTableRowText UdpRowText(uint32_t LocalAddress, uint16_t LocalPort);

struct TIpAddrRowFields {
  uint32_t Index = 0, Address = 0, Mask = 0, Broadcast = 0, ReassemblySize = 0;
};
TTableRowText IpAddrRowText(const TIpAddrRowFields& Row);

struct TRouteRowFields {
  uint32_t Destination = 0, Mask = 0, NextHop = 0, Index = 0, Type = 0, NextHopAS = 0, Protocol = 0;
  int32_t Metric1 = 0;
};
TTableRowText RouteRowText(const TRouteRowFields& Row);

// The distinct remote addresses of the TCP table, as IpAddrToText gives
// them, in the order met.
class TRemoteAddressList {
 public:
  void Clear() { FItems.clear(); }
  // Rows without a remote address add nothing.
  void AddRow(const TTcpRowFields& Row);
  const std::vector<std::string>& Items() const { return FItems; }

 private:
  std::vector<std::string> FItems;
};

// The network parameters' lines.
struct TNetParamsFields {
  std::string HostName, DomainName, ScopeId;
  uint32_t NodeType = 0, EnableRouting = 0, EnableProxy = 0, EnableDns = 0;
};
std::vector<std::string> NetParamsLines(const TNetParamsFields& Params);

// The statistics' lines, from the values in the order of their platform
// records (MIB_TCPSTATS, MIB_IPSTATS, MIB_UDPSTATS, one direction of
// MIB_ICMP).
using TTcpStatsValues = std::array<uint32_t, 15>;
using TIpStatsValues = std::array<uint32_t, 23>;
using TUdpStatsValues = std::array<uint32_t, 5>;
using TIcmpStatsValues = std::array<uint32_t, 13>;
std::vector<std::string> TcpStatsLines(const TTcpStatsValues& Values);
std::vector<std::string> IpStatsLines(const TIpStatsValues& Values);
std::vector<std::string> UdpStatsLines(const TUdpStatsValues& Values);
// Received is the input direction ("Messages received"), else the output.
std::vector<std::string> IcmpStatsLines(const TIcmpStatsValues& Values, bool Received);
