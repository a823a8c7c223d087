// The program's web browser: the platform's control hosting its document
// itself. Each call the control makes on its host (context menu, host
// information, UI, keys, drop target, external object, URL translation,
// message boxes, help, the ambient properties) is an event of ours; without
// one, the host gives the answer that lets the control behave as usual.
// The ambient download-control property is answered from DownloadOptions.
#pragma once

#include <functional>
#include <string>

#include "nettools/BrowserRules.h"
#include "rtl/win32.h"
#include "ui/WebBrowser.h"

#include <mshtmhst.h>

using TShowContextMenuEvent = std::function<HRESULT(DWORD dwID, POINT* ppt, IUnknown* pcmdtReserved,
                                                    IDispatch* pdispReserved)>;
using TGetHostInfoEvent = std::function<HRESULT(DOCHOSTUIINFO* pInfo)>;
using TShowUIEvent = std::function<HRESULT(DWORD dwID, IOleInPlaceActiveObject* pActiveObject,
                                           IOleCommandTarget* pCommandTarget, IOleInPlaceFrame* pFrame,
                                           IOleInPlaceUIWindow* pDoc)>;
using THideUIEvent = std::function<HRESULT()>;
using TUpdateUIEvent = std::function<HRESULT()>;
using TEnableModelessEvent = std::function<HRESULT(BOOL fEnable)>;
using TOnDocWindowActivateEvent = std::function<HRESULT(BOOL fActivate)>;
using TOnFrameWindowActivateEvent = std::function<HRESULT(BOOL fActivate)>;
using TResizeBorderEvent = std::function<HRESULT(LPCRECT prcBorder, IOleInPlaceUIWindow* pUIWindow,
                                                 BOOL fRameWindow)>;
using TTranslateAcceleratorEvent = std::function<HRESULT(LPMSG lpMsg, const GUID* pguidCmdGroup, DWORD nCmdID)>;
using TGetOptionKeyPathEvent = std::function<HRESULT(LPOLESTR* pchKey, DWORD dw)>;
using TGetDropTargetEvent = std::function<HRESULT(IDropTarget* pDropTarget, IDropTarget** ppDropTarget)>;
using TGetExternalEvent = std::function<HRESULT(IDispatch** ppDispatch)>;
using TTranslateUrlEvent = std::function<HRESULT(DWORD dwTranslate, LPOLESTR pchURLIn, LPOLESTR* ppchURLOut)>;
using TFilterDataObjectEvent = std::function<HRESULT(IDataObject* pDO, IDataObject** ppDORet)>;
using TShowMessageEvent = std::function<HRESULT(HWND hwnd, LPOLESTR lpstrText, LPOLESTR lpstrCaption, DWORD dwType,
                                                LPOLESTR lpstrHelpFile, DWORD dwHelpContext, LRESULT* plResult)>;
using TShowHelpEvent = std::function<HRESULT(HWND hwnd, LPOLESTR pszHelpFile, UINT uCommand, DWORD dwData,
                                             POINT ptMouse, IDispatch* pDispatchObjectHit)>;
using TGetTypeInfoCountEvent = std::function<HRESULT(UINT* Count)>;
using TGetTypeInfoEvent = std::function<HRESULT(UINT Index, LCID LocaleID, ITypeInfo** TypeInfo)>;
using TGetIDsOfNamesEvent = std::function<HRESULT(REFIID IID, LPOLESTR* Names, UINT NameCount, LCID LocaleID,
                                                  DISPID* DispIDs)>;
using TInvokeEvent = std::function<HRESULT(DISPID DispID, REFIID IID, LCID LocaleID, WORD Flags, DISPPARAMS* Params,
                                           VARIANT* VarResult, EXCEPINFO* ExcepInfo, UINT* ArgErr)>;

class TWebBrowserHost : public TWebBrowser {
 public:
  explicit TWebBrowserHost(TComponent* AOwner);
  ~TWebBrowserHost() override;
  PRBW_CLASS(TWebBrowserHost)

  TDlOptions DownloadOptions = DefaultDownloadOptions;
  // Only HelpFile is read: ShowHelp opens it when no event answers.
  std::string HelpFile, PrintHeader, PrintFooter;

  TShowContextMenuEvent OnShowContextMenu;
  TGetHostInfoEvent OnGetHostInfo;
  TShowUIEvent OnShowUI;
  THideUIEvent OnHideUI;
  TUpdateUIEvent OnUpdateUI;
  TEnableModelessEvent OnEnableModeless;
  TOnDocWindowActivateEvent OnOnDocWindowActivate;
  TOnFrameWindowActivateEvent OnOnFrameWindowActivate;
  TResizeBorderEvent OnResizeBorder;
  TTranslateAcceleratorEvent OnTranslateAccelerator;
  TGetOptionKeyPathEvent OnGetOptionKeyPath;
  TGetDropTargetEvent OnGetDropTarget;
  TGetExternalEvent OnGetExternal;
  TTranslateUrlEvent OnTranslateUrl;
  TFilterDataObjectEvent OnFilterDataObject;
  TShowMessageEvent OnShowMessage;
  TShowHelpEvent OnShowHelp;
  TGetTypeInfoCountEvent OnGetTypeInfoCount;
  TGetTypeInfoEvent OnGetTypeInfo;
  TGetIDsOfNamesEvent OnGetIDsOfNames;
  TInvokeEvent OnInvoke;

  // The host interfaces as the control gets them from its site.
  HRESULT QueryHostInterface(REFIID Iid, void** Object) override;
  IDocHostUIHandler* UIHandler();
  IDocHostShowUI* ShowUI();
  IDispatch* Ambient();

  // Opens a help file at a command: HtmlHelpA of hhctrl.ocx, bound when
  // first needed (tests put a recorder in its place).
  using THtmlHelp = std::function<HWND(HWND Caller, const std::string& File, UINT Command, DWORD_PTR Data)>;
  static THtmlHelp SetHtmlHelp(THtmlHelp Help);

 private:
  class TUIHandler;
  class TShowUIHandler;
  class TAmbient;
  TUIHandler* FUIHandler;
  TShowUIHandler* FShowUI;
  TAmbient* FAmbient;
};

// Opens URL in Browser: Navigate with the text as a wide string and empty
// flags, target frame, post data and headers.
void NavigateBrowser(TWebBrowser& Browser, const std::string& URL);
