#include "nettools/IpHelperTables.h"

#include <cstddef>
#include <cstring>
#include <functional>

#include "nettools/IpHelperText.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/win32.h"
#include "ui/ComCtrls.h"

#include <iphlpapi.h>

namespace {

TRemoteAddressList& RemoteAddresses() {
  static TRemoteAddressList list;
  return list;
}

// Both the size query's answers: 122 from the tables, 111 from
// GetAdaptersInfo and GetNetworkParams.
bool AsksForMore(DWORD Result) { return Result == ERROR_INSUFFICIENT_BUFFER || Result == ERROR_BUFFER_OVERFLOW; }

// Asks for the size, then for the table; a table that grew in between is
// asked for again with its new size.
DWORD QueryTable(std::vector<uint8_t>& Buffer, const std::function<DWORD(void*, ULONG*)>& Call) {
  ULONG size = 0;
  DWORD result = Call(nullptr, &size);
  for (int round = 0; round < 4 && AsksForMore(result); ++round) {
    Buffer.assign(size, 0);
    result = Call(Buffer.data(), &size);
  }
  if (result != NO_ERROR) Buffer.clear();
  return result;
}

// The list and lines a routine fills: cleared when made, the list's rows
// added inside one update.
class TTableOutput {
 public:
  TTableOutput(TStrings* Lines, TListView* List) : FLines(Lines), FList(List) {
    if (FLines) FLines->Clear();
    if (FList) {
      FList->Items().BeginUpdate();
      FList->Items().Clear();
    }
  }
  ~TTableOutput() {
    if (FList) FList->Items().EndUpdate();
  }
  TTableOutput(const TTableOutput&) = delete;
  TTableOutput& operator=(const TTableOutput&) = delete;
  void Add(const TTableRowText& Row) {
    if (FLines) FLines->Add(Row.Line);
    if (FList && !Row.Cells.empty()) {
      TListItem* item = FList->Items().Add();
      item->SetCaption(Row.Cells[0]);
      for (size_t i = 1; i < Row.Cells.size(); ++i) item->SubItems().Add(Row.Cells[i]);
    }
  }
  void Line(const std::string& Text) {
    if (FLines) FLines->Add(Text);
  }
  // The outcome of the query; false when there is nothing to show.
  bool Result(DWORD Code, size_t Rows, const char* EmptyText = "no entries.") {
    if (Code == ERROR_NO_DATA || (Code == NO_ERROR && Rows == 0)) {
      Line(EmptyText);
      return false;
    }
    if (Code != NO_ERROR) {
      Line(SysErrorMessage(static_cast<int>(Code)));
      return false;
    }
    return true;
  }

 private:
  TStrings* FLines;
  TListView* FList;
};

// The rows of a table the buffer really holds: never past its end, also
// when the count says more.
template <class Table>
size_t RowCount(const std::vector<uint8_t>& Buffer) {
  if (Buffer.size() < offsetof(Table, table)) return 0;
  const auto* t = reinterpret_cast<const Table*>(Buffer.data());
  const size_t room = (Buffer.size() - offsetof(Table, table)) / sizeof(t->table[0]);
  return t->dwNumEntries < room ? t->dwNumEntries : room;
}

std::string BoundedText(const char* Text, size_t Capacity) { return std::string(Text, strnlen(Text, Capacity)); }

}  // namespace

const std::vector<std::string>& RemoteAddressList() { return RemoteAddresses().Items(); }

