#include "sysinfo/SysInv_Network.h"

// Winsock 2 must come before windows.h, which rtl/win32.h then finishes.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <winsock2.h>

#include "rtl/win32.h"

#include <nb30.h>

#include <cstring>

#include "rtl/Format.h"
#include "sysinfo/SysInv_Devices.h"
#include "sysinfo/SysInv_Errors.h"
#include "sysinfo/SysInv_Tables.h"
#include "sysinfo/Zorvek_Routines.h"

namespace {

uint8_t CallNetbios(NCB& Block) { return Netbios(&Block); }

}  // namespace

void TWinsock::GetInfo() {
  GuardGetInfo(*this, "GetInfo", [this] {
    WSADATA Data{};
    if (WSAStartup(MAKEWORD(1, 1), &Data) != 0) {
      Status = "Winsock cannot be initialized.";
      return;
    }
    Description = TextToFirstNul(Data.szDescription, sizeof Data.szDescription);
    Status = TextToFirstNul(Data.szSystemStatus, sizeof Data.szSystemStatus);
    WinsockVersionOf(Data.wHighVersion, MajorVersion, MinorVersion);
    WSACleanup();
  });
}

void TWinsock::WriteReport(TStringList& Report) const {
  Report.Add("[Winsock]");
  Report.Add(Format("Description=%s", Description));
  Report.Add(Format("Version=%d.%d", MajorVersion, MinorVersion));
  Report.Add(Format("Status=%s", Status));
}

std::string GetLocalIPAddresses() {
  WSADATA Data{};
  if (WSAStartup(MAKEWORD(1, 1), &Data) != 0) return "";
  std::string Result;
  char Name[64] = {};
  if (gethostname(Name, sizeof Name - 1) == 0) {
    const hostent* Host = gethostbyname(Name);
    if (Host && Host->h_addrtype == AF_INET && Host->h_addr_list) {
      for (char** A = Host->h_addr_list; *A; ++A) {
        in_addr Addr;
        std::memcpy(&Addr, *A, sizeof Addr);
        if (!Result.empty()) Result += ",";
        Result += inet_ntoa(Addr);
      }
    }
  }
  WSACleanup();
  return Result;
}

int NetbiosEnumLanas(uint8_t* Lanas, int MaxCount) {
  LANA_ENUM Enum{};
  NCB Block{};
  Block.ncb_command = NCBENUM;
  Block.ncb_buffer = reinterpret_cast<PUCHAR>(&Enum);
  Block.ncb_length = sizeof Enum;
  if (CallNetbios(Block) != NRC_GOODRET) return 0;
  int Count = Enum.length;
  if (Count > MAX_LANA + 1) Count = MAX_LANA + 1;
  if (Count > MaxCount) Count = MaxCount;
  for (int i = 0; i < Count; ++i) Lanas[i] = Enum.lana[i];
  return Count;
}

uint8_t NetbiosReset(uint8_t Lana) {
  NCB Block{};
  Block.ncb_command = NCBRESET;
  Block.ncb_lana_num = Lana;
  return CallNetbios(Block);
}

std::string NetbiosAdapterMAC(uint8_t Lana) {
  struct {
    ADAPTER_STATUS Status;
    NAME_BUFFER Names[30];
  } Buffer{};
  NCB Block{};
  Block.ncb_command = NCBASTAT;
  Block.ncb_lana_num = Lana;
  std::memset(Block.ncb_callname, ' ', NCBNAMSZ);
  Block.ncb_callname[0] = '*';
  Block.ncb_buffer = reinterpret_cast<PUCHAR>(&Buffer);
  Block.ncb_length = sizeof Buffer;
  if (CallNetbios(Block) != NRC_GOODRET) return "??:??:??:??:??:??";
  return MACAddressText(Buffer.Status.adapter_address);
}

void TNetwork::GetInfo() {
  GuardGetInfo(*this, "GetInfo", [this] {
    WinSock.GetInfo();
    IPAddresses.SetCommaText(GetLocalIPAddresses());

    Adapters.Clear();
    CardAdapterIndex = -1;
    {
      TDevices Devices;
      Devices.GetInfo();
      for (int i = 0; i < Devices.DeviceCount; ++i) {
        TDevice D;
        Devices.GetDevice(i, D);
        if (D.DeviceKind != DeviceKindNet) continue;
        const int Index = Adapters.Add(D.FriendlyName.empty() ? D.Description : D.FriendlyName);
        if (!D.Location.empty() && CardAdapterIndex == -1) CardAdapterIndex = Index;
      }
    }

    const bool ControlKey = Is2000() || IsXP();
    const std::string Root = ControlKey ? "SYSTEM\\CurrentControlSet\\Control\\Network" : DeviceClassKey();
    const std::string Value = ControlKey ? "Description" : "DriverDesc";
    std::string ClassKey;
    ReadClassValues(Root, "NetTrans", Value, ClassKey, Protocols);
    ReadClassValues(Root, "NetService", Value, ClassKey, Services);
    ReadClassValues(Root, "NetClient", Value, ClassKey, Clients);

    MACAddresses.Clear();
    uint8_t Lanas[MAX_LANA + 1];
    const int Count = NetbiosEnumLanas(Lanas, MAX_LANA + 1);
    for (int i = 0; i < Count; ++i) {
      if (NetbiosReset(Lanas[i]) != NRC_GOODRET) continue;
      const std::string MAC = NetbiosAdapterMAC(Lanas[i]);
      if (MACAddresses.IndexOf(MAC) < 0) MACAddresses.Add(MAC);
    }
  });
}

void TNetwork::WriteReport(TStringList& Report) const {
  Report.Add("[Network]");
  WriteList(Adapters, "Count", "Adapter", Report);
  WriteList(Protocols, "ProtoCount", "Protocol", Report);
  WriteList(Services, "ServiceCount", "Service", Report);
  WriteList(Clients, "ClientCount", "Client", Report);
  WriteList(IPAddresses, "IPCount", "IPAddress", Report);
  WriteList(MACAddresses, "MACCount", "MACAddress", Report);
  WinSock.WriteReport(Report);
}
