#include "rtl/Lists.h"

#include <algorithm>

#include "rtl/Errors.h"

// ---- TList -----------------------------------------------------------------

TList::~TList() {
  // A descendant's Notify is gone by now; TObjectList clears in its own destructor.
}

void TList::CheckIndex(int Index, int Limit) const {
  if (Index < 0 || Index >= Limit) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

void* TList::Items(int Index) const {
  CheckIndex(Index, Count());
  return FItems[static_cast<size_t>(Index)];
}

void TList::SetItems(int Index, void* Item) {
  CheckIndex(Index, Count());
  void*& slot = FItems[static_cast<size_t>(Index)];
  if (slot == Item) return;
  void* old = slot;
  slot = Item;
  if (old) Notify(old, lnDeleted);
  if (Item) Notify(Item, lnAdded);
}

int TList::Add(void* Item) {
  FItems.push_back(Item);
  if (Item) Notify(Item, lnAdded);
  return Count() - 1;
}

void TList::Insert(int Index, void* Item) {
  CheckIndex(Index, Count() + 1);
  FItems.insert(FItems.begin() + Index, Item);
  if (Item) Notify(Item, lnAdded);
}

void TList::Delete(int Index) {
  CheckIndex(Index, Count());
  void* item = FItems[static_cast<size_t>(Index)];
  FItems.erase(FItems.begin() + Index);
  if (item) Notify(item, lnDeleted);
}

int TList::Remove(void* Item) {
  int i = IndexOf(Item);
  if (i >= 0) Delete(i);
  return i;
}

void* TList::Extract(void* Item) {
  int i = IndexOf(Item);
  if (i < 0) return nullptr;
  FItems.erase(FItems.begin() + i);
  Notify(Item, lnExtracted);
  return Item;
}

int TList::IndexOf(const void* Item) const {
  auto it = std::find(FItems.begin(), FItems.end(), Item);
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TList::Clear() {
  while (!FItems.empty()) Delete(Count() - 1);
}

void TList::Exchange(int Index1, int Index2) {
  CheckIndex(Index1, Count());
  CheckIndex(Index2, Count());
  std::swap(FItems[static_cast<size_t>(Index1)], FItems[static_cast<size_t>(Index2)]);
}

void TList::Move(int CurIndex, int NewIndex) {
  CheckIndex(CurIndex, Count());
  CheckIndex(NewIndex, Count());
  void* item = FItems[static_cast<size_t>(CurIndex)];
  FItems.erase(FItems.begin() + CurIndex);
  FItems.insert(FItems.begin() + NewIndex, item);
}

void TList::Pack() { FItems.erase(std::remove(FItems.begin(), FItems.end(), nullptr), FItems.end()); }

void TList::Sort(const TListSortCompare& Compare) {
  std::stable_sort(FItems.begin(), FItems.end(), [&](void* a, void* b) { return Compare(a, b) < 0; });
}

// ---- TObjectList -----------------------------------------------------------

TObjectList::~TObjectList() { Clear(); }

void TObjectList::Notify(void* Item, TListNotification Action) {
  if (FOwnsObjects && Action == lnDeleted) delete static_cast<TObject*>(Item);
}

// ---- TBits -----------------------------------------------------------------

void TBits::SetSize(int Value) {
  if (Value < 0) throw EBitsError("Bits index out of range");
  FBits.resize(static_cast<size_t>(Value));
}

bool TBits::Bits(int Index) const {
  if (Index < 0) throw EBitsError("Bits index out of range");
  return Index < Size() && FBits[static_cast<size_t>(Index)];
}

void TBits::SetBits(int Index, bool Value) {
  if (Index < 0) throw EBitsError("Bits index out of range");
  if (Index >= Size()) SetSize(Index + 1);
  FBits[static_cast<size_t>(Index)] = Value;
}

int TBits::OpenBit() const {
  for (size_t i = 0; i < FBits.size(); ++i)
    if (!FBits[i]) return static_cast<int>(i);
  return Size();
}
