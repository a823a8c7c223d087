// Times the inventory engine: a whole Refresh and a WriteReport in one
// process, several runs, medians printed. Errors of an area go to stderr
// instead of a message box, so an unattended run does not wait for a click.
//
//   sysinfo_bench.exe [runs]      (default 7)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "perf/BenchClock.h"
#include "rtl/StringList.h"
#include "rtl/win32.h"
#include "sysinfo/BrelSystemInfo.h"
#include "sysinfo/SysInv_Errors.h"

namespace {

}  // namespace

int main(int argc, char** argv) {
  const int Runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  SetGetInfoErrorSink([](const std::string& Text, const std::string& Caption) {
    std::fprintf(stderr, "%s: %s\n", Caption.c_str(), Text.c_str());
  });
  std::vector<double> Refresh, Report, Total;
  int Lines = 0;
  for (int i = 0; i < Runs; ++i) {
    TBrelSystemInfo Info(nullptr);
    TStringList R;
    const double T0 = Seconds();
    Info.Refresh();
    const double T1 = Seconds();
    Info.WriteReport(R);
    const double T2 = Seconds();
    Refresh.push_back((T1 - T0) * 1000);
    Report.push_back((T2 - T1) * 1000);
    Total.push_back((T2 - T0) * 1000);
    Lines = R.Count();
  }
  std::printf("runs %d, report lines %d\n", Runs, Lines);
  std::printf("Refresh      median %8.1f ms\n", Median(Refresh));
  std::printf("WriteReport  median %8.1f ms\n", Median(Report));
  std::printf("together     median %8.1f ms (min %.1f, max %.1f)\n", Median(Total),
              *std::min_element(Total.begin(), Total.end()), *std::max_element(Total.begin(), Total.end()));
  return 0;
}
