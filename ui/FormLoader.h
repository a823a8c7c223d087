// Creating components from form descriptions: the class registry (class
// name -> factory) and the loader that builds a form's components from the
// parsed tree, sets their properties, binds events by handler name and
// resolves references between components.
#pragma once

#include <functional>
#include <string>

#include "rtl/Component.h"
#include "ui/FormText.h"

class TForm;

PRBW_EXCEPTION(EClassNotFound, Exception);
PRBW_EXCEPTION(EResNotFound, Exception);

using TComponentFactory = std::function<TComponent*(TComponent* Owner)>;
// Each library lists its classes in one Register...ComponentClasses
// function (ui/Classes.h); the program and the tests call those first.
void RegisterComponentClass(const std::string& ClassName, TComponentFactory Factory);
template <class T>
void RegisterComponentClass(const std::string& ClassName) {
  RegisterComponentClass(ClassName, [](TComponent* Owner) -> TComponent* { return new T(Owner); });
}
bool ComponentClassRegistered(const std::string& ClassName);
// Raises EClassNotFound "Class TFoo not found".
TComponent* CreateComponent(const std::string& ClassName, TComponent* Owner);

// The text of an RCDATA resource of the program; raises EResNotFound.
std::string LoadDescriptionResource(const std::string& Name);

class TFormLoader {
 public:
  // Raises EFormDescriptionError "Source line N: cause" for an unknown
  // class, property, handler or component, or a value that does not fit.
  static void Load(TForm& Form, const TDescObject& Root, const std::string& Source);
  // Adds a description to a form that exists already: components the form
  // owns are found by name (and must be of the class written) and only
  // their described properties applied; every other object is created with
  // the form as its owner and put in its parent. So one description can add
  // the inner controls of a panel another description made. The root may
  // name the form itself. A control (or menu item) found by name inside
  // another parent than the one the description gives raises
  // EComponentError "Source line N: X is in A, not in B". Events bind to
  // Handlers first, then to the form's own handlers. Components made before
  // an error stay with the form.
  static void Merge(TForm& Form, const TDescObject& Root, const std::string& Source,
                    const THandlerTable& Handlers);
};
