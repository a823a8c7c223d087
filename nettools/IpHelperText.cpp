#include "nettools/IpHelperText.h"

#include <algorithm>
#include <iterator>

#include "rtl/Format.h"
#include "rtl/Strings.h"

namespace {

struct TPortName {
  uint16_t Port;
  const char* Name;
};
// Some names keep the trailing blank they always had.
constexpr TPortName WellKnownPorts[] = {
    {0, "LOOPBACK"}, {7, "ECHO"},   {9, "DISCRD"},  {13, "DAYTIM"},  {17, "QOTD"},     {19, "CHARGEN"},
    {20, "FTP "},    {21, "FTPC"},  {23, "TELNET"}, {25, "SMTP"},    {37, "TIME"},     {43, "WHOIS"},
    {53, "DNS "},    {67, "BOOTPS"}, {68, "BOOTPC"}, {69, "TFTP"},    {70, "GOPHER"},   {79, "FING"},
    {80, "HTTP"},    {88, "KERB"},  {109, "POP2"},  {110, "POP3"},   {119, "NNTP"},    {123, "NTP "},
    {135, "LOCSVC"}, {137, "NBNAME"}, {138, "NBDGRAM"}, {139, "NBSESS"}, {161, "SNMP"},
};

template <size_t N>
std::string CodeName(const char* const (&Names)[N], uint32_t Code) {
  if (Code < N && Names[Code]) return Names[Code];
  return IntToStr(Code);
}

constexpr const char* AdapterTypes[] = {nullptr, "other", nullptr, nullptr, nullptr, nullptr, "ethernet",
                                        nullptr, nullptr, "tokenring", nullptr, nullptr, nullptr, nullptr,
                                        nullptr, "FDDI", nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, "PPP", "loopback", nullptr, nullptr, nullptr, "SLIP"};
constexpr const char* ArpTypes[] = {nullptr, "Other", "Invalid", "Dynamic", "Static"};
constexpr const char* TcpStates[] = {nullptr,      "closed",    "listening", "syn_sent", "syn_rcvd",
                                     "established", "fin_wait1", "fin_wait2", "close_wait", "closing",
                                     "last_ack",   "time_wait", "delete_tcb"};
constexpr const char* RtoAlgorithms[] = {nullptr, "Other", "Const.Timeout", "MIL-STD-1778", "Van Jacobson"};
constexpr const char* RouteTypes[] = {nullptr, "other", "invalid", "local", "remote"};
constexpr const char* RouteProtocols[] = {nullptr, "OTHER", "LOCAL",  "NETMGMT", "ICMP",      "EGP",
                                          "GGP",   "HELO",  "RIP",    "IS_IS",   "ES_IS",     "CISCO",
                                          "BBN",   "OSPF",  "BGP",    "BOOTP",   "AUTO_STAT", "STATIC", "NOT_DOD"};

std::string Dec(uint32_t Value) { return IntToStr(Value); }

std::vector<std::string> Labelled(std::initializer_list<const char*> Labels, const uint32_t* Values) {
  std::vector<std::string> lines;
  for (const char* label : Labels) lines.push_back(label + Dec(*Values++));
  return lines;
}

}  // namespace

std::string MacAddrToText(const uint8_t* Bytes, size_t Length) {
  if (Length == 0 || !Bytes) return "00-00-00-00-00-00";
  std::string text;
  for (size_t i = 0; i < Length; ++i) {
    if (i) text += '-';
    text += IntToHex(Bytes[i], 2);
  }
  return text;
}

std::string IpAddrToText(uint32_t Address) {
  return Format("%3d.%3d.%3d.%3d", Address & 0xFF, (Address >> 8) & 0xFF, (Address >> 16) & 0xFF, Address >> 24);
}

std::string PortToName(uint16_t Port) {
  for (const TPortName& p : WellKnownPorts)
    if (p.Port == Port) return p.Name;
  return Format("%4d", Port);
}

uint16_t TablePort(uint32_t Field) { return static_cast<uint16_t>(((Field & 0xFF) << 8) | ((Field >> 8) & 0xFF)); }

std::string NodeTypeName(uint32_t Code) {
  switch (Code) {
    case 0: return "UNKNOWN";
    case 1: return "BROADCAST";
    case 2: return "PEER_TO_PEER";
    case 4: return "MIXED";
    case 8: return "HYBRID";
    default: return "";
  }
}
std::string AdapterTypeName(uint32_t Code) { return CodeName(AdapterTypes, Code); }
std::string ArpTypeName(uint32_t Code) { return CodeName(ArpTypes, Code); }
std::string TcpStateName(uint32_t Code) { return CodeName(TcpStates, Code); }
std::string RtoAlgorithmName(uint32_t Code) { return CodeName(RtoAlgorithms, Code); }
std::string RouteTypeName(uint32_t Code) { return CodeName(RouteTypes, Code); }
std::string RouteProtocolName(uint32_t Code) { return CodeName(RouteProtocols, Code); }

