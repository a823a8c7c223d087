#include "nettools/CookieManagerView.h"

#include "rtl/Scope.h"
#include "services/walk/UrlCacheRules.h"
#include "framework/ViewControls.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "widgets/sortlist/SortListView.h"

void TCookieManagerView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("GetCookiesClick", this, &TCookieManagerView::GetCookiesClick);
  Host.AddHandler("DeleteCookieClick", this, &TCookieManagerView::DeleteCookieClick);
}

void TCookieManagerView::Build(TViewHost& Host) {
  Host.NewList(TViewSlot::MainList, "GeneralPanel",
               {{"Address", 150}, {"Hits", 70}, {"Modified", 80}, {"Expires", 80}, {"Full Path", 200}});
  Host.ShowGeneralButton(Host.ActionButton(), "Get Cookies", "GetCookiesClick");
  Host.ShowGeneralButton(Host.SecondButton(), "Delete Cookie", "DeleteCookieClick");
}

void TCookieManagerView::GetCookiesClick(TObject*) {
  auto* list = FHost->SlotAs<TListView>(TViewSlot::MainList);
  if (!list) return;
  Screen->SetCursor(crHourGlass);
  TScopeGuard cursor([] { Screen->SetCursor(crDefault); });
  {
    TFitColumnsScope fit(list);
    TUpdateScope<TListView> update(*list);
    list->Clear();
    ListCookies(*FCache, [&](const TCookieRow& Row) {
      TListItem* item = list->Items().Add();
      item->SetCaption(Row.Address);
      item->SubItems().Add(Row.Hits);
      item->SubItems().Add(Row.Modified);
      item->SubItems().Add(Row.Expires);
      item->SubItems().Add(Row.FullPath);
    });
  }
  FHost->SetStatusText(3, CookiesFoundText(list->Items().Count()));
}

void TCookieManagerView::DeleteCookieClick(TObject*) {
  auto* list = FHost->SlotAs<TListView>(TViewSlot::MainList);
  TListItem* item = list ? list->Selected() : nullptr;
  if (!item || item->SubItems().Count() < 4) return;
  const std::string url = item->SubItems()[3];
  if (!FCache->Delete(url.c_str())) {
    ShowMessage("Error deleting cookie..");
    return;
  }
  ShowMessage("Cookie successfully deleted..");
  // The box pumped messages: list again only while this view is shown.
  if (FHost->ShownView() == static_cast<int>(TViewId::CookieManager)) GetCookiesClick(nullptr);
}
