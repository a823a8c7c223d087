// The network resources search's texts and its enumeration choices.
// Portable.
#pragma once

#include <cstdint>
#include <string>

// The name of a resource's display type (0 to 11); empty above.
std::string DisplayTypeName(uint32_t DisplayType);
// A remote name as the list shows it: a leading "\\" pair removed, a
// single backslash kept.
std::string ResourceCaption(const std::string& RemoteName);
// "N resources found".
std::string ResourcesFoundText(int Count);
// A walk that ended on a failure: "N resources found; the search stopped:
// <Reason>".
std::string WalkStoppedText(int Count, const std::string& Reason);
// The resource type asked for: kind 0 any (0), 1 printers (2), 2 disks (1).
uint32_t ResourceTypeOfKind(int Kind);
