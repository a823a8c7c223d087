#include "shell/DetailDialog.h"

#include "shell/DetailDialog_frm.h"

#include <cstdlib>
#include <ctime>

namespace {
// The random numbers of the program start from the clock, once per run.
const bool RandomSeeded = [] {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  return true;
}();
}  // namespace

TSysInvDetailDlg::TSysInvDetailDlg(TComponent* AOwner) : TForm(AOwner) {
  BindField("TitlePanel", TitlePanel);
  BindField("ClientPanel", ClientPanel);
  BindField("Notebook", Notebook);
  BindField("Memo", Memo);
  BindField("clb", clb);
  BindField("lb", lb);
  BindField("lv", lv);
  BindField("ButtonPanel", ButtonPanel);
  BindField("bOK", bOK);
  Handlers().Add("FormShow", this, &TSysInvDetailDlg::FormShow);
  Handlers().Add("clbClickCheck", this, &TSysInvDetailDlg::clbClickCheck);
  LoadDescriptionText(DetailDialogDescription, "DetailDialog.frm");
}

void TSysInvDetailDlg::ShowChecks(const std::string& Title, const std::vector<std::pair<std::string, bool>>& Items) {
  TitlePanel->SetCaption(Title);
  Notebook->SetPageIndex(pgCheckBox);
  clb->Items().BeginUpdate();
  clb->Items().Clear();
  for (const auto& [text, checked] : Items) {
    int i = clb->Items().Add(text);
    clb->SetChecked(i, checked);
  }
  clb->Items().EndUpdate();
}

void TSysInvDetailDlg::FormShow(TObject*) {
  FShownChecks.clear();
  for (int i = 0; i < clb->Items().Count(); ++i) FShownChecks.push_back(clb->Checked(i));
}

void TSysInvDetailDlg::clbClickCheck(TObject*) {
  // Detached while the states are put back, so SetChecked cannot re-enter.
  TNotifyEvent saved = std::move(clb->OnClickCheck);
  clb->OnClickCheck = nullptr;
  for (int i = 0; i < clb->Items().Count() && i < static_cast<int>(FShownChecks.size()); ++i)
    if (clb->Checked(i) != FShownChecks[static_cast<size_t>(i)]) clb->SetChecked(i, FShownChecks[static_cast<size_t>(i)]);
  clb->OnClickCheck = std::move(saved);
}
