// Prints a text file through the print setup form as a user would (no
// dialogs: all pages on the default printer), for perf/print_bench.sh.
//   print_bench.exe FILE
#include <cstdio>
#include <memory>

#include "services/print/PrintSetup.h"
#include "services/print/RptPrint.h"
#include "rtl/StringList.h"
#include "ui/Classes.h"
#include "ui/Forms.h"
#include "ui/Printers.h"
#include "ui/StdCtrls.h"
#include "rtl/win32.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  Application->Initialize();
  RegisterUIComponentClasses();
  SetPrintDialogSink([](TPrintDialog&) { return true; });
  TStringList lines;
  lines.LoadFromFile(argv[1]);
  std::unique_ptr<TPrintSetup> form(new TPrintSetup(nullptr));
  form->Lines = &lines;
  form->PRN->ShowProgress = false;
  form->PRN->Title = "bench";
  form->CheckBox1->SetChecked(false);
  form->Edit5->SetText("Bench");
  // Phases on stdout: recording ends with the last page's OnNewPage.
  const DWORD start = GetTickCount();
  DWORD recorded = start;
  form->PRN->OnNewPage = [&](TObject*) { recorded = GetTickCount(); };
  const bool ok = form->PrintReport();
  const DWORD done = GetTickCount();
  std::printf("recorded in %lu ms, sent to the printer in %lu ms\n", static_cast<unsigned long>(recorded - start),
              static_cast<unsigned long>(done - recorded));
  return ok ? 0 : 1;
}
