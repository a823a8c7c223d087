// An SNMP extension agent serving fixed MIB-II TCP and UDP tables, built
// as inetmib1.dll and loaded in its place (WINEDLLOVERRIDES=inetmib1=n)
// by the network ports tests. Between the two tables it serves an object
// of the TCP group outside the connection table with as many components,
// and its MIB ends after the UDP table: a GETNEXT past it fails.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <snmp.h>

#include <algorithm>
#include <vector>

namespace {

struct TObject {
  std::vector<UINT> Name;
  BYTE Type;
  UINT Value;  // an address as its four bytes in network order
};

constexpr UINT Addr(UINT A, UINT B, UINT C, UINT D) { return A | (B << 8) | (C << 16) | (D << 24); }

struct TTcpRow {
  UINT State, Local, LocalPort, Remote, RemotePort;
};
struct TUdpRow {
  UINT Local, Port;
};

// In index order, as an agent serves them.
const TTcpRow TcpRows[] = {
    {2, Addr(0, 0, 0, 0), 135, Addr(0, 0, 0, 0), 0},
    {5, Addr(127, 0, 0, 1), 1025, Addr(127, 0, 0, 1), 80},
    {12, Addr(127, 0, 0, 1), 4711, Addr(127, 0, 0, 1), 4712},
    {11, Addr(192, 168, 1, 20), 1030, Addr(10, 0, 0, 9), 8080},
};
const TUdpRow UdpRows[] = {{Addr(0, 0, 0, 0), 53}, {Addr(127, 0, 0, 1), 161}, {Addr(192, 168, 1, 20), 5353}};

void AppendAddress(std::vector<UINT>& Name, UINT A) {
  for (int i = 0; i < 4; ++i) Name.push_back((A >> (8 * i)) & 0xFF);
}

std::vector<TObject> BuildMib() {
  std::vector<TObject> mib;
  for (UINT column = 1; column <= 5; ++column)
    for (const TTcpRow& r : TcpRows) {
      std::vector<UINT> name = {1, 3, 6, 1, 2, 1, 6, 13, 1, column};
      AppendAddress(name, r.Local);
      name.push_back(r.LocalPort);
      AppendAddress(name, r.Remote);
      name.push_back(r.RemotePort);
      const UINT values[] = {r.State, r.Local, r.LocalPort, r.Remote, r.RemotePort};
      const bool address = column == 2 || column == 4;
      mib.push_back({name, static_cast<BYTE>(address ? ASN_IPADDRESS : ASN_INTEGER), values[column - 1]});
    }
  // tcpInErrs-like entry past the table: ten and more components, column 3
  // by position.
  mib.push_back({{1, 3, 6, 1, 2, 1, 6, 20, 1, 3, 0, 0}, ASN_INTEGER, 99});
  for (UINT column = 1; column <= 2; ++column)
    for (const TUdpRow& r : UdpRows) {
      std::vector<UINT> name = {1, 3, 6, 1, 2, 1, 7, 5, 1, column};
      AppendAddress(name, r.Local);
      name.push_back(r.Port);
      mib.push_back({name, static_cast<BYTE>(column == 1 ? ASN_IPADDRESS : ASN_INTEGER),
                     column == 1 ? r.Local : r.Port});
    }
  std::sort(mib.begin(), mib.end(), [](const TObject& a, const TObject& b) { return a.Name < b.Name; });
  return mib;
}

LONG Queries = 0;

}  // namespace

extern "C" {

__declspec(dllexport) BOOL WINAPI SnmpExtensionInit(DWORD, HANDLE* Trap, AsnObjectIdentifier* Region) {
  static UINT mib2[] = {1, 3, 6, 1, 2, 1};
  if (Trap) *Trap = nullptr;
  if (Region) *Region = {6, mib2};
  return TRUE;
}

__declspec(dllexport) BOOL WINAPI SnmpExtensionQuery(BYTE Type, SnmpVarBindList* List, AsnInteger32* Status,
                                                     AsnInteger32* Index) {
  static const std::vector<TObject> mib = BuildMib();
  InterlockedIncrement(&Queries);
  *Status = SNMP_ERRORSTATUS_NOERROR;
  *Index = 0;
  if (Type != SNMP_PDU_GETNEXT || !List) {
    *Status = SNMP_ERRORSTATUS_GENERR;
    return TRUE;
  }
  for (UINT i = 0; i < List->len; ++i) {
    SnmpVarBind& bind = List->list[i];
    const std::vector<UINT> asked(bind.name.ids, bind.name.ids + bind.name.idLength);
    auto next = std::upper_bound(mib.begin(), mib.end(), asked,
                                 [](const std::vector<UINT>& a, const TObject& o) { return a < o.Name; });
    if (next == mib.end()) {
      *Status = SNMP_ERRORSTATUS_NOSUCHNAME;
      *Index = static_cast<AsnInteger32>(i + 1);
      return TRUE;
    }
    SnmpUtilOidFree(&bind.name);
    AsnObjectIdentifier name{static_cast<UINT>(next->Name.size()), const_cast<UINT*>(next->Name.data())};
    SnmpUtilOidCpy(&bind.name, &name);
    SnmpUtilAsnAnyFree(&bind.value);
    bind.value.asnType = next->Type;
    if (next->Type == ASN_IPADDRESS) {
      auto* bytes = static_cast<BYTE*>(SnmpUtilMemAlloc(4));
      memcpy(bytes, &next->Value, 4);
      bind.value.asnValue.address = {bytes, 4, TRUE};
    } else {
      bind.value.asnValue.number = static_cast<AsnInteger32>(next->Value);
    }
  }
  return TRUE;
}

// Marks the module as this fixture, and counts the queries it answered.
__declspec(dllexport) LONG WINAPI PrbwFixtureAgentQueries() { return Queries; }
}
