#include "rtl/Properties.h"

#include <algorithm>

#include "rtl/Component.h"
#include "rtl/Strings.h"

namespace {

char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperChar(a[i]) != UpperChar(b[i])) return false;
  return true;
}

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

std::vector<std::string> SplitPath(const std::string& Path) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t dot = Path.find('.', start);
    parts.push_back(Trim(Path.substr(start, dot == std::string::npos ? std::string::npos : dot - start)));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return parts;
}

[[noreturn]] void BadValue(const TPropValue& V, const std::string& Prop, const char* wanted) {
  throw EConvertError(V.Describe() + " is not " + wanted + " (property " + Prop + ")");
}

}  // namespace

TPropValue TPropValue::String(std::string s) {
  TPropValue v;
  v.Kind = TKind::String;
  v.Text = std::move(s);
  return v;
}

TPropValue TPropValue::Integer(int64_t i) {
  TPropValue v;
  v.Kind = TKind::Integer;
  v.Int = i;
  return v;
}

TPropValue TPropValue::Ident(std::string s) {
  TPropValue v;
  v.Kind = TKind::Ident;
  v.Text = std::move(s);
  return v;
}

TPropValue TPropValue::List(std::vector<TPropValue> items) {
  TPropValue v;
  v.Kind = TKind::List;
  v.Items = std::move(items);
  return v;
}

std::string TPropValue::Describe() const {
  switch (Kind) {
    case TKind::String:
      return "'" + Text + "'";
    case TKind::Integer:
      return std::to_string(Int);
    case TKind::Ident:
      return Text;
    case TKind::List: {
      std::string s = "[";
      for (size_t i = 0; i < Items.size(); ++i) s += (i ? ", " : "") + Items[i].Describe();
      return s + "]";
    }
  }
  return "";
}

bool TIdentMap::ToValue(const std::string& Name, int64_t& Value) const {
  for (const TEntry& e : Entries)
    if (SameText(Name, e.Name)) {
      Value = e.Value;
      return true;
    }
  return false;
}

bool TIdentMap::ToName(int64_t Value, std::string& Name) const {
  for (const TEntry& e : Entries)
    if (e.Value == Value) {
      Name = e.Name;
      return true;
    }
  return false;
}

const TPropInfo* TPropertyTable::Find(const std::string& Name) const {
  for (const TPropertyTable* t = this; t; t = t->FParent)
    for (const TPropInfo& p : t->FProps)
      if (SameText(p.Name, Name)) return &p;
  return nullptr;
}

std::vector<std::string> TPropertyTable::Names() const {
  std::vector<std::string> names = FParent ? FParent->Names() : std::vector<std::string>();
  for (const TPropInfo& p : FProps) names.push_back(p.Name);
  return names;
}

void TPropertyTable::Add(TPropInfo Info) {
  // A class may redefine an inherited property (a different default or
  // setter); its own entry is found first.
  FProps.push_back(std::move(Info));
}

const TPropertyTable* PropertyTableOf(const TObject* Instance) {
  if (!Instance) return nullptr;
  if (auto* c = dynamic_cast<const TComponent*>(Instance)) return c->PropertyTable();
  if (auto* p = dynamic_cast<const TPublishedPersistent*>(Instance)) return p->PropertyTable();
  return nullptr;
}

bool TryTextToInt(const std::string& Text, int64_t& Value) { return TryStrToInt64(Text, Value); }

int64_t PropValueToInt(const TPropValue& V, const std::string& Prop) {
  if (V.Kind == TPropValue::TKind::Integer) return V.Int;
  if (V.Kind == TPropValue::TKind::String) {
    int64_t v;
    if (TryTextToInt(V.Text, v)) return v;
    throw EConvertError("'" + V.Text + "' is not a valid integer value");
  }
  BadValue(V, Prop, "an integer");
}

bool PropValueToBool(const TPropValue& V, const std::string& Prop) {
  if (V.Kind == TPropValue::TKind::Ident || V.Kind == TPropValue::TKind::String) {
    std::string t = Trim(V.Text);
    if (SameText(t, "True")) return true;
    if (SameText(t, "False")) return false;
    if (V.Kind == TPropValue::TKind::String) {
      int64_t n;
      if (TryTextToInt(t, n)) return n != 0;
    }
  }
  if (V.Kind == TPropValue::TKind::Integer) return V.Int != 0;
  BadValue(V, Prop, "a boolean (True or False)");
}

