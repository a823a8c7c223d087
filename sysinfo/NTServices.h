// The services and drivers the service control manager knows, with their
// type and current state in words (NT family).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rtl/win32.h"
#include "sysinfo/NTServiceNames.h"

#include <winsvc.h>

struct TServiceRecord {
  std::string ServiceName;
  std::string DisplayName;
  uint32_t ServiceType = 0;
  uint32_t CurrentState = 0;
};

// The first buffer: room for 4,097 records of the platform's size.
constexpr size_t ServiceBufferBytes = 4097 * sizeof(ENUM_SERVICE_STATUSA);

using TEnumServicesStatus = decltype(&EnumServicesStatusA);

// Every service of the masks, in the manager's order. A list that does not
// fit is read on from the resume point the manager gives; a manager that
// gives none is asked again from the start with room for what it said it
// needs, so no service is dropped. False, with Records empty, when a call
// fails. Enum is the system's call except in tests.
bool EnumServiceRecords(SC_HANDLE Manager, uint32_t TypeMask, uint32_t StateMask,
                        std::vector<TServiceRecord>& Records, TEnumServicesStatus Enum = EnumServicesStatusA,
                        size_t FirstBufferBytes = ServiceBufferBytes);

// The services of the masks on Machine ("" for this one), in the
// manager's order. False when the service control manager cannot be
// opened; a failing enumeration gives none and is still true. The Windows
// 9x family has no manager: false.
bool ListServices(const std::string& Machine, uint32_t TypeMask, uint32_t StateMask,
                  std::vector<TServiceRecord>& Records);
