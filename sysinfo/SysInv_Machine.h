// TMachine: computer and user names, boot time and up time, the main
// board's BIOS identification, the lock keys and the computer type.
#pragma once

#include <string>

#include "rtl/DateTime.h"
#include "rtl/Object.h"
#include "rtl/StringList.h"

class TMachine : public TPersistent {
 public:
  PRBW_CLASS(TMachine)

  void GetInfo();
  void WriteReport(TStringList& Report) const;
  // SystemUpTime as it is now; the rest stays as gathered.
  void GetUpTime();

  std::string Name;
  std::string User;
  double SystemUpTime = 0;  // seconds since the system started
  TDateTime LastBoot = 0;
  std::string BIOSCopyright;
  std::string BIOSDate;
  std::string BIOSExtendedInfo;  // Windows 9x only
  std::string BIOSName;
  bool CapsLock = false;
  bool NumLock = false;
  bool ScrollLock = false;
  std::string Computer;

 private:
  void GetNTBIOSInfo();
  void Get9xBIOSInfo();
};
