// TPrinter: the program's printer object over the spooler (one document at
// a time on the selected printer, drawn through Canvas), and TPrintDialog,
// the system print dialog that chooses the printer and the page range.
//
//   Printer().Title = "Report";
//   Printer().BeginDoc();        // raises EPrinter when no printer takes it
//   Printer().Canvas().TextOut(x, y, "text");
//   Printer().NewPage();
//   Printer().EndDoc();
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtl/Object.h"
#include "rtl/win32.h"
#include "ui/Graphics.h"

PRBW_EXCEPTION(EPrinter, Exception);

enum class TPrinterOrientation { poPortrait, poLandscape };

class TPrinter : public TObject {
 public:
  TPrinter();
  ~TPrinter() override;
  PRBW_CLASS(TPrinter)

  // Names of the printers the spooler knows, local ones and connections.
  std::vector<std::string> Printers() const;
  // The selected printer's name; empty when the system has none.
  const std::string& PrinterName() const { return FName; }
  // Selects a printer by name with its own default settings.
  void SelectPrinter(const std::string& Name);
  void SetToDefaultPrinter();
  // The selected printer's device settings, read on first use; a caller may
  // change them before BeginDoc. nullptr when there is no printer.
  DEVMODEA* DevMode();
  // Takes settings chosen elsewhere (the print dialog).
  void SetDevMode(const std::string& Name, const DEVMODEA* Mode);

  std::string Title;
  virtual void BeginDoc();
  virtual void NewPage();
  virtual void EndDoc();
  // Ends the document without printing what was not yet sent.
  virtual void Abort();
  bool Printing() const { return FDC != nullptr; }
  bool Aborted() const { return FAborted; }
  int32_t PageNumber() const { return FPageNumber; }
  // The printing context's canvas (only while printing).
  TCanvas& Canvas();
  // Printable area in device pixels (only while printing).
  int32_t PageWidth() const;
  int32_t PageHeight() const;

 protected:
  HDC FDC = nullptr;

 private:
  void EndPrinting();
  std::string FName;
  std::vector<char> FDevMode;
  TCanvas FCanvas;
  int32_t FPageNumber = 0;
  bool FAborted = false;
};

// The program's printer object, made on first use.
TPrinter& Printer();
// Puts another printer object in place (nullptr: back to the program's
// own); returns the one it replaced. For tests that need a failing printer.
TPrinter* SetPrinter(TPrinter* Replacement);

enum : uint32_t { poPrintToFile = 1, poPageNums = 2, poSelection = 4, poWarning = 8, poHelp = 16, poDisablePrintToFile = 32 };
using TPrintDialogOptions = uint32_t;
enum class TPrintRange { prAllPages, prSelection, prPageNums };

class TPrintDialog : public TObject {
 public:
  PRBW_CLASS(TPrintDialog)
  // Shows the dialog on Printer()'s settings; on OK the chosen printer and
  // its settings become Printer()'s and true is returned.
  bool Execute();
  TPrintDialogOptions Options = 0;
  int32_t MinPage = 0, MaxPage = 0, FromPage = 0, ToPage = 0;
  int32_t Copies = 1;
  TPrintRange PrintRange = TPrintRange::prAllPages;
};

// Print dialogs can be answered without a window, as message boxes and file
// dialogs can: the sink gets the dialog and returns what Execute returns.
using TPrintDialogSink = std::function<bool(TPrintDialog& Dialog)>;
TPrintDialogSink SetPrintDialogSink(TPrintDialogSink Sink);
