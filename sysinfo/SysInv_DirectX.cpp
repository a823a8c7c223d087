#include "sysinfo/SysInv_DirectX.h"

#include "rtl/Format.h"
#include "sysinfo/SysInv_Errors.h"
#include "sysinfo/SysInv_Registry.h"
#include "sysinfo/SysInv_Tables.h"
#include "sysinfo/Zorvek_Text.h"

namespace {

// The "Description" of every subkey of Path, in key order.
void ReadDescriptions(const std::string& Path, TStringList& List) {
  TRegistry Reg(KEY_READ);
  TStringList Names;
  if (!OpenKeyForReading(Reg, HKEY_LOCAL_MACHINE, Path)) return;
  Reg.GetKeyNames(Names);
  Reg.CloseKey();
  for (int i = 0; i < Names.Count(); ++i) {
    if (!OpenKeyForReading(Reg, HKEY_LOCAL_MACHINE, Path + "\\" + Names[i])) continue;
    if (Reg.ValueExists("Description")) List.Add(Reg.ReadString("Description"));
    Reg.CloseKey();
  }
}

}  // namespace

void TDirectX::GetInfo() {
  GuardGetInfo(*this, "GetInfo", [this] {
    TRegistry Reg(KEY_READ);
    if (OpenKeyForReading(Reg, HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\DirectX")) {
      if (Reg.ValueExists("Version")) Version = Reg.ReadString("Version");
      std::string Data;
      if (Version.empty() && ReadBinaryValue(Reg, "InstalledVersion", 4, Data))
        Version = DirectXInstalledVersionText(Data.data(), Data.size());
      Reg.CloseKey();
    }
    Direct3D.Clear();
    DirectPlay.Clear();
    DirectMusic.Clear();
    ReadDescriptions("SOFTWARE\\Microsoft\\Direct3D\\Drivers", Direct3D);
    ReadDescriptions("SOFTWARE\\Microsoft\\DirectPlay\\Services", DirectPlay);
    ReadDescriptions("SOFTWARE\\Microsoft\\DirectMusic\\SoftwareSynths", DirectMusic);
  });
}

void TDirectX::WriteReport(TStringList& Report) const {
  Report.Add("[DirectX]");
  if (Version.empty()) return;
  Report.Add(Format("Version=%s", Version));
  Report.Add("[Direct3D]");
  WriteList(Direct3D, "Count", "Device", Report);
  Report.Add("[DirectPlay]");
  WriteList(DirectPlay, "Count", "Device", Report);
  Report.Add("[DirectMusic]");
  WriteList(DirectMusic, "Count", "Device", Report);
}
