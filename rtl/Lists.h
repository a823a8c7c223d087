// TList (pointers), TObjectList (objects, owned by default) and TBits.
// An index out of range raises EListError "List index out of bounds (%d)".
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "rtl/Object.h"

PRBW_EXCEPTION(EBitsError, Exception);

// How sorted string lists and thread lists treat an item already present.
enum TDuplicates { dupIgnore, dupAccept, dupError };

enum TListNotification { lnAdded, lnExtracted, lnDeleted };
using TListSortCompare = std::function<int(void* Item1, void* Item2)>;

class TList : public TObject {
 public:
  TList() = default;
  ~TList() override;
  PRBW_CLASS(TList)

  int Count() const { return static_cast<int>(FItems.size()); }
  void* Items(int Index) const;
  void SetItems(int Index, void* Item);
  void* operator[](int Index) const { return Items(Index); }
  int Add(void* Item);
  void Insert(int Index, void* Item);
  void Delete(int Index);
  // Index the item had, -1 when absent.
  int Remove(void* Item);
  // Takes the item out without the deleted notification; nullptr when absent.
  void* Extract(void* Item);
  int IndexOf(const void* Item) const;
  void Clear();
  void Exchange(int Index1, int Index2);
  void Move(int CurIndex, int NewIndex);
  void* First() const { return Items(0); }
  void* Last() const { return Items(Count() - 1); }
  // Removes the nullptr items.
  void Pack();
  void Sort(const TListSortCompare& Compare);
  const std::vector<void*>& List() const { return FItems; }

 protected:
  // Called after an item was added and before it goes away.
  virtual void Notify(void* Item, TListNotification Action) {}

 private:
  void CheckIndex(int Index, int Limit) const;
  std::vector<void*> FItems;
};

class TObjectList : public TList {
 public:
  explicit TObjectList(bool AOwnsObjects = true) : FOwnsObjects(AOwnsObjects) {}
  ~TObjectList() override;
  PRBW_CLASS(TObjectList)

  TObject* Items(int Index) const { return static_cast<TObject*>(TList::Items(Index)); }
  void SetItems(int Index, TObject* Item) { TList::SetItems(Index, Item); }
  TObject* operator[](int Index) const { return Items(Index); }
  int Add(TObject* Item) { return TList::Add(Item); }
  void Insert(int Index, TObject* Item) { TList::Insert(Index, Item); }
  int Remove(TObject* Item) { return TList::Remove(Item); }
  TObject* Extract(TObject* Item) { return static_cast<TObject*>(TList::Extract(Item)); }
  int IndexOf(const TObject* Item) const { return TList::IndexOf(Item); }
  TObject* First() const { return Items(0); }
  TObject* Last() const { return Items(Count() - 1); }

  bool OwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }

 protected:
  // Frees deleted (not extracted) objects when owning.
  void Notify(void* Item, TListNotification Action) override;

 private:
  bool FOwnsObjects;
};

// A resizable array of bits. A negative index raises EBitsError "Bits index
// out of range"; setting a bit beyond Size grows it.
class TBits : public TObject {
 public:
  PRBW_CLASS(TBits)
  int Size() const { return static_cast<int>(FBits.size()); }
  void SetSize(int Value);
  bool Bits(int Index) const;
  void SetBits(int Index, bool Value);
  bool operator[](int Index) const { return Bits(Index); }
  // Index of the first clear bit (Size when all are set).
  int OpenBit() const;

 private:
  std::vector<bool> FBits;
};
