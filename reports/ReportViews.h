// The views of reports and printing: the text report, the spreadsheet
// export and the custom report. Their report builders come later; until
// then each view has its controls and navigation says it is not available.
#pragma once

class TViewRegistry;

void RegisterReportViews(TViewRegistry& Registry);
