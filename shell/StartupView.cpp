#include "shell/StartupView.h"

#include "rtl/Scope.h"
#include "framework/PanelLoader.h"
#include "shell/StartupView_frm.h"
#include "shell/TopicShared.h"
#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "sysinfo/BrelSystemInfo.h"
#include "ui/ComCtrls.h"

void TStartupView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("tcStartupChange", this, &TStartupView::tcStartupChange);
  LoadViewPanel(Host, StartupViewFrm, "StartupView.frm");
}

void TStartupView::Build(TViewHost& Host) {
  TViewBinder(Host, TViewId::Startup)(FTabs, "tcStartup");
  Host.NewList(TViewSlot::MainList, "Panel21", {{"Name", 150}, {"Command Line", 300}});
}

// The list of the tab that is selected.
void TStartupView::Fill(TViewHost&) { tcStartupChange(nullptr); }

void TStartupView::tcStartupChange(TObject*) {
  const TStartup& s = FHost->Engine().Startup;
  auto* list = FHost->SlotAs<TListView>(TViewSlot::MainList);
  if (!list || !FTabs) return;
  struct TTab {
    int (TStartup::*Count)() const;
    std::string (TStartup::*Item)(int) const;
    int Kind;
  };
  static const TTab tabs[] = {
      {&TStartup::GetUserStartupCount, &TStartup::GetUserStartup, skUserStartup},
      {&TStartup::GetCommonStartupCount, &TStartup::GetCommonStartup, skCommonStartup},
      {&TStartup::GetHKLMRunCount, &TStartup::GetHKLMRun, skHKLMRun},
      {&TStartup::GetHKCURunCount, &TStartup::GetHKCURun, skHKCURun},
      {&TStartup::GetRunOnceCount, &TStartup::GetRunOnce, skRunOnce},
      {&TStartup::GetWinIniRunCount, &TStartup::GetWinIniRun, skWinIni},
  };
  const int tab = FTabs->TabIndex();
  TFitColumnsScope fit(list);
  TUpdateScope update(*list);
  list->Clear();
  if (tab >= 0 && tab < 6) {
    const TTab& t = tabs[tab];
    for (int i = 0; i < (s.*t.Count)(); ++i)
      AddItem(list, (s.*t.Item)(i), imgProgram)->SubItems().Add(s.GetRunCommand(t.Kind, i));
  }
}

