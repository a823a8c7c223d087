#include "shell/MemoryView.h"

#include "rtl/Format.h"
#include "rtl/Strings.h"
#include "shell/MemoryView_frm.h"
#include "shell/PanelLoader.h"
#include "shell/ViewControls.h"
#include "sysinfo/BrelSystemInfo.h"
#include "ui/Gauges.h"
#include "ui/StdCtrls.h"

void TMemoryView::Install(TViewHost& Host) { LoadViewPanel(Host, MemoryViewFrm, "MemoryView.frm"); }

void TMemoryView::Build(TViewHost& Host) { NewGauge(Host, "Panel87"); }

void TMemoryView::Fill(TViewHost& Host) {
  // Totals of 0 show nothing, frees of 0 show "0".
  const TMemory& m = Host.Engine().Memory;
  Host.Named<TEdit>("ePT")->SetText(FormatFloat("#,##", m.PhysicalTotal));
  Host.Named<TEdit>("ePF")->SetText(FormatFloat("#,#0", m.PhysicalFree));
  Host.Named<TEdit>("eFT")->SetText(FormatFloat("#,##", m.PageFileTotal));
  Host.Named<TEdit>("eFF")->SetText(FormatFloat("#,#0", m.PageFileFree));
  Host.Named<TEdit>("eVT")->SetText(FormatFloat("#,##", m.VirtualTotal));
  Host.Named<TEdit>("eVF")->SetText(FormatFloat("#,#0", m.VirtualFree));
  if (auto* gauge = Host.SlotAs<TGauge>(TViewSlot::Gauge)) gauge->SetProgress(m.MemoryLoad);
  Host.Named<TEdit>("eAG")->SetText(FormatFloat("#,##", m.AllocGranularity));
  Host.Named<TEdit>("eAppAddr")->SetText(Format("%s - %s", IntToHex(m.MinAppAddress, 8), IntToHex(m.MaxAppAddress, 8)));
  Host.Named<TEdit>("ePS")->SetText(FormatFloat("#,##", m.PageSize));
}
