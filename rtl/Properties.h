// Published properties by name.
//
// Every class with published properties has one TPropertyTable that names
// them, each with a typed getter and setter, and points to its parent
// class's table; a lookup walks up that chain. Form descriptions set
// properties through it (typed literals, errors raise), and so do language
// files ("Form.Component.property" = text; unknown names are skipped).
//
//   const TPropertyTable& TPanel::ClassProperties() {
//     static const TPropertyTableOf<TPanel> t("TPanel", &TCustomControl::ClassProperties(),
//       [](auto& p) {
//         p.Integer("BevelWidth", [](TPanel& c) { return c.BevelWidth(); },
//                                 [](TPanel& c, int32_t v) { c.SetBevelWidth(v); });
//       });
//     return t;
//   }
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "rtl/Errors.h"
#include "rtl/Object.h"

class TComponent;

PRBW_EXCEPTION(EPropertyError, Exception);

// A property value as written in a form description, or plain text (the
// language files give every value as text).
struct TPropValue {
  enum class TKind { String, Integer, Ident, List };
  TKind Kind = TKind::String;
  std::string Text;              // String and Ident
  int64_t Int = 0;               // Integer
  std::vector<TPropValue> Items; // List: "[a, b]" or ["x", "y"]

  static TPropValue String(std::string s);
  static TPropValue Integer(int64_t v);
  static TPropValue Ident(std::string s);
  static TPropValue List(std::vector<TPropValue> items);
  // How the value reads in a message.
  std::string Describe() const;
};

// Identifiers of an enumeration, a set's elements or the named values of an
// integer type (colours "clBtnFace", cursors "crHourGlass").
struct TIdentMap {
  struct TEntry {
    const char* Name;
    int64_t Value;
  };
  const char* TypeName;
  std::vector<TEntry> Entries;

  // Case-insensitive; false when the name is not one of the entries.
  bool ToValue(const std::string& Name, int64_t& Value) const;
  // The first name of Value; false when none.
  bool ToName(int64_t Value, std::string& Name) const;
};

enum class TPropKind { pkString, pkInteger, pkBoolean, pkEnum, pkSet, pkIdentInt, pkStrings, pkObject, pkComponent, pkEvent };

struct TPropInfo {
  std::string Name;
  TPropKind Kind = TPropKind::pkString;
  const TIdentMap* Idents = nullptr;
  // Converts Value to the property's type and sets it; raises
  // EConvertError or EPropertyError when Value does not fit.
  std::function<void(TObject&, const TPropValue&)> Set;
  // The current value as text ("" for objects and events).
  std::function<std::string(TObject&)> GetText;
  std::function<TObject*(TObject&)> GetObject;                 // pkObject
  std::function<void(TObject&, TComponent*)> SetComponent;     // pkComponent
  std::function<void(TObject&, const std::any&)> SetEvent;     // pkEvent
  std::function<bool(const TComponent*)> AcceptsComponent;     // pkComponent
};

class TPropertyTable {
 public:
  TPropertyTable(const char* ClassName, const TPropertyTable* Parent) : FClassName(ClassName), FParent(Parent) {}
  TPropertyTable(const TPropertyTable&) = delete;
  TPropertyTable& operator=(const TPropertyTable&) = delete;

  const char* ClassName() const { return FClassName; }
  const TPropertyTable* Parent() const { return FParent; }
  // Looks the name up here and then in the parent tables, without regard to case.
  const TPropInfo* Find(const std::string& Name) const;
  // Every property name, the parents' first.
  std::vector<std::string> Names() const;
  void Add(TPropInfo Info);

 private:
  const char* FClassName;
  const TPropertyTable* FParent;
  std::vector<TPropInfo> FProps;
};

// Objects that are not components but carry published properties (fonts,
// collection items) derive from this.
class TPublishedPersistent : public TPersistent {
 public:
  PRBW_CLASS(TPublishedPersistent)
  virtual const TPropertyTable* PropertyTable() const { return nullptr; }
};

class TCollection;

// An item of a TCollection (list-view columns, status-bar panels). Items
// report their changes to the collection, which tells its owner.
class TCollectionItem : public TPublishedPersistent {
 public:
  explicit TCollectionItem(TCollection* ACollection) : FCollection(ACollection) {}
  PRBW_CLASS(TCollectionItem)
  TCollection* Collection() const { return FCollection; }
  int Index() const;

