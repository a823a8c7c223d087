// The main form's graphics panel as the graphics views find it, on a bare
// form of the test's own.
#pragma once

#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

inline TForm* NewGraphicPanelForm() {
  auto* form = new TForm(Application);
  form->SetName("PRBWForm");
  form->SetBounds(0, 0, 800, 560);
  auto panel = [&](const char* Name, TWinControl* Parent, TAlign Align, int Size = 30) {
    auto* p = new TPanel(form);
    p->SetName(Name);
    p->SetParent(Parent);
    p->SetAlign(Align);
    if (Align == TAlign::alLeft) p->SetWidth(Size);
    else p->SetHeight(Size);
    return p;
  };
  TPanel* data = panel("DataPanel", form, TAlign::alClient);
  TPanel* graphic = panel("GraphicPanel", data, TAlign::alClient);
  TPanel* left1 = panel("GraphicPanelLeft1", graphic, TAlign::alLeft, 220);
  panel("GraphicLowerPanel", left1, TAlign::alBottom, 120)->Hide();
  panel("Panel37", left1, TAlign::alClient);
  TPanel* left2 = panel("GraphicPanelLeft2", graphic, TAlign::alLeft, 180);
  left2->Hide();
  auto* folder = new TEdit(form);
  folder->SetName("CaptureFolderEdit");
  folder->SetParent(left2);
  folder->SetBounds(8, 26, 164, 21);
  panel("Panel22", graphic, TAlign::alTop)->Hide();
  TPanel* buttons = panel("GraphicLowerBtnPanel", graphic, TAlign::alBottom, 32);
  buttons->Hide();
  for (const char* n : {"IconsInFileBtn", "IconsInFolderBtn"}) {
    auto* b = new TButton(form);
    b->SetName(n);
    b->SetParent(buttons);
  }
  panel("Panel29", graphic, TAlign::alTop, 200);
  TPanel* p24 = panel("Panel24", graphic, TAlign::alClient);
  panel("Panel34", p24, TAlign::alClient);
  panel("Panel95", graphic, TAlign::alClient)->Hide();
  return form;
}
