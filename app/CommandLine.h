// The command-line switches of unattended runs, as a pure function of the
// parameters: which jobs run, in which order, on which files.
//
// Each parameter is tested, upper-cased, for every switch as a substring,
// in the fixed order snapshot, text report, custom report, HTML export,
// auto-close; one parameter can hold several switches
// ("/TEXTREPORT=/AUTOCLOSE" writes a report and closes). The file name of
// a switch with "=" is the parameter's text after its first "=", with its
// case kept. Parameters are taken left to right.
#pragma once

#include <string>
#include <vector>

enum class TCommandJobKind { Snapshot, TextReport, CustomReport, HTMLExport, AutoClose };

struct TCommandJob {
  TCommandJobKind Kind = TCommandJobKind::AutoClose;
  std::string FileName;  // empty for the jobs without "="
  bool operator==(const TCommandJob&) const = default;
};

// The switch text as written on the command line ("/TEXTREPORT=").
const char* CommandSwitchText(TCommandJobKind Kind);

std::vector<TCommandJob> ParseCommandLineJobs(const std::vector<std::string>& Params);

// The whole command line, judged before the first job runs.
struct TCommandLinePlan {
  std::vector<TCommandJob> Jobs;
  // "/AUTOCLOSE" anywhere: nobody answers a box in this run.
  bool Unattended = false;
  // Parameters that hold none of the switches (a mistyped "/TEXTREPORT x.txt"):
  // ignored, but named to the user.
  std::vector<std::string> Ignored;
  // Faults that stop every job before the inventory is gathered (a switch
  // with "=" and no file name), one text each.
  std::vector<std::string> Errors;
};

TCommandLinePlan PlanCommandLine(const std::vector<std::string>& Params);

// The program's own parameters (ParamStr 1 to ParamCount).
std::vector<std::string> ProgramParameters();

// "Ignored parameters: "/TEXTREPORT", "x.txt"", or "" when none were.
std::string IgnoredParametersText(const std::vector<std::string>& Ignored);
