#include "reports/ReportViews.h"

#include "shell/ViewControls.h"
#include "shell/ViewRegistry.h"

void RegisterReportViews(TViewRegistry& R) {
  using V = TViewId;
  R.Add(V::TextReport, std::make_unique<TCallbackView>([](TViewHost& Host) { NewRichEdit(Host, "GeneralPanel"); }));
  // The spreadsheet export shows nothing of its own.
  R.Add(V::ExcelReport, std::make_unique<TCallbackView>(nullptr));
  R.Add(V::CustomReport, std::make_unique<TCallbackView>([](TViewHost& Host) { NewRichEdit(Host, "GeneralPanel"); }));
}
