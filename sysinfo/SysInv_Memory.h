// TMemory: physical, page-file and virtual memory and the address-space
// layout. Sizes and addresses are unsigned 64-bit: a 64-bit process on a
// machine with more than 2 GB would not fit the 32-bit originals.
#pragma once

#include <cstdint>

#include "rtl/Object.h"
#include "rtl/StringList.h"

class TMemory : public TPersistent {
 public:
  PRBW_CLASS(TMemory)

  void GetInfo();
  void WriteReport(TStringList& Report) const;

  uint64_t PhysicalTotal = 0;
  uint64_t PhysicalFree = 0;
  uint64_t VirtualTotal = 0;
  uint64_t VirtualFree = 0;
  uint64_t PageFileTotal = 0;
  uint64_t PageFileFree = 0;
  int32_t MemoryLoad = 0;
  uint32_t AllocGranularity = 0;
  uint64_t MaxAppAddress = 0;
  uint64_t MinAppAddress = 0;
  uint32_t PageSize = 0;
  int32_t Win9x_SystemRes = 0;
  int32_t Win9x_GDIRes = 0;
  int32_t Win9x_UserRes = 0;
};
