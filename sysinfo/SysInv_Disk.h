// TDisk: the logical drives and the data of one selected drive. Selecting
// a drive (SetDisk) reads it at once; the report walks every drive.
#pragma once

#include <cstdint>
#include <string>

#include "rtl/Object.h"
#include "rtl/StringList.h"
#include "sysinfo/Zorvek_Text.h"

class TDisk : public TPersistent {
 public:
  PRBW_CLASS(TDisk)

  // Fills AvailableDisks.
  void GetInfo();
  // Selects the drive of the first two characters of Value and reads it.
  void SetDisk(const std::string& Value);
  const TDiskSign& Drive() const { return FDrive; }
  // Asks the system on every call.
  bool MediaPresent() const;
  // Selects every drive in turn; the last one stays selected.
  void WriteReport(TStringList& Report);
  // The twelve flag lines of the selected drive, without a title.
  void WriteFileFlags(TStringList& Report) const;

  std::string AvailableDisks;  // drive letters, upper case, in system order
  TMediaType MediaType = TMediaType::dtUnknown;
  TFileFlags FileFlags;
  std::string FileSystem;
  uint32_t FreeClusters = 0;
  uint32_t TotalClusters = 0;
  int64_t FreeSpace = 0;
  int64_t Capacity = 0;
  std::string SerialNumber;
  std::string VolumeLabel;
  uint32_t SectorsPerCluster = 0;
  uint32_t BytesPerSector = 0;

 private:
  TDiskSign FDrive;
  uint32_t FSerial = 0;
};

// The full path the system gives for a bare drive text ("C:" is that
// drive's current folder), as a network share path for a network drive.
std::string ExpandUNCFileName(const std::string& FileName);