TTableRowText IfRowText(const TIfRowFields& R) {
  const std::string description = Trim(R.Description);
  TTableRowText t;
  t.Cells = {Format("%0.8x", R.Index), Format("%3d", R.Type),       Format("%16s", R.Mac),
             Format("%8d", R.Mtu),     Format("%12d", R.Speed),     Format("%2d", R.OperStatus),
             Format("%-s", description)};
  t.Line = Format("%0.8x| %3d| %16s| %8d| %12d| %2d| %2d| %-s", R.Index, R.Type, R.Mac, R.Mtu, R.Speed,
                  R.AdminStatus, R.OperStatus, description);
  return t;
}

std::string AdapterAddressText(const std::string& Text) { return Text.size() < 2 ? "  0.  0.  0.  0" : Text; }

TTableRowText AdapterRowText(const TAdapterRowFields& R) {
  const std::string ip = AdapterAddressText(R.IpAddress), gateway = AdapterAddressText(R.Gateway),
                    dhcp = AdapterAddressText(R.DhcpServer), type = AdapterTypeName(R.Type);
  TTableRowText t;
  t.Cells = {Trim(R.Description),   Format("%8.8x", R.RowIndex), Format("%6s", type),
             Format("%16s", R.Mac), Format("%2d", R.DhcpEnabled), Format("%16s", ip),
             Format("%16s", gateway), Format("%16s", dhcp)};
  t.Line = Format("%8.8x|%6s|%16s|%2d|%16s|%16s|%16s", R.RowIndex, type, R.Mac, R.DhcpEnabled, ip, gateway, dhcp);
  return t;
}

TTableRowText ArpRowText(const TArpRowFields& R) {
  const std::string ip = IpAddrToText(R.Address), type = ArpTypeName(R.Type);
  TTableRowText t;
  t.Cells = {Format("%8x", R.Index), Format("%12s", R.Mac), Format("%16s", ip), Format("%10s", type)};
  t.Line = Format("%8x | %12s | %16s| %10s", R.Index, R.Mac, ip, type);
  return t;
}

TTableRowText TcpRowText(const TTcpRowFields& R) {
  const std::string local = IpAddrToText(R.LocalAddress), remote = IpAddrToText(R.RemoteAddress),
                    localPort = PortToName(R.LocalPort),
                    remotePort = R.RemoteAddress == 0 ? Format("%4d", 0) : PortToName(R.RemotePort),
                    state = TcpStateName(R.State);
  TTableRowText t;
  // The list's column sets the state's place: padded to 16 blanks it no
  // longer fits the column and shows cut short ("established ...").
  t.Cells = {Format("%15s", local), Format("%-7s", localPort), Format("%15s", remote), Format("%-7s", remotePort),
             state};
  t.Line = Format("%15s : %-7s|%15s : %-7s| %-16s", local, localPort, remote, remotePort, state);
  return t;
}

TTableRowText UdpRowText(uint32_t LocalAddress, uint16_t LocalPort) {
  const std::string local = IpAddrToText(LocalAddress), port = PortToName(LocalPort);
  TTableRowText t;
  t.Cells = {Format("%15s", local), Format("%-7s", port)};
  t.Line = Format("%15s : %-6s", local, port);
  return t;
}

TTableRowText IpAddrRowText(const TIpAddrRowFields& R) {
  const std::string address = IpAddrToText(R.Address), mask = IpAddrToText(R.Mask),
                    broadcast = IpAddrToText(R.Broadcast);
  TTableRowText t;
  t.Cells = {Format("%8.8x", R.Index), Format("%15s", address), Format("%15s", mask), Format("%15s", broadcast),
             Format("%8.8d", R.ReassemblySize)};
  t.Line = Format("%8.8x|%15s|%15s|%15s|%8.8d", R.Index, address, mask, broadcast, R.ReassemblySize);
  return t;
}

