// The Internet Explorer view (view 18): the browser's version and proxy
// lines, and the cache's cookies, history and cached pages in three
// lists. A click on a cookie, or a double click on a history or page line,
// shows the details of each selected entry.
#pragma once

#include <memory>
#include <string>

#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TListBox;
class TObject;
class TUrlCacheWalker;

class TIEInfoView : public TView {
 public:
  TIEInfoView();
  ~TIEInfoView() override;
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;

  // The details of the selected cookies, once the click is over.
  void CookieLBClick(TObject* Sender);
  void ShowSelectedCookies();
  void HistoryLBDblClick(TObject* Sender);
  void UrlLBDblClick(TObject* Sender);

  // The cache lists while the view is built.
  TListBox* Cookies() const { return FCookies.get(); }
  TListBox* History() const { return FHistory.get(); }
  TListBox* Urls() const { return FUrls.get(); }

 private:
  void ShowSelectedEntries(TListBox* List);
  TViewHost* FHost = nullptr;
  std::unique_ptr<TUrlCacheWalker> FWalker;
  TViewPart<TListBox> FCookies, FHistory, FUrls;
};

// The detail message of one cache entry: its URL, then "File: ", "Size: ",
// "UseCount: ", "HitRate: ", the four dates and "Header Info: ", one a
// line. When the entry could not be read (Read false) the labels stand
// empty after URL.
std::string CacheEntryInfoText(const TUrlCacheWalker& Walker, const std::string& URL, bool Read);
