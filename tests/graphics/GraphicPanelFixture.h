// A bare form of the test's own, named as the main form with its data
// area: the graphics panel's owner loads the panel into it when the first
// view asks for it.
#pragma once

#include "ui/ExtCtrls.h"
#include "ui/Forms.h"

inline TForm* NewGraphicPanelForm() {
  auto* form = new TForm(Application);
  form->SetName("PRBWForm");
  form->SetBounds(0, 0, 800, 560);
  auto* data = new TPanel(form);
  data->SetName("DataPanel");
  data->SetParent(form);
  data->SetAlign(TAlign::alClient);
  return form;
}
