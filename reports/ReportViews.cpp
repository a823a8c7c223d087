#include "reports/ReportViews.h"

#include "reports/CustomReportView.h"
#include "reports/ReportBuilder.h"
#include "framework/ViewControls.h"
#include "framework/ViewRegistry.h"

void RegisterReportViews(TViewRegistry& R) {
  using V = TViewId;
  constexpr int allTopics = static_cast<int>(TReportMode::AllTopics);
  R.Add(V::TextReport, std::make_unique<TCallbackView>(
                           [](TViewHost& Host) { NewRichEdit(Host, "GeneralPanel"); },
                           [](TViewHost& Host) { BuildReport(Host, allTopics, static_cast<int>(TReportOutput::Text)); }));
  // The spreadsheet export shows nothing of its own.
  R.Add(V::ExcelReport, std::make_unique<TCallbackView>(
                            nullptr, [](TViewHost& Host) {
                              BuildReport(Host, allTopics, static_cast<int>(TReportOutput::Spreadsheet));
                            }));
  R.Add(V::CustomReport, std::make_unique<TCustomReportView>());
  R.AddCommand("HTMLExport",
               [](TViewHost& Host) { BuildReport(Host, allTopics, static_cast<int>(TReportOutput::HTML)); });
}
