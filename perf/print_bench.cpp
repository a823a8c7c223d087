// Prints a text file through the print setup form as a user would (no
// dialogs: all pages on the default printer), for perf/print_bench.sh.
//   print_bench.exe FILE
#include <cstdio>
#include <memory>

#include "reports/PrintSetup.h"
#include "reports/RptPrint.h"
#include "rtl/StringList.h"
#include "ui/Forms.h"
#include "ui/Printers.h"
#include "ui/StdCtrls.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  Application->Initialize();
  SetPrintDialogSink([](TPrintDialog&) { return true; });
  TStringList lines;
  lines.LoadFromFile(argv[1]);
  std::unique_ptr<TPrintSetup> form(new TPrintSetup(nullptr));
  form->Lines = &lines;
  form->PRN->ShowProgress = false;
  form->PRN->Title = "bench";
  form->CheckBox1->SetChecked(false);
  form->Edit5->SetText("Bench");
  return form->PrintReport() ? 0 : 1;
}