void IfTableToList(TStrings* Lines, TListView* List) {
  TTableOutput out(Lines, List);
  std::vector<uint8_t> buffer;
  const DWORD r = QueryTable(buffer, [](void* B, ULONG* S) { return GetIfTable(static_cast<MIB_IFTABLE*>(B), S, FALSE); });
  const size_t rows = RowCount<MIB_IFTABLE>(buffer);
  if (!out.Result(r, rows)) return;
  const auto* t = reinterpret_cast<const MIB_IFTABLE*>(buffer.data());
  for (size_t i = 0; i < rows; ++i) {
    const MIB_IFROW& row = t->table[i];
    const size_t macLength = row.dwPhysAddrLen < sizeof(row.bPhysAddr) ? row.dwPhysAddrLen : sizeof(row.bPhysAddr);
    const size_t descrLength = row.dwDescrLen < sizeof(row.bDescr) ? row.dwDescrLen : sizeof(row.bDescr);
    TIfRowFields f;
    f.Index = row.dwIndex;
    f.Type = row.dwType;
    f.Mac = MacAddrToText(row.bPhysAddr, macLength);
    f.Mtu = row.dwMtu;
    f.Speed = row.dwSpeed;
    f.AdminStatus = row.dwAdminStatus;
    f.OperStatus = static_cast<uint32_t>(row.dwOperStatus);
    f.Description = BoundedText(reinterpret_cast<const char*>(row.bDescr), descrLength);
    out.Add(IfRowText(f));
  }
}

void AdaptersToList(TStrings* Lines, TListView* List) {
  TTableOutput out(Lines, List);
  std::vector<uint8_t> buffer;
  const DWORD r =
      QueryTable(buffer, [](void* B, ULONG* S) { return GetAdaptersInfo(static_cast<IP_ADAPTER_INFO*>(B), S); });
  const auto* first = buffer.empty() ? nullptr : reinterpret_cast<const IP_ADAPTER_INFO*>(buffer.data());
  if (!out.Result(r, first ? 1 : 0)) return;
  uint32_t index = 0;
  for (const IP_ADAPTER_INFO* a = first; a; a = a->Next, ++index) {
    const size_t macLength = a->AddressLength < sizeof(a->Address) ? a->AddressLength : sizeof(a->Address);
    TAdapterRowFields f;
    f.Description = BoundedText(a->Description, sizeof(a->Description));
    f.RowIndex = index;
    f.Type = a->Type;
    f.Mac = MacAddrToText(a->Address, macLength);
    f.DhcpEnabled = a->DhcpEnabled;
    f.IpAddress = BoundedText(a->IpAddressList.IpAddress.String, sizeof(a->IpAddressList.IpAddress.String));
    f.Gateway = BoundedText(a->GatewayList.IpAddress.String, sizeof(a->GatewayList.IpAddress.String));
    f.DhcpServer = BoundedText(a->DhcpServer.IpAddress.String, sizeof(a->DhcpServer.IpAddress.String));
    out.Add(AdapterRowText(f));
    out.Line("  ");
  }
}

void ArpTableToList(TStrings* Lines, TListView* List) {
  TTableOutput out(Lines, List);
  std::vector<uint8_t> buffer;
  const DWORD r =
      QueryTable(buffer, [](void* B, ULONG* S) { return GetIpNetTable(static_cast<MIB_IPNETTABLE*>(B), S, FALSE); });
  const size_t rows = RowCount<MIB_IPNETTABLE>(buffer);
  if (!out.Result(r, rows, " ARP-cache empty.")) return;
  const auto* t = reinterpret_cast<const MIB_IPNETTABLE*>(buffer.data());
  for (size_t i = 0; i < rows; ++i) {
    const MIB_IPNETROW& row = t->table[i];
    const size_t macLength = row.dwPhysAddrLen < sizeof(row.bPhysAddr) ? row.dwPhysAddrLen : sizeof(row.bPhysAddr);
    out.Add(ArpRowText({.Index = row.dwIndex,
                        .Mac = MacAddrToText(row.bPhysAddr, macLength),
                        .Address = row.dwAddr,
                        .Type = static_cast<uint32_t>(row.dwType)}));
  }
}

