#include "reports/ReportBuilder.h"

#include "reports/ExcelReport.h"
#include "reports/HTMLReport.h"
#include "reports/XMLSerializer.h"
#include "rtl/AtomicFile.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "shell/BrelRegIniFile.h"
#include "shell/ReportSections.h"
#include "shell/ViewHost.h"
#include "sysinfo/BrelSystemInfo.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"

namespace {

using T = TReportTopic;

// The sections the main window gathers itself rather than the engine,
// each with no list view: only their report lines.
void AppendReportOnlySection(TViewHost& Host, TReportTopic Topic, TStringList& Report) {
  switch (Topic) {
    case T::GlobalAtoms: ListGlobalAtoms(Host, nullptr, &Report); break;
    case T::DComServers: ListDComServers(Host, nullptr, &Report); break;
    case T::CMOS: ListCMOSValues(nullptr, &Report); break;
    case T::InstalledSoftware: ListInstalledSoftware(nullptr, &Report); break;
    case T::InternetExplorer: ListIEInfo(Host, Report, true); break;
    case T::HardwarePorts: ListHardwarePorts(Host, nullptr, &Report); break;
    case T::NTServices: ListNTServices(nullptr, &Report); break;
    default: break;
  }
}

void AppendTopic(TViewHost& Host, TReportTopic Topic, TStringList& Report) {
  TBrelSystemInfo& e = Host.Engine();
  switch (Topic) {
    case T::Machine: e.Machine.WriteReport(Report); break;
    case T::OperatingSystem: e.OS.WriteReport(Report); break;
    case T::CPU: e.CPU.WriteReport(Report); break;
    case T::Memory: e.Memory.WriteReport(Report); break;
    case T::Display: e.Display.WriteReport(Report); break;
    case T::Power: e.APM.WriteReport(Report); break;
    case T::Media: e.Media.WriteReport(Report); break;
    case T::Network: e.Network.WriteReport(Report); break;
    case T::Devices: e.Devices.WriteReport(Report); break;
    case T::DatabaseEngines: e.Engines.WriteReport(Report); break;
    case T::DirectX: e.DirectX.WriteReport(Report); break;
    case T::Storage: e.Disk.WriteReport(Report); break;
    case T::Processes: e.Processes.WriteReport(Report); break;
    case T::Printers: e.Printers.WriteReport(Report); break;
    case T::Startup: e.Startup.WriteReport(Report); break;
    default: AppendReportOnlySection(Host, Topic, Report); break;
  }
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
    AppendReportOnlySection(Host, t, Report);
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

  bool pageWritten = false;
  {
    TBusyFrame frame(Host, "Building Report");
    Host.SetProgressText("generating report topics..");
    Application->ProcessMessages();
    if (Mode == static_cast<int>(TReportMode::AllTopics)) WriteAllTopics(Host, report);
    else if (Mode == static_cast<int>(TReportMode::Custom)) BuildCustomReport(Host, Custom, report);

    switch (static_cast<TReportOutput>(OutputType)) {
      case TReportOutput::Text:
        // The view's rich edit as it is now: the one that was built for it.
        if (auto* edit = Host.SlotAs<TRichEdit>(TViewSlot::RichEdit)) edit->SetText(report.Text());
        Host.BringPanelToFront("GeneralPanel");
        break;
      case TReportOutput::HTML:
        WriteHTMLReport(report, fileName);
        pageWritten = report.Count() > 0;
        break;
      case TReportOutput::Spreadsheet: WriteExcelReport(report, fileName); break;
      case TReportOutput::XML: WriteXMLReport(report, fileName); break;
      default: break;
    }
  }
  if (pageWritten) {
    Host.Browse(fileName);
    Host.BuildView(ViewNumber(TViewId::Web));
    Host.BringPanelToFront("WebPanel");
    // The page opens outside the window: say where it is.
    Host.SetStatusText(3, "Report written to " + ExpandFileName(fileName));
  }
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

}  // namespace

void HTMLExportJob(TViewHost& Host, const std::string& FileName) {
  RunJob(Host, "Probewise XP HTML Export", [&](TStringList& Report) {
    // The engine's sections, as the text report job writes them.
    Host.Engine().WriteReport(Report);
    WriteHTMLReport(Report, FileName);
  });
}

void CustomReportJob(TViewHost& Host, const std::string& FileName) {
  RunJob(Host, "Probewise XP Custom Report", [&](TStringList& Report) {
    const TCustomReportChoice choice = ReadCustomReportSettings();
    const auto output = static_cast<TReportOutput>(choice.Output);
    if (choice.Output < 0 || choice.Output > 3)
      throw ECustomReportError("The stored custom report output " + std::to_string(choice.Output) +
                               " is none of text (0), HTML (1), spreadsheet (2) and XML (3); nothing written to \"" +
                               FileName + "\"");
    BuildCustomReport(Host, choice, Report);
    // The file writers write nothing for an empty report: say so rather
    // than end as if the file had been written.
    if (Report.Count() == 0 && output != TReportOutput::Text)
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

TCustomReportChoice ReadCustomReportSettings() {
  namespace S = CustomReportSettings;
  TCustomReportChoice c;
  auto store = OpenSettingsStore();
  c.Title = store->ReadString(S::Section, S::sTitle, "");
  for (int i = 0; i < ReportTopicCount; ++i) {
    const TReportTopicRow& row = ReportTopicRow(i);
    c.SetTicked(row.Topic, store->ReadBool(S::Section, row.ValueName, false));
  }
  c.Output = store->ReadInteger(S::Section, S::iOutput, 0);
  return c;
}

void WriteCustomReportSettings(const TCustomReportChoice& Choice) {
  namespace S = CustomReportSettings;
  auto store = OpenSettingsStore();
  store->WriteString(S::Section, S::sTitle, Choice.Title);
  for (int i = 0; i < ReportTopicCount; ++i) {
    const TReportTopicRow& row = ReportTopicRow(i);
    store->WriteBool(S::Section, row.ValueName, Choice.IsTicked(row.Topic));
  }
  store->WriteInteger(S::Section, S::iOutput, Choice.Output);
}
