#include "sysinfo/SysInv_Disk.h"

#include "rtl/win32.h"

#include <winnetwk.h>

#include <vector>

#include "rtl/Format.h"
#include "sysinfo/SysInv_Errors.h"
#include "sysinfo/Zorvek_Routines.h"

std::string ExpandUNCFileName(const std::string& FileName) {
  char Buffer[MAX_PATH + 1] = {};
  char* FilePart = nullptr;
  const DWORD n = GetFullPathNameA(FileName.c_str(), MAX_PATH, Buffer, &FilePart);
  std::string Full = n > 0 && n < MAX_PATH ? std::string(Buffer, n) : FileName;
  if (Full.size() >= 2 && Full[1] == ':') {
    const std::string Root = Full.substr(0, 2) + "\\";
    if (GetDriveTypeA(Root.c_str()) == DRIVE_REMOTE) {
      std::vector<char> Info(1024);
      DWORD Size = static_cast<DWORD>(Info.size());
      if (WNetGetUniversalNameA(Full.c_str(), UNIVERSAL_NAME_INFO_LEVEL, Info.data(), &Size) == NO_ERROR) {
        const auto* U = reinterpret_cast<const UNIVERSAL_NAME_INFOA*>(Info.data());
        if (U->lpUniversalName) Full = U->lpUniversalName;
      }
    }
  }
  return Full;
}

void TDisk::GetInfo() {
  GuardGetInfo(*this, "GetInfo", [this] {
    char Buffer[256] = {};
    const DWORD n = GetLogicalDriveStringsA(255, Buffer);
    AvailableDisks.clear();
    // Every letter up to two NULs in a row; a reply longer than the buffer
    // (the result says so) is not scanned past it.
    const size_t Length = n < sizeof Buffer ? n : 0;
    for (size_t i = 0; i < Length; ++i) {
      if (Buffer[i] == 0 && (i + 1 >= Length || Buffer[i + 1] == 0)) break;
      const char C = Buffer[i];
      if ((C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'))
        AvailableDisks += static_cast<char>(C >= 'a' ? C - 'a' + 'A' : C);
    }
  });
}

void TDisk::SetDisk(const std::string& Value) {
  GuardGetInfo(*this, "SetDisk", [this, &Value] {
    FDrive = Value.substr(0, 2);
    TDiskInfo Info;
    GetDriveInfo(FDrive, Info);
    MediaType = Info.MediaType;
    FileFlags = Info.FileFlags;
    Capacity = Info.Capacity;
    FreeSpace = Info.FreeSpace;
    BytesPerSector = Info.BytesPerSector;
    TotalClusters = Info.TotalClusters;
    FreeClusters = Info.FreeClusters;
    SectorsPerCluster = Info.SectorsPerCluster;
    VolumeLabel = Info.VolumeLabel;
    FileSystem = Info.FileSystem;
    SerialNumber = Info.SerialNumber;
    FSerial = Info.Serial;
  });
}

bool TDisk::MediaPresent() const { return IsMediaPresent(FDrive); }

void TDisk::WriteFileFlags(TStringList& Report) const {
  static const char* const kKeys[FileFlagCount] = {
      "Case Is Preserved",        "Case Sensitive",         "Unicode Stored On Disk",
      "Persistent Acls",          "File Compression",       "Volume Is Compressed",
      "Long Filenames",           "Encrypted File System Support", "Object IDs Support",
      "Reparse Points Support",   "Sparse Files Support",   "Disk Quotas Support",
  };
  for (int i = 0; i < FileFlagCount; ++i)
    Report.Add(Format("%s=%d", kKeys[i], FileFlags.Contains(static_cast<TFileFlag>(i)) ? 1 : 0));
}

void TDisk::WriteReport(TStringList& Report) {
  Report.Add("[Disks]");
  Report.Add(Format("Available=%s", AvailableDisks));
  const std::string Letters = AvailableDisks;
  for (char Letter : Letters) {
    SetDisk(std::string(1, Letter) + ":");
    Report.Add(Format("[Disk%s]", FDrive));
    Report.Add(Format("VolumeLabel=%s", VolumeLabel));
    Report.Add(Format("Type=%s", MediaTypeToText(MediaType)));
    Report.Add(Format("UNC=%s", ExpandUNCFileName(FDrive)));
    Report.Add(Format("SerialNumber=%s", SerialNumber));
    Report.Add("Capacity=" + FormatFloat("0,##", Capacity));
    Report.Add("FreeSpace=" + FormatFloat("0,##", FreeSpace));
    Report.Add("BytesPerSector=" + FormatFloat("0", BytesPerSector));
    Report.Add("SectorPerCluster=" + FormatFloat("0", SectorsPerCluster));
    Report.Add("FreeClusters=" + FormatFloat("0,##", FreeClusters));
    Report.Add("TotalClusters=" + FormatFloat("0,##", TotalClusters));
    Report.Add(Format("[Disk%s_Flags]", FDrive));
    WriteFileFlags(Report);
  }
}
