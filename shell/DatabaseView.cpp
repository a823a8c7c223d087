#include "shell/DatabaseView.h"

#include "rtl/Scope.h"
#include "shell/TopicShared.h"
#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "sysinfo/BrelSystemInfo.h"
#include "ui/ComCtrls.h"

void TDatabaseView::Build(TViewHost& Host) {
  Host.NewList(TViewSlot::MainList, "GeneralPanel", {{"Database", 300}});
}

void TDatabaseView::Fill(TViewHost& Host) {
  const TEngines& e = Host.Engine().Engines;
  auto* list = Host.SlotAs<TListView>(TViewSlot::MainList);
  if (!list) return;
  TFitColumnsScope fit(list);
  TUpdateScope update(*list);
  list->Clear();
  const std::pair<const char*, const std::string*> engines[] = {{"Open Database Connectivity", &e.ODBC},
                                                                {"Borland Database Engine", &e.BDE},
                                                                {"Microsoft Data Access Objects", &e.DAO},
                                                                {"Microsoft ActiveX Data Objects", &e.ADO}};
  for (const auto& [name, version] : engines) {
    std::string text = std::string(name) + " " + *version;
    if (version->empty()) text = std::string(name) + " not found";
    else if (*version == UnknownEngineVersion) text = std::string(name) + " (version unknown)";
    AddItem(list, text, -1);
  }
}
