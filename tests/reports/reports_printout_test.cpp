// Printing for real: reports go through Wine's spooler to the CUPS PDF
// queue that test.sh starts. Each printed job leaves an expectation file
// (job1.expect, job2.expect ...) in PRBW_EXPECT_DIR, in printing order;
// check_printout.sh reads the PDFs back with poppler and checks them.
//
// Expectation lines: "pages N", "size W H" (points), "text ..." (a line
// the PDF's text must hold), "whole ..." (a text the PDF holds, maybe over
// several lines), "inside X" (no word ends right of X points), "font
// NAME" (every font's name starts so), "right
// PREFIX" (every line starting so ends at the same x on every page).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "services/print/PrintJob.h"
#include "services/print/PrintSetup.h"
#include "services/print/RptPrint.h"
#include "services/print/RptPrintBar.h"
#include "reports/TopicOutput.h"
#include "rtl/StringList.h"
#include "rtl/Timer.h"
#include "rtl/win32.h"
#include "sysinfo/BrelSystemInfo.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Printers.h"
#include "ui/StdCtrls.h"
#include "ui/WinUtil.h"
#include "tests/support/UITestSupport.h"

namespace {

TPrintSetup* ShowingSetupForm() {
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* f = dynamic_cast<TPrintSetup*>(Screen->Forms(i)); f && f->Visible()) return f;
  return nullptr;
}

class PrintoutTest : public TUIClassesTest {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("PRBW_EXPECT_DIR");
    ASSERT_TRUE(dir && *dir) << "run through check_printout.sh (./test.sh does), which sets PRBW_EXPECT_DIR";
    FExpectDir = dir;
    ASSERT_FALSE(Printer().PrinterName().empty()) << "no printer: is the CUPS queue of test.sh running?";
    // "All pages" in the print dialog.
    FOldDialog = SetPrintDialogSink([](TPrintDialog&) { return true; });
  }
  void TearDown() override {
    SetPrintDialogSink(FOldDialog);
  }
  // The next printed job's expectations.
  void Expect(const TStringList& Lines) {
    static int job = 0;
    Lines.SaveToFile(FExpectDir + "\\job" + std::to_string(++job) + ".expect");
  }
  static void ExpectPages(TStringList& E, int Pages, const char* Size) {
    E.Add("pages " + std::to_string(Pages));
    E.Add(std::string("size ") + Size);
    for (int p = 1; p <= Pages; ++p) E.Add("text Page " + std::to_string(p) + " of " + std::to_string(Pages));
    E.Add("right Page ");
  }
  TBoxRecorder Recorder;
  std::vector<std::string> Boxes() const { return Recorder.Texts(); }

 private:
  std::string FExpectDir;
  TPrintDialogSink FOldDialog;
};

// Pages counted as the report ends (the last OnNewPage).
int* CountPages(TRptPrintObject& PRN, int& Pages) {
  PRN.OnNewPage = [&PRN, &Pages](TObject*) { Pages = PRN.TotalPages(); };
  return &Pages;
}

}  // namespace

