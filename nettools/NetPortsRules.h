// The network ports view's rules: which MIB-II table a name the SNMP agent
// returns belongs to, how the column-by-column walk of a table becomes
// rows, and the texts of a row. Portable.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The tables' entry names, ten components each: tcpConnEntry and
// udpEntry, with a trailing 0 for the column a GETNEXT starts before.
inline constexpr std::array<uint32_t, 10> TcpEntryOid = {1, 3, 6, 1, 2, 1, 6, 13, 1, 0};
inline constexpr std::array<uint32_t, 10> UdpEntryOid = {1, 3, 6, 1, 2, 1, 7, 5, 1, 0};

// The column of the table named by Entry (its first nine components) that
// the name Ids is in; 0 when the name lies outside that table (a shorter
// name, or one of another object: the walk has passed the table's end).
uint32_t MibTableColumn(const uint32_t* Ids, size_t Count, const std::array<uint32_t, 10>& Entry);

// The rows of one table as a GETNEXT walk returns them, column by column:
// the first column appends a row per value, each later one fills the rows
// in turn from the first again. Values past the last row, and columns
// beyond Columns, are dropped.
class TMibTableRows {
 public:
  explicit TMibTableRows(size_t Columns) : FColumns(Columns) {}
  void Put(uint32_t Column, uint32_t Value);
  // Each row holds Columns values, column 1 first.
  const std::vector<std::vector<uint32_t>>& Rows() const { return FRows; }

 private:
  size_t FColumns;
  std::vector<std::vector<uint32_t>> FRows;
  uint32_t FColumn = 0;
  size_t FNext = 0;
};

// tcpConnState's name; 0 and values above 11 (12 is deleteTCB) "???".
std::string PortsTcpStateName(uint32_t State);
// An address of the tables (network order: the first byte in the low
// eight bits) as "%d.%d.%d.%d".
std::string DottedAddress(uint32_t Address);
// What a remote address shows without asking the resolver: "0.0.0.0" for
// none, "localhost" for 127.0.0.1; empty when it must be looked up.
std::string FixedRemoteName(uint32_t Address);
// "host: service".
std::string EndpointText(const std::string& Host, const std::string& Service);
