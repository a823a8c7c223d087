// The report builder: fills the main window's report list with the whole
// machine (all topics) or a custom selection and hands it to one of the
// four outputs: the text view, an HTML page, a spreadsheet or an XML
// document. Reached from the Reports group's buttons, the Custom Report
// view and the command line.
#pragma once

#include <string>

#include "reports/ReportTopics.h"
#include "rtl/Errors.h"

class TStringList;
class TViewHost;

// A custom report with nothing to write (none saved, nothing ticked and no
// title), or saved with an output that is none of the four.
PRBW_EXCEPTION(ECustomReportError, Exception);

// Appends every engine section (machine ... startup), then the global
// atoms, CMOS values, installed software, Internet Explorer and NT
// services sections.
void WriteAllTopics(TViewHost& Host, TStringList& Report);

// Appends the custom report: the title as a plain line and an empty line
// when there is a title, then the ticked topics in the fixed order
// (TReportTopic). Does not clear Report.
void BuildCustomReport(TViewHost& Host, const TCustomReportChoice& Choice, TStringList& Report);

// Builds a report (Mode: TReportMode; Custom is used in custom mode) and
// writes it to the output (OutputType: TReportOutput):
//  1. the report list is emptied;
//  2. a file output asks for its file (ReportFileDialog); a cancel ends
//     the build there, before anything is gathered;
//  3. the host is busy under the progress window "Building Report" while
//     the engine's moving figures are gathered again (RefreshVolatile) and
//     the list is filled and written; both end on every path, also when an
//     output raises (its error passes on to the caller);
//  4. text goes to the current view's rich edit (GeneralPanel comes to the
//     front); HTML, the spreadsheet and XML are written, and the status
//     line says "Report written to <full path>". An empty report for a file
//     output raises ECustomReportError, writing nothing.
//  5. the page is shown as view 33 when that view is in the program;
//     otherwise the view on screen stays, the page goes to the system's
//     browser, and the status line says so when no program opened it.
// Unknown modes add nothing, unknown outputs write nothing.
void BuildReport(TViewHost& Host, int Mode, int OutputType, const TCustomReportChoice& Custom = {});

// The command-line jobs, framed as the text report's job is (the report
// list emptied, busy under the progress window with the job's caption,
// messages processed afterwards). They ask nothing and open nothing; a
// file that cannot be written raises naming it. The engine's moving
// figures are gathered again first.
// "/TEXTREPORT=": the engine's sections as a text file; an earlier file
// of that name is replaced only once the new one is whole.
void TextReportJob(TViewHost& Host, const std::string& FileName);
// "/HTMLEXPORT=": the engine's sections (as "/TEXTREPORT=") as an HTML page.
void HTMLExportJob(TViewHost& Host, const std::string& FileName);
// "/CUSTOMREPORT=": the custom report stored in section "CustomReport",
// written in its stored output. Raises ECustomReportError, writing nothing
// (an earlier file stays as it was), when no custom report is saved, the
// stored output is none of the four, or the report is empty (nothing
// ticked, no title).
void CustomReportJob(TViewHost& Host, const std::string& FileName);

// The settings of the custom report, with their defaults when absent.
TCustomReportChoice ReadCustomReportSettings();
void WriteCustomReportSettings(const TCustomReportChoice& Choice);
