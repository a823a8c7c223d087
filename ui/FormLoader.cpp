#include "ui/FormLoader.h"

#include <map>

#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "ui/Forms.h"

namespace {

std::map<std::string, TComponentFactory>& Registry() {
  static std::map<std::string, TComponentFactory> map;
  return map;
}

struct TFixup {
  TObject* Holder;
  const TPropInfo* Info;
  std::string Target;
  int Line;
};

// Where each component of a form was described (the source and line of
// the description that made it or first gave it properties), by upper-case
// name, and where each of its events was bound. The form owns it as an unnamed component, so it goes with the form.
class TDescriptionRecord : public TComponent {
 public:
  explicit TDescriptionRecord(TComponent* AOwner) : TComponent(AOwner) {}
  PRBW_CLASS(TDescriptionRecord)
  struct TAt {
    const TComponent* Component = nullptr;
    std::string Source;
    int Line = 0;
  };
  std::map<std::string, TAt> At;
  // The events bound, by upper-case "Name.Event".
  std::map<std::string, TAt> Events;

  static TDescriptionRecord& Of(TForm& Form) {
    for (int i = 0; i < Form.ComponentCount(); ++i)
      if (auto* r = dynamic_cast<TDescriptionRecord*>(Form.Components(i))) return *r;
    return *new TDescriptionRecord(&Form);
  }
};

// Loads a whole form (Merge false) or adds to a form that exists (Merge
// true: components the form owns are found by name and only their
// described properties applied; Extra handlers are looked up before the
// form's own).
class TLoader {
 public:
  TLoader(TForm& Form, const std::string& Source, bool Merge, const THandlerTable* Extra)
      : FForm(Form), FSource(Source), FMerge(Merge), FExtra(Extra) {}

  void Run(const TDescObject& Root) {
    if (FMerge) {
      TComponent* root = nullptr;
      bool made = false;
      Guard(Root.Line, [&] {
        root = Existing(Root);
        if (!root) {
          root = Create(Root, FForm);
          made = true;
        }
      });
      Describe(*root, Root, made);
      ApplyObject(*root, Root);
    } else {
      Guard(Root.Line, [&] {
        if (!Root.Name.empty()) FForm.SetName(Root.Name);
      });
      Describe(FForm, Root, true);
      ApplyObject(FForm, Root);
    }
    for (const TFixup& f : FFixups) {
      Guard(f.Line, [&] {
        TComponent* target = SameText(f.Target, FForm.Name()) ? &FForm : FForm.FindComponent(f.Target);
        if (!target) throw EPropertyError("no component named " + f.Target + " for " + f.Info->Name);
        if (!f.Info->AcceptsComponent(target))
          throw EPropertyError(f.Target + " (" + target->ClassName() + ") does not fit property " + f.Info->Name);
        f.Info->SetComponent(*f.Holder, target);
      });
    }
    if (FMerge) return;
    for (const auto& field : FForm.FieldBindings()) {
      TComponent* c = FForm.FindComponent(field.Name);
      if (!c || !field.Bind(c))
        throw EFormDescriptionError(FSource + ": the form needs a component " + field.Name +
                                    (c ? std::string(" of another class than ") + c->ClassName() : std::string(", which is missing")));
    }
  }

 private:
  template <class F>
  void Guard(int Line, F Body) {
    try {
      Body();
    } catch (const EFormDescriptionError&) {
      throw;
    } catch (const std::exception& e) {
      throw EFormDescriptionError(FSource + " line " + std::to_string(Line) + ": " + e.what());
    }
  }

  void ApplyProperty(TObject& Target, const TDescProperty& P) {
    Guard(P.Line, [&] {
      TObject* holder;
      const TPropInfo* info;
      if (!ResolvePropertyPath(Target, P.Path, holder, info))
        throw EPropertyError(std::string("unknown property ") + P.Path + " of " + Target.ClassName());
      if (info->Kind == TPropKind::pkEvent) {
        if (P.Value.Kind != TPropValue::TKind::Ident) throw EPropertyError("event " + P.Path + " takes a handler name");
        const std::any* h = FExtra ? FExtra->Find(P.Value.Text) : nullptr;
        if (!h) h = FForm.Handlers().Find(P.Value.Text);
        if (!h) throw EPropertyError("the form has no handler " + P.Value.Text + " for " + P.Path);
        info->SetEvent(*holder, *h);
      } else if (info->Kind == TPropKind::pkComponent) {
        if (P.Value.Kind != TPropValue::TKind::Ident) throw EPropertyError("property " + P.Path + " takes a component name");
        FFixups.push_back({holder, info, P.Value.Text, P.Line});
      } else {
        info->Set(*holder, P.Value);
      }
    });
  }

  void ApplyCollection(TObject& Target, const TDescCollection& C) {
    TCollection* coll = nullptr;
    Guard(C.Line, [&] {
      TObject* holder;
      const TPropInfo* info;
      if (!ResolvePropertyPath(Target, C.Name, holder, info) || info->Kind != TPropKind::pkObject ||
          !(coll = dynamic_cast<TCollection*>(info->GetObject(*holder))))
        throw EPropertyError(std::string("no collection ") + C.Name + " in " + Target.ClassName());
    });
    TUpdateScope update(*coll);
    for (const TDescItem& item : C.Items) {
      TCollectionItem* it = nullptr;
      Guard(item.Line, [&] { it = coll->Add(); });
      for (const TDescProperty& p : item.Properties) ApplyProperty(*it, p);
      for (const TDescCollection& sub : item.Collections) ApplyCollection(*it, sub);
    }
  }

