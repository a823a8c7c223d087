#include "shell/CPUView.h"

#include "rtl/Format.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "shell/CPUView_frm.h"
#include "framework/PanelLoader.h"
#include "shell/TopicShared.h"
#include "framework/ViewControls.h"
#include "sysinfo/BrelSystemInfo.h"
#include "ui/StdCtrls.h"

void TCPUView::Install(TViewHost& Host) { LoadViewPanel(Host, CPUViewFrm, "CPUView.frm"); }

void TCPUView::Build(TViewHost& Host) {
  TViewBinder(Host, TViewId::CPU)(FName, "lCPU")(FVendor, "lVendor")(FSerial, "lSerial")(FTransistors, "lTrans")(
      FCodeName, "lCodename")(FModel, "lModel")(FL1Data, "lL1Data")(FL1Code, "lL1Code")(FL1Unified, "lL1Unified")(
      FL2Unified, "lL2Unified");
  NewCheckList(Host, FFeatures, "Panel4");
}

void TCPUView::Fill(TViewHost& Host) {
  const TCPU& cpu = Host.Engine().CPU;
  FName->SetCaption(
      Format("%d x %s %s - %d MHz", cpu.Count, Trim(cpu.Vendor), Trim(cpu.VendorID), cpu.Frequency));
  FVendor->SetCaption("Vendor: " + cpu.VendorEx);
  FSerial->SetCaption("Serial Number: " + cpu.SerialNumber);
  FTransistors->SetCaption(Format("Transistors: %d", cpu.Transistors));
  FCodeName->SetCaption("Code Name: " + cpu.CodeName);
  FModel->SetCaption(Format("Family %d  Model %d  Stepping %d", cpu.Family, cpu.Model, cpu.Stepping));
  if (auto* features = FFeatures.get()) {
    // The report's first line is its section title.
    TStringList lines;
    cpu.Features.WriteReport(lines);
    lines.Add(Format("FDIV Bug=%d", cpu.FDIVBug ? 1 : 0));
    FillCheckList(features, CheckItems(lines, 1));
  }
  FL1Data->SetCaption(Format("Level 1 Data Cache: %d Kb", cpu.Cache.L1Data));
  FL1Code->SetCaption(Format("Level 1 Instruction Cache: %d Kb", cpu.Cache.L1Code));
  FL1Unified->SetCaption(Format("Level 1 Unified Cache: %d Kb", cpu.Cache.Level1));
  FL2Unified->SetCaption(Format("Level 2 Unified Cache: %d Kb", cpu.Cache.Level2));
}
