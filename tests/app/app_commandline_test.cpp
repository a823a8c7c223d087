// The command-line rules as a table: switch case ignored, file-name case
// kept, only the first "=" separates, switches found anywhere in a
// parameter, several jobs in one parameter, and the order of jobs.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

using K = TCommandJobKind;

std::string Describe(const std::vector<TCommandJob>& Jobs) {
  std::string s;
  for (const auto& j : Jobs) {
    if (!s.empty()) s += " ";
    s += CommandSwitchText(j.Kind);
    if (j.Kind == K::TextReport || j.Kind == K::CustomReport || j.Kind == K::HTMLExport) s += "[" + j.FileName + "]";
  }
  return s;
}

TEST(CommandLine, Table) {
  struct {
    const char* Name;
    std::vector<std::string> Params;
    const char* Want;
  } cases[] = {
      {"nothing", {}, ""},
      {"unknown parameters are ignored", {"-x", "report.txt", "/TEXT"}, ""},
      {"main job", {"/TEXTREPORT=inventory.txt", "/AUTOCLOSE"}, "/TEXTREPORT=[inventory.txt] /AUTOCLOSE"},
      {"switch case ignored, file case kept", {"/textreport=C:\\Out\\Inv.TXT"}, "/TEXTREPORT=[C:\\Out\\Inv.TXT]"},
      {"only the first = separates", {"/TEXTREPORT=a=b.txt"}, "/TEXTREPORT=[a=b.txt]"},
      {"nothing after =", {"/HTMLEXPORT="}, "/HTMLEXPORT=[]"},
      {"substring match", {"X/SNAPSHOTY"}, "/SNAPSHOT"},
      {"mixed case snapshot", {"/SnapShot"}, "/SNAPSHOT"},
      {"report and close in one parameter", {"/TEXTREPORT=/AUTOCLOSE"}, "/TEXTREPORT=[/AUTOCLOSE] /AUTOCLOSE"},
      // Within one parameter the fixed order rules, not the written one.
      {"fixed order within a parameter", {"/AUTOCLOSE/HTMLEXPORT=h.htm/SNAPSHOT"},
       "/SNAPSHOT /HTMLEXPORT=[h.htm/SNAPSHOT] /AUTOCLOSE"},
      {"every switch in one parameter", {"/SNAPSHOT/TEXTREPORT=/CUSTOMREPORT=/HTMLEXPORT=/AUTOCLOSE"},
       "/SNAPSHOT /TEXTREPORT=[/CUSTOMREPORT=/HTMLEXPORT=/AUTOCLOSE] "
       "/CUSTOMREPORT=[/CUSTOMREPORT=/HTMLEXPORT=/AUTOCLOSE] /HTMLEXPORT=[/CUSTOMREPORT=/HTMLEXPORT=/AUTOCLOSE] "
       "/AUTOCLOSE"},
      // Parameters run left to right: auto-close first still lets the rest run.
      {"parameters in their order", {"/AUTOCLOSE", "/SNAPSHOT", "/customreport=r.xml", "/HtmlExport=x.htm"},
       "/AUTOCLOSE /SNAPSHOT /CUSTOMREPORT=[r.xml] /HTMLEXPORT=[x.htm]"},
      {"the same job twice", {"/TEXTREPORT=a.txt", "/TEXTREPORT=b.txt"}, "/TEXTREPORT=[a.txt] /TEXTREPORT=[b.txt]"},
      // The first "=" of the parameter, even when it stands before the switch.
      {"= before the switch", {"name=x/TEXTREPORT=y.txt"}, "/TEXTREPORT=[x/TEXTREPORT=y.txt]"},
      {"blanks in a quoted file name", {"/TEXTREPORT=My Reports\\inv 1.txt"}, "/TEXTREPORT=[My Reports\\inv 1.txt]"},
      {"a switch needs its =", {"/TEXTREPORT", "/HTMLEXPORT"}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(ParseCommandLineJobs(c.Params)), c.Want) << c.Name;
}

TEST(CommandLine, MalformedParametersNeverFail) {
  // Bytes above 127, control characters and empty parameters are just text.
  std::vector<std::string> params = {"", std::string("\0/AUTOCLOSE", 11), "\xff\xfe/SNAPSHOT\x01", "=", "=="};
  auto jobs = ParseCommandLineJobs(params);
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].Kind, K::AutoClose);
  EXPECT_EQ(jobs[1].Kind, K::Snapshot);
}

TEST(CommandLine, PlanOfTheWholeLine) {
  struct {
    const char* Name;
    std::vector<std::string> Params;
    bool Unattended;
    const char* Ignored;
    std::vector<std::string> Errors;
  } cases[] = {
      {"nothing", {}, false, "", {}},
      {"auto-close after the job", {"/TEXTREPORT=r.txt", "/AUTOCLOSE"}, true, "", {}},
      {"auto-close before the job", {"/autoclose", "/TEXTREPORT=r.txt"}, true, "", {}},
      // The file name "/AUTOCLOSE" is a name; the parameter also closes.
      {"report and close in one parameter", {"/TEXTREPORT=/AUTOCLOSE"}, true, "", {}},
      {"mistyped switches", {"/TEXTREPORT", "x.txt", "/TEXTREPORT:x.txt", "/AUTOCLOSE"}, true,
       "Ignored parameters: \"/TEXTREPORT\", \"x.txt\", \"/TEXTREPORT:x.txt\"", {}},
      {"an empty parameter", {""}, false, "Ignored parameters: \"\"", {}},
      {"empty file names", {"/TEXTREPORT=", "/customreport=", "/HTMLEXPORT=x.htm", "/HTMLEXPORT="}, false, "",
       {"\"/TEXTREPORT=\" needs a file name", "\"/CUSTOMREPORT=\" needs a file name",
        "\"/HTMLEXPORT=\" needs a file name"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TCommandLinePlan plan = PlanCommandLine(c.Params);
    EXPECT_EQ(plan.Unattended, c.Unattended);
    EXPECT_EQ(IgnoredParametersText(plan.Ignored), c.Ignored);
    EXPECT_EQ(plan.Errors, c.Errors);
    // The jobs are those of the switch rules, in the same order.
    EXPECT_EQ(plan.Jobs, ParseCommandLineJobs(c.Params));
  }
}

}  // namespace