 protected:
  // AllItems: the change affects the layout of every item.
  void Changed(bool AllItems);

 private:
  TCollection* FCollection;
};

// A list of items made by the collection's factory and freed with it.
class TCollection : public TPublishedPersistent {
 public:
  using TItemFactory = std::function<std::unique_ptr<TCollectionItem>(TCollection&)>;
  explicit TCollection(TItemFactory Factory) : FFactory(std::move(Factory)) {}
  ~TCollection() override;
  PRBW_CLASS(TCollection)

  TCollectionItem* Add();
  TCollectionItem* Insert(int Index);
  void Delete(int Index);
  void Clear();
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises EListError for an index out of range.
  TCollectionItem* Items(int Index) const;
  template <class T>
  T* ItemAs(int Index) const {
    return static_cast<T*>(Items(Index));
  }
  int IndexOf(const TCollectionItem* Item) const;
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  // The item changed, or (nullptr) the whole collection did.
  std::function<void(TCollectionItem* Item)> OnChange;
  void Changed(TCollectionItem* Item);

 private:
  TItemFactory FFactory;
  std::vector<std::unique_ptr<TCollectionItem>> FItems;
  int FUpdateCount = 0;
  bool FPending = false;
};

// The property table of Instance's class, nullptr for an object without one.
const TPropertyTable* PropertyTableOf(const TObject* Instance);

// Conversions used by the tables; they raise EConvertError naming Prop.
int64_t PropValueToInt(const TPropValue& V, const std::string& Prop);
bool PropValueToBool(const TPropValue& V, const std::string& Prop);
std::string PropValueToString(const TPropValue& V, const std::string& Prop);
int64_t PropValueToIdent(const TPropValue& V, const TIdentMap& Map, const std::string& Prop, bool AllowNumber);
uint64_t PropValueToSet(const TPropValue& V, const TIdentMap& Map, const std::string& Prop);
std::vector<std::string> PropValueToStrings(const TPropValue& V, const std::string& Prop);
std::string SetToText(uint64_t Bits, const TIdentMap& Map);
// Text to integer with StrToInt's rules (rtl/Strings.h); false for anything else.
bool TryTextToInt(const std::string& Text, int64_t& Value);

template <class C>
class TPropertyTableOf : public TPropertyTable {
 public:
  template <class Define>
  TPropertyTableOf(const char* ClassName, const TPropertyTable* Parent, Define Def) : TPropertyTable(ClassName, Parent) {
    Def(*this);
  }

  template <class G, class S>
  TPropertyTableOf& String(const char* Name, G Get, S Set) {
    TPropInfo p;
    p.Name = Name;
    p.Kind = TPropKind::pkString;
    std::string n = Name;
    p.Set = [Set, n](TObject& o, const TPropValue& v) { Set(Self(o), PropValueToString(v, n)); };
    p.GetText = [Get](TObject& o) { return std::string(Get(Self(o))); };
    Add(std::move(p));
    return *this;
  }

  // The getter's type sets the range: a value that does not fit raises.
  template <class G, class S>
  TPropertyTableOf& Integer(const char* Name, G Get, S Set) {
    using R = std::decay_t<decltype(Get(std::declval<C&>()))>;
    TPropInfo p;
    p.Name = Name;
    p.Kind = TPropKind::pkInteger;
    std::string n = Name;
    p.Set = [Set, n](TObject& o, const TPropValue& v) { Set(Self(o), CheckRange<R>(PropValueToInt(v, n), n)); };
    p.GetText = [Get](TObject& o) { return std::to_string(static_cast<int64_t>(Get(Self(o)))); };
    Add(std::move(p));
    return *this;
  }

  template <class G, class S>
  TPropertyTableOf& Boolean(const char* Name, G Get, S Set) {
    TPropInfo p;
    p.Name = Name;
    p.Kind = TPropKind::pkBoolean;
    std::string n = Name;
    p.Set = [Set, n](TObject& o, const TPropValue& v) { Set(Self(o), PropValueToBool(v, n)); };
    p.GetText = [Get](TObject& o) { return std::string(Get(Self(o)) ? "True" : "False"); };
    Add(std::move(p));
    return *this;
  }

