// The program start monitor watching a chatty program: a run of ours
// (TDebugRun) writing into a list set up as the Software Debug view's,
// on a shown form whose thread pumps messages as the program's does.
//   debugmonitor_bench.exe PROGRAM
// Prints "<rows> <debug output rows> <seconds inside the process>"; ends
// with 1 when the rows are not the program's in order or "Done" is missing.
#include <cstdio>
#include <string>

#include "filetools/DebugMonitor.h"
#include "perf/BenchClock.h"
#include "ui/Forms.h"
#include "ui/ListView.h"
#include "widgets/sortlist/SortListView.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const double t0 = Seconds();
  Application->Initialize();
  TForm* form = new TForm(Application);
  form->SetBounds(0, 0, 900, 700);
  auto* list = new TSortListView(form);
  list->SetParent(form);
  list->SetAlign(TAlign::alClient);
  list->SetAutoSort(true);
  list->SetViewStyle(TViewStyle::vsReport);
  list->SetReadOnly(true);
  list->SetRowSelect(true);
  const std::pair<const char*, int> columns[] = {{"Debug Even", 100}, {"Info", 150},    {"DLL Size", 75},
                                                 {"DLL Date", 75},    {"DLL Version", 75}, {"Checksum", 75},
                                                 {"Address", 120},    {"DLL Path", 300}};
  for (const auto& c : columns) {
    auto* column = static_cast<TListColumn*>(list->Columns().Add());
    column->SetCaption(c.first);
    column->SetWidth(c.second);
  }
  form->Show();
  Application->ProcessMessages();
  long rows = 0, output = 0;
  bool inOrder = true;
  {
    TDebugRun run(list);
    run.Start(argv[1]);
    HANDLE sync = SyncEvent();
    while (!run.Finished()) {
      Application->ProcessMessages();
      MsgWaitForMultipleObjects(1, &sync, FALSE, 5, QS_ALLINPUT);
    }
    Application->ProcessMessages();
    rows = list->Items().Count();
    for (int i = 0; i < rows; ++i) {
      TListItem* item = list->Items()[i];
      if (item->Caption() != "Debug Output") continue;
      ++output;
      inOrder &= item->SubItems().Strings(0).starts_with("line " + std::to_string(output) + " of ");
    }
    inOrder &= rows > 0 && list->Items()[static_cast<int>(rows) - 1]->Caption() == "Done";
  }
  std::printf("%ld %ld %.3f\n", rows, output, Seconds() - t0);
  form->Free();
  return inOrder ? 0 : 1;
}