std::string PropValueToString(const TPropValue& V, const std::string& Prop) {
  if (V.Kind == TPropValue::TKind::String) return V.Text;
  BadValue(V, Prop, "a string");
}

int64_t PropValueToIdent(const TPropValue& V, const TIdentMap& Map, const std::string& Prop, bool AllowNumber) {
  int64_t value;
  if (V.Kind == TPropValue::TKind::Ident || V.Kind == TPropValue::TKind::String) {
    std::string t = Trim(V.Text);
    if (Map.ToValue(t, value)) return value;
    if (AllowNumber && V.Kind == TPropValue::TKind::String && TryTextToInt(t, value)) return value;
    throw EConvertError("'" + t + "' is not a value of " + Map.TypeName + " (property " + Prop + ")");
  }
  if (AllowNumber && V.Kind == TPropValue::TKind::Integer) return V.Int;
  BadValue(V, Prop, (std::string("a value of ") + Map.TypeName).c_str());
}

uint64_t PropValueToSet(const TPropValue& V, const TIdentMap& Map, const std::string& Prop) {
  std::vector<std::string> names;
  if (V.Kind == TPropValue::TKind::List) {
    for (const TPropValue& item : V.Items) {
      if (item.Kind != TPropValue::TKind::Ident) BadValue(V, Prop, (std::string("a set of ") + Map.TypeName).c_str());
      names.push_back(item.Text);
    }
  } else if (V.Kind == TPropValue::TKind::String) {
    // Text form "[a, b]" (brackets optional).
    std::string t = Trim(V.Text);
    if (!t.empty() && t.front() == '[') t.erase(0, 1);
    if (!t.empty() && t.back() == ']') t.pop_back();
    size_t start = 0;
    while (start <= t.size()) {
      size_t comma = t.find(',', start);
      std::string name = Trim(t.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (!name.empty()) names.push_back(name);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  } else {
    BadValue(V, Prop, (std::string("a set of ") + Map.TypeName).c_str());
  }
  uint64_t bits = 0;
  for (const std::string& name : names) {
    int64_t element;
    if (!Map.ToValue(name, element) || element < 0 || element > 63)
      throw EConvertError("'" + name + "' is not an element of " + Map.TypeName + " (property " + Prop + ")");
    bits |= uint64_t{1} << element;
  }
  return bits;
}

std::string SetToText(uint64_t Bits, const TIdentMap& Map) {
  std::string s = "[";
  bool first = true;
  for (const TIdentMap::TEntry& e : Map.Entries)
    if (e.Value >= 0 && e.Value < 64 && (Bits & (uint64_t{1} << e.Value))) {
      s += (first ? "" : ",") + std::string(e.Name);
      first = false;
    }
  return s + "]";
}

std::vector<std::string> PropValueToStrings(const TPropValue& V, const std::string& Prop) {
  std::vector<std::string> lines;
  if (V.Kind == TPropValue::TKind::List) {
    for (const TPropValue& item : V.Items) lines.push_back(PropValueToString(item, Prop));
    return lines;
  }
  if (V.Kind != TPropValue::TKind::String) BadValue(V, Prop, "a list of strings");
  // Text as TStrings.Text takes it: CR, LF or CR LF end a line; a last line
  // without an ending still counts.
  const std::string& t = V.Text;
  size_t i = 0;
  while (i < t.size()) {
    size_t e = i;
    while (e < t.size() && t[e] != '\r' && t[e] != '\n') ++e;
    lines.push_back(t.substr(i, e - i));
    if (e < t.size() && t[e] == '\r') ++e;
    if (e < t.size() && t[e] == '\n') ++e;
    i = e;
  }
  return lines;
}

void THandlerTable::AddAny(const std::string& Name, std::any Handler) {
  auto [it, added] = FHandlers.try_emplace(Upper(Name), TEntry{std::move(Handler), FOwner});
  if (!added)
    throw EComponentError("Handler " + Name + " is added twice: by " + it->second.Owner + " and by " + FOwner);
}

std::string THandlerTable::SetOwner(std::string Owner) {
  std::swap(FOwner, Owner);
  return Owner;
}

const std::any* THandlerTable::Find(const std::string& Name) const {
  auto it = FHandlers.find(Upper(Name));
  return it == FHandlers.end() ? nullptr : &it->second.Handler;
}

std::string THandlerTable::Upper(const std::string& s) {
  std::string u = s;
  for (char& c : u) c = UpperChar(c);
  return u;
}

bool ResolvePropertyPath(TObject& Instance, const std::string& Path, TObject*& Holder, const TPropInfo*& Info) {
  std::vector<std::string> parts = SplitPath(Path);
  TObject* cur = &Instance;
  for (size_t i = 0; i < parts.size(); ++i) {
    const TPropertyTable* table = PropertyTableOf(cur);
    if (!table) return false;
    const TPropInfo* p = table->Find(parts[i]);
    if (!p) return false;
    if (i + 1 == parts.size()) {
      Holder = cur;
      Info = p;
      return true;
    }
    if (p->Kind != TPropKind::pkObject) return false;
    cur = p->GetObject(*cur);
    if (!cur) return false;
  }
  return false;
}

void SetPropertyValue(TObject& Instance, const std::string& Path, const TPropValue& Value) {
  TObject* holder;
  const TPropInfo* info;
  if (!ResolvePropertyPath(Instance, Path, holder, info))
    throw EPropertyError(std::string("Class ") + Instance.ClassName() + " has no property " + Path);
  info->Set(*holder, Value);
}

namespace {

// Walks "A.B.rest" from Root through owned components as far as names match.
bool WalkComponents(TComponent* Root, const std::string& Path, TComponent*& Target, std::string& Rest) {
  if (!Root) return false;
  std::vector<std::string> parts = SplitPath(Path);
  TComponent* cur = Root;
  size_t i = 0;
  while (i + 1 < parts.size()) {
    TComponent* next = cur->FindComponent(parts[i]);
    if (!next) break;
    cur = next;
    ++i;
  }
  Rest.clear();
  for (size_t j = i; j < parts.size(); ++j) Rest += (j > i ? "." : "") + parts[j];
  if (Rest.empty()) return false;
  Target = cur;
  return true;
}

}  // namespace

bool SetPropertyByPath(TComponent* Root, const std::string& Path, const std::string& Value) {
  TComponent* target;
  std::string rest;
  if (!WalkComponents(Root, Path, target, rest)) return false;
  TObject* holder;
  const TPropInfo* info;
  if (!ResolvePropertyPath(*target, rest, holder, info)) return false;
  switch (info->Kind) {
    case TPropKind::pkObject:
    case TPropKind::pkEvent:
      return false;
    case TPropKind::pkComponent: {
      TComponent* owner = target->Owner() ? target->Owner() : target;
      TComponent* ref = Trim(Value).empty() ? nullptr : owner->FindComponent(Trim(Value));
      if (!Trim(Value).empty() && !ref) return false;
      if (!info->AcceptsComponent(ref)) return false;
      info->SetComponent(*holder, ref);
      return true;
    }
    default:
      info->Set(*holder, TPropValue::String(Value));
      return true;
  }
}

bool GetPropertyByPath(TComponent* Root, const std::string& Path, std::string& Value) {
  TComponent* target;
  std::string rest;
  if (!WalkComponents(Root, Path, target, rest)) return false;
  TObject* holder;
  const TPropInfo* info;
  if (!ResolvePropertyPath(*target, rest, holder, info)) return false;
  Value = info->GetText(*holder);
  return true;
}

int TCollectionItem::Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }

void TCollectionItem::Changed(bool AllItems) {
  if (FCollection) FCollection->Changed(AllItems ? nullptr : this);
}

TCollection::~TCollection() {
  OnChange = nullptr;
  FItems.clear();
}

TCollectionItem* TCollection::Add() { return Insert(Count()); }

TCollectionItem* TCollection::Insert(int Index) {
  if (Index < 0 || Index > Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  std::unique_ptr<TCollectionItem> item = FFactory(*this);
  TCollectionItem* p = item.get();
  FItems.insert(FItems.begin() + Index, std::move(item));
  Changed(nullptr);
  return p;
}

void TCollection::Delete(int Index) {
  Items(Index);
  FItems.erase(FItems.begin() + Index);
  Changed(nullptr);
}

void TCollection::Clear() {
  if (FItems.empty()) return;
  FItems.clear();
  Changed(nullptr);
}

TCollectionItem* TCollection::Items(int Index) const {
  if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FItems[static_cast<size_t>(Index)].get();
}

int TCollection::IndexOf(const TCollectionItem* Item) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].get() == Item) return static_cast<int>(i);
  return -1;
}

void TCollection::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0 && FPending) {
    FPending = false;
    Changed(nullptr);
  }
}

void TCollection::Changed(TCollectionItem* Item) {
  if (FUpdateCount > 0) {
    FPending = true;
    return;
  }
  if (OnChange) OnChange(Item);
}
