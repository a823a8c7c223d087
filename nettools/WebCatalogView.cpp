#include "nettools/WebCatalogView.h"

#include <tuple>

#include "nettools/HTMLParser.h"
#include "nettools/WebBrowserHost.h"
#include "nettools/WebPages.h"
#include "framework/GraphicPanel.h"
#include "framework/Helpers.h"
#include "framework/PanelLoader.h"
#include "framework/ViewControls.h"
#include "rtl/Scope.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/ShellCtrls.h"
#include "ui/StdCtrls.h"
#include "widgets/sortlist/SortListView.h"

namespace {

const char* const BusyMessage = "Probewise XP already has a search/discovery running..";

}  // namespace

void TWebCatalogView::Install(TViewHost& Host) {
  FHost = &Host;
  using V = TWebCatalogView;
  Host.AddHandler("WebPageSearchClick", this, &V::WebPageSearchClick);
  Host.AddHandler("BitBtn17Click", this, &V::ShowCatalogPage);
  Host.AddHandler("BitBtn18Click", this, &V::BitBtn18Click);
  Host.AddHandler("BitBtn20Click", this, &V::BitBtn20Click);
  // The browser sits on the graphics panel and shows only while the
  // catalogue is built.
  FPageBrowser = new TWebBrowserHost(&Host.HostForm());
  FPageBrowser->SetName("GraphicWB");
  FPageBrowser->SetAlign(TAlign::alClient);
  FPageBrowser->Hide();
  FPageBrowser->SetParent(Host.GraphicPanel().Panel());
}

void TWebCatalogView::Build(TViewHost& Host) {
  FHost = &Host;
  TGraphicPanel& panel = Host.GraphicPanel();
  panel.SetUp({.FileSide = false, .Picture = false, .ToolBar = true, .Buttons = true});
  TButton* fileButton = panel.FileButton();
  TWinControl* bar = panel.ToolBar();
  FBrowserSide = panel.BrowserSide();
  fileButton->SetCaption("Scan Subdirectories");
  fileButton->OnClick = Host.HandlerNamed<TNotifyEvent>("WebPageSearchClick");
  ShowWhileBuilt(Host, FShownBrowser, FPageBrowser);
  ShowControls({panel.Picture(), panel.PictureSide(), FBrowserSide}, false);
  int32_t left = 4;
  for (auto [part, caption, handler] : {std::tuple{&FShowButton, "Show Page", "BitBtn17Click"},
                                        std::tuple{&FParseButton, "Parse HTML", "BitBtn18Click"},
                                        std::tuple{&FSourceButton, "View Source", "BitBtn20Click"}}) {
    TBitBtn* button = part->Make(Host, bar);
    button->SetBounds(left, 3, 95, 24);
    button->SetCaption(caption);
    button->OnClick = Host.HandlerNamed<TNotifyEvent>(handler);
    left += 99;
  }
  auto* tree = FTree.Make(Host, panel.FolderSide());
  tree->SetAlign(TAlign::alClient);
  // A page runs to megabytes, which the rich edit control would take
  // minutes to lay out: the viewer in its place shows any length at once.
  Host.NewSlot<TTextViewer>(TViewSlot::RichEdit, FBrowserSide);
  Host.SetupRichEdit();
  Host.SlotAs<TRichEdit>(TViewSlot::RichEdit)->Hide();
  NewTree(Host, FBrowserSide)->Hide();
  FParser.Make(Host);
  Host.NewList(TViewSlot::MainList, panel.ListSide(), {{"Title", 150}, {"Location", 350}});
}

void TWebCatalogView::SearchPages(const std::string& Folder) {
  auto* list = FHost->SlotAs<TListView>(TViewSlot::MainList);
  if (!list) return;
  TListItems& items = list->Items();
  items.BeginUpdate();
  TScopeGuard endUpdate([&items] { items.EndUpdate(); });
  items.Clear();
  auto handler = [list](const TWalkEntry& E) { CheckHTMLFile(E, *list); };
  auto progress = [this](const std::string& Text) { FHost->SetProgressText(Text); };
  ScanFolderFiles(Folder, TWalkMode::WebPages, 0, handler);
  ScanSubfolders(Folder, TWalkMode::WebPages, 0, handler, progress);
}

void TWebCatalogView::WebPageSearchClick(TObject*) {
  TViewHost& h = *FHost;
  if (h.IsBusy()) {
    h.ShowMessageText(h.TranslateMessage(BusyMessage));
    return;
  }
  if (!FTree) return;
  const std::string folder = FTree->Path();
  if (folder.empty()) return;
  // The list stays while the walk pumps: a click elsewhere waits for it.
  h.RunFill([&] {
    TBusyFrame busy(h, "Offline Web Page Search");
    SearchPages(folder);
  });
  Application->ProcessMessages();
}

std::string TWebCatalogView::SelectedPage() const {
  auto* list = FHost->SlotAs<TListView>(TViewSlot::MainList);
  TListItem* item = list ? list->Selected() : nullptr;
  return item && item->SubItems().Count() > 0 ? item->SubItems()[0] : std::string();
}

void TWebCatalogView::ShowCatalogPage(TObject*) {
  const std::string page = SelectedPage();
  if (page.empty()) return;
  NavigateBrowser(*FPageBrowser, "file://" + page);
  FPageBrowser->Show();
  FBrowserSide->Hide();
}

void TWebCatalogView::BitBtn20Click(TObject*) {
  auto* source = FHost->SlotAs<TRichEdit>(TViewSlot::RichEdit);
  auto* links = FHost->SlotAs<TTreeView>(TViewSlot::Tree);
  const std::string page = SelectedPage();
  if (page.empty() || !source || !links) return;
  source->Lines().LoadFromFile(page);
  FPageBrowser->Hide();
  links->Hide();
  ShowControls({source, FBrowserSide}, true);
}

void TWebCatalogView::BitBtn18Click(TObject*) {
  auto* source = FHost->SlotAs<TRichEdit>(TViewSlot::RichEdit);
  auto* links = FHost->SlotAs<TTreeView>(TViewSlot::Tree);
  const std::string page = SelectedPage();
  if (page.empty() || !source || !links || !FParser) return;
  FParser->HTML().Clear();
  FParser->HTML().LoadFromFile(page);
  FParser->Parse();
  FillLinkTree(*links, FParser->Parsed());
  FPageBrowser->Hide();
  source->Hide();
  ShowControls({links, FBrowserSide}, true);
}
