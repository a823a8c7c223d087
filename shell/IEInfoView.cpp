#include "shell/IEInfoView.h"

#include <utility>
#include <vector>

#include "rtl/DateTime.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "services/ReportSections.h"
#include "services/walk/UrlCacheWalker.h"
#include "framework/PanelLoader.h"
#include "framework/ViewControls.h"
#include "shell/IEInfoView_frm.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"
#include "rtl/win32.h"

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

namespace {

// The cookie list's click comes while the list box still tracks the mouse
// (and again when the button is released): the details wait until the
// click is over, so that one click gives one box per selected line.
TIEInfoView* PendingCookies = nullptr;
UINT_PTR PendingTimer = 0;

void CALLBACK ShowPendingCookies(HWND, UINT, UINT_PTR Id, DWORD) {
  KillTimer(nullptr, Id);
  PendingTimer = 0;
  if (TIEInfoView* view = std::exchange(PendingCookies, nullptr)) view->ShowSelectedCookies();
}

}  // namespace

TIEInfoView::TIEInfoView() = default;
TIEInfoView::~TIEInfoView() {
  if (PendingCookies == this) PendingCookies = nullptr;
}

void TIEInfoView::Install(TViewHost& Host) {
  FHost = &Host;
  using V = TIEInfoView;
  Host.AddHandler("CookieLBClick", this, &V::CookieLBClick);
  Host.AddHandler("HistoryLBDblClick", this, &V::HistoryLBDblClick);
  Host.AddHandler("UrlLBDblClick", this, &V::UrlLBDblClick);
  LoadViewPanel(Host, IEInfoViewFrm, "IEInfoView.frm");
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

void TIEInfoView::CookieLBClick(TObject*) {
  PendingCookies = this;
  // A timer's message waits behind the input still queued.
  if (!PendingTimer) PendingTimer = SetTimer(nullptr, 0, 0, ShowPendingCookies);
  if (!PendingTimer) ShowPendingCookies(nullptr, 0, 0, 0);
}

void TIEInfoView::ShowSelectedCookies() { ShowSelectedEntries(FCookies.get()); }
void TIEInfoView::HistoryLBDblClick(TObject*) { ShowSelectedEntries(FHistory.get()); }
void TIEInfoView::UrlLBDblClick(TObject*) { ShowSelectedEntries(FUrls.get()); }
