// The Custom Report view (55): a title, the 22 topics to tick and the
// output, with "Build Report" and "Save as Default"; opening the view
// loads the stored choice from section "CustomReport".
#pragma once

#include <array>

#include "reports/ReportTopics.h"
#include "framework/ViewRegistry.h"

class TCheckBox;
class TEdit;
class TObject;
class TRadioGroup;

class TCustomReportView : public TView {
 public:
  // Loads the view's panel and binds its controls: the handlers and the
  // stored choice reach them whether the view is built or not.
  void Install(TViewHost& Host) override;
  // A rich edit on GeneralPanel, for the text output.
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override { LoadCustomReportSettings(); }

  // The stored choice into the view's controls (defaults when absent).
  void LoadCustomReportSettings();
  // "Save as Default": the controls' choice into the settings.
  void SaveCustomReport(TObject* Sender);
  // "Build Report": the custom report to the chosen output; refused while
  // another job runs (a second build would empty the report list the
  // first one is writing).
  void BuildReportBtnClick(TObject* Sender);

  // The choice the controls show, and the controls set to a choice.
  TCustomReportChoice Choice() const;
  void ShowChoice(const TCustomReportChoice& Choice);

 private:
  TViewHost* FHost = nullptr;
  TEdit* FTitle = nullptr;
  std::array<TCheckBox*, ReportTopicCount> FTopics{};  // by row of the topic table
  TRadioGroup* FOutput = nullptr;
};
