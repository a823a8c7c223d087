#include "services/print/PrintJob.h"

#include <exception>
#include <string>

#include "services/print/RptPreview.h"
#include "services/print/RptPrint.h"
#include "ui/Dialogs.h"

void EndReport(TRptPrintObject& PrintObject) {
  if (PrintObject.FinishReport()) {
    const bool paging = PrintObject.AutomaticPaging;
    PrintObject.AutomaticPaging = false;
    try {
      if (PrintObject.Preview) ShowPreview(PrintObject);
      else PrintObject.PrintPages();
    } catch (const std::exception& E) {
      ShowMessage(std::string("Error showing/printing final report.\n") + E.what());
    }
    PrintObject.AutomaticPaging = paging;
  }
  PrintObject.ReleaseReport();
}
