#include "shell/MachineView.h"

#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "shell/MachineView_frm.h"
#include "shell/PanelLoader.h"
#include "shell/ViewHost.h"
#include "sysinfo/BrelSystemInfo.h"
#include "sysinfo/Zorvek_Text.h"
#include "ui/StdCtrls.h"

void TMachineView::Install(TViewHost& Host) { LoadViewPanel(Host, MachineViewFrm, "MachineView.frm"); }

void TMachineView::Fill(TViewHost& Host) {
  const TMachine& m = Host.Engine().Machine;
  Host.Named<TEdit>("eWksta")->SetText(m.Name);
  Host.Named<TEdit>("eUser")->SetText(m.User);
  Host.Named<TEdit>("eBIOSName")->SetText(m.BIOSName);
  Host.Named<TEdit>("eBIOSCopy")->SetText(m.BIOSCopyright);
  Host.Named<TEdit>("eBIOSDate")->SetText(m.BIOSDate);
  Host.Named<TEdit>("eBIOSExt")->SetText(m.BIOSExtendedInfo);
  Host.Named<TEdit>("eLastBoot")->SetText(
      m.LastBoot == 0 ? std::string()
                      : FormatDateTime(FormatSettings.ShortDateFormat + " " + FormatSettings.LongTimeFormat, m.LastBoot));
  Host.Named<TEdit>("eSysTime")->SetText(FormatDuration(true, false, false, Round(m.SystemUpTime)));
}
