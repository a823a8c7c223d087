#include "nettools/WebCatalogView.h"

#include <tuple>

#include "nettools/HTMLParser.h"
#include "nettools/WebBrowserHost.h"
#include "nettools/WebPages.h"
#include "framework/Helpers.h"
#include "framework/PanelLoader.h"
#include "framework/ViewControls.h"
#include "rtl/Scope.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/ShellCtrls.h"
#include "ui/StdCtrls.h"
#include "widgets/SortListView.h"

namespace {

const char* const BusyMessage = "Probewise XP already has a search/discovery running..";

}  // namespace

void TWebCatalogView::Install(TViewHost& Host) {
  FHost = &Host;
  TWinControl* graphicPanel = nullptr;
  TViewBinder(Host, TViewId::WebCatalog)(graphicPanel, "GraphicPanel");
  using V = TWebCatalogView;
  Host.AddHandler("WebPageSearchClick", this, &V::WebPageSearchClick);
  Host.AddHandler("BitBtn17Click", this, &V::ShowCatalogPage);
  Host.AddHandler("BitBtn18Click", this, &V::BitBtn18Click);
  Host.AddHandler("BitBtn20Click", this, &V::BitBtn20Click);
  // The other views of the graphics panel hide it by this name.
  FPageBrowser = new TWebBrowserHost(&Host.HostForm());
  FPageBrowser->SetName("GraphicWB");
  FPageBrowser->SetAlign(TAlign::alClient);
  FPageBrowser->Hide();
  FPageBrowser->SetParent(graphicPanel);
}

void TWebCatalogView::Build(TViewHost& Host) {
  FHost = &Host;
  TButton* fileButton = nullptr;
  TControl *folderButton = nullptr, *buttons = nullptr, *pictureSide = nullptr,
           *picture = nullptr, *lower = nullptr;
  TWinControl *treeSide = nullptr, *bar = nullptr;
  TViewBinder bind(Host, TViewId::WebCatalog);
  bind(fileButton, "IconsInFileBtn")(folderButton, "IconsInFolderBtn")(buttons, "GraphicLowerBtnPanel");
  bind(bar, "Panel22")(FBrowserSide, "Panel95")(pictureSide, "Panel24")(picture, "Panel34")(treeSide, "Panel37")(
      lower, "GraphicLowerPanel");
  GraphicsSetUp(Host, {.Picture = false});
  fileButton->SetCaption("Scan Subdirectories");
  fileButton->OnClick = Host.HandlerNamed<TNotifyEvent>("WebPageSearchClick");
  ShowControls({bar, buttons, FPageBrowser}, true);
  ShowControls({picture, pictureSide, folderButton, lower, FBrowserSide}, false);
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
  auto* tree = FTree.Make(Host, treeSide);
  tree->SetAlign(TAlign::alClient);
  NewRichEdit(Host, "Panel95")->Hide();
  NewTree(Host, "Panel95")->Hide();
  FParser.Make(Host);
  Host.NewList(TViewSlot::MainList, "Panel29", {{"Title", 150}, {"Location", 350}});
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
