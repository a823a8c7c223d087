#include "nettools/WebBrowserHost.h"

#include <mshtmdid.h>


namespace {

std::wstring Widen(const std::string& Text) {
  if (Text.empty()) return {};
  const int n = MultiByteToWideChar(CP_ACP, 0, Text.c_str(), static_cast<int>(Text.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, Text.c_str(), static_cast<int>(Text.size()), w.data(), n);
  return w;
}

using THtmlHelpA = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);

HWND SystemHtmlHelp(HWND Caller, const std::string& File, UINT Command, DWORD_PTR Data) {
  static THtmlHelpA help = [] {
    HMODULE module = LoadLibraryA("hhctrl.ocx");
    return module ? reinterpret_cast<THtmlHelpA>(reinterpret_cast<void*>(GetProcAddress(module, "HtmlHelpA")))
                  : nullptr;
  }();
  return help ? help(Caller, File.c_str(), Command, Data) : nullptr;
}

TWebBrowserHost::THtmlHelp& HtmlHelp() {
  static TWebBrowserHost::THtmlHelp help = SystemHtmlHelp;
  return help;
}

// The control's references to the host's interfaces count on the control
// object itself: they live as long as it does.
#define PRBW_HOST_UNKNOWN                                                                  \
  STDMETHODIMP QueryInterface(REFIID Iid, void** Object) override {                        \
    if (Object && Iid == IID_IUnknown) {                                                   \
      *Object = this;                                                                      \
      return S_OK;                                                                         \
    }                                                                                      \
    return FHost.QueryHostInterface(Iid, Object);                                          \
  }                                                                                        \
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }                                     \
  STDMETHODIMP_(ULONG) Release() override { return 1; }

}  // namespace

class TWebBrowserHost::TUIHandler final : public IDocHostUIHandler {
 public:
  explicit TUIHandler(TWebBrowserHost& Host) : FHost(Host) {}
  PRBW_HOST_UNKNOWN

  STDMETHODIMP ShowContextMenu(DWORD dwID, POINT* ppt, IUnknown* pcmdtReserved, IDispatch* pdispReserved) override {
    return FHost.OnShowContextMenu ? FHost.OnShowContextMenu(dwID, ppt, pcmdtReserved, pdispReserved) : S_FALSE;
  }
  STDMETHODIMP GetHostInfo(DOCHOSTUIINFO* pInfo) override {
    return FHost.OnGetHostInfo ? FHost.OnGetHostInfo(pInfo) : S_FALSE;
  }
  STDMETHODIMP ShowUI(DWORD dwID, IOleInPlaceActiveObject* pActiveObject, IOleCommandTarget* pCommandTarget,
                      IOleInPlaceFrame* pFrame, IOleInPlaceUIWindow* pDoc) override {
    return FHost.OnShowUI ? FHost.OnShowUI(dwID, pActiveObject, pCommandTarget, pFrame, pDoc) : S_FALSE;
  }
  STDMETHODIMP HideUI() override { return FHost.OnHideUI ? FHost.OnHideUI() : S_FALSE; }
  STDMETHODIMP UpdateUI() override { return FHost.OnUpdateUI ? FHost.OnUpdateUI() : S_FALSE; }
  STDMETHODIMP EnableModeless(BOOL fEnable) override {
    return FHost.OnEnableModeless ? FHost.OnEnableModeless(fEnable) : S_FALSE;
  }
  STDMETHODIMP OnDocWindowActivate(BOOL fActivate) override {
    return FHost.OnOnDocWindowActivate ? FHost.OnOnDocWindowActivate(fActivate) : S_FALSE;
  }
  STDMETHODIMP OnFrameWindowActivate(BOOL fActivate) override {
    return FHost.OnOnFrameWindowActivate ? FHost.OnOnFrameWindowActivate(fActivate) : S_FALSE;
  }
  STDMETHODIMP ResizeBorder(LPCRECT prcBorder, IOleInPlaceUIWindow* pUIWindow, BOOL fRameWindow) override {
    return FHost.OnResizeBorder ? FHost.OnResizeBorder(prcBorder, pUIWindow, fRameWindow) : S_FALSE;
  }
  STDMETHODIMP TranslateAccelerator(LPMSG lpMsg, const GUID* pguidCmdGroup, DWORD nCmdID) override {
    return FHost.OnTranslateAccelerator ? FHost.OnTranslateAccelerator(lpMsg, pguidCmdGroup, nCmdID) : S_FALSE;
  }
  STDMETHODIMP GetOptionKeyPath(LPOLESTR* pchKey, DWORD dw) override {
    return FHost.OnGetOptionKeyPath ? FHost.OnGetOptionKeyPath(pchKey, dw) : S_FALSE;
  }
  STDMETHODIMP GetDropTarget(IDropTarget* pDropTarget, IDropTarget** ppDropTarget) override {
    if (ppDropTarget) *ppDropTarget = nullptr;
    return FHost.OnGetDropTarget ? FHost.OnGetDropTarget(pDropTarget, ppDropTarget) : S_OK;
  }
  STDMETHODIMP GetExternal(IDispatch** ppDispatch) override {
    if (ppDispatch) *ppDispatch = nullptr;
    return FHost.OnGetExternal ? FHost.OnGetExternal(ppDispatch) : S_FALSE;
  }
  STDMETHODIMP TranslateUrl(DWORD dwTranslate, LPWSTR pchURLIn, LPWSTR* ppchURLOut) override {
    return FHost.OnTranslateUrl ? FHost.OnTranslateUrl(dwTranslate, pchURLIn, ppchURLOut) : S_FALSE;
  }
  STDMETHODIMP FilterDataObject(IDataObject* pDO, IDataObject** ppDORet) override {
    if (ppDORet) *ppDORet = nullptr;
    return FHost.OnFilterDataObject ? FHost.OnFilterDataObject(pDO, ppDORet) : S_FALSE;
  }

