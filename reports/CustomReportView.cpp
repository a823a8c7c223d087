#include "reports/CustomReportView.h"

#include <string>

#include "reports/CustomReportView_frm.h"
#include "reports/ReportBuilder.h"
#include "framework/PanelLoader.h"
#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"

namespace {

std::string CheckBoxName(const TReportTopicRow& Row) { return "CheckBox" + std::to_string(Row.CheckBox); }

}  // namespace

void TCustomReportView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("BuildReportBtnClick", this, &TCustomReportView::BuildReportBtnClick);
  Host.AddHandler("SaveCustomReport", this, &TCustomReportView::SaveCustomReport);
  LoadViewPanel(Host, CustomReportViewFrm, "CustomReportView.frm");
  TViewBinder bind(Host, TViewId::CustomReport);
  bind(FTitle, "Edit2")(FOutput, "RadioGroup1");
  for (int i = 0; i < ReportTopicCount; ++i) bind(FTopics[static_cast<size_t>(i)], CheckBoxName(ReportTopicRow(i)));
}

void TCustomReportView::Build(TViewHost& Host) { NewRichEdit(Host, "GeneralPanel"); }

TCustomReportChoice TCustomReportView::Choice() const {
  TCustomReportChoice c;
  c.Title = FTitle->Text();
  for (int i = 0; i < ReportTopicCount; ++i)
    c.SetTicked(ReportTopicRow(i).Topic, FTopics[static_cast<size_t>(i)]->Checked());
  c.Output = FOutput->ItemIndex();
  return c;
}

void TCustomReportView::ShowChoice(const TCustomReportChoice& Choice) {
  FTitle->SetText(Choice.Title);
  for (int i = 0; i < ReportTopicCount; ++i)
    FTopics[static_cast<size_t>(i)]->SetChecked(Choice.IsTicked(ReportTopicRow(i).Topic));
  // A stored index the group does not have leaves no item chosen.
  FOutput->SetItemIndex(Choice.Output >= 0 && Choice.Output < FOutput->Items().Count() ? Choice.Output : -1);
}

void TCustomReportView::LoadCustomReportSettings() { ShowChoice(ReadCustomReportSettings()); }

void TCustomReportView::SaveCustomReport(TObject*) { WriteCustomReportSettings(Choice()); }

void TCustomReportView::BuildReportBtnClick(TObject*) {
  if (FHost->IsBusy()) {
    FHost->ShowMessageText("Probewise XP already has a search/discovery running..");
    return;
  }
  const TCustomReportChoice choice = Choice();
  // No output chosen: nothing to do.
  if (choice.Output < 0 || choice.Output > 3) return;
  BuildReport(*FHost, static_cast<int>(TReportMode::Custom), choice.Output, choice);
}
