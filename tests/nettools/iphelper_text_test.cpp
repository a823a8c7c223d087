// The network tables' texts: addresses, ports, code names, each table's
// cells and line, and the rules of the ports walk and the resources list.
#include <gtest/gtest.h>

#include "nettools/IpHelperText.h"
#include "nettools/NetPortsRules.h"
#include "nettools/NetResourceRules.h"

namespace {
// 127.0.0.1 and 192.168.1.20 as the tables hold them (first byte lowest).
constexpr uint32_t Loopback = 0x0100007F;
constexpr uint32_t Lan = 0x1401A8C0;
}  // namespace

TEST(IpHelperText, AddressesAndPorts) {
  const uint8_t mac[] = {0x02, 0xab, 0x00, 0x10, 0xFF, 0x7};
  EXPECT_EQ(MacAddrToText(mac, 6), "02-AB-00-10-FF-07");
  EXPECT_EQ(MacAddrToText(mac, 0), "00-00-00-00-00-00");
  EXPECT_EQ(MacAddrToText(mac, 2), "02-AB");
  EXPECT_EQ(IpAddrToText(Loopback), "127.  0.  0.  1");
  EXPECT_EQ(IpAddrToText(Lan), "192.168.  1. 20");
  EXPECT_EQ(IpAddrToText(0), "  0.  0.  0.  0");
  struct {
    uint16_t Port;
    const char* Text;
  } ports[] = {{80, "HTTP"}, {81, "  81"}, {0, "LOOPBACK"}, {20, "FTP "}, {161, "SNMP"}, {8080, "8080"}, {65535, "65535"}};
  for (const auto& p : ports) EXPECT_EQ(PortToName(p.Port), p.Text) << p.Port;
  // Port 80 in a table's field: network order in the low 16 bits.
  EXPECT_EQ(TablePort(0x5000), 80);
  EXPECT_EQ(TablePort(0xFFFF901F), 8080) << "the high half is not part of the port";
}

TEST(IpHelperText, CodeNames) {
  EXPECT_EQ(NodeTypeName(8), "HYBRID");
  EXPECT_EQ(NodeTypeName(3), "");
  EXPECT_EQ(AdapterTypeName(6), "ethernet");
  EXPECT_EQ(AdapterTypeName(24), "loopback");
  EXPECT_EQ(AdapterTypeName(71), "71");
  EXPECT_EQ(ArpTypeName(3), "Dynamic");
  EXPECT_EQ(TcpStateName(2), "listening");
  EXPECT_EQ(TcpStateName(12), "delete_tcb");
  EXPECT_EQ(TcpStateName(0), "0");
  EXPECT_EQ(RtoAlgorithmName(4), "Van Jacobson");
  EXPECT_EQ(RouteTypeName(3), "local");
  EXPECT_EQ(RouteProtocolName(18), "NOT_DOD");
  EXPECT_EQ(RouteProtocolName(19), "19");
}

TEST(IpHelperText, TableLines) {
  const uint8_t mac[] = {0x02, 0, 0, 0, 0, 1};
  TIfRowFields ifRow{.Index = 3, .Type = 6, .Mac = MacAddrToText(mac, 6), .Mtu = 1500, .Speed = 1000000,
                     .AdminStatus = 1, .OperStatus = 5, .Description = " eth0 \0"};
  auto t = IfRowText(ifRow);
  EXPECT_EQ(t.Line, "00000003|   6| 02-00-00-00-00-01|     1500|      1000000|  1|  5| eth0");
  EXPECT_EQ(t.Cells, (std::vector<std::string>{"00000003", "  6", "02-00-00-00-00-01", "    1500", "     1000000",
                                               " 5", "eth0"}));

  auto a = AdapterRowText({.Description = "veth ", .RowIndex = 1, .Type = 6, .Mac = "02-00-00-00-00-01",
                           .DhcpEnabled = 0, .IpAddress = "10.0.0.2", .Gateway = "", .DhcpServer = "x"});
  EXPECT_EQ(a.Line, "00000001|ethernet|02-00-00-00-00-01| 0|        10.0.0.2|   0.  0.  0.  0|   0.  0.  0.  0");
  EXPECT_EQ(a.Cells[0], "veth");
  EXPECT_EQ(a.Cells.size(), 8u);

  auto arp = ArpRowText({.Index = 0x1a, .Mac = "02-00-00-00-00-01", .Address = Lan, .Type = 3});
  EXPECT_EQ(arp.Line, "      1A | 02-00-00-00-00-01 |  192.168.  1. 20|    Dynamic");

  auto tcp = TcpRowText({.LocalAddress = Loopback, .LocalPort = 80, .RemoteAddress = Lan, .RemotePort = 1025,
                         .State = 5});
  EXPECT_EQ(tcp.Line, "127.  0.  0.  1 : HTTP   |192.168.  1. 20 : 1025   | established     ");
  // The state in the list is the name alone: its padding is the line's.
  EXPECT_EQ(tcp.Cells[4], "established");
  // A listener: remote port 0 whatever the table holds, not the name of 0.
  auto listening = TcpRowText({.LocalAddress = 0, .LocalPort = 8080, .RemoteAddress = 0, .RemotePort = 4711,
                               .State = 2});
  EXPECT_EQ(listening.Line, "  0.  0.  0.  0 : 8080   |  0.  0.  0.  0 :    0   | listening       ");
  EXPECT_EQ(listening.Cells[3], "   0   ");
  EXPECT_EQ(listening.Cells[4], "listening");

  auto udp = UdpRowText(Loopback, 53);
  EXPECT_EQ(udp.Line, "127.  0.  0.  1 : DNS   ");
  EXPECT_EQ(udp.Cells, (std::vector<std::string>{"127.  0.  0.  1", "DNS    "}));

  auto ip = IpAddrRowText({.Index = 1, .Address = Loopback, .Mask = 0xFF, .Broadcast = 1, .ReassemblySize = 65535});
  EXPECT_EQ(ip.Line, "00000001|127.  0.  0.  1|255.  0.  0.  0|  1.  0.  0.  0|00065535");

  auto route = RouteRowText({.Destination = 0, .Mask = 0, .NextHop = Lan, .Index = 2, .Type = 4, .NextHopAS = 0,
                             .Protocol = 3, .Metric1 = 1});
  EXPECT_EQ(route.Line,
            "  0.  0.  0.  0|  0.  0.  0.  0|192.168.  1. 20|00000002| remote|   00000|    NETMGMT|        01");
}

