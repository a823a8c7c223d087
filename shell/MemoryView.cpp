#include "shell/MemoryView.h"

#include "rtl/Format.h"
#include "rtl/Strings.h"
#include "shell/MemoryView_frm.h"
#include "framework/PanelLoader.h"
#include "framework/ViewControls.h"
#include "sysinfo/BrelSystemInfo.h"
#include "ui/Gauges.h"
#include "ui/StdCtrls.h"

void TMemoryView::Install(TViewHost& Host) { LoadViewPanel(Host, MemoryViewFrm, "MemoryView.frm"); }

void TMemoryView::Build(TViewHost& Host) {
  TViewBinder(Host, TViewId::Memory)(FPhysicalTotal, "ePT")(FPhysicalFree, "ePF")(FPageFileTotal, "eFT")(
      FPageFileFree, "eFF")(FVirtualTotal, "eVT")(FVirtualFree, "eVF")(FGranularity, "eAG")(FAddresses, "eAppAddr")(
      FPageSize, "ePS");
  NewGauge(Host, FLoad, "Panel87");
}

void TMemoryView::Fill(TViewHost& Host) {
  // Totals of 0 show nothing, frees of 0 show "0".
  const TMemory& m = Host.Engine().Memory;
  FPhysicalTotal->SetText(FormatFloat("#,##", m.PhysicalTotal));
  FPhysicalFree->SetText(FormatFloat("#,#0", m.PhysicalFree));
  FPageFileTotal->SetText(FormatFloat("#,##", m.PageFileTotal));
  FPageFileFree->SetText(FormatFloat("#,#0", m.PageFileFree));
  FVirtualTotal->SetText(FormatFloat("#,##", m.VirtualTotal));
  FVirtualFree->SetText(FormatFloat("#,#0", m.VirtualFree));
  if (TGauge* gauge = FLoad.get()) gauge->SetProgress(m.MemoryLoad);
  FGranularity->SetText(FormatFloat("#,##", m.AllocGranularity));
  FAddresses->SetText(Format("%s - %s", IntToHex(m.MinAppAddress, 8), IntToHex(m.MaxAppAddress, 8)));
  FPageSize->SetText(FormatFloat("#,##", m.PageSize));
}
