#include "reports/ReportBuilder.h"

#include "reports/ExcelReport.h"
#include "reports/HTMLReport.h"
#include "reports/XMLSerializer.h"
#include "rtl/AtomicFile.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Trace.h"
#include "framework/BrelRegIniFile.h"
#include "services/ReportSections.h"
#include "framework/ViewHost.h"
#include "sysinfo/BrelSystemInfo.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"

namespace {

using T = TReportTopic;

// The writers of the topic table's last column.
template <auto Area>
void EngineTopic(TViewHost& Host, TStringList& Report) {
  (Host.Engine().*Area).WriteReport(Report);
}
template <TReportSection (*Section)()>
void SectionTopic(TViewHost& Host, TStringList& Report) {
  AppendSectionLines(Host, Section(), Report);
}
void InternetExplorerTopic(TViewHost& Host, TStringList& Report) { ListIEInfo(Host, Report, true); }

using TTopicWriter = void (*)(TViewHost&, TStringList&);
// By TReportTopic.
const TTopicWriter kWriters[ReportTopicCount] = {
#define TOPIC(Name, CheckBox, Caption, ValueName, Writer) Writer,
#include "reports/ReportTopicTable.h"
#undef TOPIC
};

void AppendTopic(TViewHost& Host, TReportTopic Topic, TStringList& Report) {
  kWriters[static_cast<size_t>(Topic)](Host, Report);
}

void SaveAsText(const TStringList& Report, const std::string& FileName) {
  WriteFileAtomic(FileName, [&Report](TStream& Stream) { Report.SaveToStream(Stream); });
}

// The output's file, asked for with the save dialog; false when cancelled.
bool AskForFile(int OutputType, std::string& FileName) {
  const TReportFileDialog* d = ReportFileDialog(OutputType);
  if (!d) return true;
  TSaveDialog dialog(nullptr);
  dialog.Filter = d->Filter;
  dialog.FileName = d->FileName;
  // A name typed without extension gets the output's own.
  dialog.DefaultExt = d->DefaultExt;
  dialog.Options = ofOverwritePrompt | ofHideReadOnly | ofEnableSizing;
  if (!dialog.Execute()) return false;
  FileName = dialog.FileName;
  return true;
}

}  // namespace

void WriteAllTopics(TViewHost& Host, TStringList& Report) {
  Host.Engine().WriteReport(Report);
  for (TReportTopic t : {T::GlobalAtoms, T::CMOS, T::InstalledSoftware, T::InternetExplorer, T::NTServices})
    AppendTopic(Host, t, Report);
}

void BuildCustomReport(TViewHost& Host, const TCustomReportChoice& Choice, TStringList& Report) {
  if (!Choice.Title.empty()) {
    Report.Add(Choice.Title);
    Report.Add("");
  }
  for (int i = 0; i < ReportTopicCount; ++i) {
    const auto topic = static_cast<TReportTopic>(i);
    if (Choice.IsTicked(topic)) AppendTopic(Host, topic, Report);
  }
}

void BuildReport(TViewHost& Host, int Mode, int OutputType, const TCustomReportChoice& Custom) {
  TStringList& report = Host.ReportList();
  report.Clear();
  std::string fileName;
  if (!AskForFile(OutputType, fileName)) return;
  const auto output = static_cast<TReportOutput>(OutputType);
  const bool toFile = ReportFileDialog(OutputType) != nullptr;

  {
    TBusyFrame frame(Host, "Building Report");
    Host.SetProgressText("generating report topics..");
    Application->ProcessMessages();
    Host.Engine().RefreshVolatile();
    if (Mode == static_cast<int>(TReportMode::AllTopics)) WriteAllTopics(Host, report);
    else if (Mode == static_cast<int>(TReportMode::Custom)) BuildCustomReport(Host, Custom, report);

    // The file writers write nothing for an empty report: say so rather
    // than end as if the file had been written.
    if (toFile && report.Count() == 0)
      throw ECustomReportError("The report is empty: no topic is ticked and there is no title. Nothing was written to \"" +
                               fileName + "\"");
    switch (output) {
      case TReportOutput::Text:
        // The view's rich edit as it is now: the one that was built for it.
        if (auto* edit = Host.SlotAs<TRichEdit>(TViewSlot::RichEdit)) edit->SetText(report.Text());
        Host.BringPanelToFront("GeneralPanel");
        break;
      case TReportOutput::HTML: WriteHTMLReport(report, fileName); break;
      case TReportOutput::Spreadsheet: WriteExcelReport(report, fileName); break;
      case TReportOutput::XML: WriteXMLReport(report, fileName); break;
      default: break;
    }
  }
  if (!toFile) return;
  const std::string written = "Report written to " + ExpandFileName(fileName);
  if (output != TReportOutput::HTML) {
    Host.SetStatusText(3, written);
    return;
  }
  if (Host.BrowserShowsPages()) {
    Host.Browse(fileName);
    Host.BuildView(ViewNumber(TViewId::Web));
    Host.BringPanelToFront("WebPanel");
    Host.SetStatusText(3, written);
    return;
  }
  // No browser of our own that shows pages: the view on screen stays, and
  // the page goes to the system's browser when there is one. What became
  // of it comes before the name, which may be longer than the status line.
  Host.SetStatusText(3, Host.Browse(fileName) ? written
                                              : "Report written, but no program is registered to open it: " +
                                                    ExpandFileName(fileName));
}

