#include "nettools/NetPortsRules.h"

#include "rtl/Format.h"

uint32_t MibTableColumn(const uint32_t* Ids, size_t Count, const std::array<uint32_t, 10>& Entry) {
  // Column and at least one index component follow the entry's nine.
  if (!Ids || Count < 10) return 0;
  for (size_t i = 0; i < 9; ++i)
    if (Ids[i] != Entry[i]) return 0;
  return Ids[9];
}

void TMibTableRows::Put(uint32_t Column, uint32_t Value) {
  if (Column == 0 || Column > FColumns) return;
  if (Column == 1) {
    std::vector<uint32_t> row(FColumns, 0);
    row[0] = Value;
    FRows.push_back(std::move(row));
    FColumn = 1;
    return;
  }
  if (Column != FColumn) {
    FColumn = Column;
    FNext = 0;
  }
  if (FNext < FRows.size()) FRows[FNext][Column - 1] = Value;
  ++FNext;
}

std::string PortsTcpStateName(uint32_t State) {
  static constexpr const char* Names[] = {"???",         "CLOSED",   "LISTENING",  "SYN_SENT",
                                          "SYN_RECEIVED", "ESTABLISHED", "FIN_WAIT", "FIN_WAIT2",
                                          "CLOSE_WAIT",  "CLOSING",  "LAST_ACK",   "TIME_WAIT"};
  return State < std::size(Names) ? Names[State] : "???";
}

std::string DottedAddress(uint32_t Address) {
  return Format("%d.%d.%d.%d", Address & 0xFF, (Address >> 8) & 0xFF, (Address >> 16) & 0xFF, Address >> 24);
}

std::string FixedRemoteName(uint32_t Address) {
  if (Address == 0) return "0.0.0.0";
  if (Address == 0x0100007F) return "localhost";
  return "";
}

std::string EndpointText(const std::string& Host, const std::string& Service) { return Host + ": " + Service; }
