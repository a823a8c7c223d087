#include "app/CommandLine.h"

#include "rtl/Files.h"
#include "rtl/Strings.h"

namespace {

struct TSwitch {
  TCommandJobKind Kind;
  const char* Text;
  bool TakesFile;
};

// The order of the tests within one parameter.
constexpr TSwitch kSwitches[] = {
    {TCommandJobKind::Snapshot, "/SNAPSHOT", false},
    {TCommandJobKind::TextReport, "/TEXTREPORT=", true},
    {TCommandJobKind::CustomReport, "/CUSTOMREPORT=", true},
    {TCommandJobKind::HTMLExport, "/HTMLEXPORT=", true},
    {TCommandJobKind::AutoClose, "/AUTOCLOSE", false},
};

const TSwitch* SwitchOf(TCommandJobKind Kind) {
  for (const auto& s : kSwitches)
    if (s.Kind == Kind) return &s;
  return nullptr;
}

}  // namespace

const char* CommandSwitchText(TCommandJobKind Kind) {
  const TSwitch* s = SwitchOf(Kind);
  return s ? s->Text : "";
}

std::vector<TCommandJob> ParseCommandLineJobs(const std::vector<std::string>& Params) {
  std::vector<TCommandJob> jobs;
  for (const std::string& param : Params) {
    const std::string upper = UpperCase(param);
    for (const auto& s : kSwitches) {
      if (upper.find(s.Text) == std::string::npos) continue;
      TCommandJob job;
      job.Kind = s.Kind;
      if (s.TakesFile) {
        // The first "=" of the parameter, which need not be the switch's own.
        const size_t eq = param.find('=');
        job.FileName = param.substr(eq + 1);
      }
      jobs.push_back(std::move(job));
    }
  }
  return jobs;
}

TCommandLinePlan PlanCommandLine(const std::vector<std::string>& Params) {
  TCommandLinePlan plan;
  for (const std::string& param : Params) {
    std::vector<TCommandJob> jobs = ParseCommandLineJobs({param});
    if (jobs.empty()) plan.Ignored.push_back(param);
    for (TCommandJob& job : jobs) {
      if (job.Kind == TCommandJobKind::AutoClose) plan.Unattended = true;
      const TSwitch* s = SwitchOf(job.Kind);
      if (s && s->TakesFile && job.FileName.empty())
        plan.Errors.push_back(std::string("\"") + s->Text + "\" needs a file name");
      plan.Jobs.push_back(std::move(job));
    }
  }
  return plan;
}

std::string IgnoredParametersText(const std::vector<std::string>& Ignored) {
  if (Ignored.empty()) return {};
  std::string text = "Ignored parameters: ";
  for (size_t i = 0; i < Ignored.size(); ++i) text += (i ? ", \"" : "\"") + Ignored[i] + "\"";
  return text;
}

std::vector<std::string> ProgramParameters() {
  std::vector<std::string> params;
  for (int i = 1; i <= ParamCount(); ++i) params.push_back(ParamStr(i));
  return params;
}