void TcpTableToList(TStrings* Lines, TListView* List) {
  RemoteAddresses().Clear();
  TTableOutput out(Lines, List);
  std::vector<uint8_t> buffer;
  const DWORD r =
      QueryTable(buffer, [](void* B, ULONG* S) { return GetTcpTable(static_cast<MIB_TCPTABLE*>(B), S, TRUE); });
  const size_t rows = RowCount<MIB_TCPTABLE>(buffer);
  if (!out.Result(r, rows)) return;
  const auto* t = reinterpret_cast<const MIB_TCPTABLE*>(buffer.data());
  for (size_t i = 0; i < rows; ++i) {
    const MIB_TCPROW& row = t->table[i];
    const TTcpRowFields f{.LocalAddress = row.dwLocalAddr,
                          .LocalPort = TablePort(row.dwLocalPort),
                          .RemoteAddress = row.dwRemoteAddr,
                          .RemotePort = TablePort(row.dwRemotePort),
                          .State = static_cast<uint32_t>(row.dwState)};
    RemoteAddresses().AddRow(f);
    out.Add(TcpRowText(f));
  }
}

void UdpTableToList(TStrings* Lines, TListView* List) {
  TTableOutput out(Lines, List);
  std::vector<uint8_t> buffer;
  const DWORD r =
      QueryTable(buffer, [](void* B, ULONG* S) { return GetUdpTable(static_cast<MIB_UDPTABLE*>(B), S, TRUE); });
  const size_t rows = RowCount<MIB_UDPTABLE>(buffer);
  if (!out.Result(r, rows)) return;
  const auto* t = reinterpret_cast<const MIB_UDPTABLE*>(buffer.data());
  for (size_t i = 0; i < rows; ++i) out.Add(UdpRowText(t->table[i].dwLocalAddr, TablePort(t->table[i].dwLocalPort)));
}

void IpAddrTableToList(TStrings* Lines, TListView* List) {
  TTableOutput out(Lines, List);
  std::vector<uint8_t> buffer;
  const DWORD r = QueryTable(
      buffer, [](void* B, ULONG* S) { return GetIpAddrTable(static_cast<MIB_IPADDRTABLE*>(B), S, TRUE); });
  const size_t rows = RowCount<MIB_IPADDRTABLE>(buffer);
  if (!out.Result(r, rows)) return;
  const auto* t = reinterpret_cast<const MIB_IPADDRTABLE*>(buffer.data());
  for (size_t i = 0; i < rows; ++i) {
    const MIB_IPADDRROW& row = t->table[i];
    out.Add(IpAddrRowText({.Index = row.dwIndex,
                           .Address = row.dwAddr,
                           .Mask = row.dwMask,
                           .Broadcast = row.dwBCastAddr,
                           .ReassemblySize = row.dwReasmSize}));
  }
}

void RouteTableToList(TStrings* Lines, TListView* List) {
  TTableOutput out(Lines, List);
  std::vector<uint8_t> buffer;
  const DWORD r = QueryTable(
      buffer, [](void* B, ULONG* S) { return GetIpForwardTable(static_cast<MIB_IPFORWARDTABLE*>(B), S, TRUE); });
  const size_t rows = RowCount<MIB_IPFORWARDTABLE>(buffer);
  if (!out.Result(r, rows)) return;
  const auto* t = reinterpret_cast<const MIB_IPFORWARDTABLE*>(buffer.data());
  for (size_t i = 0; i < rows; ++i) {
    const MIB_IPFORWARDROW& row = t->table[i];
    out.Add(RouteRowText({.Destination = row.dwForwardDest,
                          .Mask = row.dwForwardMask,
                          .NextHop = row.dwForwardNextHop,
                          .Index = row.dwForwardIfIndex,
                          .Type = static_cast<uint32_t>(row.dwForwardType),
                          .NextHopAS = row.dwForwardNextHopAS,
                          .Protocol = static_cast<uint32_t>(row.dwForwardProto),
                          .Metric1 = static_cast<int32_t>(row.dwForwardMetric1)}));
  }
}

