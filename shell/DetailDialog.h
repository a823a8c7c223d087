// TSysInvDetailDlg: the modal detail window of the topic views. The caller
// sets the title, picks one of the four notebook pages, fills it, shows the
// dialog and frees it. Its check boxes show states the user cannot change.
#pragma once

#include <vector>

#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

class TSysInvDetailDlg : public TForm {
 public:
  // Notebook pages.
  enum : int { pgMemo = 0, pgCheckBox = 1, pgListbox = 2, pgListView = 3 };

  explicit TSysInvDetailDlg(TComponent* AOwner);
  PRBW_CLASS(TSysInvDetailDlg)

  TPanel* TitlePanel = nullptr;
  TPanel* ClientPanel = nullptr;
  TNotebook* Notebook = nullptr;
  TMemo* Memo = nullptr;
  TCheckListBox* clb = nullptr;
  TListBox* lb = nullptr;
  TListView* lv = nullptr;
  TPanel* ButtonPanel = nullptr;
  TButton* bOK = nullptr;

  // Title, page and a list of check items in one go: the caption of the
  // title panel, the check list page, one item per entry.
  void ShowChecks(const std::string& Title, const std::vector<std::pair<std::string, bool>>& Items);

  void FormShow(TObject* Sender);
  // The list box has toggled an item already: put every box back as the
  // dialog was shown, whichever item the click or the space bar hit.
  void clbClickCheck(TObject* Sender);

 private:
  std::vector<bool> FShownChecks;
};
