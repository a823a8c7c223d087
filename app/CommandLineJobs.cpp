// The command-line jobs, carried out as the last step of the start-up
// chain, left to right.
#include "app/CommandLine.h"
#include "app/Main.h"
#include "rtl/Files.h"
#include "rtl/Scope.h"
#include "shell/Progress.h"
#include "sysinfo/BrelSystemInfo.h"
#include "ui/ComCtrls.h"

int ProgramExitCode = 0;

namespace {

std::vector<TCommandJob> CommandLineJobs() {
  std::vector<std::string> params;
  for (int i = 1; i <= ParamCount(); ++i) params.push_back(ParamStr(i));
  return ParseCommandLineJobs(params);
}

}  // namespace

bool TPRBWForm::HasCommandLineJobs() const { return !CommandLineJobs().empty(); }

void TPRBWForm::RunCommandLine() {
  const std::vector<TCommandJob> jobs = CommandLineJobs();
  // A failing job leaves the remaining parameters unhandled; the caller
  // shows the error.
  TFailGuard failed([] { ProgramExitCode = 1; });
  for (const TCommandJob& job : jobs) {
    switch (job.Kind) {
      case TCommandJobKind::TextReport: TextReportJob(job.FileName); break;
      case TCommandJobKind::AutoClose: AutoClose = true; break;
      // Their writers are not in the program yet: the job is skipped
      // where the user sees it, and the run ends with a failure code.
      case TCommandJobKind::Snapshot:
      case TCommandJobKind::CustomReport:
      case TCommandJobKind::HTMLExport: SkippedJob(CommandSwitchText(job.Kind), job.FileName); break;
    }
  }
}

void TPRBWForm::TextReportJob(const std::string& FileName) {
  FReportList->Clear();
  {
    TBusyFrame frame(*this, "Probewise XP Text Report");
    FSystemInfo->WriteReport(*FReportList);
    FReportList->SaveToFile(FileName);
  }
  Application->ProcessMessages();
}

void TPRBWForm::SkippedJob(const std::string& Switch, const std::string& FileName) {
  ProgramExitCode = 1;
  std::string job = Switch + FileName;
  std::string text = StatusBar1->Panel(3)->Text();
  const std::string prefix = "Not available in this version, skipped: ";
  if (text.rfind(prefix, 0) == 0) text += ", " + job;
  else text = prefix + job;
  SetStatusText(3, text);
}
