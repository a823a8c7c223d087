// The view builder: one view's controls at a time, made when the view
// opens and freed when the next one is built. The views come from their
// subsystems, each through its registration function.
#include "app/Main.h"
#include "bench/BenchViews.h"
#include "filetools/FileToolViews.h"
#include "graphics/GraphicsViews.h"
#include "maintenance/MaintenanceViews.h"
#include "nettools/NetToolViews.h"
#include "reports/ReportViews.h"
#include "framework/Helpers.h"
#include "framework/Lang.h"
#include "shell/ShellViews.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"
#include "widgets/sortlist/SortListView.h"

void TPRBWForm::RegisterViews() {
  RegisterShellViews(FViews);
  RegisterReportViews(FViews);
  RegisterMaintenanceViews(FViews);
  RegisterFileToolViews(FViews);
  RegisterNetToolViews(FViews);
  RegisterBenchViews(FViews);
  RegisterGraphicsViews(FViews);
  InstallViews(FViews);
}

TSortListView* TPRBWForm::MainList() const { return SlotAs<TSortListView>(TViewSlot::MainList); }
TRichEdit* TPRBWForm::RichEdit() const { return SlotAs<TRichEdit>(TViewSlot::RichEdit); }
TTreeView* TPRBWForm::Tree() const { return SlotAs<TTreeView>(TViewSlot::Tree); }
TMemo* TPRBWForm::Memo() const { return SlotAs<TMemo>(TViewSlot::Memo); }

void TPRBWForm::BuildView(int Id) {
  // A fill pumping messages still writes into this view's controls.
  if (DeferWhileFilling([this, Id] { BuildView(Id); })) return;
  CurrentView = Id;
  // What the view that goes wrote in the status bar goes with it.
  for (size_t i = 0; i < FViewStatus.size(); ++i)
    if (FViewStatus[i]) ShowStatus(static_cast<int>(i), "");
  FViewStatus.fill(false);
  ShowStatus(3, "");

  switch (ViewTitleRule(Id)) {
    case TViewTitleRule::Set: DataPanelTitle->SetCaption(FLanguage->TranslateCaption(ViewTitle(Id))); break;
    case TViewTitleRule::Default: DataPanelTitle->SetCaption(DefaultViewTitle); break;
    case TViewTitleRule::Keep: break;
  }

  // The general panels; the graphics panel's bars go with the view that
  // showed them.
  ShowControls({GeneralTimerPanel, GeneralBtn2, GeneralLowerPanel, GeneralLeftPanel, GeneralTopPanel, GeneralRBPanel,
                GeneralLowerPanelCenter},
               false);
  // A view may have left the action button disabled (the device view does
  // until a device is chosen); the next one starts with it usable.
  EnableControls({GeneralActionBtn, GeneralBtn2}, true);
  GeneralBtn2->SetHint("");
  // Every view that shows a general button wires it again.
  GeneralActionBtn->OnClick = nullptr;
  GeneralBtn2->OnClick = nullptr;

  TearDownSlots();

  TView* view = FViews.Find(Id);
  const bool ready = view && view->Ready();
  if (ready) view->Build(*this);

  const TViewRow* row = FindViewRow(Id);
  if (row && row->BuilderFinishes) RunFill([&] {
      if (ready) view->Fill(*this);
      if (row->Panel[0]) BringPanelToFront(row->Panel);
    });
}

bool TPRBWForm::ViewReady(int Id) const {
  // Outside 0 to 65 there is nothing to make.
  if (!FindViewRow(Id)) return true;
  const TView* view = FViews.Find(Id);
  return view && view->Ready();
}

bool TPRBWForm::CanLeaveShownView() {
  TView* shown = FViews.Find(CurrentView);
  return !shown || shown->CanLeave(*this);
}

void TPRBWForm::CreateViewControls(int Id) {
  if (TView* view = FViews.Find(Id)) view->Build(*this);
}
