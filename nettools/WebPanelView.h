// The web panel (view 33): the program's browser WebBrowserHost1, which
// shows HTML reports, local files and typed addresses, the handlers of the
// main toolbar's address box URLCb and web buttons (bound by name), and
// the page's source and link tree. The address history is the items of
// URLCb, read when the program starts (and again once the options were
// saved) and written when it closes.
#pragma once

#include <functional>
#include <string>

#include "rtl/WinScope.h"
#include "rtl/win32.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TComboBox;
class TControl;
class THTMLParser;
class TMenuItem;
class TObject;
class TWebBrowserHost;

class TWebPanelView : public TView {
 public:
  // Adds the handlers and the browser: it lives as long as the main form,
  // its window (and the platform's control in it) made when first shown or
  // asked to navigate.
  void Install(TViewHost& Host) override;
  void LoadSettings(TViewHost& Host, TBrelRegIniFile& Store) override;
  void SaveSettings(TViewHost& Host, TBrelRegIniFile& Store) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }

  // NavigateBrowser of WebBrowserHost1: the host's Browse comes here.
  void Navigate(const std::string& URL);
  // BrowserShowsPages: whether the host's Browse may come here (PagesShown).
  bool ShowsPages();

  // Handlers, by their names in the form's table.
  void URLCbKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
  void FlatToolButton4Click(TObject* Sender);  // web or data display
  void FlatToolButton5Click(TObject* Sender);  // back
  void FlatToolButton6Click(TObject* Sender);  // forward
  void FlatToolButton7Click(TObject* Sender);  // refresh
  void FlatToolButton8Click(TObject* Sender);  // stop
  void Open1Click(TObject* Sender);
  void BitBtn21Click(TObject* Sender);  // view source
  void BitBtn22Click(TObject* Sender);  // parse HTML
  void SpeedButton12Click(TObject* Sender);  // back to the page
  void WebBrowserHost1BeforeNavigate2(TObject* Sender, const std::string& URL);
  void WebBrowserHost1ProgressChange(TObject* Sender, int32_t Progress, int32_t ProgressMax);
  void WebBrowserHost1StatusTextChange(TObject* Sender, const std::string& Text);
  void WebBrowserHost1DownloadComplete(TObject* Sender);

  TWebBrowserHost* Browser() const { return FBrowser; }
  THTMLParser* Parser() const { return FParser.get(); }
  bool WebDisplayShown() const { return FWebShown; }
  // The document the source and parse buttons read, and where navigation
  // goes: the browser's (tests put their own).
  std::function<TComPtr<IDispatch>()> DocumentSource;
  std::function<void(const std::string& URL)> Navigator;
  // Whether the platform lays pages out in the browser (tests say so).
  std::function<bool()> PagesShown;

 private:
  void ShowPage(const std::string& URL);
  TViewHost* FHost = nullptr;
  TControl* FTitle = nullptr;
  TComboBox* FAddresses = nullptr;
  TWebBrowserHost* FBrowser = nullptr;
  TViewPart<THTMLParser> FParser;
  bool FWebShown = false;
};