// ---- Command line ----

namespace {

// The report framing of the command-line jobs.
template <class F>
void RunJob(TViewHost& Host, const std::string& Caption, F Job) {
  Host.ReportList().Clear();
  {
    TBusyFrame frame(Host, Caption);
    Job(Host.ReportList());
  }
  Application->ProcessMessages();
}

TStoredCustomReport ReadStoredCustomReport() {
  TStoredCustomReport stored;
  auto store = OpenSettingsStore();
  for (const std::string& name : CustomReportValueNames()) {
    DWORD type = 0;
    std::vector<uint8_t> data;
    if (store->ReadValue(CustomReportSettings::Section, name, type, data)) stored[name] = {type, std::move(data)};
  }
  return stored;
}

}  // namespace

void TextReportJob(TViewHost& Host, const std::string& FileName) {
  RunJob(Host, "Probewise XP Text Report", [&](TStringList& Report) {
    Host.Engine().RefreshVolatile();
    Host.Engine().WriteReport(Report);
    SaveAsText(Report, FileName);
    TracePoint("report written");
  });
}

void HTMLExportJob(TViewHost& Host, const std::string& FileName) {
  RunJob(Host, "Probewise XP HTML Export", [&](TStringList& Report) {
    Host.Engine().RefreshVolatile();
    // The engine's sections, as the text report job writes them.
    Host.Engine().WriteReport(Report);
    WriteHTMLReport(Report, FileName);
  });
}

void CustomReportJob(TViewHost& Host, const std::string& FileName) {
  RunJob(Host, "Probewise XP Custom Report", [&](TStringList& Report) {
    const TStoredCustomReport stored = ReadStoredCustomReport();
    // Nothing to go by: an earlier file of that name stays as it is.
    if (!CustomReportStored(stored))
      throw ECustomReportError(
          "No custom report is saved (the Custom Report view's \"Save as Default\" saves one); nothing written to \"" +
          FileName + "\"");
    const TCustomReportChoice choice = CustomReportChoiceFromStored(stored);
    const auto output = static_cast<TReportOutput>(choice.Output);
    if (choice.Output < 0 || choice.Output > 3)
      throw ECustomReportError("The stored custom report output " + std::to_string(choice.Output) +
                               " is none of text (0), HTML (1), spreadsheet (2) and XML (3); nothing written to \"" +
                               FileName + "\"");
    Host.Engine().RefreshVolatile();
    BuildCustomReport(Host, choice, Report);
    // An empty file in place of the report, or none, would pass for done.
    if (Report.Count() == 0)
      throw ECustomReportError("The stored custom report has no topic and no title; nothing written to \"" +
                               FileName + "\"");
    switch (output) {
      case TReportOutput::Text: SaveAsText(Report, FileName); break;
      case TReportOutput::HTML: WriteHTMLReport(Report, FileName); break;
      case TReportOutput::Spreadsheet: WriteExcelReport(Report, FileName); break;
      case TReportOutput::XML: WriteXMLReport(Report, FileName); break;
    }
  });
}

// ---- Settings ----

TCustomReportChoice ReadCustomReportSettings() { return CustomReportChoiceFromStored(ReadStoredCustomReport()); }

void WriteCustomReportSettings(const TCustomReportChoice& Choice) {
  auto store = OpenSettingsStore();
  for (const auto& [name, text] : CustomReportStoredTexts(Choice))
    store->WriteString(CustomReportSettings::Section, name, text);
}
