#include "ui/WebBrowser.h"

#include <exdispid.h>
#include <olectl.h>

#include <atomic>

namespace {

std::string Narrow(const wchar_t* Text) {
  if (!Text || !*Text) return {};
  const int n = WideCharToMultiByte(CP_ACP, 0, Text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return {};
  std::string s(static_cast<size_t>(n - 1), '\0');
  WideCharToMultiByte(CP_ACP, 0, Text, -1, s.data(), n, nullptr, nullptr);
  return s;
}

// The argument of an event by its position from the left (the control
// passes them right to left), through a reference when it is one.
const VARIANT* Argument(DISPPARAMS* Params, UINT FromLeft) {
  if (!Params || FromLeft >= Params->cArgs) return nullptr;
  const VARIANT* v = &Params->rgvarg[Params->cArgs - 1 - FromLeft];
  if ((v->vt & VT_BYREF) && v->pvarVal && (v->vt & ~VT_BYREF) == VT_VARIANT) v = v->pvarVal;
  return v;
}

int32_t IntArgument(DISPPARAMS* Params, UINT FromLeft) {
  const VARIANT* v = Argument(Params, FromLeft);
  if (!v) return 0;
  switch (v->vt) {
    case VT_I4: return v->lVal;
    case VT_I4 | VT_BYREF: return v->plVal ? *v->plVal : 0;
    case VT_UI4: return static_cast<int32_t>(v->ulVal);
    default: return 0;
  }
}

std::string TextArgument(DISPPARAMS* Params, UINT FromLeft) {
  const VARIANT* v = Argument(Params, FromLeft);
  if (!v) return {};
  if (v->vt == VT_BSTR) return Narrow(v->bstrVal);
  if (v->vt == (VT_BSTR | VT_BYREF) && v->pbstrVal) return Narrow(*v->pbstrVal);
  return {};
}

}  // namespace

// The control's site in our window: client site, in-place site and frame,
// and the receiver of the control's events. It outlives the window while
// the control still holds it; Detach cuts it off from the control object.
class TWebBrowserSite final : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame {
 public:
  explicit TWebBrowserSite(TWebBrowser* Owner) : FOwner(Owner) {}
  void Detach() { FOwner = nullptr; }

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID Iid, void** Object) override {
    if (!Object) return E_POINTER;
    *Object = nullptr;
    if (Iid == IID_IUnknown || Iid == IID_IOleClientSite) *Object = static_cast<IOleClientSite*>(this);
    else if (Iid == IID_IOleWindow || Iid == IID_IOleInPlaceSite) *Object = static_cast<IOleInPlaceSite*>(this);
    else if (Iid == IID_IOleInPlaceUIWindow || Iid == IID_IOleInPlaceFrame)
      *Object = static_cast<IOleInPlaceFrame*>(this);
    else if (Iid == DIID_DWebBrowserEvents2) *Object = &FEventSink;
    else if (FOwner) return FOwner->QueryHostInterface(Iid, Object);
    else return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++FRefs; }
  STDMETHODIMP_(ULONG) Release() override {
    const ULONG left = --FRefs;
    if (left == 0) delete this;
    return left;
  }

