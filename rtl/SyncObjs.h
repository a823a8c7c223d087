// A critical section and a lock-protected list, for data shared between
// threads. Both may be entered again by the thread that holds them.
#pragma once

#include <mutex>

#include "rtl/Lists.h"
#include "rtl/Object.h"

class TCriticalSection : public TObject {
 public:
  PRBW_CLASS(TCriticalSection)
  void Acquire() { FMutex.lock(); }
  void Release() { FMutex.unlock(); }
  void Enter() { Acquire(); }
  void Leave() { Release(); }
  bool TryEnter() { return FMutex.try_lock(); }
  // For std::lock_guard.
  void lock() { Acquire(); }
  void unlock() { Release(); }

 private:
  std::recursive_mutex FMutex;
};

// A TList behind a critical section: LockList gives the list and holds the
// lock until UnlockList. Add skips an item already present (dupIgnore, the
// default), adds it again (dupAccept) or raises EListError "Duplicate item
// in list" (dupError).
class TThreadList : public TObject {
 public:
  PRBW_CLASS(TThreadList)
  TList* LockList();
  void UnlockList();
  void Add(void* Item);
  void Remove(void* Item);
  void Clear();
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }

 private:
  TCriticalSection FLock;
  TList FList;
  TDuplicates FDuplicates = dupIgnore;
};
