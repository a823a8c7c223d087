#include "rtl/StringList.h"

#include <algorithm>

#include "rtl/Errors.h"
#include "rtl/Scope.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"

// ---- TStrings --------------------------------------------------------------

void TStrings::Error(const char* Msg, int Data) const {
  std::string m(Msg);
  size_t p = m.find("%d");
  if (p != std::string::npos) m.replace(p, 2, std::to_string(Data));
  throw EStringListError(m);
}

void TStrings::CheckIndex(int Index, int Limit) const {
  if (Index < 0 || Index >= Limit) Error("List index out of bounds (%d)", Index);
}

void TStrings::Put(int Index, const std::string& S) {
  TObject* obj = GetObject(Index);
  Delete(Index);
  InsertObject(Index, S, obj);
}

TObject* TStrings::GetObject(int Index) const { return nullptr; }
void TStrings::PutObject(int Index, TObject* AObject) {}

int TStrings::Add(const std::string& S) {
  int i = Count();
  Insert(i, S);
  return i;
}

int TStrings::AddObject(const std::string& S, TObject* AObject) {
  int i = Add(S);
  PutObject(i, AObject);
  return i;
}

void TStrings::InsertObject(int Index, const std::string& S, TObject* AObject) {
  Insert(Index, S);
  PutObject(Index, AObject);
}

void TStrings::AddStrings(const TStrings& Strings) {
  TUpdateScope update(*this);
  // Strings may be this list: take the count first.
  int n = Strings.Count();
  for (int i = 0; i < n; ++i) AddObject(Strings.Get(i), Strings.GetObject(i));
}

void TStrings::Exchange(int Index1, int Index2) {
  TUpdateScope update(*this);
  TObject* o1 = GetObject(Index1);
  std::string s1 = Get(Index1);
  Put(Index1, Get(Index2));
  PutObject(Index1, GetObject(Index2));
  Put(Index2, s1);
  PutObject(Index2, o1);
}

void TStrings::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) return;
  TUpdateScope update(*this);
  std::string s = Get(CurIndex);
  TObject* o = GetObject(CurIndex);
  Delete(CurIndex);
  InsertObject(NewIndex, s, o);
}

void TStrings::Assign(const TPersistent& Source) {
  if (auto* src = dynamic_cast<const TStrings*>(&Source)) {
    if (src == this) return;
    TUpdateScope update(*this);
    Clear();
    FDelimiter = src->FDelimiter;
    FQuoteChar = src->FQuoteChar;
    AddStrings(*src);
    return;
  }
  TPersistent::Assign(Source);
}

bool TStrings::Equals(const TStrings& Strings) const {
  int n = Count();
  if (n != Strings.Count()) return false;
  for (int i = 0; i < n; ++i)
    if (Get(i) != Strings.Get(i)) return false;
  return true;
}

int TStrings::CompareStrings(const std::string& S1, const std::string& S2) const { return CompareText(S1, S2); }

int TStrings::IndexOf(const std::string& S) const {
  int n = Count();
  for (int i = 0; i < n; ++i)
    if (CompareStrings(Get(i), S) == 0) return i;
  return -1;
}

int TStrings::IndexOfName(const std::string& Name) const {
  int n = Count();
  for (int i = 0; i < n; ++i) {
    std::string s = Get(i);
    size_t p = s.find('=');
    if (p != std::string::npos && CompareStrings(s.substr(0, p), Name) == 0) return i;
  }
  return -1;
}

int TStrings::IndexOfObject(const TObject* AObject) const {
  int n = Count();
  for (int i = 0; i < n; ++i)
    if (GetObject(i) == AObject) return i;
  return -1;
}

std::string TStrings::Names(int Index) const {
  std::string s = Get(Index);
  size_t p = s.find('=');
  return p == std::string::npos ? std::string() : s.substr(0, p);
}

