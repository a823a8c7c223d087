#include "widgets/dock/Classes.h"

#include "ui/FormLoader.h"
#include "widgets/dock/DockToolbar.h"
#include "widgets/dock/EdgeDock.h"

void RegisterDockComponentClasses() {
  RegisterComponentClass<TDockToolbar>("TDockToolbar");
  RegisterComponentClass<TDockToolbarSep>("TDockToolbarSep");
  RegisterComponentClass<TEdgeDock>("TEdgeDock");
}
