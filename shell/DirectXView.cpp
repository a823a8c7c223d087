#include "shell/DirectXView.h"

#include "rtl/Scope.h"
#include "shell/TopicShared.h"
#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "sysinfo/BrelSystemInfo.h"
#include "ui/ComCtrls.h"

void TDirectXView::Build(TViewHost& Host) {
  Host.NewList(TViewSlot::MainList, "GeneralPanel", {{"Driver", 200}, {"Device", 200}});
}

void TDirectXView::Fill(TViewHost& Host) {
  const TDirectX& dx = Host.Engine().DirectX;
  auto* list = Host.SlotAs<TListView>(TViewSlot::MainList);
  // Without DirectX the list stays as it was.
  if (!list || dx.Version.empty()) return;
  TFitColumnsScope fit(list);
  TUpdateScope update(*list);
  list->Clear();
  AddItem(list, "Installed version: " + dx.Version, imgDirectX);
  const std::pair<const TStringList*, const char*> groups[] = {
      {&dx.Direct3D, "Direct3D"}, {&dx.DirectMusic, "DirectMusic"}, {&dx.DirectPlay, "DirectPlay"}};
  for (const auto& [lines, kind] : groups)
    for (int i = 0; i < lines->Count(); ++i) AddItem(list, (*lines)[i], imgDirectX)->SubItems().Add(kind);
}
