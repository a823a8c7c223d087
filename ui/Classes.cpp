#include "ui/Classes.h"

#include "ui/FormLoader.h"
#include "ui/Menus.h"

void RegisterStandardComponentClasses() {
  RegisterComponentClass<TMainMenu>("TMainMenu");
  RegisterComponentClass<TPopupMenu>("TPopupMenu");
  RegisterComponentClass<TMenuItem>("TMenuItem");
}