void NetParamsToStrings(TStrings& Lines) {
  Lines.Clear();
  std::vector<uint8_t> buffer;
  const DWORD r = QueryTable(buffer, [](void* B, ULONG* S) { return GetNetworkParams(static_cast<FIXED_INFO*>(B), S); });
  if (r != NO_ERROR || buffer.size() < sizeof(FIXED_INFO)) {
    Lines.Add(SysErrorMessage(static_cast<int>(r != NO_ERROR ? r : ERROR_INVALID_DATA)));
    return;
  }
  const auto* p = reinterpret_cast<const FIXED_INFO*>(buffer.data());
  TNetParamsFields f;
  f.HostName = BoundedText(p->HostName, sizeof(p->HostName));
  f.DomainName = BoundedText(p->DomainName, sizeof(p->DomainName));
  f.ScopeId = BoundedText(p->ScopeId, sizeof(p->ScopeId));
  f.NodeType = p->NodeType;
  f.EnableRouting = p->EnableRouting;
  f.EnableProxy = p->EnableProxy;
  f.EnableDns = p->EnableDns;
  for (const std::string& line : NetParamsLines(f)) Lines.Add(line);
}

namespace {
void AddAll(TStrings& Lines, const std::vector<std::string>& Texts) {
  for (const std::string& line : Texts) Lines.Add(line);
}
}  // namespace

void TcpStatsToStrings(TStrings& Lines) {
  Lines.Clear();
  MIB_TCPSTATS s{};
  if (const DWORD r = GetTcpStatistics(&s)) return void(Lines.Add(SysErrorMessage(static_cast<int>(r))));
  AddAll(Lines, TcpStatsLines({static_cast<uint32_t>(s.dwRtoAlgorithm), s.dwRtoMin, s.dwRtoMax, s.dwMaxConn,
                               s.dwActiveOpens, s.dwPassiveOpens, s.dwAttemptFails, s.dwEstabResets, s.dwCurrEstab,
                               s.dwInSegs, s.dwOutSegs, s.dwRetransSegs, s.dwInErrs, s.dwOutRsts, s.dwNumConns}));
}

void IpStatsToStrings(TStrings& Lines) {
  Lines.Clear();
  MIB_IPSTATS s{};
  if (const DWORD r = GetIpStatistics(&s)) return void(Lines.Add(SysErrorMessage(static_cast<int>(r))));
  AddAll(Lines, IpStatsLines({static_cast<uint32_t>(s.dwForwarding), s.dwDefaultTTL, s.dwInReceives, s.dwInHdrErrors,
                              s.dwInAddrErrors, s.dwForwDatagrams, s.dwInUnknownProtos, s.dwInDiscards,
                              s.dwInDelivers, s.dwOutRequests, s.dwRoutingDiscards, s.dwOutDiscards,
                              s.dwOutNoRoutes, s.dwReasmTimeout, s.dwReasmReqds, s.dwReasmOks, s.dwReasmFails,
                              s.dwFragOks, s.dwFragFails, s.dwFragCreates, s.dwNumIf, s.dwNumAddr, s.dwNumRoutes}));
}

void UdpStatsToStrings(TStrings& Lines) {
  Lines.Clear();
  MIB_UDPSTATS s{};
  if (const DWORD r = GetUdpStatistics(&s)) return void(Lines.Add(SysErrorMessage(static_cast<int>(r))));
  AddAll(Lines, UdpStatsLines({s.dwInDatagrams, s.dwOutDatagrams, s.dwNoPorts, s.dwInErrors, s.dwNumAddrs}));
}

void IcmpStatsToStrings(TStrings& InLines, TStrings& OutLines) {
  InLines.Clear();
  OutLines.Clear();
  MIB_ICMP s{};
  if (const DWORD r = GetIcmpStatistics(&s)) {
    InLines.Add(SysErrorMessage(static_cast<int>(r)));
    OutLines.Add(SysErrorMessage(static_cast<int>(r)));
    return;
  }
  auto values = [](const MIBICMPSTATS& d) {
    return TIcmpStatsValues{d.dwMsgs,       d.dwErrors,   d.dwDestUnreachs, d.dwTimeExcds,     d.dwParmProbs,
                            d.dwSrcQuenchs, d.dwRedirects, d.dwEchos,       d.dwEchoReps,      d.dwTimestamps,
                            d.dwTimestampReps, d.dwAddrMasks, d.dwAddrMaskReps};
  };
  AddAll(InLines, IcmpStatsLines(values(s.stats.icmpInStats), true));
  AddAll(OutLines, IcmpStatsLines(values(s.stats.icmpOutStats), false));
}
