// Winsock 2 must come before windows.h, which rtl/win32.h then finishes.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <winsock2.h>

#include "nettools/NetworkPortsView.h"

#include <snmp.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "nettools/NetPortsRules.h"
#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "rtl/win32.h"
#include "framework/ViewHost.h"
#include "net/Winsock.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"
#include "widgets/sortlist/SortListView.h"

namespace {

using TOidAppend = SNMPAPI(WINAPI*)(AsnObjectIdentifier*, AsnObjectIdentifier*);
using TVarBindFree = VOID(WINAPI*)(SnmpVarBind*);

// An entry point as its own type (through void*: FARPROC's type says nothing).
template <class F>
F EntryPoint(FARPROC Proc) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(Proc));
}

// The value of a table cell: an address's first four bytes as they came
// (network order), or an integer.
uint32_t CellValue(const AsnAny& Value) {
  switch (Value.asnType) {
    case ASN_IPADDRESS: {
      uint32_t address = 0;
      const AsnOctetString& s = Value.asnValue.address;
      if (s.stream) memcpy(&address, s.stream, std::min<size_t>(s.length, sizeof(address)));
      return address;
    }
    case ASN_INTEGER: return static_cast<uint32_t>(Value.asnValue.number);
    default: return Value.asnValue.unsigned32;
  }
}

// One GETNEXT walk of a table from its entry name, column by column into
// Rows. It ends where the agent fails or answers a name outside the table
// (past its end), and where a name does not move forward (an agent going
// round in circles); the rows read stay.
void WalkTable(const TSnmpLibraries& Agent, const std::array<uint32_t, 10>& Entry, TMibTableRows& Rows) {
  auto query = EntryPoint<PFNSNMPEXTENSIONQUERY>(Agent.SnmpExtensionQuery());
  auto append = EntryPoint<TOidAppend>(Agent.SnmpUtilOidAppend());
  auto release = EntryPoint<TVarBindFree>(Agent.SnmpUtilVarBindFree());
  UINT ids[10];
  std::copy(Entry.begin(), Entry.end(), ids);
  AsnObjectIdentifier entry{10, ids};
  SnmpVarBind bind{};
  bind.value.asnType = ASN_NULL;
  if (!append(&bind.name, &entry)) return;
  SnmpVarBindList list{&bind, 1};
  std::vector<UINT> previous(bind.name.ids, bind.name.ids + bind.name.idLength);
  for (;;) {
    AsnInteger32 status = 0, index = 0;
    if (!query(SNMP_PDU_GETNEXT, &list, &status, &index) || status != SNMP_ERRORSTATUS_NOERROR) break;
    const uint32_t column = MibTableColumn(bind.name.ids, bind.name.idLength, Entry);
    if (column == 0) break;
    std::vector<UINT> name(bind.name.ids, bind.name.ids + bind.name.idLength);
    if (!std::lexicographical_compare(previous.begin(), previous.end(), name.begin(), name.end())) break;
    previous = std::move(name);
    Rows.Put(column, CellValue(bind.value));
  }
  if (release) release(&bind);
}

std::string PortServiceName(uint32_t Port, const char* Protocol) {
  Application->ProcessMessages();
  if (const servent* s = sockapi::getservbyport(static_cast<int>(htons(static_cast<u_short>(Port))), Protocol))
    if (s->s_name) return s->s_name;
  return IntToStr(Port);
}

std::string ResolverName(uint32_t Address) {
  Application->ProcessMessages();
  std::string name;
  return HostNameOf(Address, name) ? name : DottedAddress(Address);
}

}  // namespace

void TNetworkPortsView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("ShowIconsInFileBtnClick", this, &TNetworkPortsView::ShowIconsInFileBtnClick);
}

void TNetworkPortsView::Build(TViewHost& Host) {
  FHost = &Host;
  Host.ShowGeneralButton(Host.ActionButton(), "&Update Ports", "ShowIconsInFileBtnClick");
  Host.NewList(TViewSlot::MainList, "GeneralPanel",
               {{"Protocol", 80}, {"Local Address", 120}, {"Remote Address", 120}, {"State", 120}});
}

void TNetworkPortsView::Fill(TViewHost& Host) {
  FHost = &Host;
  ShowIconsInFileBtnClick(nullptr);
}

void TNetworkPortsView::ShowIconsInFileBtnClick(TObject*) {
  // A click while the lookups pump messages would walk the tables again
  // inside this walk.
  if (!FHost || FFilling) return;
  FFilling = true;
  TScopeGuard done([this] { FFilling = false; });
  FHost->RunFill([this] { FillPorts(); });
}

void TNetworkPortsView::FillPorts() {
  TWinsockStartup winsock;
  if (!winsock.Started()) {
    MessageDlg("Could not initialize Winsock.", TMsgDlgType::mtError, mbOK, 0);
    return;
  }
  if (auto* list = FHost->SlotAs<TSortListView>(TViewSlot::MainList)) list->Items().Clear();
  char name[257] = {};
  if (gethostname(name, 256) != 0) name[0] = 0;
  // Without the agent there are no tables to read: the list stays empty.
  if (FAgent.Loaded()) FillPortsList(name);
}

std::string TNetworkPortsView::RemoteHostName(uint32_t Address) {
  std::string fixed = FixedRemoteName(Address);
  if (!fixed.empty()) return fixed;
  return ReverseLookup ? ReverseLookup(Address) : ResolverName(Address);
}

void TNetworkPortsView::FillPortsList(const std::string& LocalHost) {
  auto init = EntryPoint<PFNSNMPEXTENSIONINIT>(FAgent.SnmpExtensionInit());
  HANDLE trap = nullptr;
  AsnObjectIdentifier region{};
  if (!init(GetTickCount(), &trap, &region)) return;

  TMibTableRows tcp(5), udp(2);
  WalkTable(FAgent, TcpEntryOid, tcp);
  auto* list = FHost->SlotAs<TSortListView>(TViewSlot::MainList);
  if (!list) return;
  list->Items().BeginUpdate();
  list->Items().Clear();
  list->Items().EndUpdate();
  auto add = [list](const char* Protocol, const std::string& Local, const std::string& Remote,
                    const std::string& State) {
    TListItem* item = list->Items().Add();
    item->SetImageIndex(0);
    item->SetCaption(Protocol);
    item->SubItems().Add(Local);
    item->SubItems().Add(Remote);
    item->SubItems().Add(State);
  };
  // The lookups pump messages: a view being left takes no more rows.
  for (const auto& row : tcp.Rows()) {
    if (FHost->LeavingView()) return;
    const uint32_t state = row[0], remote = row[3];
    const std::string local = EndpointText(LocalHost, PortServiceName(row[2], "tcp"));
    const std::string peer = remote == 0 ? EndpointText("0.0.0.0", "0")
                                         : EndpointText(RemoteHostName(remote), PortServiceName(row[4], "tcp"));
    add("TCP", local, peer, PortsTcpStateName(state));
  }
  WalkTable(FAgent, UdpEntryOid, udp);
  for (const auto& row : udp.Rows()) {
    if (FHost->LeavingView()) return;
    add("UDP", EndpointText(LocalHost, PortServiceName(row[1], "udp")), "*.*.*.*: *", "");
  }
}