TEST(IpHelperText, RemoteAddressListKeepsDistinctConnectedPeers) {
  TRemoteAddressList list;
  list.AddRow({.LocalAddress = Loopback, .LocalPort = 135, .RemoteAddress = 0, .RemotePort = 0, .State = 2});
  EXPECT_TRUE(list.Items().empty()) << "a listener has no peer";
  list.AddRow({.RemoteAddress = Lan, .State = 5});
  list.AddRow({.RemoteAddress = Loopback, .State = 5});
  list.AddRow({.RemoteAddress = Lan, .State = 11});
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"192.168.  1. 20", "127.  0.  0.  1"}));
  list.Clear();
  EXPECT_TRUE(list.Items().empty());
}

TEST(IpHelperText, ParameterAndStatisticsLines) {
  auto params = NetParamsLines({.HostName = "box", .DomainName = "", .ScopeId = "", .NodeType = 8,
                                .EnableRouting = 0, .EnableProxy = 1, .EnableDns = 0x1F});
  EXPECT_EQ(params, (std::vector<std::string>{"HOSTNAME          : box", "DOMAIN            : ",
                                              "SCOPE             : ", "NETBIOS NODE TYPE : HYBRID",
                                              "ROUTING ENABLED   :0", "PROXY   ENABLED   :1",
                                              "DNS     ENABLED   :0000001F"}));
  TTcpStatsValues tcp{};
  for (size_t i = 0; i < tcp.size(); ++i) tcp[i] = static_cast<uint32_t>(100 + i);
  tcp[0] = 4;
  tcp[3] = 0xFFFFFFFF;
  auto tl = TcpStatsLines(tcp);
  ASSERT_EQ(tl.size(), 15u);
  EXPECT_EQ(tl[0], "Retransmission algorithm :Van Jacobson");
  EXPECT_EQ(tl[1], "Minimum Time-Out         :101 ms");
  EXPECT_EQ(tl[3], "Maximum Pend.Connections :-1");
  EXPECT_EQ(tl[14], "Cumulative Connections   :114");

  TIpStatsValues ipv{};
  for (size_t i = 0; i < ipv.size(); ++i) ipv[i] = static_cast<uint32_t>(i);
  ipv[0] = 2;
  auto il = IpStatsLines(ipv);
  ASSERT_EQ(il.size(), 21u);
  EXPECT_EQ(il[0], "Forwarding Enabled      : No");
  EXPECT_EQ(il[5], "Unknown Protocols (In)  : 6") << "forwarded datagrams are skipped";
  EXPECT_EQ(il[10], "No Routes          (Out): 12") << "output discards are skipped";
  EXPECT_EQ(il[20], "Routes in RoutingTable  : 22");
  ipv[0] = 1;
  EXPECT_EQ(IpStatsLines(ipv)[0], "Forwarding Enabled      : Yes");

  auto ul = UdpStatsLines({1, 2, 3, 4, 5});
  EXPECT_EQ(ul.back(), "UDP Listen Ports  : 5");

  TIcmpStatsValues icmp{};
  for (size_t i = 0; i < icmp.size(); ++i) icmp[i] = static_cast<uint32_t>(i + 7);
  auto in = IcmpStatsLines(icmp, true), out = IcmpStatsLines(icmp, false);
  ASSERT_EQ(in.size(), 13u);
  EXPECT_EQ(in[0], "Messages received    : 7");
  EXPECT_EQ(out[0], "Messages sent        : 7");
  EXPECT_EQ(in[12], "Addr. Mask Replies   : 19");
}

