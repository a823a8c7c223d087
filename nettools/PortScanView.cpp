#include "nettools/PortScanView.h"

#include "framework/PanelLoader.h"
#include "framework/Progress.h"
#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "nettools/PortScan.h"
#include "nettools/PortScanView_frm.h"
#include "ui/ExtCtrls.h"
#include "ui/RichEdit.h"
#include "ui/StdCtrls.h"
#include "widgets/Classes.h"
#include "widgets/ipv4edit/IPv4Edit.h"

namespace {
constexpr const char* BusyText = "Probewise XP already has a search/discovery running..";
}

void TPortScanView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("ScanBtnClick", this, &TPortScanView::ScanBtnClick);
  // The panel holds an IP address edit of the widgets library.
  RegisterWidgetComponentClasses();
  LoadViewPanel(Host, PortScanViewFrm, "PortScanView.frm");
  TViewBinder(Host, TViewId::PortScanner)(FHostEdit, "Edit1")(FAddressEdit, "IPv4Edit1")(FFromPort, "FromPortSE")(
      FToPort, "ToPortSE")(FShowBadPorts, "ShowBadPortsCB")(FScanPanel, "PortScanPanel");
}

void TPortScanView::Build(TViewHost& Host) {
  FHost = &Host;
  ShowWhileBuilt(Host, FShown, FScanPanel);
  NewRichEdit(Host, "NetToolPanel");
}

TRichEdit* TPortScanView::Log() const { return FHost ? FHost->SlotAs<TRichEdit>(TViewSlot::RichEdit) : nullptr; }

void TPortScanView::ScanBtnClick(TObject*) {
  TViewHost& h = *FHost;
  if (h.IsBusy()) {
    h.ShowMessageText(BusyText);
    return;
  }
  TRichEdit* log = Log();
  if (!log) return;
  TPortScanRequest request;
  request.HostText = FHostEdit->Text();
  request.IPText = FAddressEdit->Text();
  request.FromPort = FFromPort->Value();
  request.ToPort = FToPort->Value();
  request.ShowBadPorts = FShowBadPorts->Checked();

  // Busy and the progress window end with the scan, however it ends.
  TBusyFrame busy(h, "Host IP Port Scanner");
  TPortScanner scanner;
  scanner.Log = [log](const std::string& Line) { log->Lines().Add(Line); };
  scanner.Progress = [&h](const std::string& Text) { h.SetProgressText(Text); };
  scanner.Cancelled = [] { return ProgressForm && ProgressForm->Cancelled; };
  // Leaving the view or closing the program waits for the scan (RunFill):
  // it stops at once, and the log it writes into is still there.
  scanner.Abandoned = [&h] { return h.LeavingView() || Application->Terminated() || Application->Tag() == -1; };
  scanner.Pump = [] { Application->HandleMessage(); };
  h.RunFill([&] { scanner.Scan(request); });
}
