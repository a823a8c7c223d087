// TStrings and TStringList.
//
// Text joins the lines with CR LF and ends with CR LF; setting Text splits
// at CR, LF or CR LF (a final line break adds no empty line). Names and
// values split at the first "=". CommaText/DelimitedText quote an item that
// holds a control character, a blank, the quote or the delimiter, and when
// set, split at the delimiter and at blanks outside quotes. Indexes are
// 0-based; an index out of range raises EStringListError
// "List index out of bounds (%d)".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Events.h"
#include "rtl/Lists.h"
#include "rtl/Object.h"

class TStream;

// The abstract list of strings with associated objects. Descendants
// (TStringList, the item lists of list controls) give the storage; every
// other operation is built on these.
class TStrings : public TPersistent {
 public:
  PRBW_CLASS(TStrings)

  virtual int Count() const = 0;
  virtual std::string Get(int Index) const = 0;
  virtual void Put(int Index, const std::string& S);
  virtual TObject* GetObject(int Index) const;
  virtual void PutObject(int Index, TObject* AObject);
  virtual void Insert(int Index, const std::string& S) = 0;
  virtual void Delete(int Index) = 0;
  virtual void Clear() = 0;

  virtual int Add(const std::string& S);
  virtual int AddObject(const std::string& S, TObject* AObject);
  void Append(const std::string& S) { Add(S); }
  void InsertObject(int Index, const std::string& S, TObject* AObject);
  void AddStrings(const TStrings& Strings);
  virtual void Exchange(int Index1, int Index2);
  virtual void Move(int CurIndex, int NewIndex);
  // Copies strings, objects, delimiter and quote character of another TStrings.
  void Assign(const TPersistent& Source) override;
  bool Equals(const TStrings& Strings) const;

  // Case rules of the list (TStringList: CaseSensitive, default off).
  virtual int IndexOf(const std::string& S) const;
  int IndexOfName(const std::string& Name) const;
  int IndexOfObject(const TObject* AObject) const;

  std::string Strings(int Index) const { return Get(Index); }
  void SetStrings(int Index, const std::string& S) { Put(Index, S); }
  std::string operator[](int Index) const { return Get(Index); }
  TObject* Objects(int Index) const { return GetObject(Index); }
  void SetObjects(int Index, TObject* AObject) { PutObject(Index, AObject); }

  // The text before the first "=" of line Index; "" when it has none.
  std::string Names(int Index) const;
  // The text after the first "=" of the line named Name; "" when none.
  std::string Values(const std::string& Name) const;
  // Sets "Name=Value", adding the line when missing; an empty Value deletes it.
  void SetValues(const std::string& Name, const std::string& Value);
  // The text after the first "=" of line Index; "" when it has none.
  std::string ValueFromIndex(int Index) const;
  void SetValueFromIndex(int Index, const std::string& Value);

  std::string Text() const;
  virtual void SetText(std::string_view Value);
  std::string CommaText() const;
  void SetCommaText(std::string_view Value);
  std::string DelimitedText() const;
  void SetDelimitedText(std::string_view Value);
  char Delimiter() const { return FDelimiter; }
  void SetDelimiter(char Value) { FDelimiter = Value; }
  char QuoteChar() const { return FQuoteChar; }
  void SetQuoteChar(char Value) { FQuoteChar = Value; }

  // Raise EFOpenError/EFCreateError when the file cannot be opened, and
  // EReadError/EWriteError on I/O errors.
  void LoadFromFile(const std::string& FileName);
  virtual void LoadFromStream(TStream& Stream);
  void SaveToFile(const std::string& FileName) const;
  virtual void SaveToStream(TStream& Stream) const;

  // Nested; descendants repaint or notify only when the outermost ends.
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

 protected:
  virtual void SetUpdateState(bool Updating) {}
  virtual int CompareStrings(const std::string& S1, const std::string& S2) const;
  [[noreturn]] void Error(const char* Msg, int Data) const;
  void CheckIndex(int Index, int Limit) const;

 private:
  std::string QuotedItem(const std::string& S, char Delim) const;
  void SetDelimitedTextWith(std::string_view Value, char Delim, char Quote);

  char FDelimiter = ',';
  char FQuoteChar = '"';
  int FUpdateCount = 0;
};

class TStringList;
using TStringListSortCompare = std::function<int(TStringList& List, int Index1, int Index2)>;

class TStringList : public TStrings {
 public:
  TStringList() = default;
  // With OwnsObjects the list frees the objects of deleted lines and its own.
  explicit TStringList(bool OwnsObjects) : FOwnsObjects(OwnsObjects) {}
  ~TStringList() override;
  PRBW_CLASS(TStringList)

  int Count() const override { return static_cast<int>(FItems.size()); }
  std::string Get(int Index) const override;
  // Raises EStringListError "Operation not allowed on sorted list" when Sorted.
  void Put(int Index, const std::string& S) override;
  TObject* GetObject(int Index) const override;
  void PutObject(int Index, TObject* AObject) override;
  // Raises EStringListError "Operation not allowed on sorted list" when Sorted.
  void Insert(int Index, const std::string& S) override;
  void Delete(int Index) override;
  void Clear() override;
  int Add(const std::string& S) override { return AddObject(S, nullptr); }
  // On a sorted list the line goes to its place; a duplicate is skipped
  // (dupIgnore, returning the index of the one present), added (dupAccept)
  // or refused with EStringListError "String list does not allow
  // duplicates" (dupError).
  int AddObject(const std::string& S, TObject* AObject) override;
  void Exchange(int Index1, int Index2) override;
  int IndexOf(const std::string& S) const override;

  // Binary search of a sorted list: true and the index of the first equal
  // line, or false and the index where S would go.
  bool Find(const std::string& S, int& Index) const;
  void Sort();
  void CustomSort(const TStringListSortCompare& Compare);

  // Room for Value lines without growing; never drops a line.
  void SetCapacity(int Value);
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool Value);
  bool OwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  void SetUpdateState(bool Updating) override;
  int CompareStrings(const std::string& S1, const std::string& S2) const override;
  virtual void Changed();
  virtual void Changing();

 private:
  struct TItem {
    std::string S;
    TObject* Obj = nullptr;
  };
  void InsertItem(int Index, const std::string& S, TObject* AObject);

  std::vector<TItem> FItems;
  bool FSorted = false;
  TDuplicates FDuplicates = dupIgnore;
  bool FCaseSensitive = false;
  bool FOwnsObjects = false;
};
