// Texts of the service control manager's service types and states.
#pragma once

#include <cstdint>
#include <string>

// "STOPPED", "START/PENDING", "STOP/PENDING", "RUNNING",
// "CONTINUE/PENDING", "PAUSE/PENDING", "PAUSED" for 1 to 7, else "UNKNOWN".
std::string GetServiceStateName(uint32_t State);
// By exact value, not by bits: a combined type such as an own process that
// interacts with the desktop (0x110) is "Unknown".
std::string GetServiceTypeName(uint32_t Type);
// The report line of one service:
// display name + " = Type:" + type text + " Status:" + state text.
std::string ServiceReportLine(const std::string& DisplayName, uint32_t Type, uint32_t State);
// The same line of the type and state texts.
std::string ServiceReportLine(const std::string& DisplayName, const std::string& TypeName, const std::string& StateName);
