#include "maintenance/TweakUIView.h"

#include <memory>

#include "maintenance/DesktopControl.h"
#include "maintenance/DesktopTheme.h"
#include "maintenance/TweakUI.h"
#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/ImgList.h"
#include "widgets/sortlist/SortListView.h"

void TTweakUIView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("EditTweakSetting", this, &TTweakUIView::EditTweakSetting);
}

void TTweakUIView::Build(TViewHost& Host) {
  TImageList* states = nullptr;
  TViewBinder(Host, TViewId::TweakUI)(states, "img");
  TSortListView* list =
      Host.NewList(TViewSlot::MainList, "GeneralPanel", {{"Modify? Setting", 200}, {"Value", 300}, {"Source", 200}});
  list->SetStateImages(states);
  list->OnDblClick = Host.HandlerNamed<TNotifyEvent>("EditTweakSetting");
  FTheme.Make(Host);
  FControl.Make(Host);
}

void TTweakUIView::Fill(TViewHost& Host) {
  auto* list = Host.SlotAs<TListView>(TViewSlot::MainList);
  TDesktopTheme* theme = FTheme.get();
  TDesktopControl* control = FControl.get();
  if (!list || !theme || !control) return;
  TFitColumnsScope fit(list);
  TUpdateScope update(*list);
  list->Clear();
  for (const TTweakRow& r : ReadTweakRows(*theme, *control)) {
    TListItem* item = list->Items().Add();
    item->SetCaption(r.Label);
    item->SubItems().Add(r.Value);
    item->SubItems().Add(r.Source);
    if (r.Editable) item->SetStateIndex(TweakEditableState);
  }
}

void TTweakUIView::EditTweakSetting(TObject*) {
  TViewHost& h = *FHost;
  auto* list = h.SlotAs<TListView>(TViewSlot::MainList);
  TDesktopTheme* theme = FTheme.get();
  TDesktopControl* control = FControl.get();
  TListItem* item = list ? list->Selected() : nullptr;
  if (!item || !theme || !control || item->StateIndex() != TweakEditableState || item->SubItems().Count() < 2) return;
  const std::string source = item->SubItems()[1];
  uint32_t number = 0;
  TTweakSource from;
  TTweakKind kind;
  if (!ParseTweakSource(source, number, from, kind)) return;
  auto form = std::make_unique<TTweakForm>(Application);
  form->Kind = kind;
  form->Setting = item->Caption();
  const std::string existing = TweakValueInEffect(item->SubItems()[0]);
  form->Value.Bool = UpperCase(existing) == "TRUE";
  form->Value.Number = StrToInt64Def(existing, 0);
  form->Value.File = existing;
  h.ShowModalDialog(*form);
  if (!form->Saved) return;
  const TTweakResult result = ApplyTweak(source, form->Value, *theme, *control);
  // The row shows what is in effect, never a value the system did not keep.
  if (result.Outcome != TTweakOutcome::NotChangeable) item->SubItems().Put(0, result.Shown());
  if (result.Outcome == TTweakOutcome::NotKept)
    h.ShowMessageText(TweakNotKeptMessage(item->Caption(), result.Asked, result.InEffect));
  else if (result.Outcome != TTweakOutcome::Kept)
    h.ShowMessageText(TweakRefusedMessage);
}
