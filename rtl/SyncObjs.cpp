#include "rtl/SyncObjs.h"

#include "rtl/Errors.h"

TList* TThreadList::LockList() {
  FLock.Enter();
  return &FList;
}

void TThreadList::UnlockList() { FLock.Leave(); }

void TThreadList::Add(void* Item) {
  std::lock_guard<TCriticalSection> hold(FLock);
  if (FDuplicates == dupAccept || FList.IndexOf(Item) < 0) FList.Add(Item);
  else if (FDuplicates == dupError) throw EListError("Duplicate item in list");
}

void TThreadList::Remove(void* Item) {
  std::lock_guard<TCriticalSection> hold(FLock);
  FList.Remove(Item);
}

void TThreadList::Clear() {
  std::lock_guard<TCriticalSection> hold(FLock);
  FList.Clear();
}