std::string TStrings::Values(const std::string& Name) const {
  int i = IndexOfName(Name);
  return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStrings::SetValues(const std::string& Name, const std::string& Value) {
  int i = IndexOfName(Name);
  if (!Value.empty()) {
    if (i < 0) i = Add(std::string());
    Put(i, Name + "=" + Value);
  } else if (i >= 0) {
    Delete(i);
  }
}

std::string TStrings::ValueFromIndex(int Index) const {
  std::string s = Get(Index);
  size_t p = s.find('=');
  return p == std::string::npos ? std::string() : s.substr(p + 1);
}

void TStrings::SetValueFromIndex(int Index, const std::string& Value) {
  if (!Value.empty()) {
    if (Index < 0) Index = Add(std::string());
    Put(Index, Names(Index) + "=" + Value);
  } else if (Index >= 0) {
    Delete(Index);
  }
}

std::string TStrings::Text() const {
  std::string r;
  int n = Count();
  for (int i = 0; i < n; ++i) {
    r += Get(i);
    r += "\r\n";
  }
  return r;
}

void TStrings::SetText(std::string_view Value) {
  TUpdateScope update(*this);
  Clear();
  size_t i = 0;
  while (i < Value.size()) {
    size_t start = i;
    while (i < Value.size() && Value[i] != '\r' && Value[i] != '\n') ++i;
    Add(std::string(Value.substr(start, i - start)));
    if (i < Value.size() && Value[i] == '\r') ++i;
    if (i < Value.size() && Value[i] == '\n') ++i;
  }
}

std::string TStrings::QuotedItem(const std::string& S, char Delim) const {
  bool quote = false;
  for (char c : S)
    if (static_cast<unsigned char>(c) <= ' ' || c == FQuoteChar || c == Delim) {
      quote = true;
      break;
    }
  if (!quote) return S;
  std::string r(1, FQuoteChar);
  for (char c : S) {
    r.push_back(c);
    if (c == FQuoteChar) r.push_back(c);
  }
  r.push_back(FQuoteChar);
  return r;
}

std::string TStrings::DelimitedText() const {
  int n = Count();
  if (n == 1 && Get(0).empty()) return std::string(2, FQuoteChar);
  std::string r;
  for (int i = 0; i < n; ++i) {
    if (i) r.push_back(FDelimiter);
    r += QuotedItem(Get(i), FDelimiter);
  }
  return r;
}

std::string TStrings::CommaText() const {
  int n = Count();
  if (n == 1 && Get(0).empty()) return "\"\"";
  std::string r;
  for (int i = 0; i < n; ++i) {
    if (i) r.push_back(',');
    std::string s = Get(i);
    bool quote = false;
    for (char c : s)
      if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == ',') quote = true;
    if (!quote) {
      r += s;
      continue;
    }
    r.push_back('"');
    for (char c : s) {
      r.push_back(c);
      if (c == '"') r.push_back(c);
    }
    r.push_back('"');
  }
  return r;
}

