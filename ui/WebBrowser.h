// The platform's web browser control (the WebBrowser ActiveX object) in a
// window of ours: made in place when the window is made, sized with it,
// closed when the window goes. Its events come back as On... slots. A
// descendant that hosts the document (menus, dialogs, ambient properties)
// answers the interfaces the control asks its site for.
//
// Where the platform has no such control, or it cannot be made, the window
// stays an empty control: Available() says false and the calls do nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "rtl/WinScope.h"
#include "rtl/win32.h"
#include "ui/Control.h"

#include <exdisp.h>

class TWebBrowserSite;

class TWebBrowser : public TWinControl {
 public:
  explicit TWebBrowser(TComponent* AOwner);
  ~TWebBrowser() override;
  PRBW_CLASS(TWebBrowser)

  // Whether the control is in place (its window is made first when it is
  // not yet); the failure of the last attempt otherwise.
  bool Available();
  HRESULT CreateError() const { return FCreateError; }
  IWebBrowser2* Browser() const { return FBrowser.Get(); }

  // Whether the platform has the HTML engine that lays pages out in the
  // control: without it the control is made but shows every page blank.
  // Asked of the system once.
  static bool PagesShown();

  // Opens URL; flags, target frame, post data and headers empty.
  void Navigate(const std::wstring& URL);
  void Stop();
  void Refresh();
  // The control's own visibility (its property 402).
  bool BrowserVisible();
  // The document shown (property 203); empty when none.
  TComPtr<IDispatch> Document();

  std::function<void(TObject* Sender, const std::string& URL)> OnBeforeNavigate2;
  std::function<void(TObject* Sender, int32_t Progress, int32_t ProgressMax)> OnProgressChange;
  std::function<void(TObject* Sender, const std::string& Text)> OnStatusTextChange;
  TNotifyEvent OnDownloadComplete;

  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

  // What the site answers for the control: the host's interfaces
  // (IDocHostUIHandler, IDocHostShowUI, the ambient IDispatch). The
  // interface returned is AddRef'ed. None by default.
  virtual HRESULT QueryHostInterface(REFIID Iid, void** Object);

 protected:
  void InitWnd() override;
  // Takes the control out of place and lets it go: a descendant whose
  // host interfaces the control holds calls it first when it goes.
  void CloseBrowser();

 private:
  friend class TWebBrowserSite;
  void PlaceBrowser();
  // The control's events (DWebBrowserEvents2) by dispatch id.
  void BrowserEvent(DISPID Id, DISPPARAMS* Params);
  TWebBrowserSite* FSite = nullptr;
  TComPtr<IOleObject> FObject;
  TComPtr<IWebBrowser2> FBrowser;
  TComPtr<IConnectionPoint> FEvents;
  DWORD FCookie = 0;
  HRESULT FCreateError = S_OK;
  bool FTried = false;
  bool FOleInitialized = false;
};