  void ApplyObject(TComponent& Target, const TDescObject& D) {
    for (const TDescProperty& p : D.Properties) ApplyProperty(Target, p);
    for (const TDescCollection& c : D.Collections) ApplyCollection(Target, c);
    for (const TDescObject& child : D.Children) {
      TComponent* comp = nullptr;
      Guard(child.Line, [&] {
        if (FMerge) comp = Existing(child);
      });
      if (comp) {
        CheckPlace(*comp, Target, child);
        Describe(*comp, child, false);
      } else {
        Guard(child.Line, [&] { comp = Create(child, Target); });
        Describe(*comp, child, true);
      }
      ApplyObject(*comp, child);
    }
  }

  // A component found by name must be where the description puts it: one
  // sitting elsewhere belongs to another panel, which the description would
  // silently take over.
  void CheckPlace(TComponent& Found, TComponent& Parent, const TDescObject& D) {
    if (!Found.HasParent()) return;
    TComponent* actual = Found.GetParentComponent();
    if (actual == &Parent) return;
    throw EComponentError(FSource + " line " + std::to_string(D.Line) + ": " + D.Name + " is in " + NameOf(actual) +
                          ", not in " + NameOf(&Parent));
  }

  // A component has one description: the one that made it or first gave
  // it properties. A block naming an existing component without setting
  // anything is only the way to its children, and one that only binds
  // events to handlers wires it (a view's handlers on the main form's
  // buttons). Anything more on a component described before would silently
  // override that description, and a second binding of one event the
  // first: both raise naming the two places.
  void Describe(TComponent& C, const TDescObject& D, bool Made) {
    const std::string key = UpperCase(C.Name());
    if (key.empty()) return;
    if (!FRecord) FRecord = &TDescriptionRecord::Of(FForm);
    bool eventsOnly = D.Collections.empty();
    for (const TDescProperty& p : D.Properties) {
      TObject* holder;
      const TPropInfo* info;
      if (!ResolvePropertyPath(C, p.Path, holder, info) || info->Kind != TPropKind::pkEvent) {
        eventsOnly = false;
        continue;
      }
      Record(FRecord->Events, &C, key + "." + UpperCase(p.Path), C.Name() + "." + p.Path + " is bound twice", p.Line);
    }
    if (!Made && eventsOnly) return;
    Record(FRecord->At, &C, key, C.Name() + " is described twice", D.Line);
  }

  void Record(std::map<std::string, TDescriptionRecord::TAt>& All, const TComponent* C, const std::string& Key,
              const std::string& Twice, int Line) {
    auto it = All.find(Key);
    if (it != All.end() && it->second.Component == C)
      throw EComponentError(Twice + ": in " + it->second.Source + " line " + std::to_string(it->second.Line) + " and in " +
                            FSource + " line " + std::to_string(Line));
    All[Key] = {C, FSource, Line};
  }

  static std::string NameOf(const TComponent* C) {
    if (!C) return "no parent";
    return C->Name().empty() ? std::string("an unnamed ") + C->ClassName() : C->Name();
  }

  TComponent* Create(const TDescObject& D, TComponent& Parent) {
    TComponent* comp = CreateComponent(D.ClassName, &FForm);
    {
      TFailGuard drop([comp] { delete comp; });
      comp->SetName(D.Name);
    }
    comp->SetParentComponent(&Parent);
    return comp;
  }

  // The form itself (whatever class the description gives it) or one of
  // its components of that name, which must be of the class written;
  // nullptr when there is none.
  TComponent* Existing(const TDescObject& D) {
    if (SameText(D.Name, FForm.Name())) return &FForm;
    TComponent* c = FForm.FindComponent(D.Name);
    if (c && !SameText(c->ClassName(), D.ClassName))
      throw EPropertyError(D.Name + " is a " + c->ClassName() + ", not a " + D.ClassName);
    return c;
  }

  TForm& FForm;
  const std::string& FSource;
  bool FMerge;
  const THandlerTable* FExtra;
  TDescriptionRecord* FRecord = nullptr;
  std::vector<TFixup> FFixups;
};

}  // namespace

void RegisterComponentClass(const std::string& ClassName, TComponentFactory Factory) {
  Registry()[UpperCase(ClassName)] = std::move(Factory);
}

bool ComponentClassRegistered(const std::string& ClassName) { return Registry().count(UpperCase(ClassName)) != 0; }

TComponent* CreateComponent(const std::string& ClassName, TComponent* Owner) {
  auto it = Registry().find(UpperCase(ClassName));
  if (it == Registry().end()) throw EClassNotFound("Class " + ClassName + " not found");
  return it->second(Owner);
}

std::string LoadDescriptionResource(const std::string& Name) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC res = FindResourceA(module, Name.c_str(), reinterpret_cast<LPCSTR>(RT_RCDATA));
  if (!res) throw EResNotFound("Resource " + Name + " not found");
  HGLOBAL data = LoadResource(module, res);
  DWORD size = SizeofResource(module, res);
  const char* p = data ? static_cast<const char*>(LockResource(data)) : nullptr;
  if (!p) throw EResNotFound("Resource " + Name + " cannot be loaded");
  return std::string(p, size);
}

void TFormLoader::Load(TForm& Form, const TDescObject& Root, const std::string& Source) {
  TLoader(Form, Source, false, nullptr).Run(Root);
}

void TFormLoader::Merge(TForm& Form, const TDescObject& Root, const std::string& Source,
                        const THandlerTable& Handlers) {
  TLoader(Form, Source, true, &Handlers).Run(Root);
}
