// The change records a directory watch receives (the system's
// FILE_NOTIFY_INFORMATION list) and the notify flags it asks for.
// Portable: TDirMon (maintenance/DirMon.h) makes the calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>

// Kinds of change a watch reports.
enum TWatchFilter { nfFILE_NAME, nfDIR_NAME, nfATTRIBUTES, nfSIZE, nfLAST_WRITE, nfLAST_ACCESS, nfCREATION, nfSECURITY };

// A set of filters as bits (1 << filter).
class TWatchFilters {
 public:
  TWatchFilters() = default;
  TWatchFilters(std::initializer_list<TWatchFilter> Filters) {
    for (TWatchFilter f : Filters) Include(f);
  }
  void Include(TWatchFilter F) { FBits |= 1u << F; }
  void Exclude(TWatchFilter F) { FBits &= ~(1u << F); }
  bool Contains(TWatchFilter F) const { return (FBits >> F) & 1u; }
  bool Empty() const { return FBits == 0; }
  bool operator==(const TWatchFilters&) const = default;

 private:
  uint32_t FBits = 0;
};

// The system's FILE_NOTIFY_CHANGE_* flags for Filters; 0 for none.
uint32_t WatchNotifyFlags(TWatchFilters Filters);

// Record actions.
enum : uint32_t {
  DirChangeAdded = 1,
  DirChangeRemoved = 2,
  DirChangeModified = 3,
  DirChangeRenamedOld = 4,
  DirChangeRenamedNew = 5
};

// Walks the records packed in the first Size bytes of Buffer: each one's
// 32-bit offset of the next record (0 for the last), action and name
// length in bytes, then the name in UTF-16 (little-endian, not ended by a
// zero). Visit gets the action and the name's bytes, exactly the stated
// length. The walk stops after the last record, and before a record that
// would reach past Size. No records (an overflow) visit nothing.
using TDirChangeVisitor = std::function<void(uint32_t Action, const uint8_t* Name, size_t NameBytes)>;
void ForEachDirChange(const uint8_t* Buffer, size_t Size, const TDirChangeVisitor& Visit);
