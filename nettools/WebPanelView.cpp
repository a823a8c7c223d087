#include "nettools/WebPanelView.h"

#include "nettools/BrowserRules.h"
#include "nettools/HTMLParser.h"
#include "nettools/PageTitle.h"
#include "nettools/WebBrowserHost.h"
#include "nettools/WebPages.h"
#include "nettools/WebPanelView_frm.h"
#include "framework/BrelConfig.h"
#include "framework/BrelRegIniFile.h"
#include "framework/Helpers.h"
#include "framework/PanelLoader.h"
#include "framework/ViewControls.h"
#include "rtl/Errors.h"
#include "rtl/Files.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/StdCtrls.h"
#include "widgets/dock/Classes.h"

namespace {

constexpr uint16_t kEnter = 13;

}  // namespace

void TWebPanelView::Install(TViewHost& Host) {
  FHost = &Host;
  TViewBinder(Host, TViewId::Web)(FAddresses, "URLCb");
  TViewBinder(Host, TViewId::Web)(FTitle, "DataPanelTitle");
  using V = TWebPanelView;
  Host.AddHandler("URLCbKeyDown", this, &V::URLCbKeyDown);
  Host.AddHandler("FlatToolButton4Click", this, &V::FlatToolButton4Click);
  Host.AddHandler("FlatToolButton5Click", this, &V::FlatToolButton5Click);
  Host.AddHandler("FlatToolButton6Click", this, &V::FlatToolButton6Click);
  Host.AddHandler("FlatToolButton7Click", this, &V::FlatToolButton7Click);
  Host.AddHandler("FlatToolButton8Click", this, &V::FlatToolButton8Click);
  Host.AddHandler("Open1Click", this, &V::Open1Click);
  Host.AddHandler("BitBtn21Click", this, &V::BitBtn21Click);
  Host.AddHandler("BitBtn22Click", this, &V::BitBtn22Click);
  Host.AddHandler("SpeedButton12Click", this, &V::SpeedButton12Click);
  Host.AddHandler("WebBrowserHost1BeforeNavigate2", this, &V::WebBrowserHost1BeforeNavigate2);
  Host.AddHandler("WebBrowserHost1ProgressChange", this, &V::WebBrowserHost1ProgressChange);
  Host.AddHandler("WebBrowserHost1StatusTextChange", this, &V::WebBrowserHost1StatusTextChange);
  Host.AddHandler("WebBrowserHost1DownloadComplete", this, &V::WebBrowserHost1DownloadComplete);
  // The host's Browse: pages the program shows open here.
  Host.AddHandler("NavigateBrowser", this, &V::Navigate);
  Host.AddHandler("BrowserShowsPages", this, &V::ShowsPages);
  // The panel's buttons sit on a docking toolbar.
  RegisterDockComponentClasses();
  LoadViewPanel(Host, WebPanelViewFrm, "WebPanelView.frm");
  TWinControl* webPanel = nullptr;
  TViewBinder(Host, TViewId::Web)(webPanel, "WebPanel");
  FBrowser = new TWebBrowserHost(&Host.HostForm());
  FBrowser->SetName("WebBrowserHost1");
  FBrowser->SetAlign(TAlign::alClient);
  FBrowser->SetParent(webPanel);
  FBrowser->OnBeforeNavigate2 = [this](TObject* S, const std::string& U) { WebBrowserHost1BeforeNavigate2(S, U); };
  FBrowser->OnProgressChange = [this](TObject* S, int32_t P, int32_t M) { WebBrowserHost1ProgressChange(S, P, M); };
  FBrowser->OnStatusTextChange = [this](TObject* S, const std::string& T) { WebBrowserHost1StatusTextChange(S, T); };
  FBrowser->OnDownloadComplete = [this](TObject* S) { WebBrowserHost1DownloadComplete(S); };
  DocumentSource = [this] { return FBrowser ? FBrowser->Document() : TComPtr<IDispatch>(); };
  Navigator = [this](const std::string& URL) { NavigateBrowser(*FBrowser, URL); };
}

void TWebPanelView::LoadSettings(TViewHost&, TBrelRegIniFile& Store) { LoadURLHistory(Store, FAddresses->Items()); }

void TWebPanelView::SaveSettings(TViewHost&, TBrelRegIniFile& Store) { SaveURLHistory(Store, FAddresses->Items()); }

void TWebPanelView::Build(TViewHost& Host) {
  FHost = &Host;
  NewRichEdit(Host, "WebPanel")->Hide();
  NewTree(Host, "WebPanel")->Hide();
  FParser.Make(Host);
  FBrowser->Show();
  FWebShown = true;
}

void TWebPanelView::Navigate(const std::string& URL) {
  if (Navigator) Navigator(URL);
}

bool TWebPanelView::ShowsPages() { return PagesShown ? PagesShown() : TWebBrowser::PagesShown(); }

