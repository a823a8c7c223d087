#include "shell/CPUView.h"

#include "rtl/Format.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "shell/CPUView_frm.h"
#include "shell/PanelLoader.h"
#include "shell/TopicShared.h"
#include "shell/ViewControls.h"
#include "sysinfo/BrelSystemInfo.h"
#include "ui/StdCtrls.h"

void TCPUView::Install(TViewHost& Host) { LoadViewPanel(Host, CPUViewFrm, "CPUView.frm"); }

void TCPUView::Build(TViewHost& Host) { NewCheckList(Host, TViewSlot::FirstCheckList, "Panel4"); }

void TCPUView::Fill(TViewHost& Host) {
  const TCPU& cpu = Host.Engine().CPU;
  Host.Named<TLabel>("lCPU")->SetCaption(
      Format("%d x %s %s - %d MHz", cpu.Count, Trim(cpu.Vendor), Trim(cpu.VendorID), cpu.Frequency));
  Host.Named<TLabel>("lVendor")->SetCaption("Vendor: " + cpu.VendorEx);
  Host.Named<TLabel>("lSerial")->SetCaption("Serial Number: " + cpu.SerialNumber);
  Host.Named<TLabel>("lTrans")->SetCaption(Format("Transistors: %d", cpu.Transistors));
  Host.Named<TLabel>("lCodename")->SetCaption("Code Name: " + cpu.CodeName);
  Host.Named<TLabel>("lModel")->SetCaption(Format("Family %d  Model %d  Stepping %d", cpu.Family, cpu.Model, cpu.Stepping));
  if (auto* features = Host.SlotAs<TCheckListBox>(TViewSlot::FirstCheckList)) {
    // The report's first line is its section title.
    TStringList lines;
    cpu.Features.WriteReport(lines);
    lines.Add(Format("FDIV Bug=%d", cpu.FDIVBug ? 1 : 0));
    FillCheckList(features, CheckItems(lines, 1));
  }
  Host.Named<TLabel>("lL1Data")->SetCaption(Format("Level 1 Data Cache: %d Kb", cpu.Cache.L1Data));
  Host.Named<TLabel>("lL1Code")->SetCaption(Format("Level 1 Instruction Cache: %d Kb", cpu.Cache.L1Code));
  Host.Named<TLabel>("lL1Unified")->SetCaption(Format("Level 1 Unified Cache: %d Kb", cpu.Cache.Level1));
  Host.Named<TLabel>("lL2Unified")->SetCaption(Format("Level 2 Unified Cache: %d Kb", cpu.Cache.Level2));
}
