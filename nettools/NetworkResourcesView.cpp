#include "nettools/NetworkResourcesView.h"

#include <exception>
#include <memory>

#include "nettools/NetResourceRules.h"
#include "nettools/NetworkThread.h"
#include "rtl/Files.h"
#include "rtl/Thread.h"
#include "rtl/UtilWindow.h"
#include "framework/Progress.h"
#include "framework/ViewHost.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"
#include "widgets/sortlist/SortListView.h"

namespace {
constexpr const char* BusyMessage = "Probewise XP already has a search/discovery running..";
}

TNetworkResourcesView::TNetworkResourcesView() = default;

TNetworkResourcesView::~TNetworkResourcesView() {
  if (FStatusWindow) DeallocateHWnd(FStatusWindow);
}

void TNetworkResourcesView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("SearchNetworkResourcesClick", this, &TNetworkResourcesView::SearchNetworkResourcesClick);
}

void TNetworkResourcesView::Build(TViewHost& Host) {
  FHost = &Host;
  TRadioButton* servers = nullptr;
  TControl* choices = nullptr;
  TViewBinder(Host, TViewId::NetworkResources)(servers, "GeneralRB1")(FPrinters, "GeneralRB2")(FDisks, "GeneralRB3")(
      choices, "GeneralRBPanel");
  Host.NewList(TViewSlot::MainList, "GeneralPanel",
               {{"Remote Name", 150}, {"Type", 70}, {"Comment", 120}, {"Provider", 120}});
  servers->SetCaption("Network/Servers");
  servers->SetChecked(true);
  FPrinters->SetCaption("Printers");
  FDisks->SetCaption("Disks");
  choices->Show();
  // Its design caption again: the shared button keeps the last view's.
  Host.ShowGeneralButton(Host.ActionButton(), "&Start Search", "SearchNetworkResourcesClick");
}

LRESULT TNetworkResourcesView::StatusWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg != TNetworkThread::StatusMessage) return DefWindowProcA(Wnd, Msg, WParam, LParam);
  if (FHost) FHost->SetStatusText(3, ResourcesFoundText(static_cast<int>(WParam)));
  return 0;
}

void TNetworkResourcesView::SearchNetworkResourcesClick(TObject*) {
  if (!FHost) return;
  TViewHost& host = *FHost;
  if (host.IsBusy()) {
    host.ShowMessageText(BusyMessage);
    return;
  }
  auto* list = host.SlotAs<TSortListView>(TViewSlot::MainList);
  if (!list) return;
  if (!FStatusWindow)
    FStatusWindow = AllocateHWnd([this](HWND W, UINT M, WPARAM P, LPARAM L) { return StatusWindowProc(W, M, P, L); });

  // A search replaces the last one's rows.
  list->Items().Clear();
  auto thread = std::make_unique<TNetworkThread>(Enumerator ? *Enumerator : SystemNetEnumerator());
  thread->List = list;
  thread->StatusWindow = FStatusWindow;
  thread->SetPriority(tpIdle);
  thread->Kind = FPrinters && FPrinters->Checked() ? 1 : FDisks && FDisks->Checked() ? 2 : 0;
  thread->Running = true;
  TBusyFrame busy(host, "Searching for Network Resources");
  Application->ProcessMessages();
  host.RunFill([&] {
    thread->Resume();
    // Messages (the Cancel button among them) and the worker's
    // synchronised calls are served as they come; either ends the wait.
    HANDLE handles[2] = {thread->Handle(), SyncEvent()};
    const DWORD count = handles[1] ? 2 : 1;
    auto cancelled = [] { return ProgressForm && ProgressForm->Cancelled; };
    while (thread->Running && !cancelled() && !Application->Terminated()) {
      MsgWaitForMultipleObjects(count, handles, FALSE, 250, QS_ALLINPUT);
      Application->ProcessMessages();
      CheckSynchronize();
    }
    // Still walking: the user (or the program's end) stopped it.
    const bool stopped = thread->Running;
    thread->Cancel = true;
    if (OnWaitEnded) OnWaitEnded();
    // Waits for the worker to notice, serving its last synchronised call.
    thread->WaitFor();
    const int found = thread->Count();
    const std::exception_ptr raised = thread->FatalException();
    const DWORD error = thread->FirstError();
    const bool failed = !stopped && !thread->Complete() && error != 0;
    thread.reset();
    // A walk that failed says so: an empty list alone would read as an
    // empty network.
    host.SetStatusText(3, failed ? WalkStoppedText(found, SysErrorMessage(static_cast<int>(error)))
                                 : ResourcesFoundText(found));
    if (raised) std::rethrow_exception(raised);
  });
}