  // IOleClientSite
  STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** Moniker) override {
    if (Moniker) *Moniker = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP GetContainer(IOleContainer** Container) override {
    if (Container) *Container = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP ShowObject() override { return S_OK; }
  STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
  STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleWindow (in-place site and frame)
  STDMETHODIMP GetWindow(HWND* Window) override {
    if (!Window) return E_POINTER;
    *Window = FOwner && FOwner->HandleAllocated() ? FOwner->Handle() : nullptr;
    return *Window ? S_OK : E_FAIL;
  }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IOleInPlaceSite
  STDMETHODIMP CanInPlaceActivate() override { return FOwner ? S_OK : S_FALSE; }
  STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
  STDMETHODIMP OnUIActivate() override { return S_OK; }
  STDMETHODIMP GetWindowContext(IOleInPlaceFrame** Frame, IOleInPlaceUIWindow** Document, LPRECT Position,
                                LPRECT Clip, LPOLEINPLACEFRAMEINFO Info) override {
    if (Frame) {
      *Frame = this;
      AddRef();
    }
    if (Document) *Document = nullptr;
    RECT r{};
    if (FOwner && FOwner->HandleAllocated()) GetClientRect(FOwner->Handle(), &r);
    if (Position) *Position = r;
    if (Clip) *Clip = r;
    if (Info) {
      Info->cb = sizeof(OLEINPLACEFRAMEINFO);
      Info->fMDIApp = FALSE;
      Info->hwndFrame = FOwner && FOwner->HandleAllocated() ? FOwner->Handle() : nullptr;
      Info->haccel = nullptr;
      Info->cAccelEntries = 0;
    }
    return S_OK;
  }
  STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
  STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
  STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
  STDMETHODIMP DiscardUndoState() override { return E_NOTIMPL; }
  STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
  STDMETHODIMP OnPosRectChange(LPCRECT) override { return S_OK; }

  // IOleInPlaceUIWindow and IOleInPlaceFrame: no toolbars or menus of the
  // document's in our window.
  STDMETHODIMP GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
  STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
  STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
  STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  STDMETHODIMP RemoveMenus(HMENU) override { return E_NOTIMPL; }
  STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
  STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
  STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

 private:
  ~TWebBrowserSite() = default;

  // DWebBrowserEvents2: a dispatch interface whose Invoke is the event.
  class TEventSink final : public IDispatch {
   public:
    explicit TEventSink(TWebBrowserSite& Site) : FSite(Site) {}
    STDMETHODIMP QueryInterface(REFIID Iid, void** Object) override {
      if (!Object) return E_POINTER;
      *Object = nullptr;
      if (Iid != IID_IUnknown && Iid != IID_IDispatch && Iid != DIID_DWebBrowserEvents2) return E_NOINTERFACE;
      *Object = this;
      AddRef();
      return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return FSite.AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return FSite.Release(); }
    STDMETHODIMP GetTypeInfoCount(UINT* Count) override {
      if (Count) *Count = 0;
      return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** Info) override {
      if (Info) *Info = nullptr;
      return E_NOTIMPL;
    }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID Id, REFIID, LCID, WORD, DISPPARAMS* Params, VARIANT*, EXCEPINFO*, UINT*) override {
      if (FSite.FOwner) FSite.FOwner->BrowserEvent(Id, Params);
      return S_OK;
    }

   private:
    TWebBrowserSite& FSite;
  };

  std::atomic<ULONG> FRefs{1};
  TWebBrowser* FOwner;
  TEventSink FEventSink{*this};
};

TWebBrowser::TWebBrowser(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 300, 150);
  SetTabStop(true);
}

TWebBrowser::~TWebBrowser() {
  CloseBrowser();
  if (FOleInitialized) OleUninitialize();
}

HRESULT TWebBrowser::QueryHostInterface(REFIID, void** Object) {
  if (Object) *Object = nullptr;
  return E_NOINTERFACE;
}

bool TWebBrowser::PagesShown() {
  // The HTML document object (mshtml's), which no import library names.
  static const CLSID htmlDocument = {0x25336920, 0x03f9, 0x11cf, {0x8f, 0xd0, 0x00, 0xaa, 0x00, 0x68, 0x6f, 0x13}};
  static const bool shown = [] {
    TComScope com;
    TComPtr<IUnknown> document;
    return SUCCEEDED(
        CoCreateInstance(htmlDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, document.PutVoid()));
  }();
  return shown;
}

bool TWebBrowser::Available() {
  if (!FBrowser && !FTried) HandleNeeded();
  return static_cast<bool>(FBrowser);
}

