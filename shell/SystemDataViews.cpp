#include "shell/SystemDataViews.h"

#include "rtl/Format.h"
#include "rtl/Scope.h"
#include "shell/DriveHelpers.h"
#include "framework/Helpers.h"
#include "framework/Progress.h"
#include "services/SystemViewText.h"
#include "shell/TreeImages.h"
#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "sysinfo/NTPerformance.h"
#include "ui/Clipbrd.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"
#include "widgets/FontListBox.h"

// ---- Drive map ----

void TDriveMapView::Build(TViewHost& Host) {
  TRichEdit* edit = NewRichEdit(Host, "GeneralPanel");
  // Its columns line up only in a fixed-pitch face.
  edit->Font().SetName(FixedPitchFace("Courier"));
  edit->Font().SetSize(10);
}

void TDriveMapView::Fill(TViewHost& Host) {
  if (auto* edit = Host.SlotAs<TRichEdit>(TViewSlot::RichEdit)) ShowDriveMap(*edit);
}

// ---- Fonts ----

void TFontsView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("TTOnlyCBClick", this, &TFontsView::TTOnlyCBClick);
  Host.AddHandler("SpinEdit1Change", this, &TFontsView::SpinEdit1Change);
}

void TFontsView::Build(TViewHost& Host) {
  TViewBinder(Host, TViewId::Fonts)(FOptions, "GeneralTimerPanel")(FTrueTypeOnly, "GeneralTimerCB")(
      FSize, "GeneralTimerSE")(FListSide, "GeneralPanel");
  FOptions->Show();
  FTrueTypeOnly->SetCaption("Only show TrueType fonts");
  FTrueTypeOnly->OnClick = Host.HandlerNamed<TNotifyEvent>("TTOnlyCBClick");
  // No size change reaches the list while it is being made.
  FSize->OnChange = nullptr;
  FSize->SetValue(9);
  auto* fonts = FFonts.Make(Host);
  fonts->SetAlign(TAlign::alClient);
  fonts->SetUseItemFont(true);
  fonts->Font().SetSize(9);
  fonts->SetParent(FListSide);
  FSize->OnChange = Host.HandlerNamed<TNotifyEvent>("SpinEdit1Change");
}

void TFontsView::Fill(TViewHost&) { TTOnlyCBClick(nullptr); }

void TFontsView::TTOnlyCBClick(TObject*) {
  if (FFonts && FTrueTypeOnly) FFonts->SetTTonly(FTrueTypeOnly->Checked());
}

void TFontsView::SpinEdit1Change(TObject*) {
  // A size being typed may read 0 for a moment.
  if (FFonts && FSize && FSize->Value() > 0) FFonts->Font().SetSize(FSize->Value());
}

// ---- Clipboard ----

void TClipboardView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("ClipViewer1ClipboardChanged", this, &TClipboardView::ClipViewer1ClipboardChanged);
  Host.AddHandler("ClipUpdateBtnClick", this, &TClipboardView::ClipUpdateBtnClick);
  Host.AddHandler("GeneralBtn2Click", this, &TClipboardView::GeneralBtn2Click);
}

void TClipboardView::Build(TViewHost& Host) {
  Host.ShowGeneralButton(Host.ActionButton(), "&Refresh", "ClipUpdateBtnClick");
  Host.ShowGeneralButton(Host.SecondButton(), "&Clear Clipboard", "GeneralBtn2Click");
  Host.NewList(TViewSlot::MainList, "GeneralPanel", {{"Format Code", 100}, {"Format Description", 300}});
}

void TClipboardView::Fill(TViewHost&) { ClipViewer1ClipboardChanged(nullptr); }

void TClipboardView::ClipViewer1ClipboardChanged(TObject*) {
  auto* list = FHost->SlotAs<TListView>(TViewSlot::MainList);
  if (!list) return;
  TFitColumnsScope fit(list);
  TUpdateScope update(*list);
  list->Clear();
  std::vector<UINT> formats;
  {
    // Another program holding the clipboard leaves the list empty.
    if (!OpenClipboard(FHost->HostForm().Handle())) return;
    for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f)) formats.push_back(f);
    CloseClipboard();
  }
  for (UINT f : formats) {
    TListItem* item = list->Items().Add();
    item->SetCaption(Format("%.4X", f));
    item->SubItems().Add(ClipboardFormatName(f));
  }
}

void TClipboardView::ClipUpdateBtnClick(TObject*) { ClipViewer1ClipboardChanged(nullptr); }

void TClipboardView::GeneralBtn2Click(TObject*) {
  if (!OpenClipboard(FHost->HostForm().Handle())) return;
  EmptyClipboard();
  CloseClipboard();
}

// ---- Performance data ----

void TPerformanceDataView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("GetPerfData", this, &TPerformanceDataView::GetPerfData);
}

void TPerformanceDataView::Build(TViewHost& Host) {
  if (MakePerformance) MakePerformance(Host, FPerformance);
  else FPerformance.Make(Host);
  TTreeView* tree = NewTree(Host, "GeneralPanel");
  tree->SetImages(NewTreeImages(Host, FImages, TTreeImageSet::Performance));
  tree->SetReadOnly(true);
}

void TPerformanceDataView::Fill(TViewHost&) { GetPerfData(nullptr); }

void TPerformanceDataView::GetPerfData(TObject*) {
  TNTPerformance* perf = FPerformance.get();
  auto* tree = FHost->SlotAs<TTreeView>(TViewSlot::Tree);
  if (!perf || !tree) return;
  FHost->RunFill([&] {
    TFillPump pump(*FHost);
    perf->OnProcessMessages = [&pump] { pump.Next(); };
    TScopeGuard unhook([perf] { perf->OnProcessMessages = nullptr; });
    perf->Refresh();
    tree->Items().Clear();
    BuildPerfTree(*tree, perf->Objects, nullptr, pump);
  });
}

bool TPerformanceDataView::BuildPerfTree(TTreeView& Tree, const TNTPerfObjectList& Objects, TTreeNode* Parent,
                                         TFillPump& Pump) {
  for (int i = 0; i < Objects.GetCount(); ++i) {
    if (!Pump.Next()) return false;
    const TNTPerfObject* o = Objects.GetItem(i);
    TTreeNode* node = Tree.Items().AddChild(Parent, PerfNodeText(o->Kind, o->Name, o->Value));
    node->SetImageIndex(o->Kind);
    node->SetSelectedIndex(o->Kind);
    if (!BuildPerfTree(Tree, o->Items, node, Pump)) return false;
  }
  return true;
}