  // Enumerations by identifier; the getter returns the enum type.
  template <class G, class S>
  TPropertyTableOf& Enum(const char* Name, const TIdentMap& Map, G Get, S Set) {
    using E = std::decay_t<decltype(Get(std::declval<C&>()))>;
    TPropInfo p;
    p.Name = Name;
    p.Kind = TPropKind::pkEnum;
    p.Idents = &Map;
    std::string n = Name;
    const TIdentMap* m = &Map;
    p.Set = [Set, n, m](TObject& o, const TPropValue& v) { Set(Self(o), static_cast<E>(PropValueToIdent(v, *m, n, false))); };
    p.GetText = [Get, m](TObject& o) {
      std::string s;
      m->ToName(static_cast<int64_t>(Get(Self(o))), s);
      return s;
    };
    Add(std::move(p));
    return *this;
  }

  // Sets as bit masks: bit i is the element whose value is i.
  template <class G, class S>
  TPropertyTableOf& Set(const char* Name, const TIdentMap& Map, G Get, S Set) {
    TPropInfo p;
    p.Name = Name;
    p.Kind = TPropKind::pkSet;
    p.Idents = &Map;
    std::string n = Name;
    const TIdentMap* m = &Map;
    p.Set = [Set, n, m](TObject& o, const TPropValue& v) { Set(Self(o), PropValueToSet(v, *m, n)); };
    p.GetText = [Get, m](TObject& o) { return SetToText(static_cast<uint64_t>(Get(Self(o))), *m); };
    Add(std::move(p));
    return *this;
  }

  // Integers that also take names: colours, cursors, shortcuts.
  template <class G, class S>
  TPropertyTableOf& Ident(const char* Name, const TIdentMap& Map, G Get, S Set) {
    using R = std::decay_t<decltype(Get(std::declval<C&>()))>;
    TPropInfo p;
    p.Name = Name;
    p.Kind = TPropKind::pkIdentInt;
    p.Idents = &Map;
    std::string n = Name;
    const TIdentMap* m = &Map;
    p.Set = [Set, n, m](TObject& o, const TPropValue& v) { Set(Self(o), static_cast<R>(PropValueToIdent(v, *m, n, true))); };
    p.GetText = [Get, m](TObject& o) {
      int64_t value = static_cast<int64_t>(Get(Self(o)));
      std::string s;
      if (!m->ToName(value, s)) s = std::to_string(value);
      return s;
    };
    Add(std::move(p));
    return *this;
  }

  // String lists: set from a list literal or from text split at line breaks.
  template <class G, class S>
  TPropertyTableOf& Strings(const char* Name, G Get, S Set) {
    TPropInfo p;
    p.Name = Name;
    p.Kind = TPropKind::pkStrings;
    std::string n = Name;
    p.Set = [Set, n](TObject& o, const TPropValue& v) { Set(Self(o), PropValueToStrings(v, n)); };
    p.GetText = [Get](TObject& o) {
      std::string s;
      for (const std::string& line : Get(Self(o))) s += line + "\r\n";
      return s;
    };
    Add(std::move(p));
    return *this;
  }

  // Nested objects (Font.Size): the getter returns the object whose own
  // table holds the rest of the path.
  template <class G>
  TPropertyTableOf& Object(const char* Name, G Get) {
    TPropInfo p;
    p.Name = Name;
    p.Kind = TPropKind::pkObject;
    std::string n = Name;
    p.GetObject = [Get](TObject& o) -> TObject* { return Get(Self(o)); };
    p.Set = [n](TObject&, const TPropValue&) { throw EPropertyError("Property " + n + " is an object; set its properties"); };
    p.GetText = [](TObject&) { return std::string(); };
    Add(std::move(p));
    return *this;
  }

  // References to other components by name (PopupMenu = PopupMenu1).
  template <class T, class S>
  TPropertyTableOf& Component(const char* Name, S Set) {
    TPropInfo p;
    p.Name = Name;
    p.Kind = TPropKind::pkComponent;
    std::string n = Name;
    p.SetComponent = [Set](TObject& o, TComponent* c) { Set(Self(o), dynamic_cast<T*>(c)); };
    p.AcceptsComponent = [](const TComponent* c) { return c == nullptr || dynamic_cast<const T*>(c) != nullptr; };
    p.Set = [n](TObject&, const TPropValue&) { throw EPropertyError("Property " + n + " takes a component name"); };
    p.GetText = [](TObject&) { return std::string(); };
    Add(std::move(p));
    return *this;
  }

