// The network resources view (view 54): the network neighbourhood's
// domains, servers, shares and printers, walked by TNetworkThread while
// the progress window shows; the wait ends at once on Cancel.
#pragma once

#include <functional>

#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"
#include "rtl/win32.h"

class TNetEnumerator;
class TObject;
class TRadioButton;

class TNetworkResourcesView : public TView {
 public:
  TNetworkResourcesView();
  ~TNetworkResourcesView() override;
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }

  // The action button: one search, waited for.
  void SearchNetworkResourcesClick(TObject* Sender);

  // The WNet calls the search makes; the system's when nullptr.
  TNetEnumerator* Enumerator = nullptr;
  // Runs when the wait for the worker has ended, before the worker is
  // waited for to finish (a test's look at the moment Cancel took effect).
  std::function<void()> OnWaitEnded;

 private:
  LRESULT StatusWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
  TViewHost* FHost = nullptr;
  TRadioButton *FPrinters = nullptr, *FDisks = nullptr;
  HWND FStatusWindow = nullptr;
};
