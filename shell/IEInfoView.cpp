#include "shell/IEInfoView.h"

#include "rtl/DateTime.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "services/ReportSections.h"
#include "services/UrlCacheWalker.h"
#include "framework/ViewControls.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

std::string CacheEntryInfoText(const TUrlCacheWalker& W, const std::string& URL, bool Read) {
  auto value = [&](const std::string& Text) { return Read ? Text : std::string(); };
  auto date = [&](TDateTime Time) { return Read ? DateToStr(Time) : std::string(); };
  std::string text = Read ? W.SourceUrlName : URL;
  text += "\r\nFile: " + value(W.LocalFileName);
  text += "\r\nSize: " + value(IntToStr(W.Size));
  text += "\r\nUseCount: " + value(IntToStr(W.UseCount));
  text += "\r\nHitRate: " + value(IntToStr(W.HitRate));
  text += "\r\nLast Modified Time: " + date(W.LastModifiedTime);
  text += "\r\nExpire Time: " + date(W.ExpireTime);
  text += "\r\nLast Access Time: " + date(W.LastAccessTime);
  text += "\r\nLast Sync Time: " + date(W.LastSyncTime);
  text += "\r\nHeader Info: " + value(W.HeaderInfo);
  return text;
}

TIEInfoView::TIEInfoView() = default;
TIEInfoView::~TIEInfoView() = default;

void TIEInfoView::Install(TViewHost& Host) {
  FHost = &Host;
  using V = TIEInfoView;
  Host.AddHandler("CookieLBClick", this, &V::CookieLBClick);
  Host.AddHandler("HistoryLBDblClick", this, &V::HistoryLBDblClick);
  Host.AddHandler("UrlLBDblClick", this, &V::UrlLBDblClick);
}

void TIEInfoView::Build(TViewHost& Host) {
  NewRichEdit(Host, "IETopPanel");
  TListBox* cookies = NewListBox(Host, FCookies, "Panel19");
  TListBox* history = NewListBox(Host, FHistory, "Panel25");
  TListBox* urls = NewListBox(Host, FUrls, "Panel26");
  cookies->OnClick = Host.HandlerNamed<TNotifyEvent>("CookieLBClick");
  history->OnDblClick = Host.HandlerNamed<TNotifyEvent>("HistoryLBDblClick");
  urls->OnDblClick = Host.HandlerNamed<TNotifyEvent>("UrlLBDblClick");
  // Each selected line gets its own details.
  for (TListBox* list : {cookies, history, urls}) list->SetMultiSelect(true);
}

void TIEInfoView::Fill(TViewHost& Host) {
  TStringList& report = Host.ReportList();
  report.Clear();
  ListIEInfo(Host, report, false);
  if (auto* edit = Host.SlotAs<TRichEdit>(TViewSlot::RichEdit)) edit->Lines().Assign(report);

  if (!FWalker) FWalker = std::make_unique<TUrlCacheWalker>(nullptr);
  TListBox* target = nullptr;
  FWalker->OnEntry = [&](TObject*, bool& Cancel) {
    target->Items().Add(FWalker->SourceUrlName);
    Application->ProcessMessages();
    // The view is about to go: its lists would be thrown away.
    if (Host.LeavingView()) Cancel = true;
  };
  const struct {
    TSearchPattern Pattern;
    TListBox* List;
  } lists[] = {{TSearchPattern::spCookies, FCookies.get()},
               {TSearchPattern::spHistory, FHistory.get()},
               {TSearchPattern::spUrl, FUrls.get()}};
  for (const auto& l : lists) {
    if (Host.LeavingView()) break;
    target = l.List;
    FWalker->SearchPattern = l.Pattern;
    FWalker->EnumerateEntries();
  }
  FWalker->OnEntry = nullptr;
}

void TIEInfoView::ShowSelectedEntries(TListBox* List) {
  if (!List || !FWalker) return;
  // The lines first: a box pumps messages, and the view may go meanwhile.
  std::vector<std::string> urls;
  for (int i = 0; i < List->Items().Count(); ++i)
    if (List->Selected(i)) urls.push_back(List->Items()[i]);
  for (const std::string& url : urls) {
    const bool read = FWalker->GetEntry(url) == 0;
    ShowMessage(CacheEntryInfoText(*FWalker, url, read));
  }
}

void TIEInfoView::CookieLBClick(TObject*) { ShowSelectedEntries(FCookies.get()); }
void TIEInfoView::HistoryLBDblClick(TObject*) { ShowSelectedEntries(FHistory.get()); }
void TIEInfoView::UrlLBDblClick(TObject*) { ShowSelectedEntries(FUrls.get()); }