  // Events set through a setter (slots with side effects, TTimer.OnTimer).
  template <class Sig, class S>
  TPropertyTableOf& EventBy(const char* Name, S Setter) {
    TPropInfo p;
    p.Name = Name;
    p.Kind = TPropKind::pkEvent;
    std::string n = Name;
    p.SetEvent = [Setter, n](TObject& o, const std::any& h) {
      const auto* f = std::any_cast<std::function<Sig>>(&h);
      if (!f) throw EPropertyError("The handler does not match event " + n);
      Setter(Self(o), *f);
    };
    p.Set = [n](TObject&, const TPropValue&) { throw EPropertyError("Event " + n + " takes a handler name"); };
    p.GetText = [](TObject&) { return std::string(); };
    Add(std::move(p));
    return *this;
  }

  // Event slots; a handler is bound by name through a THandlerTable.
  template <class Sig>
  TPropertyTableOf& Event(const char* Name, std::function<Sig> C::*Slot) {
    TPropInfo p;
    p.Name = Name;
    p.Kind = TPropKind::pkEvent;
    std::string n = Name;
    p.SetEvent = [Slot, n](TObject& o, const std::any& h) {
      const auto* f = std::any_cast<std::function<Sig>>(&h);
      if (!f) throw EPropertyError("The handler does not match event " + n);
      Self(o).*Slot = *f;
    };
    p.Set = [n](TObject&, const TPropValue&) { throw EPropertyError("Event " + n + " takes a handler name"); };
    p.GetText = [](TObject&) { return std::string(); };
    Add(std::move(p));
    return *this;
  }

 private:
  static C& Self(TObject& o) { return static_cast<C&>(o); }

  template <class R>
  static R CheckRange(int64_t v, const std::string& n) {
    if constexpr (std::is_integral_v<R> && !std::is_same_v<R, bool> && sizeof(R) < sizeof(int64_t)) {
      if (v < static_cast<int64_t>(std::numeric_limits<R>::min()) || v > static_cast<int64_t>(std::numeric_limits<R>::max()))
        throw EConvertError(std::to_string(v) + " is out of range for property " + n);
    }
    return static_cast<R>(v);
  }
};

// Handlers by name for the events of one form's description: the form adds
// its member functions before it loads ("FormCreate" -> &TMyForm::FormCreate).
// One name has one handler: a second Add of a name (in any case) raises
// EComponentError naming both owners, so a control never binds another
// owner's handler by a name that happens to be the same.
class THandlerTable {
 public:
  template <class F, class R, class... A>
  void Add(const std::string& Name, F* Self, R (F::*Method)(A...)) {
    Add(Name, std::function<R(A...)>([Self, Method](A... args) -> R { return (Self->*Method)(std::forward<A>(args)...); }));
  }
  template <class Sig>
  void Add(const std::string& Name, std::function<Sig> Handler) {
    AddAny(Name, std::any(std::move(Handler)));
  }
  // Who adds the handlers that follow (a view of the main form); "the form"
  // until set. Returns the owner before.
  std::string SetOwner(std::string Owner);
  // nullptr when no handler of that name was added.
  const std::any* Find(const std::string& Name) const;
  bool Empty() const { return FHandlers.empty(); }

 private:
  struct TEntry {
    std::any Handler;
    std::string Owner;
  };
  void AddAny(const std::string& Name, std::any Handler);
  static std::string Upper(const std::string& s);
  std::map<std::string, TEntry> FHandlers;
  std::string FOwner = "the form";
};

// Sets a published property of Instance from a typed value; Path may go
// through nested objects ("Font.Size"). Raises EPropertyError for an unknown
// property and EConvertError for a value that does not fit.
void SetPropertyValue(TObject& Instance, const std::string& Path, const TPropValue& Value);
// Resolves a path ending in a property: the object that holds it and its
// info; false when some name on the way is unknown.
bool ResolvePropertyPath(TObject& Instance, const std::string& Path, TObject*& Holder, const TPropInfo*& Info);

// "Component.Component.property" from Root: components are looked up by
// name among the owned components, then the rest is a property path. Sets
// the property from text and returns true; returns false, raising nothing,
// when a component or property is unknown. A value that does not convert
// (a non-number for an integer) still raises EConvertError.
bool SetPropertyByPath(TComponent* Root, const std::string& Path, const std::string& Value);
// The current value of the property as text; false when unknown.
bool GetPropertyByPath(TComponent* Root, const std::string& Path, std::string& Value);
