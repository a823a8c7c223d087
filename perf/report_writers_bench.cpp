// Times the report outputs on this machine's whole report: the engine
// gathers once, then the text file, the HTML page and the XML document are
// written from the same report list, several runs each, medians printed.
// The outputs' own share of an export, apart from the program's start.
//
//   report_writers_bench.exe FOLDER [runs]      (default 7)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "reports/HTMLReport.h"
#include "reports/XMLSerializer.h"
#include "perf/BenchClock.h"
#include "rtl/AtomicFile.h"
#include "rtl/StringList.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"
#include "sysinfo/BrelSystemInfo.h"
#include "sysinfo/SysInv_Errors.h"

namespace {

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: report_writers_bench FOLDER [runs]\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "\\";
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  SetGetInfoErrorSink([](const std::string& Text, const std::string& Caption) {
    std::fprintf(stderr, "%s: %s\n", Caption.c_str(), Text.c_str());
  });
  const TComScope com;
  TBrelSystemInfo info(nullptr);
  info.Refresh();
  TStringList report;
  info.WriteReport(report);

  const struct {
    const char* Name;
    std::function<void()> Write;
  } outputs[] = {
      {"text", [&] { WriteFileAtomic(folder + "r.txt", [&](TStream& S) { report.SaveToStream(S); }); }},
      {"HTML", [&] { WriteHTMLReport(report, folder + "r.htm"); }},
      {"XML", [&] { WriteXMLReport(report, folder + "r.xml"); }},
  };
  std::printf("report lines %d, runs %d\n", report.Count(), runs);
  double text = 0;
  for (const auto& o : outputs) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
      const double t0 = Seconds();
      o.Write();
      t.push_back((Seconds() - t0) * 1000);
    }
    const double m = Median(t);
    if (text == 0) text = m;
    std::printf("%-5s median %7.1f ms  (min %.1f, max %.1f; %.1f x text)\n", o.Name, m,
                *std::min_element(t.begin(), t.end()), *std::max_element(t.begin(), t.end()), m / text);
  }
  return 0;
}