void TWebPanelView::ShowPage(const std::string& URL) {
  FHost->BuildView(ViewNumber(TViewId::Web));
  FHost->BringPanelToFront("WebPanel");
  Navigate(URL);
}

void TWebPanelView::URLCbKeyDown(TObject*, uint16_t& Key, TShiftState) {
  if (Key != kEnter) return;
  const std::string url = FAddresses->Text();
  ShowPage(url);
  PutAddressOnTop(FAddresses->Items(), url);
}

void TWebPanelView::FlatToolButton4Click(TObject*) {
  if (FWebShown) {
    // The data display: the panel of the view shown, or the main monitor's
    // when that is the web view itself.
    const TViewRow* row = FindViewRow(FHost->ShownView());
    const bool ownPanel = row && *row->Panel && std::string(row->Panel) != "WebPanel";
    FHost->BringPanelToFront(ownPanel ? row->Panel : ViewRow(TViewId::MainMonitor).Panel);
    FWebShown = false;
  } else {
    FHost->BringPanelToFront("WebPanel");
    FWebShown = true;
  }
}

void TWebPanelView::FlatToolButton5Click(TObject*) {
  const int at = HistoryBackIndex(FAddresses->Items(), FAddresses->Text());
  if (at >= 0) FAddresses->SetText(FAddresses->Items()[at]);
  if (!FAddresses->Text().empty()) Navigate(FAddresses->Text());
}

void TWebPanelView::FlatToolButton6Click(TObject*) {
  const int at = HistoryForwardIndex(FAddresses->Items(), FAddresses->Text());
  if (at < 0) return;
  FAddresses->SetText(FAddresses->Items()[at]);
  Navigate(FAddresses->Text());
}

void TWebPanelView::FlatToolButton7Click(TObject*) {
  if (!FAddresses->Text().empty()) Navigate(FAddresses->Text());
}

void TWebPanelView::FlatToolButton8Click(TObject*) {
  if (FBrowser && FBrowser->BrowserVisible()) FBrowser->Stop();
  // Also read by a running trace route.
  FHost->StopRequested = true;
}

void TWebPanelView::Open1Click(TObject*) {
  auto* dialog = FHost->FindNamed<TOpenDialog>("OpenDialog1");
  if (!dialog) return;
  dialog->FileName = "*.htm";
  if (!dialog->Execute()) return;
  ShowPage(dialog->FileName);
  // The web view has no title of its own: the page's names what is shown,
  // not the view that was there before.
  std::string title;
  try {
    title = GetHTMLTitle(dialog->FileName);
  } catch (const Exception&) {
  }
  if (title.empty() || title == "Untitled" || title == "File Not Found") title = ExtractFileName(dialog->FileName);
  if (FTitle) FTitle->SetCaption(title);
}

void TWebPanelView::BitBtn21Click(TObject*) {
  auto* source = FHost->SlotAs<TRichEdit>(TViewSlot::RichEdit);
  auto* tree = FHost->SlotAs<TTreeView>(TViewSlot::Tree);
  if (!FParser || !source || !tree) return;
  const std::string file = WorkingFileName();
  if (!SaveBrowserDocument(DocumentSource().Get(), file)) return;
  source->Lines().Clear();
  source->Lines().LoadFromFile(file);
  source->Show();
  FBrowser->Hide();
  tree->Hide();
}

void TWebPanelView::BitBtn22Click(TObject*) {
  auto* source = FHost->SlotAs<TRichEdit>(TViewSlot::RichEdit);
  auto* tree = FHost->SlotAs<TTreeView>(TViewSlot::Tree);
  if (!FParser || !source || !tree) return;
  const std::string file = WorkingFileName();
  if (!SaveBrowserDocument(DocumentSource().Get(), file)) return;
  FParser->HTML().LoadFromFile(file);
  FParser->Parse();
  FillLinkTree(*tree, FParser->Parsed());
  FBrowser->Hide();
  source->Hide();
  tree->Show();
}

void TWebPanelView::SpeedButton12Click(TObject*) {
  if (auto* source = FHost->SlotAs<TRichEdit>(TViewSlot::RichEdit)) source->Hide();
  if (auto* tree = FHost->SlotAs<TTreeView>(TViewSlot::Tree)) tree->Hide();
  FBrowser->Show();
}

void TWebPanelView::WebBrowserHost1BeforeNavigate2(TObject*, const std::string& URL) {
  PutAddressOnTop(FAddresses->Items(), URL);
}

void TWebPanelView::WebBrowserHost1ProgressChange(TObject*, int32_t Progress, int32_t ProgressMax) {
  FHost->SetStatusText(2, ProgressPercentText(Progress, ProgressMax));
}

void TWebPanelView::WebBrowserHost1StatusTextChange(TObject*, const std::string& Text) { FHost->SetStatusText(3, Text); }

void TWebPanelView::WebBrowserHost1DownloadComplete(TObject*) { FHost->SetStatusText(2, "0%"); }
