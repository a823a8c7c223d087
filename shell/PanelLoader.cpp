#include "shell/PanelLoader.h"

#include <vector>

#include "rtl/Strings.h"
#include "ui/FormLoader.h"
#include "ui/FormText.h"
#include "ui/Forms.h"

namespace {

struct TFixup {
  TObject* Holder;
  const TPropInfo* Info;
  std::string Target;
  int Line;
};

class TPanelLoader {
 public:
  TPanelLoader(TForm& Form, const std::string& Source, const THandlerTable& Handlers)
      : FForm(Form), FSource(Source), FHandlers(Handlers) {}

  void Run(const TDescObject& Root) {
    TComponent* root = nullptr;
    Guard(Root.Line, [&] {
      root = Existing(Root);
      if (!root) root = Create(Root, FForm);
    });
    Apply(*root, Root);
    for (const TFixup& f : FFixups) {
      Guard(f.Line, [&] {
        TComponent* target = SameText(f.Target, FForm.Name()) ? &FForm : FForm.FindComponent(f.Target);
        if (!target) throw EPropertyError("no component named " + f.Target + " for " + f.Info->Name);
        if (!f.Info->AcceptsComponent(target))
          throw EPropertyError(f.Target + " (" + target->ClassName() + ") does not fit property " + f.Info->Name);
        f.Info->SetComponent(*f.Holder, target);
      });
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

  void ApplyProperty(TObject& Target, const TDescProperty& P) {
    Guard(P.Line, [&] {
      TObject* holder;
      const TPropInfo* info;
      if (!ResolvePropertyPath(Target, P.Path, holder, info))
        throw EPropertyError(std::string("unknown property ") + P.Path + " of " + Target.ClassName());
      if (info->Kind == TPropKind::pkEvent) {
        if (P.Value.Kind != TPropValue::TKind::Ident) throw EPropertyError("event " + P.Path + " takes a handler name");
        const std::any* h = FHandlers.Find(P.Value.Text);
        if (!h) h = FForm.Handlers().Find(P.Value.Text);
        if (!h) throw EPropertyError("no handler " + P.Value.Text + " for " + P.Path);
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
    coll->BeginUpdate();
    try {
      for (const TDescItem& item : C.Items) {
        TCollectionItem* it = nullptr;
        Guard(item.Line, [&] { it = coll->Add(); });
        for (const TDescProperty& p : item.Properties) ApplyProperty(*it, p);
        for (const TDescCollection& sub : item.Collections) ApplyCollection(*it, sub);
      }
    } catch (...) {
      coll->EndUpdate();
      throw;
    }
    coll->EndUpdate();
  }

  void Apply(TComponent& Target, const TDescObject& D) {
    for (const TDescProperty& p : D.Properties) ApplyProperty(Target, p);
    for (const TDescCollection& c : D.Collections) ApplyCollection(Target, c);
    for (const TDescObject& child : D.Children) {
      TComponent* comp = nullptr;
      Guard(child.Line, [&] {
        comp = Existing(child);
        if (!comp) comp = Create(child, Target);
      });
      Apply(*comp, child);
    }
  }

  TComponent* Create(const TDescObject& D, TComponent& Parent) {
    TComponent* comp = CreateComponent(D.ClassName, &FForm);
    try {
      comp->SetName(D.Name);
    } catch (...) {
      delete comp;
      throw;
    }
    comp->SetParentComponent(&Parent);
    return comp;
  }

  TForm& FForm;
  const std::string& FSource;
  const THandlerTable& FHandlers;
  std::vector<TFixup> FFixups;
};

}  // namespace

void LoadPanelDescription(TForm& Form, const std::string& Text, const std::string& Source,
                          const THandlerTable& Handlers) {
  TDescObject root = ParseFormDescription(Text, Source);
  TPanelLoader(Form, Source, Handlers).Run(root);
}
