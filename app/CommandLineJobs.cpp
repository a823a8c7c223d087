// The command-line jobs, carried out as the last step of the start-up
// chain, left to right.
#include "app/CommandLine.h"
#include "app/Main.h"
#include "app/Unattended.h"
#include "framework/Progress.h"
#include "maintenance/SnapshotView.h"
#include "reports/ReportBuilder.h"
#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "sysinfo/BrelSystemInfo.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"

int ProgramExitCode = 0;

void TPRBWForm::SetCommandLine(const std::vector<std::string>& Params) {
  FCommandLine = PlanCommandLine(Params);
  FUnattendedPolicy.reset();
  if (FCommandLine.Unattended)
    FUnattendedPolicy = std::make_unique<TUnattendedPolicy>([this](const std::string& Text) {
      if (StatusBar1) SetStatusText(3, Text);
    });
}

bool TPRBWForm::CheckCommandLine() {
  // A mistyped switch ("/TEXTREPORT x.txt") did not do what was asked: the
  // run reports failure. The jobs name it (RunCommandLine).
  if (!FCommandLine.Ignored.empty()) ProgramExitCode = 1;
  if (FCommandLine.Errors.empty()) return true;
  ProgramExitCode = 1;
  FCommandLine.Jobs.clear();
  std::string text;
  for (const std::string& e : FCommandLine.Errors) text += (text.empty() ? "" : "; ") + e;
  ShowMessageText(text);
  return false;
}

void TPRBWForm::CommandLineFailed() {
  ProgramExitCode = 1;
  if (!Unattended()) return;
  AutoClose = true;
  Timer1->SetEnabled(true);
}

void TPRBWForm::RunCommandLine() {
  // Left alone, but named where the user looks, after what the gather said.
  if (!FCommandLine.Ignored.empty()) {
    const std::string text = IgnoredParametersText(FCommandLine.Ignored);
    if (FUnattendedPolicy) FUnattendedPolicy->Report(text);
    else SetStatusText(3, text);
  }
  // A failing job leaves the remaining parameters unhandled; the caller
  // shows the error.
  TFailGuard failed([this] { CommandLineFailed(); });
  for (const TCommandJob& job : FCommandLine.Jobs) {
    switch (job.Kind) {
      case TCommandJobKind::Snapshot: SnapshotJob(); break;
      case TCommandJobKind::TextReport: TextReportJob(*this, job.FileName); break;
      case TCommandJobKind::CustomReport: CustomReportJob(*this, job.FileName); break;
      case TCommandJobKind::HTMLExport: HTMLExportJob(*this, job.FileName); break;
      case TCommandJobKind::AutoClose: AutoClose = true; break;
    }
  }
}

void TPRBWForm::SnapshotJob() {
  // The busy frame clears the cancel flag first: a Cancel pressed during
  // the start-up gather must not stop the snapshot before it starts.
  RunSnapshotJob(*this);
  Application->ProcessMessages();
}
