// Writes the IP Helper tables' text lines, each after the name of its
// table ("ADAPTERS", "INTERFACES", "TCP", "UDP", "ADDRESSES"), for a
// script to compare with what the system says.
#include <cstdio>

#include "nettools/IpHelperTables.h"
#include "rtl/StringList.h"

int main() {
  struct {
    const char* Name;
    void (*Routine)(TStrings*, TListView*);
  } tables[] = {{"ADAPTERS", AdaptersToList}, {"INTERFACES", IfTableToList}, {"TCP", TcpTableToList},
                {"UDP", UdpTableToList},       {"ADDRESSES", IpAddrTableToList}};
  for (const auto& t : tables) {
    TStringList lines;
    t.Routine(&lines, nullptr);
    std::printf("%s\n", t.Name);
    for (int i = 0; i < lines.Count(); ++i) std::printf("  %s\n", lines[i].c_str());
  }
  return 0;
}