TTableRowText RouteRowText(const TRouteRowFields& R) {
  const std::string destination = IpAddrToText(R.Destination), mask = IpAddrToText(R.Mask),
                    hop = IpAddrToText(R.NextHop), type = RouteTypeName(R.Type),
                    protocol = RouteProtocolName(R.Protocol);
  TTableRowText t;
  t.Cells = {Format("%15s", destination), Format("%15s", mask),      Format("%15s", hop),
             Format("%8.8x", R.Index),     Format("%7s", type),      Format("%5.5d", R.NextHopAS),
             Format("%7s", protocol),      Format("%2.2d", R.Metric1)};
  t.Line = Format("%15s|%15s|%15s|%8.8x|%7s|   %5.5d|    %7s|        %2.2d", destination, mask, hop, R.Index, type,
                  R.NextHopAS, protocol, R.Metric1);
  return t;
}

void TRemoteAddressList::AddRow(const TTcpRowFields& Row) {
  if (Row.RemoteAddress == 0) return;
  std::string text = IpAddrToText(Row.RemoteAddress);
  if (std::find(FItems.begin(), FItems.end(), text) == FItems.end()) FItems.push_back(std::move(text));
}

std::vector<std::string> NetParamsLines(const TNetParamsFields& P) {
  return {"HOSTNAME          : " + P.HostName,
          "DOMAIN            : " + P.DomainName,
          "SCOPE             : " + P.ScopeId,
          "NETBIOS NODE TYPE : " + NodeTypeName(P.NodeType),
          "ROUTING ENABLED   :" + Dec(P.EnableRouting),
          "PROXY   ENABLED   :" + Dec(P.EnableProxy),
          "DNS     ENABLED   :" + Format("%.8x", P.EnableDns)};
}

std::vector<std::string> TcpStatsLines(const TTcpStatsValues& V) {
  std::vector<std::string> lines = {"Retransmission algorithm :" + RtoAlgorithmName(V[0]),
                                    "Minimum Time-Out         :" + Dec(V[1]) + " ms",
                                    "Maximum Time-Out         :" + Dec(V[2]) + " ms",
                                    // -1: as many as memory allows.
                                    "Maximum Pend.Connections :" + IntToStr(static_cast<int32_t>(V[3]))};
  auto rest = Labelled({"Active Opens             :", "Passive Opens            :", "Failed Open Attempts     :",
                        "Established conn. Reset  :", "Current Established Conn.:", "Segments Received        :",
                        "Segments Sent            :", "Segments Retransmitted   :", "Incoming Errors          :",
                        "Outgoing Resets          :", "Cumulative Connections   :"},
                       &V[4]);
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

std::vector<std::string> IpStatsLines(const TIpStatsValues& V) {
  std::vector<std::string> lines = {std::string("Forwarding Enabled      : ") + (V[0] == 1 ? "Yes" : "No")};
  // Forwarded datagrams (5) and output discards (11) are not shown.
  static constexpr struct {
    const char* Label;
    size_t Field;
  } shown[] = {{"Default TTL             : ", 1},  {"Datagrams Received      : ", 2},
               {"Header Errors     (In)  : ", 3},  {"Address Errors    (In)  : ", 4},
               {"Unknown Protocols (In)  : ", 6},  {"Datagrams Discarded     : ", 7},
               {"Datagrams Delivered     : ", 8},  {"Requests Out            : ", 9},
               {"Routings Discarded      : ", 10}, {"No Routes          (Out): ", 12},
               {"Reassemble TimeOuts     : ", 13}, {"Reassemble Requests     : ", 14},
               {"Succesfull Reassemblies : ", 15}, {"Failed Reassemblies     : ", 16},
               {"Succesful Fragmentations: ", 17}, {"Failed Fragmentations   : ", 18},
               {"Datagrams Fragmented    : ", 19}, {"Number of Interfaces    : ", 20},
               {"Number of IP-addresses  : ", 21}, {"Routes in RoutingTable  : ", 22}};
  for (const auto& s : shown) lines.push_back(s.Label + Dec(V[s.Field]));
  return lines;
}

std::vector<std::string> UdpStatsLines(const TUdpStatsValues& V) {
  return Labelled({"Datagrams (In)    : ", "Datagrams (Out)   : ", "No Ports          : ", "Errors    (In)    : ",
                   "UDP Listen Ports  : "},
                  V.data());
}

std::vector<std::string> IcmpStatsLines(const TIcmpStatsValues& V, bool Received) {
  std::vector<std::string> lines = {(Received ? "Messages received    : " : "Messages sent        : ") + Dec(V[0])};
  auto rest = Labelled({"Errors               : ", "Dest. Unreachable    : ", "Time Exceeded        : ",
                        "Param. Problems      : ", "Source Quench        : ", "Redirects            : ",
                        "Echo Requests        : ", "Echo Replies         : ", "Timestamp Requests   : ",
                        "Timestamp Replies    : ", "Addr. Masks Requests : ", "Addr. Mask Replies   : "},
                       &V[1]);
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}
