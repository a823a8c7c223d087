#include "sysinfo/SysInv_Memory.h"

#include "rtl/Format.h"
#include "rtl/win32.h"
#include "sysinfo/SysInv_Errors.h"

void TMemory::GetInfo() {
  GuardGetInfo(*this, "GetInfo", [this] {
    MEMORYSTATUS MS{};
    MS.dwLength = sizeof MS;
    GlobalMemoryStatus(&MS);
    MemoryLoad = static_cast<int32_t>(MS.dwMemoryLoad);
    PhysicalTotal = MS.dwTotalPhys;
    PhysicalFree = MS.dwAvailPhys;
    PageFileTotal = MS.dwTotalPageFile;
    PageFileFree = MS.dwAvailPageFile;
    VirtualTotal = MS.dwTotalVirtual;
    VirtualFree = MS.dwAvailVirtual;
    SYSTEM_INFO SI{};
    GetSystemInfo(&SI);
    AllocGranularity = SI.dwAllocationGranularity;
    MaxAppAddress = reinterpret_cast<uintptr_t>(SI.lpMaximumApplicationAddress);
    MinAppAddress = reinterpret_cast<uintptr_t>(SI.lpMinimumApplicationAddress);
    PageSize = SI.dwPageSize;
    Win9x_SystemRes = Win9x_GDIRes = Win9x_UserRes = 0;
  });
}

void TMemory::WriteReport(TStringList& Report) const {
  Report.Add("[Memory]");
  Report.Add("PhysMemTotal=" + FormatFloat("0,##", PhysicalTotal));
  Report.Add("PhysMemFree=" + FormatFloat("0,##", PhysicalFree));
  Report.Add("PageFileTotal=" + FormatFloat("0,##", PageFileTotal));
  Report.Add("PageFileFree=" + FormatFloat("0,##", PageFileFree));
  Report.Add("VirtMemTotal=" + FormatFloat("0,##", VirtualTotal));
  Report.Add("VirtMemFree=" + FormatFloat("0,##", VirtualFree));
  Report.Add("AllocGranularity=" + FormatFloat("0,##", AllocGranularity));
  Report.Add(Format("MinAppAddress=%x", MinAppAddress));
  Report.Add(Format("MaxAppAddress=%x", MaxAppAddress));
  Report.Add("PageSize=" + FormatFloat("0,##", PageSize));
}
