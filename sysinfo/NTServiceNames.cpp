#include "sysinfo/NTServiceNames.h"

std::string GetServiceStateName(uint32_t State) {
  switch (State) {
    case 1: return "STOPPED";
    case 2: return "START/PENDING";
    case 3: return "STOP/PENDING";
    case 4: return "RUNNING";
    case 5: return "CONTINUE/PENDING";
    case 6: return "PAUSE/PENDING";
    case 7: return "PAUSED";
    default: return "UNKNOWN";
  }
}

std::string GetServiceTypeName(uint32_t Type) {
  switch (Type) {
    case 1: return "Kernel Driver";
    case 2: return "File System Driver";
    case 4: return "Adapter";
    case 8: return "Recognizer Driver";
    case 16: return "Own Process";
    case 32: return "Shared Process";
    case 256: return "Interactive Process";
    default: return "Unknown";
  }
}

std::string ServiceReportLine(const std::string& DisplayName, uint32_t Type, uint32_t State) {
  return ServiceReportLine(DisplayName, GetServiceTypeName(Type), GetServiceStateName(State));
}

std::string ServiceReportLine(const std::string& DisplayName, const std::string& TypeName, const std::string& StateName) {
  return DisplayName + " = Type:" + TypeName + " Status:" + StateName;
}
