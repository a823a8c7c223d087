#include "sysinfo/Zorvek_Routines.h"

bool IsMediaPresent(const std::string& Drive) {
  // No drive at all: "\" alone would name the current drive's root.
  if (Drive.empty()) return false;
  const std::string Root = Drive.substr(0, 2) + "\\";
  const UINT OldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  DWORD SectorsPerCluster, BytesPerSector, FreeClusters, TotalClusters;
  const bool Present = GetDiskFreeSpaceA(Root.c_str(), &SectorsPerCluster, &BytesPerSector,
                                         &FreeClusters, &TotalClusters) != FALSE;
  SetErrorMode(OldMode);
  return Present;
}

void GetDriveInfo(const std::string& Drive, TDiskInfo& Info) {
  Info = TDiskInfo{};
  Info.Sign = Drive.substr(0, 2);
  if (Info.Sign.empty()) return;
  const std::string Root = Info.Sign + "\\";
  Info.MediaType = MediaTypeOf(GetDriveTypeA(Root.c_str()));
  if (!IsMediaPresent(Drive)) return;

  const UINT OldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  DWORD SectorsPerCluster = 0, BytesPerSector = 0, FreeClusters = 0, TotalClusters = 0;
  if (GetDiskFreeSpaceA(Root.c_str(), &SectorsPerCluster, &BytesPerSector, &FreeClusters,
                        &TotalClusters)) {
    Info.SectorsPerCluster = SectorsPerCluster;
    Info.BytesPerSector = BytesPerSector;
    Info.FreeClusters = FreeClusters;
    Info.TotalClusters = TotalClusters;
  }
  ULARGE_INTEGER FreeToCaller{}, Total{}, TotalFree{};
  if (GetDiskFreeSpaceExA(Root.c_str(), &FreeToCaller, &Total, &TotalFree)) {
    Info.Capacity = static_cast<int64_t>(Total.QuadPart);
    Info.FreeSpace = static_cast<int64_t>(FreeToCaller.QuadPart);
  } else {
    Info.Capacity = ClusterBytes(Info.BytesPerSector, Info.SectorsPerCluster, Info.TotalClusters);
    Info.FreeSpace = ClusterBytes(Info.BytesPerSector, Info.SectorsPerCluster, Info.FreeClusters);
  }
  char Label[256] = {}, FileSystem[256] = {};
  DWORD Serial = 0, MaxComponent = 0, Flags = 0;
  if (GetVolumeInformationA(Root.c_str(), Label, 255, &Serial, &MaxComponent, &Flags, FileSystem,
                            255)) {
    Info.VolumeLabel = TextToFirstNul(Label, sizeof Label);
    Info.Serial = Serial;
    Info.FileSystem = TextToFirstNul(FileSystem, sizeof FileSystem);
    Info.SerialNumber = VolumeSerialText(Serial);
    Info.FileFlags = FileFlagsFromSystem(Flags, MaxComponent);
  }
  SetErrorMode(OldMode);
}