void TStrings::SetDelimitedTextWith(std::string_view V, char Delim, char Quote) {
  auto blank = [](char c) { return c != 0 && static_cast<unsigned char>(c) <= ' '; };
  TUpdateScope update(*this);
  Clear();
  size_t i = 0;
  while (i < V.size() && blank(V[i])) ++i;
  while (i < V.size()) {
    std::string item;
    if (V[i] == Quote) {
      // A quoted item: a doubled quote is one quote; it ends at a single one.
      ++i;
      while (i < V.size()) {
        if (V[i] == Quote) {
          if (i + 1 < V.size() && V[i + 1] == Quote) {
            item.push_back(Quote);
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item.push_back(V[i++]);
      }
    } else {
      // A NUL is an ordinary character here.
      while (i < V.size() && !blank(V[i]) && V[i] != Delim) item.push_back(V[i++]);
    }
    Add(item);
    while (i < V.size() && blank(V[i])) ++i;
    if (i < V.size() && V[i] == Delim) {
      if (i + 1 == V.size()) Add(std::string());
      ++i;
      while (i < V.size() && blank(V[i])) ++i;
    }
  }
}

void TStrings::SetDelimitedText(std::string_view Value) { SetDelimitedTextWith(Value, FDelimiter, FQuoteChar); }
void TStrings::SetCommaText(std::string_view Value) { SetDelimitedTextWith(Value, ',', '"'); }

void TStrings::LoadFromFile(const std::string& FileName) {
  TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(stream);
}

void TStrings::LoadFromStream(TStream& Stream) {
  int64_t size = Stream.Size() - Stream.Position();
  std::string data;
  if (size > 0) {
    data.resize(static_cast<size_t>(size));
    Stream.ReadBuffer(data.data(), size);
  }
  SetText(data);
}

void TStrings::SaveToFile(const std::string& FileName) const {
  TFileStream stream(FileName, fmCreate);
  SaveToStream(stream);
}

void TStrings::SaveToStream(TStream& Stream) const {
  std::string t = Text();
  Stream.WriteBuffer(t.data(), static_cast<int64_t>(t.size()));
}

void TStrings::BeginUpdate() {
  if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

// ---- TStringList -----------------------------------------------------------

TStringList::~TStringList() {
  OnChange = nullptr;
  OnChanging = nullptr;
  if (FOwnsObjects)
    for (TItem& item : FItems) delete item.Obj;
}

void TStringList::Changed() {
  if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::Changing() {
  if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::SetUpdateState(bool Updating) {
  if (Updating) Changing();
  else Changed();
}

int TStringList::CompareStrings(const std::string& S1, const std::string& S2) const {
  return FCaseSensitive ? CompareStr(S1, S2) : CompareText(S1, S2);
}

std::string TStringList::Get(int Index) const {
  CheckIndex(Index, Count());
  return FItems[static_cast<size_t>(Index)].S;
}

void TStringList::Put(int Index, const std::string& S) {
  if (FSorted) Error("Operation not allowed on sorted list", 0);
  CheckIndex(Index, Count());
  Changing();
  FItems[static_cast<size_t>(Index)].S = S;
  Changed();
}

TObject* TStringList::GetObject(int Index) const {
  CheckIndex(Index, Count());
  return FItems[static_cast<size_t>(Index)].Obj;
}

void TStringList::PutObject(int Index, TObject* AObject) {
  CheckIndex(Index, Count());
  Changing();
  TObject*& slot = FItems[static_cast<size_t>(Index)].Obj;
  if (FOwnsObjects && slot != AObject) delete slot;
  slot = AObject;
  Changed();
}

void TStringList::InsertItem(int Index, const std::string& S, TObject* AObject) {
  Changing();
  FItems.insert(FItems.begin() + Index, TItem{S, AObject});
  Changed();
}

void TStringList::Insert(int Index, const std::string& S) {
  if (FSorted) Error("Operation not allowed on sorted list", 0);
  CheckIndex(Index, Count() + 1);
  InsertItem(Index, S, nullptr);
}

int TStringList::AddObject(const std::string& S, TObject* AObject) {
  int index;
  if (!FSorted) {
    index = Count();
  } else if (Find(S, index)) {
    switch (FDuplicates) {
      case dupIgnore:
        return index;
      case dupError:
        Error("String list does not allow duplicates", 0);
      case dupAccept:
        // After the equal lines, so equal lines keep their order of adding.
        while (index < Count() && CompareStrings(FItems[static_cast<size_t>(index)].S, S) == 0) ++index;
        break;
    }
  }
  InsertItem(index, S, AObject);
  return index;
}

void TStringList::Delete(int Index) {
  CheckIndex(Index, Count());
  Changing();
  TObject* obj = FItems[static_cast<size_t>(Index)].Obj;
  FItems.erase(FItems.begin() + Index);
  if (FOwnsObjects) delete obj;
  Changed();
}

void TStringList::Clear() {
  if (FItems.empty()) return;
  Changing();
  std::vector<TItem> old;
  old.swap(FItems);
  if (FOwnsObjects)
    for (TItem& item : old) delete item.Obj;
  Changed();
}

void TStringList::Exchange(int Index1, int Index2) {
  CheckIndex(Index1, Count());
  CheckIndex(Index2, Count());
  Changing();
  std::swap(FItems[static_cast<size_t>(Index1)], FItems[static_cast<size_t>(Index2)]);
  Changed();
}

bool TStringList::Find(const std::string& S, int& Index) const {
  int lo = 0, hi = Count();
  while (lo < hi) {
    int mid = lo + (hi - lo) / 2;
    if (CompareStrings(FItems[static_cast<size_t>(mid)].S, S) < 0) lo = mid + 1;
    else hi = mid;
  }
  Index = lo;
  return lo < Count() && CompareStrings(FItems[static_cast<size_t>(lo)].S, S) == 0;
}

int TStringList::IndexOf(const std::string& S) const {
  if (!FSorted) return TStrings::IndexOf(S);
  int i;
  return Find(S, i) ? i : -1;
}

void TStringList::Sort() {
  if (Count() < 2) return;
  Changing();
  // The lines move themselves: no permutation and no call through a
  // comparer per comparison. A list already in order (the usual case when
  // a sorted list is filled and then marked sorted) costs one pass.
  const auto Less = [this](const TItem& a, const TItem& b) { return CompareStrings(a.S, b.S) < 0; };
  if (!std::is_sorted(FItems.begin(), FItems.end(), Less)) std::stable_sort(FItems.begin(), FItems.end(), Less);
  Changed();
}

void TStringList::CustomSort(const TStringListSortCompare& Compare) {
  if (Count() < 2) return;
  Changing();
  // Sort a permutation so Compare sees the list as it stands.
  std::vector<int> order(FItems.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return Compare(*this, a, b) < 0; });
  std::vector<TItem> sorted;
  sorted.reserve(FItems.size());
  for (int i : order) sorted.push_back(std::move(FItems[static_cast<size_t>(i)]));
  FItems.swap(sorted);
  Changed();
}

void TStringList::SetCapacity(int Value) {
  if (Value > 0) FItems.reserve(static_cast<size_t>(Value));
}

void TStringList::SetSorted(bool Value) {
  if (Value == FSorted) return;
  if (Value) Sort();
  FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
  if (Value == FCaseSensitive) return;
  FCaseSensitive = Value;
  if (FSorted) Sort();
}
