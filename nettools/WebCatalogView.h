// The offline web page catalogue (view 52, on the graphics panel): the web
// pages of a folder tree listed with their titles; the chosen page shown
// in the browser GraphicWB, as its source, or as a tree of its links (the
// rich edit and tree slots, on the panel's browser side).
#pragma once

#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TBitBtn;
class TButton;
class THTMLParser;
class TListView;
class TObject;
class TRichEdit;
class TShellTreeView;
class TShownWhileBuilt;
class TTreeView;
class TWebBrowserHost;
class TWinControl;

class TWebCatalogView : public TView {
 public:
  // Adds the handlers and the page browser GraphicWB (hidden; it lives as
  // long as the main form).
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }

  // The search: mode 5 of the walker over Folder and its sub-folders.
  void SearchPages(const std::string& Folder);
  void WebPageSearchClick(TObject* Sender);  // the tree's folder
  void ShowCatalogPage(TObject* Sender);     // BitBtn17
  void BitBtn18Click(TObject* Sender);       // parse HTML
  void BitBtn20Click(TObject* Sender);       // view source

  TWebBrowserHost* PageBrowser() const { return FPageBrowser; }
  TShellTreeView* Folders() const { return FTree.get(); }
  THTMLParser* Parser() const { return FParser.get(); }

 private:
  // The selected page's path; empty when no row is selected.
  std::string SelectedPage() const;
  TViewHost* FHost = nullptr;
  TWebBrowserHost* FPageBrowser = nullptr;
  TWinControl* FBrowserSide = nullptr;
  TViewPart<TShownWhileBuilt> FShownBrowser;
  TViewPart<TShellTreeView> FTree;
  // Show Page, Parse HTML and View Source on the panel's top bar.
  TViewPart<TBitBtn> FShowButton, FParseButton, FSourceButton;
  TViewPart<THTMLParser> FParser;
};
