// Times the global atom scan of the report-only sections (all 65,536 atom
// numbers, pending messages processed between them) into a list view and
// into a report list: several runs, medians printed. Its goal: under 2 s.
//
//   atoms_bench.exe [runs]      (default 5)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "perf/BenchClock.h"
#include "rtl/StringList.h"
#include "rtl/win32.h"
#include "services/ReportSections.h"
#include "framework/ViewHost.h"
#include "ui/ComCtrls.h"
#include "ui/Forms.h"

namespace {

// The scan needs only the pump and the texts of a host.
class TBenchHost : public TViewHost {
 public:
  explicit TBenchHost(TForm& Form) : FForm(Form) {}
  TForm& HostForm() override { return FForm; }
  TBrelSystemInfo& Engine() override { std::abort(); }
  TStringList& ReportList() override { return FReport; }
  void SetStatusText(int, const std::string&) override {}
  void SetProgressTitle(const std::string&) override {}
  void SetProgressText(const std::string&) override {}
  std::string TranslateMessage(const std::string& Text) override { return Text; }
  void ShowMessageText(const std::string&) override {}
  int ShownView() const override { return 51; }
  bool IsBusy() const override { return false; }
  void SetBusy(bool) override {}

 private:
  TForm& FForm;
  TStringList FReport;
};

}  // namespace

int main(int argc, char** argv) {
  const int Runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  auto* form = new TForm(Application);
  form->SetBounds(0, 0, 600, 400);
  auto* list = new TListView(form);
  list->SetViewStyle(TViewStyle::vsReport);
  list->SetParent(form);
  form->Show();
  TBenchHost host(*form);
  std::vector<double> View, Report;
  int Rows = 0, Lines = 0;
  for (int i = 0; i < Runs; ++i) {
    list->Clear();
    TStringList r;
    const double T0 = Seconds();
    host.RunFill([&] { FillSectionList(host, GlobalAtomsSection(), *list); });
    const double T1 = Seconds();
    AppendSectionLines(host, GlobalAtomsSection(), r);
    const double T2 = Seconds();
    View.push_back((T1 - T0) * 1000);
    Report.push_back((T2 - T1) * 1000);
    Rows = list->Items().Count();
    Lines = r.Count();
  }
  std::printf("runs %d, rows %d, report lines %d\n", Runs, Rows, Lines);
  std::printf("atoms into the list    median %8.1f ms\n", Median(View));
  std::printf("atoms into the report  median %8.1f ms\n", Median(Report));
  form->Free();
  return 0;
}
