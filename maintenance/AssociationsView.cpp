#include "maintenance/AssociationsView.h"

#include <memory>

#include "maintenance/RegExt.h"
#include "framework/ViewHost.h"

void TAssociationsView::Fill(TViewHost& Host) {
  // Freed through Free, so the form's OnDestroy runs while it is whole.
  auto free = [](TRegForm* Form) { Form->Free(); };
  std::unique_ptr<TRegForm, decltype(free)> form(new TRegForm(&Host.HostForm()), free);
  Host.ShowModalDialog(*form);
}
