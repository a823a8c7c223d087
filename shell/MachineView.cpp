#include "shell/MachineView.h"

#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "shell/MachineView_frm.h"
#include "framework/PanelLoader.h"
#include "framework/ViewHost.h"
#include "sysinfo/BrelSystemInfo.h"
#include "sysinfo/Zorvek_Text.h"
#include "ui/StdCtrls.h"

void TMachineView::Install(TViewHost& Host) { LoadViewPanel(Host, MachineViewFrm, "MachineView.frm"); }

void TMachineView::Build(TViewHost& Host) {
  TViewBinder(Host, TViewId::Machine)(FComputer, "eWksta")(FUser, "eUser")(FBIOSName, "eBIOSName")(
      FBIOSCopyright, "eBIOSCopy")(FBIOSDate, "eBIOSDate")(FBIOSExtended, "eBIOSExt")(FLastBoot, "eLastBoot")(
      FUpTime, "eSysTime");
}

void TMachineView::Fill(TViewHost& Host) {
  const TMachine& m = Host.Engine().Machine;
  FComputer->SetText(m.Name);
  FUser->SetText(m.User);
  FBIOSName->SetText(m.BIOSName);
  FBIOSCopyright->SetText(m.BIOSCopyright);
  FBIOSDate->SetText(m.BIOSDate);
  FBIOSExtended->SetText(m.BIOSExtendedInfo);
  FLastBoot->SetText(
      m.LastBoot == 0 ? std::string()
                      : FormatDateTime(FormatSettings.ShortDateFormat + " " + FormatSettings.LongTimeFormat, m.LastBoot));
  FUpTime->SetText(FormatDuration(true, false, false, Round(m.SystemUpTime)));
}