TEST(NetPortsRules, TableColumnsEndAtTheTablesEdge) {
  const uint32_t state[] = {1, 3, 6, 1, 2, 1, 6, 13, 1, 1, 0, 0, 0, 0, 135, 0, 0, 0, 0, 0};
  EXPECT_EQ(MibTableColumn(state, std::size(state), TcpEntryOid), 1u);
  EXPECT_EQ(MibTableColumn(state, std::size(state), UdpEntryOid), 0u);
  // Past the UDP table: another object of the same group, a shorter
  // name (it had fewer than ten components), and an unrelated object with
  // ten or more components, which the old length rule let through.
  const uint32_t udpStats[] = {1, 3, 6, 1, 2, 1, 7, 6, 0};
  const uint32_t shortName[] = {1, 3, 6, 1, 2, 1, 7, 5, 1};
  const uint32_t ipGroup[] = {1, 3, 6, 1, 2, 1, 8, 5, 1, 2, 127, 0, 0, 1};
  EXPECT_EQ(MibTableColumn(udpStats, std::size(udpStats), UdpEntryOid), 0u);
  EXPECT_EQ(MibTableColumn(shortName, std::size(shortName), UdpEntryOid), 0u);
  EXPECT_EQ(MibTableColumn(ipGroup, std::size(ipGroup), UdpEntryOid), 0u);
  EXPECT_EQ(MibTableColumn(nullptr, 12, UdpEntryOid), 0u);
}

TEST(NetPortsRules, ColumnWalkBuildsRows) {
  TMibTableRows rows(5);
  for (uint32_t s : {2u, 5u, 11u}) rows.Put(1, s);
  for (uint32_t a : {0u, Loopback, Lan}) rows.Put(2, a);
  for (uint32_t p : {135u, 1025u, 80u, 9999u}) rows.Put(3, p);  // one value too many: dropped
  rows.Put(4, Lan);  // the remote addresses start again at the first row
  rows.Put(7, 42);   // no such column
  ASSERT_EQ(rows.Rows().size(), 3u);
  EXPECT_EQ(rows.Rows()[0], (std::vector<uint32_t>{2, 0, 135, Lan, 0}));
  EXPECT_EQ(rows.Rows()[1], (std::vector<uint32_t>{5, Loopback, 1025, 0, 0}));
  EXPECT_EQ(rows.Rows()[2], (std::vector<uint32_t>{11, Lan, 80, 0, 0}));
}

TEST(NetPortsRules, Texts) {
  EXPECT_EQ(PortsTcpStateName(2), "LISTENING");
  EXPECT_EQ(PortsTcpStateName(11), "TIME_WAIT");
  EXPECT_EQ(PortsTcpStateName(0), "???");
  EXPECT_EQ(PortsTcpStateName(12), "???");
  EXPECT_EQ(DottedAddress(Lan), "192.168.1.20");
  EXPECT_EQ(FixedRemoteName(0), "0.0.0.0");
  EXPECT_EQ(FixedRemoteName(Loopback), "localhost");
  EXPECT_EQ(FixedRemoteName(Lan), "");
  EXPECT_EQ(EndpointText("box", "http"), "box: http");
}

TEST(NetResourceRules, Texts) {
  EXPECT_EQ(ResourceCaption("\\\\SERVER1"), "SERVER1");
  EXPECT_EQ(ResourceCaption("\\\\SERVER1\\share"), "SERVER1\\share");
  EXPECT_EQ(ResourceCaption("\\single"), "\\single");
  EXPECT_EQ(ResourceCaption("WORKGROUP"), "WORKGROUP");
  EXPECT_EQ(DisplayTypeName(2), "Server");
  EXPECT_EQ(DisplayTypeName(11), "NDS Container");
  EXPECT_EQ(DisplayTypeName(12), "");
  EXPECT_EQ(ResourcesFoundText(3), "3 resources found");
  EXPECT_EQ(ResourceTypeOfKind(0), 0u);
  EXPECT_EQ(ResourceTypeOfKind(1), 2u);
  EXPECT_EQ(ResourceTypeOfKind(2), 1u);
}
