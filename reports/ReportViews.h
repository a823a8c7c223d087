// The views of reports: the text report (26), the spreadsheet export (35)
// and the custom report (55), and the Reports group's "Export to HTML"
// command, which shows its page in the web view.
#pragma once

class TViewRegistry;

void RegisterReportViews(TViewRegistry& Registry);