 private:
  TWebBrowserHost& FHost;
};

class TWebBrowserHost::TShowUIHandler final : public IDocHostShowUI {
 public:
  explicit TShowUIHandler(TWebBrowserHost& Host) : FHost(Host) {}
  PRBW_HOST_UNKNOWN

  STDMETHODIMP ShowMessage(HWND hwnd, LPOLESTR lpstrText, LPOLESTR lpstrCaption, DWORD dwType, LPOLESTR lpstrHelpFile,
                           DWORD dwHelpContext, LRESULT* plResult) override {
    return FHost.OnShowMessage
               ? FHost.OnShowMessage(hwnd, lpstrText, lpstrCaption, dwType, lpstrHelpFile, dwHelpContext, plResult)
               : S_FALSE;
  }
  STDMETHODIMP ShowHelp(HWND hwnd, LPOLESTR pszHelpFile, UINT uCommand, DWORD dwData, POINT ptMouse,
                        IDispatch* pDispatchObjectHit) override {
    if (FHost.OnShowHelp) return FHost.OnShowHelp(hwnd, pszHelpFile, uCommand, dwData, ptMouse, pDispatchObjectHit);
    if (FHost.HelpFile.empty()) return S_FALSE;
    HtmlHelp()(hwnd, FHost.HelpFile, uCommand, dwData);
    return S_OK;
  }

 private:
  TWebBrowserHost& FHost;
};

class TWebBrowserHost::TAmbient final : public IDispatch {
 public:
  explicit TAmbient(TWebBrowserHost& Host) : FHost(Host) {}
  PRBW_HOST_UNKNOWN

  STDMETHODIMP GetTypeInfoCount(UINT* Count) override {
    if (FHost.OnGetTypeInfoCount) return FHost.OnGetTypeInfoCount(Count);
    if (Count) *Count = 0;
    return E_NOTIMPL;
  }
  STDMETHODIMP GetTypeInfo(UINT Index, LCID LocaleID, ITypeInfo** TypeInfo) override {
    if (TypeInfo) *TypeInfo = nullptr;
    return FHost.OnGetTypeInfo ? FHost.OnGetTypeInfo(Index, LocaleID, TypeInfo) : E_NOTIMPL;
  }
  STDMETHODIMP GetIDsOfNames(REFIID IID, LPOLESTR* Names, UINT NameCount, LCID LocaleID, DISPID* DispIDs) override {
    return FHost.OnGetIDsOfNames ? FHost.OnGetIDsOfNames(IID, Names, NameCount, LocaleID, DispIDs) : E_NOTIMPL;
  }
  STDMETHODIMP Invoke(DISPID DispID, REFIID IID, LCID LocaleID, WORD Flags, DISPPARAMS* Params, VARIANT* VarResult,
                      EXCEPINFO* ExcepInfo, UINT* ArgErr) override {
    if ((Flags & DISPATCH_PROPERTYGET) && VarResult && DispID == DISPID_AMBIENT_DLCONTROL) {
      VariantInit(VarResult);
      VarResult->vt = VT_I4;
      VarResult->lVal = static_cast<LONG>(DownloadControlFlags(FHost.DownloadOptions));
      return S_OK;
    }
    return FHost.OnInvoke ? FHost.OnInvoke(DispID, IID, LocaleID, Flags, Params, VarResult, ExcepInfo, ArgErr)
                          : DISP_E_MEMBERNOTFOUND;
  }

 private:
  TWebBrowserHost& FHost;
};

TWebBrowserHost::TWebBrowserHost(TComponent* AOwner)
    : TWebBrowser(AOwner), FUIHandler(new TUIHandler(*this)), FShowUI(new TShowUIHandler(*this)),
      FAmbient(new TAmbient(*this)) {}

TWebBrowserHost::~TWebBrowserHost() {
  // The control holds our interfaces until it is closed.
  CloseBrowser();
  delete FAmbient;
  delete FShowUI;
  delete FUIHandler;
}

HRESULT TWebBrowserHost::QueryHostInterface(REFIID Iid, void** Object) {
  if (!Object) return E_POINTER;
  *Object = nullptr;
  if (Iid == __uuidof(IDocHostUIHandler)) *Object = static_cast<IDocHostUIHandler*>(FUIHandler);
  else if (Iid == __uuidof(IDocHostShowUI)) *Object = static_cast<IDocHostShowUI*>(FShowUI);
  else if (Iid == IID_IDispatch) *Object = static_cast<IDispatch*>(FAmbient);
  else return E_NOINTERFACE;
  return S_OK;
}

IDocHostUIHandler* TWebBrowserHost::UIHandler() { return FUIHandler; }
IDocHostShowUI* TWebBrowserHost::ShowUI() { return FShowUI; }
IDispatch* TWebBrowserHost::Ambient() { return FAmbient; }

TWebBrowserHost::THtmlHelp TWebBrowserHost::SetHtmlHelp(THtmlHelp Help) {
  THtmlHelp old = std::move(HtmlHelp());
  HtmlHelp() = Help ? std::move(Help) : THtmlHelp(SystemHtmlHelp);
  return old;
}

void NavigateBrowser(TWebBrowser& Browser, const std::string& URL) { Browser.Navigate(Widen(URL)); }
