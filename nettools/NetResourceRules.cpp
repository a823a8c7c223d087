#include "nettools/NetResourceRules.h"

#include <iterator>

#include "rtl/Strings.h"

std::string DisplayTypeName(uint32_t DisplayType) {
  static constexpr const char* Names[] = {"Generic", "Domain",    "Server",      "Share",
                                          "File",    "Group",     "Network",     "Root",
                                          "Share Admin", "Directory", "Tree", "NDS Container"};
  return DisplayType < std::size(Names) ? Names[DisplayType] : "";
}

std::string ResourceCaption(const std::string& RemoteName) {
  if (RemoteName.size() >= 2 && RemoteName[0] == '\\' && RemoteName[1] == '\\') return RemoteName.substr(2);
  return RemoteName;
}

std::string ResourcesFoundText(int Count) { return IntToStr(Count) + " resources found"; }

std::string WalkStoppedText(int Count, const std::string& Reason) {
  return ResourcesFoundText(Count) + "; the search stopped: " + Reason;
}

uint32_t ResourceTypeOfKind(int Kind) {
  switch (Kind) {
    case 1: return 2;
    case 2: return 1;
    default: return 0;
  }
}