void TWebBrowser::InitWnd() {
  TWinControl::InitWnd();
  if (FObject || FTried) return;
  FTried = true;
  // In-place activation needs OLE on this thread, not only COM.
  const HRESULT ole = OleInitialize(nullptr);
  FOleInitialized = SUCCEEDED(ole);
  if (!FOleInitialized) {
    FCreateError = ole;
    return;
  }
  TComPtr<IOleObject> object;
  HRESULT hr = CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, object.PutVoid());
  if (FAILED(hr)) {
    FCreateError = hr;
    return;
  }
  FSite = new TWebBrowserSite(this);
  FObject = std::move(object);
  hr = FObject->SetClientSite(static_cast<IOleClientSite*>(FSite));
  RECT r{};
  GetClientRect(FHandle, &r);
  if (SUCCEEDED(hr))
    hr = FObject->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, static_cast<IOleClientSite*>(FSite), 0, FHandle, &r);
  if (SUCCEEDED(hr)) hr = FObject->QueryInterface(IID_IWebBrowser2, FBrowser.PutVoid());
  if (FAILED(hr)) {
    FCreateError = hr;
    CloseBrowser();
    return;
  }
  TComPtr<IConnectionPointContainer> points;
  if (SUCCEEDED(FObject->QueryInterface(IID_IConnectionPointContainer, points.PutVoid())) &&
      SUCCEEDED(points->FindConnectionPoint(DIID_DWebBrowserEvents2, FEvents.Put()))) {
    TComPtr<IUnknown> sink;
    FSite->QueryInterface(DIID_DWebBrowserEvents2, sink.PutVoid());
    if (FAILED(FEvents->Advise(sink.Get(), &FCookie))) FEvents.Reset();
  }
}

void TWebBrowser::CloseBrowser() {
  if (FEvents) {
    FEvents->Unadvise(FCookie);
    FEvents.Reset();
  }
  FBrowser.Reset();
  if (FObject) {
    TComPtr<IOleInPlaceObject> inPlace;
    if (SUCCEEDED(FObject->QueryInterface(IID_IOleInPlaceObject, inPlace.PutVoid()))) inPlace->InPlaceDeactivate();
    FObject->Close(OLECLOSE_NOSAVE);
    FObject->SetClientSite(nullptr);
    FObject.Reset();
  }
  if (FSite) {
    FSite->Detach();
    FSite->Release();
    FSite = nullptr;
  }
}

void TWebBrowser::PlaceBrowser() {
  if (!FObject || !FHandle) return;
  TComPtr<IOleInPlaceObject> inPlace;
  if (FAILED(FObject->QueryInterface(IID_IOleInPlaceObject, inPlace.PutVoid()))) return;
  RECT r{};
  GetClientRect(FHandle, &r);
  inPlace->SetObjectRects(&r, &r);
}

LRESULT TWebBrowser::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_SIZE: {
      const LRESULT result = TWinControl::WndProc(Msg, WParam, LParam);
      PlaceBrowser();
      return result;
    }
    case WM_DESTROY:
      // The control's windows go with ours: it is closed first.
      CloseBrowser();
      FTried = false;
      break;
    default: break;
  }
  return TWinControl::WndProc(Msg, WParam, LParam);
}

void TWebBrowser::Navigate(const std::wstring& URL) {
  if (!Available()) return;
  BSTR url = SysAllocString(URL.c_str());
  VARIANT empty;
  VariantInit(&empty);
  FBrowser->Navigate(url, &empty, &empty, &empty, &empty);
  SysFreeString(url);
}

void TWebBrowser::Stop() {
  if (FBrowser) FBrowser->Stop();
}

void TWebBrowser::Refresh() {
  if (FBrowser) FBrowser->Refresh();
}

bool TWebBrowser::BrowserVisible() {
  VARIANT_BOOL visible = VARIANT_FALSE;
  return FBrowser && SUCCEEDED(FBrowser->get_Visible(&visible)) && visible != VARIANT_FALSE;
}

TComPtr<IDispatch> TWebBrowser::Document() {
  TComPtr<IDispatch> document;
  if (FBrowser && FAILED(FBrowser->get_Document(document.Put()))) document.Reset();
  return document;
}

void TWebBrowser::BrowserEvent(DISPID Id, DISPPARAMS* Params) {
  switch (Id) {
    case DISPID_BEFORENAVIGATE2:
      // (pDisp, URL, Flags, TargetFrameName, PostData, Headers, Cancel)
      if (OnBeforeNavigate2) OnBeforeNavigate2(this, TextArgument(Params, 1));
      break;
    case DISPID_PROGRESSCHANGE:
      if (OnProgressChange) OnProgressChange(this, IntArgument(Params, 0), IntArgument(Params, 1));
      break;
    case DISPID_STATUSTEXTCHANGE:
      if (OnStatusTextChange) OnStatusTextChange(this, TextArgument(Params, 0));
      break;
    case DISPID_DOWNLOADCOMPLETE:
      if (OnDownloadComplete) OnDownloadComplete(this);
      break;
    default: break;
  }
}
