#include "shell/TopicShared.h"

#include <memory>

#include "rtl/Scope.h"
#include "rtl/StringList.h"
#include "shell/DetailDialog.h"
#include "framework/ViewHost.h"
#include "ui/ComCtrls.h"
#include "ui/StdCtrls.h"

namespace {
struct TDialogFree {
  void operator()(TSysInvDetailDlg* d) const { d->Free(); }
};
using TDialogPtr = std::unique_ptr<TSysInvDetailDlg, TDialogFree>;
}  // namespace

TListItem* AddItem(TListView* List, const std::string& Caption, int Image) {
  TListItem* item = List->Items().Add();
  item->SetCaption(Caption);
  item->SetImageIndex(Image);
  return item;
}

TCheckItems CheckItems(const TStringList& List, int FirstLine) {
  TCheckItems items;
  for (int i = FirstLine; i < List.Count(); ++i) items.emplace_back(List.Names(i), List.ValueFromIndex(i) == "1");
  return items;
}

TCheckItems AllChecked(const TStringList& Lines) {
  TCheckItems items;
  for (int i = 0; i < Lines.Count(); ++i) items.emplace_back(Lines[i], true);
  return items;
}

void FillCheckList(TCheckListBox* List, const TCheckItems& Items) {
  TUpdateScope update(List->Items());
  List->Items().Clear();
  for (const auto& [text, checked] : Items) {
    int i = List->Items().Add(text);
    List->SetChecked(i, checked);
  }
}

void ShowCheckDialog(TViewHost& Host, const std::string& Title, const TCheckItems& Items) {
  TDialogPtr dlg(new TSysInvDetailDlg(&Host.HostForm()));
  dlg->ShowChecks(Title, Items);
  Host.ShowModalDialog(*dlg);
}

void ShowRowsDialog(TViewHost& Host, const std::string& Title, const TRowItems& Rows) {
  TDialogPtr dlg(new TSysInvDetailDlg(&Host.HostForm()));
  dlg->TitlePanel->SetCaption(Title);
  dlg->Notebook->SetPageIndex(TSysInvDetailDlg::pgListView);
  {
    TUpdateScope update(*dlg->lv);
    for (const auto& [caption, value] : Rows) AddItem(dlg->lv, caption, -1)->SubItems().Add(value);
  }
  Host.ShowModalDialog(*dlg);
}