TEST_F(PrintoutTest, LongListOnLetter) {
  TStringList lines;
  for (int i = 1; i <= 150; ++i) lines.Add("List line " + std::to_string(i));
  std::unique_ptr<TPrintSetup> form(new TPrintSetup(nullptr));
  form->Lines = &lines;
  form->Subtitle = "A long list";
  int pages = 0;
  CountPages(*form->PRN, pages);
  TWhileModal print([&] {
    form->CheckBox1->SetChecked(false);
    PostMessageA(form->BitBtn1->Handle(), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(form->ShowModal(), mrYes);
  EXPECT_TRUE(Boxes().empty()) << Boxes().front();
  ASSERT_GE(pages, 3);
  TStringList e;
  ExpectPages(e, pages, "612 792");
  e.Add("text Probewise XP");
  e.Add("text A long list");
  for (int i = 1; i <= 150; ++i) e.Add("text List line " + std::to_string(i));
  Expect(e);
}

TEST_F(PrintoutTest, WideLinesContinueInsideThePage) {
  // An environment variable's line as the text report has it (one run of
  // characters), and a line of words: both far wider than Letter's 8.5 in.
  std::string path = "PATH=";
  for (int i = 1; i <= 12; ++i) path += "C:\\Program Files\\Tool" + std::to_string(i) + "\\bin;";
  std::string words;
  for (int i = 1; i <= 40; ++i) words += "word" + std::to_string(i) + " ";
  words += "END";
  TStringList lines;
  lines.Add(path);
  lines.Add(words);
  lines.Add("A short line after them");
  std::unique_ptr<TPrintSetup> form(new TPrintSetup(nullptr));
  form->Lines = &lines;
  TWhileModal print([&] {
    form->CheckBox1->SetChecked(false);
    PostMessageA(form->BitBtn1->Handle(), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(form->ShowModal(), mrYes);
  EXPECT_TRUE(Boxes().empty()) << Boxes().front();
  TStringList e;
  ExpectPages(e, 1, "612 792");
  e.Add("whole " + path);
  e.Add("whole " + words);
  e.Add("text A short line after them");
  // Nothing past the right margin (0.5 in of 8.5 in: 576 pt; the page
  // number ends on it).
  e.Add("inside 578");
  // In the face set (a serif with the metrics of "Times New Roman").
  e.Add("font LiberationSerif");
  Expect(e);
}

TEST_F(PrintoutTest, ProcessesTopicOnLegalLandscape) {
  TBrelSystemInfo engine(nullptr);
  engine.Processes.GetInfo();
  TStringList report;
  TTopicSource source;
  source.ViewId = 13;
  source.ReportList = &report;
  source.Engine = &engine;
  source.Title = "Processes";
  int pages = 0;
  TWhileModal print([&] {
    TPrintSetup* form = ShowingSetupForm();
    ASSERT_TRUE(form);
    form->RadioGroup1->SetItemIndex(1);
    form->RadioGroup2->SetItemIndex(1);
    CountPages(*form->PRN, pages);
    PostMessageA(form->BitBtn1->Handle(), BM_CLICK, 0, 0);
  });
  PrintTopic(source);
  EXPECT_TRUE(Boxes().empty()) << Boxes().front();
  ASSERT_GT(report.Count(), 3);
  ASSERT_GE(pages, 1);
  TStringList e;
  ExpectPages(e, pages, "1008 612");
  e.Add("text Processes");
  for (int i = 0; i < report.Count(); ++i)
    if (!report[i].empty()) e.Add("text " + report[i]);
  Expect(e);
}

TEST_F(PrintoutTest, PageNumbersStayRightAlignedPastNinePages) {
  TRptPrintObject PRN(nullptr);
  PRN.AutomaticPaging = true;
  PRN.PrintPageNumbers = true;
  PRN.ShowPrintDialog = false;
  PRN.Title = "Numbers";
  int pages = 0;
  CountPages(PRN, pages);
  PRN.BeginReport();
  PRN.SetMargins(0.5f, 10.5f, 0.75f, 7.75f);
  PRN.SetPageNumberInfo("Page %d", 2, {"Arial", 10, 0, clBlack}, true, 0.5f);
  PRN.SetFontByName("Arial", 10, 0);
  PRN.SetDetailArea(1.0f, 10.0f);
  for (int i = 1; i <= 650; ++i) PRN.WriteText("Numbered line " + std::to_string(i), 1.0f, -1);
  EndReport(PRN);
  EXPECT_TRUE(Boxes().empty()) << Boxes().front();
  ASSERT_GE(pages, 10);
  TStringList e;
  ExpectPages(e, pages, "612 792");
  e.Add("text Numbered line 650");
  Expect(e);
}

namespace {
// A printer that fails on its second page, as a jammed one would.
class TJammedPrinter : public TPrinter {
 public:
  void NewPage() override { throw EPrinter("The printer is out of paper"); }
};
}  // namespace

TEST_F(PrintoutTest, APrinterErrorMidJobAbortsTheDocumentAndTheNextPrintWorks) {
  TJammedPrinter jammed;
  TPrinter* old = SetPrinter(&jammed);
  {
    TRptPrintObject PRN(nullptr);
    PRN.AutomaticPaging = true;
    PRN.ShowPrintDialog = false;
    PRN.BeginReport();
    PRN.SetDetailArea(1.0f, 2.0f);
    for (int i = 1; i <= 40; ++i) PRN.WriteText("Jammed line " + std::to_string(i), 1.0f, -1);
    ASSERT_GT(PRN.TotalPages(), 1);
    EndReport(PRN);
    EXPECT_FALSE(PRN.ReportOpen());
  }
  SetPrinter(old);
  EXPECT_FALSE(jammed.Printing());
  EXPECT_TRUE(jammed.Aborted());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "Error showing/printing final report.\nThe printer is out of paper");
  Recorder.Boxes.clear();
  // The aborted job leaves no PDF; the next report prints whole.
  TRptPrintObject PRN(nullptr);
  PRN.ShowPrintDialog = false;
  PRN.BeginReport();
  PRN.WriteText("After the jam", 1.0f, 1.0f);
  EndReport(PRN);
  EXPECT_TRUE(Boxes().empty()) << Boxes().front();
  TStringList e;
  e.Add("pages 1");
  e.Add("text After the jam");
  Expect(e);
}

namespace {
// The real printer, with the user pressing the progress window's Cancel
// as soon as the document has started (the click is handled after page 1).
class TCancellingPrinter : public TPrinter {
 public:
  void BeginDoc() override {
    TPrinter::BeginDoc();
    if (TRptPrintObject* p = CurrentPrintObject(); p && p->ProgressWindow())
      PostMessageA(p->ProgressWindow()->CancelBtn->Handle(), BM_CLICK, 0, 0);
  }
};
}  // namespace

TEST_F(PrintoutTest, ACancelWhilePrintingPrintsThePagesSent) {
  TCancellingPrinter printer;
  TPrinter* old = SetPrinter(&printer);
  Recorder.Answer = IDYES;
  TRptPrintObject PRN(nullptr);
  PRN.AutomaticPaging = true;
  PRN.ShowPrintDialog = false;
  int cancels = 0;
  PRN.OnCancel = [&](TObject*) { ++cancels; };
  PRN.BeginReport();
  PRN.SetDetailArea(1.0f, 2.0f);
  for (int i = 1; i <= 30; ++i) PRN.WriteText("Cancelled line " + std::to_string(i), 1.0f, -1);
  ASSERT_GE(PRN.TotalPages(), 3);
  EndReport(PRN);
  SetPrinter(old);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "Abort printing?");
  EXPECT_EQ(cancels, 0) << "OnCancel is for a cancel while recording";
  TStringList e;
  e.Add("pages 1");
  e.Add("text Cancelled line 1");
  Expect(e);
}
