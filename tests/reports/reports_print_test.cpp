// The print object's recording and paging, the preview page drawn for real
// on its bitmap, and the print setup form, under Wine. Nothing here reaches
// a printer: the print dialog is answered "cancel" unless a test says
// otherwise (printing for real is the printout test's).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "services/print/PrintJob.h"
#include "services/print/PrintSetup.h"
#include "services/print/RptPreview.h"
#include "services/print/RptPrint.h"
#include "services/print/RptPrintBar.h"
#include "rtl/Registry.h"
#include "rtl/StringList.h"
#include "rtl/Timer.h"
#include "rtl/win32.h"
#include "tests/support/UITestSupport.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Printers.h"
#include "ui/StdCtrls.h"
#include "ui/WinUtil.h"

namespace {

// Message boxes (the shared recorder) and print dialogs answered without
// windows, and recorded.
class TAnswers {
 public:
  TAnswers() {
    FOldDialog = SetPrintDialogSink([this](TPrintDialog&) {
      ++Dialogs;
      return false;
    });
  }
  ~TAnswers() { SetPrintDialogSink(FOldDialog); }
  std::vector<std::string> Boxes() const { return Recorder.Texts(); }
  TBoxRecorder Recorder;
  int Dialogs = 0;

 private:
  TPrintDialogSink FOldDialog;
};

// The preview, progress and setup forms name only the class library's classes.
using PrintObject = TUIClassesTest;
using Preview = TUIClassesTest;

std::vector<uint8_t> Kinds(const TRptPageList& Page) {
  std::vector<uint8_t> k;
  for (const auto& c : Page.Commands()) k.push_back(c->Kind);
  return k;
}

std::vector<const TRptText*> Texts(const TRptPageList& Page) {
  std::vector<const TRptText*> t;
  for (const auto& c : Page.Commands())
    if (c->Kind == rkText) t.push_back(static_cast<const TRptText*>(c.get()));
  return t;
}

// A report of Count lines written one below the other in a detail area
// from 1 to 3 inches; Inspect sees the pages before EndReport.
void RecordLines(TRptPrintObject& PRN, int Count, const std::function<void(TRptPrintObject&)>& Inspect) {
  PRN.ShowProgress = false;
  PRN.BeginReport();
  PRN.SetFontByName("Arial", 10, 0);
  PRN.SetDetailArea(1.0f, 3.0f);
  for (int i = 0; i < Count; ++i) PRN.WriteText("Line " + std::to_string(i + 1), 1.0f, -1);
  Inspect(PRN);
  EndReport(PRN);
}

}  // namespace

TEST_F(PrintObject, PagingAtTheDetailBottom) {
  TAnswers answers;
  struct {
    const char* Name;
    bool Paging;
    int Lines;
  } cases[] = {{"paging on", true, 40}, {"paging off", false, 40}, {"one line", true, 1}};
  for (const auto& c : cases) {
    TRptPrintObject PRN(nullptr);
    PRN.AutomaticPaging = c.Paging;
    RecordLines(PRN, c.Lines, [&](TRptPrintObject& P) {
      TRptPages& pages = *P.Pages();
      const float lh = P.LineHeight();
      ASSERT_GT(lh, 0.05f) << c.Name;
      int written = 0;
      for (int n = 1; n <= pages.PageCount(); ++n) {
        const TRptPageList& page = *pages.GetPage(n);
        for (const TRptText* t : Texts(page)) {
          ++written;
          if (c.Paging) {
            EXPECT_LE(t->Y, 3.0f + 1e-4f) << c.Name << ": \"" << t->Text << "\" below the detail bottom";
          }
        }
        if (n > 1) {
          // Later pages start with the font and hold top-of-page before their first text.
          const std::vector<uint8_t> k = Kinds(page);
          ASSERT_FALSE(k.empty());
          EXPECT_EQ(k.front(), rkFont) << c.Name << " page " << n;
          auto top = std::find(k.begin(), k.end(), rkTopOfPage);
          auto text = std::find(k.begin(), k.end(), rkText);
          EXPECT_TRUE(top < text) << c.Name << " page " << n;
        }
      }
      EXPECT_EQ(written, c.Lines) << c.Name;
      const int perPage = static_cast<int>(2.0f / lh) + 1;
      const int expectedPages = c.Paging ? (c.Lines + perPage - 1) / perPage : 1;
      EXPECT_NEAR(pages.PageCount(), expectedPages, 1) << c.Name;
      EXPECT_EQ(P.TotalPages(), pages.PageCount()) << c.Name;
      if (c.Paging && c.Lines > perPage) {
        EXPECT_GT(pages.PageCount(), 1) << c.Name;
      }
      if (!c.Paging) {
        EXPECT_GT(Texts(*pages.GetPage(1)).back()->Y, 3.0f) << c.Name << ": lines run past the bottom";
      }
    });
  }
  // Printing was asked for each report and cancelled in the dialog.
  EXPECT_EQ(answers.Dialogs, 3);
}

TEST_F(PrintObject, HorizontalPositions) {
  TAnswers answers;
  TRptPrintObject PRN(nullptr);
  PRN.ShowProgress = false;
  PRN.BeginReport();
  PRN.SetMargins(0.5f, 10.5f, 0.75f, 8.0f);
  PRN.WriteText("abc", 1.0f, 2.0f);
  const float afterAbc = PRN.CurrentX();
  EXPECT_GT(afterAbc, 1.0f);
  // X = -1 continues on the line right after the previous text.
  PRN.WriteText("def", -1, -2);
  EXPECT_GT(PRN.CurrentX(), afterAbc);
  EXPECT_NEAR(PRN.CurrentY(), 2.0f, 1e-5f);
  // Another negative X starts at the left margin.
  PRN.WriteText("g", -3, 2.5f);
  EXPECT_GT(PRN.CurrentX(), 0.75f);
  EXPECT_LT(PRN.CurrentX(), afterAbc);
  const auto texts = Texts(*PRN.Pages()->GetPage(1));
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1]->X, -1);  // kept as given
  EXPECT_NEAR(texts[1]->Y, 2.0f, 1e-5f);
  EndReport(PRN);
}

TEST_F(PrintObject, MarginsAreEdgesAndRightAlignedTextEndsAtTheRightOne) {
  TAnswers answers;
  struct {
    const char* Name;
    float Left, Right, ExpectLeft, ExpectRight;
  } cases[] = {
      {"left above right width", 3.0f, 8.0f, 3.0f, 8.0f},
      {"usual", 0.5f, 8.0f, 0.5f, 8.0f},
      {"right beyond the paper", 0.5f, 9.5f, 0.5f, 8.5f},
      {"crossed", 6.0f, 2.0f, 0.0f, 8.5f},
  };
  for (const auto& c : cases) {
    TRptPrintObject PRN(nullptr);
    PRN.ShowProgress = false;
    PRN.BeginReport();
    PRN.SetMargins(0.5f, 10.5f, c.Left, c.Right);
    EXPECT_FLOAT_EQ(PRN.Margins().Left, c.ExpectLeft) << c.Name;
    EXPECT_FLOAT_EQ(PRN.Margins().Right, c.ExpectRight) << c.Name;
    PRN.WriteTextRight("Page 1 of 1", 0.5f);
    // The text ends at the right edge: its end is CurrentX.
    EXPECT_NEAR(PRN.CurrentX(), c.ExpectRight, 0.02f) << c.Name;
    EndReport(PRN);
  }
}

TEST_F(PrintObject, UnmatchedRestoreFontLeavesTheStackUsable) {
  TAnswers answers;
  TRptPrintObject PRN(nullptr);
  PRN.ShowProgress = false;
  PRN.BeginReport();
  PRN.SetFontByName("Arial", 10, 0);
  PRN.RestoreFont();  // nothing saved
  EXPECT_EQ(PRN.GetFontName(), "Arial");
  PRN.SaveFont();
  PRN.SetFontByName("Courier New", 20, fsBold);
  EXPECT_EQ(PRN.GetFontSize(), 20);
  PRN.RestoreFont();
  EXPECT_EQ(PRN.GetFontName(), "Arial");
  EXPECT_EQ(PRN.GetFontSize(), 10);
  EXPECT_EQ(PRN.GetFontStyle(), 0u);
  EndReport(PRN);
}

TEST_F(PrintObject, PaperSizeAndOrientation) {
  TAnswers answers;
  struct {
    TPaperSizes Paper;
    TPrinterOrientation Orientation;
    float Width, Height;
  } cases[] = {{TPaperSizes::Letter, TPrinterOrientation::poPortrait, 8.5f, 11},
               {TPaperSizes::Legal, TPrinterOrientation::poPortrait, 8.5f, 14},
               {TPaperSizes::Legal, TPrinterOrientation::poLandscape, 14, 8.5f},
               {TPaperSizes::Letter, TPrinterOrientation::poLandscape, 11, 8.5f}};
  for (const auto& c : cases) {
    TRptPrintObject PRN(nullptr);
    PRN.ShowProgress = false;
    PRN.PaperSize = c.Paper;
    PRN.Orientation = c.Orientation;
    PRN.Preview = true;
    PRN.BeginReport();
    EXPECT_NEAR(PRN.PageWidthInches(), c.Width, 0.02f);
    EXPECT_NEAR(PRN.PageHeightInches(), c.Height, 0.02f);
    bool shown = false;
    TWhileModal look([&] {
      TPreviewForm& f = *ShownPreviewForm();
      EXPECT_EQ(f.GetWidth() > f.GetHeight(), c.Width > c.Height);
      shown = true;
      f.BitBtn1->Click();
    });
    EndReport(PRN);
    EXPECT_TRUE(shown);
  }
}

TEST_F(PrintObject, CancelWhileRecordingGivesNoOutput) {
  TAnswers answers;
  answers.Recorder.Answer = IDYES;
  TRptPrintObject PRN(nullptr);
  PRN.AutomaticPaging = true;
  PRN.ShowCancelBtn = true;
  int cancels = 0, pagesAtCancel = 0;
  PRN.OnCancel = [&](TObject*) { ++cancels; };
  // The user presses Cancel while the second page is being started.
  PRN.OnNewPage = [&](TObject*) {
    if (PRN.TotalPages() == 1 && PRN.Recording() && PRN.ReportOpen()) {
      PRN.ProgressWindow()->CancelBtn->Click();
      pagesAtCancel = PRN.Pages()->PageCount();
    }
  };
  PRN.BeginReport();
  EXPECT_TRUE(PRN.ProgressWindow()->CancelBtn->Visible());
  PRN.SetDetailArea(1.0f, 2.0f);
  for (int i = 0; i < 100; ++i) PRN.WriteText("Line", 1.0f, -1);
  EXPECT_FALSE(PRN.ReportOpen());
  EXPECT_EQ(PRN.Pages()->PageCount(), pagesAtCancel);
  EndReport(PRN);
  EXPECT_EQ(cancels, 1);
  ASSERT_EQ(answers.Boxes().size(), 1u);
  EXPECT_EQ(answers.Boxes()[0], "Abort printing?");
  EXPECT_EQ(answers.Dialogs, 0) << "no printout after a cancel";
  EXPECT_EQ(ShownPreviewForm(), nullptr);
  EXPECT_EQ(PRN.ProgressWindow(), nullptr);
}

TEST_F(PrintObject, PreviewFormIsFreedWhetherShownOrNot) {
  // The preview form lives only while it shows: recording and printing make none.
  TAnswers answers;
  const int formsBefore = Screen->FormCount();
  for (bool preview : {false, true}) {
    TRptPrintObject PRN(nullptr);
    PRN.ShowProgress = false;
    PRN.Preview = preview;
    PRN.BeginReport();
    EXPECT_EQ(Screen->FormCount(), formsBefore) << "preview " << preview;
    int formsShown = -1;
    TWhileModal close([&] {
      formsShown = Screen->FormCount();
      ShownPreviewForm()->BitBtn1->Click();
    });
    EndReport(PRN);
    EXPECT_EQ(formsShown, preview ? formsBefore + 1 : -1) << "preview " << preview;
    EXPECT_EQ(Screen->FormCount(), formsBefore) << "preview " << preview;
    EXPECT_EQ(ShownPreviewForm(), nullptr) << "preview " << preview;
  }
}

TEST_F(PrintObject, ColumnIndexOutsideTheTableIsRefused) {
  TAnswers answers;
  TRptPrintObject PRN(nullptr);
  PRN.ShowProgress = false;
  PRN.BeginReport();
  PRN.SetColumn(21, 1, 1);
  PRN.SetColumn(0, 1, 1);
  PRN.SetColumn(20, 1, 1);
  const std::vector<std::string> expected(2, "Column value must be between 1 and 20.");
  EXPECT_EQ(answers.Boxes(), expected);
  const std::vector<uint8_t> kinds = Kinds(*PRN.Pages()->GetPage(1));
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), rkColumn), 1);
  EndReport(PRN);
}

namespace {

bool Dark(TColor C) {
  const COLORREF rgb = ColorToRGB(C);
  return GetRValue(rgb) + GetGValue(rgb) + GetBValue(rgb) < 3 * 160;
}

// Whether any pixel of the rectangle is dark.
bool InkIn(TBitmap& B, int X1, int Y1, int X2, int Y2) {
  for (int y = std::max(0, Y1); y < std::min(B.Height(), Y2); ++y)
    for (int x = std::max(0, X1); x < std::min(B.Width(), X2); ++x)
      if (Dark(B.Canvas().Pixel(x, y))) return true;
  return false;
}

}  // namespace

TEST_F(Preview, DrawsThePageZoomsAndClampsThePageNumber) {
  TAnswers answers;
  TRptPrintObject PRN(nullptr);
  PRN.ShowProgress = false;
  PRN.Preview = true;
  PRN.AutomaticPaging = true;
  PRN.PrintPageNumbers = true;
  PRN.BeginReport();
  PRN.SetMargins(0.5f, 10.5f, 1.0f, 7.5f);
  PRN.SetPageNumberInfo("Page %d", 2, {"Arial", 8, 0, clBlack}, true, 0.5f);
  PRN.SetFontByName("Arial", 12, 0);
  PRN.SetDetailArea(2.0f, 9.0f);
  for (int i = 0; i < 120; ++i) PRN.WriteText("Preview line " + std::to_string(i + 1), 1.0f, -1);
  const int total = PRN.TotalPages();
  ASSERT_GE(total, 3);
  bool checked = false;
  TWhileModal look([&] {
    TPreviewForm& f = *ShownPreviewForm();
    const int ppi = f.ScreenPixelsPerInch();
    EXPECT_EQ(f.LastPage->Hint(), "Last Page (" + std::to_string(total) + ")");
    TBitmap& page = f.PageImage()->Picture().Bitmap();
    // 100 %: true size on the screen.
    EXPECT_EQ(page.Width(), static_cast<int>(8.5 * ppi));
    EXPECT_EQ(page.Height(), 11 * ppi);
    // Text where the layout puts it: the first line at 1 in from the left, 2 in down;
    // the page number ending at the right margin, half an inch down; nothing in the left margin.
    EXPECT_TRUE(InkIn(page, ppi, 2 * ppi - 4, 3 * ppi, 2 * ppi + ppi / 4)) << "first line";
    EXPECT_TRUE(InkIn(page, static_cast<int>(6.5 * ppi), ppi / 2 - 2, static_cast<int>(7.5 * ppi), ppi / 2 + ppi / 6))
        << "page number";
    EXPECT_FALSE(InkIn(page, 0, 0, ppi - 2, page.Height())) << "left margin";
    EXPECT_FALSE(InkIn(page, static_cast<int>(7.6 * ppi), 0, page.Width(), page.Height())) << "right margin";
    page.SaveToFile("preview_page1.bmp");
    // The "60 %" entry draws at 52 % of true size.
    f.ZoomFactor->SetItemIndex(0);
    f.ZoomFactorChange(f.ZoomFactor);
    EXPECT_EQ(f.PageImage()->Width(), static_cast<int>(std::lround(0.52 * ppi * 8.5)));
    EXPECT_TRUE(InkIn(f.PageImage()->Picture().Bitmap(), 0, 0, f.PageImage()->Width(), f.PageImage()->Height()));
    struct {
      const char* Typed;
      int Page;
    } entries[] = {{"0", 1}, {"2", 2}, {"999", total}, {"", 1}};
    for (const auto& e : entries) {
      f.PgNumb->SetText(e.Typed);
      f.PgNumbExit(f.PgNumb);
      EXPECT_EQ(f.CurrentPage, e.Page) << '"' << e.Typed << '"';
      EXPECT_EQ(f.PgNumb->Text(), std::to_string(e.Page));
    }
    // Enter typed in the page box goes to the page, through the message loop
    // as a key of the user's.
    f.PgNumb->SetFocus();
    f.PgNumb->SetText("2");
    PostMessageA(f.PgNumb->Handle(), WM_KEYDOWN, VK_RETURN, 0);
    Application->ProcessMessages();
    EXPECT_EQ(f.CurrentPage, 2);
    EXPECT_TRUE(f.Visible());
    f.FirstPageClick(nullptr);
    f.PrevPageClick(nullptr);  // at page 1: nothing
    EXPECT_EQ(f.CurrentPage, 1);
    f.LastPageClick(nullptr);
    f.NextPageClick(nullptr);  // at the last page: nothing
    EXPECT_EQ(f.CurrentPage, total);
    f.PrevPageClick(nullptr);
    EXPECT_EQ(f.CurrentPage, total - 1);
    checked = true;
    f.BitBtn1->Click();
  });
  EndReport(PRN);
  EXPECT_TRUE(checked);
  EXPECT_TRUE(answers.Boxes().empty()) << answers.Boxes().front();
}

TEST_F(Preview, PrintButtonPrintsAtFullScaleAndKeepsTheZoom) {
  TAnswers answers;
  TRptPrintObject PRN(nullptr);
  PRN.ShowProgress = false;
  PRN.Preview = true;
  PRN.BeginReport();
  PRN.WriteText("x", 1, 1);
  float during = 0, after = 0;
  const TPrintDialogSink old = SetPrintDialogSink([&](TPrintDialog&) {
    during = PRN.Scale();
    return false;
  });
  TWhileModal look([&] {
    TPreviewForm& f = *ShownPreviewForm();
    f.ZoomFactor->SetItemIndex(2);
    f.ZoomFactorChange(f.ZoomFactor);
    f.PrintBtnClick(nullptr);
    after = PRN.Scale();
    f.BitBtn1->Click();
  });
  EndReport(PRN);
  SetPrintDialogSink(old);
  EXPECT_FLOAT_EQ(during, 1.0f);
  EXPECT_FLOAT_EQ(after, 0.78f);
}

namespace {

constexpr const char* PrintSetupKey = "Software\\Brel Software\\Probewise XP\\PrintSetup";

class PrintSetupTest : public TUIClassesTest {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  static void Clear() {
    TRegistry r;
    r.SetRootKey(HKEY_LOCAL_MACHINE);
    r.DeleteKey(PrintSetupKey);
  }
  static void Store(const std::map<std::string, std::string>& Values) {
    TRegistry r;
    r.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(r.OpenKey(PrintSetupKey, true));
    for (const auto& [name, value] : Values) r.WriteString(name, value);
  }
};

}  // namespace

TEST_F(PrintSetupTest, SettingsAreReadBackFromTheRegistry) {
  struct {
    const char* Name;
    std::map<std::string, std::string> Stored;
    int Orientation, Paper;
    const char *Left, *Top, *Bottom, *Right, *Title;
  } cases[] = {
      {"nothing stored", {}, 0, 0, "0.5", "0.5", "0.5", "0.5", "Probewise XP"},
      {"all stored",
       {{"iOrientation", "1"}, {"iPaper", "1"}, {"sLeftMargin", "1"}, {"sTopMargin", "0.75"},
        {"sBottomMargin", "1.25"}, {"sRightMargin", "0.3"}, {"sTitle", "Inventory"}},
       1, 1, "1", "0.75", "1.25", "0.3", "Inventory"},
      {"empty title", {{"sTitle", ""}, {"iPaper", "7"}}, 0, 0, "0.5", "0.5", "0.5", "0.5", "Probewise XP"},
  };
  for (const auto& c : cases) {
    Clear();
    Store(c.Stored);
    std::unique_ptr<TPrintSetup> form(new TPrintSetup(nullptr));
    TWhileModal look([&] {
      EXPECT_EQ(form->RadioGroup1->ItemIndex(), c.Orientation) << c.Name;
      EXPECT_EQ(form->RadioGroup2->ItemIndex(), c.Paper) << c.Name;
      EXPECT_EQ(form->Edit1->Text(), c.Left) << c.Name;
      EXPECT_EQ(form->Edit2->Text(), c.Top) << c.Name;
      EXPECT_EQ(form->Edit3->Text(), c.Bottom) << c.Name;
      EXPECT_EQ(form->Edit4->Text(), c.Right) << c.Name;
      EXPECT_EQ(form->Edit5->Text(), c.Title) << c.Name;
      EXPECT_TRUE(form->CheckBox1->Checked()) << c.Name;
      PostMessageA(form->BitBtn2->Handle(), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(form->ShowModal(), mrCancel) << c.Name;
  }
}

TEST_F(PrintSetupTest, AnInvalidMarginKeepsTheFormOpen) {
  TAnswers answers;
  std::unique_ptr<TPrintSetup> form(new TPrintSetup(nullptr));
  bool stillShowing = false;
  TWhileModal look([&] {
    form->Edit1->SetText("abc");
    form->BitBtn1->Click();
    stillShowing = form->ModalResult() == mrNone;
    form->Edit1->SetText("0.5");
    PostMessageA(form->BitBtn1->Handle(), BM_CLICK, 0, 0);
  });
  // After the message the user mends the margin and prints (cancelled in the dialog).
  EXPECT_EQ(form->ShowModal(), mrYes);
  EXPECT_TRUE(stillShowing);
  ASSERT_FALSE(answers.Boxes().empty());
  EXPECT_EQ(answers.Boxes()[0], "Margin value(s) are not in a valid format");
  EXPECT_EQ(answers.Dialogs, 1);
}

TEST_F(PrintSetupTest, LayoutOfTheReport) {
  TAnswers answers;
  struct {
    const char* Name;
    int Orientation, Paper;
    bool DateTime;
    const char* Title;
    float Width;
  } cases[] = {
      {"letter portrait", 0, 0, true, "Probewise XP", 8.5f},
      {"legal landscape", 1, 1, false, "Probewise XP", 14.0f},
      {"no title", 0, 0, true, "", 8.5f},
  };
  for (const auto& c : cases) {
    TStringList lines;
    for (int i = 0; i < 150; ++i) lines.Add("Row " + std::to_string(i + 1));
    std::unique_ptr<TPrintSetup> form(new TPrintSetup(nullptr));
    form->RadioGroup1->SetItemIndex(c.Orientation);
    form->RadioGroup2->SetItemIndex(c.Paper);
    form->CheckBox1->SetChecked(c.DateTime);
    form->Edit5->SetText(c.Title);
    form->Subtitle = "Processes";
    form->Lines = &lines;
    std::vector<std::string> headers;
    std::vector<float> pageNumberY;
    int pages = 0, rows = 0;
    bool subtitleFirst = false;
    form->PRN->OnNewPage = [&](TObject*) {
      TRptPrintObject& P = *form->PRN;
      if (!P.Pages() || P.Pages()->PageCount() != P.TotalPages()) return;
      const TRptPageList& page = *P.Pages()->GetPage(P.TotalPages());
      ++pages;
      for (const auto& cmd : page.Commands())
        if (cmd->Kind == rkHeaderInf) headers.push_back(static_cast<const TRptBandInf&>(*cmd).Text);
      const auto texts = Texts(page);
      for (const TRptText* t : texts) {
        if (t->Text.rfind("Row ", 0) == 0) ++rows;
        if (t->Text.rfind("Page ", 0) == 0) pageNumberY.push_back(t->Y);
      }
      // The page furniture is recorded as the page ends: the subtitle is the first text.
      if (P.TotalPages() == 1 && !texts.empty()) subtitleFirst = texts.front()->Text == "Processes";
      EXPECT_NEAR(P.PageWidthInches(), c.Width, 0.02f) << c.Name;
    };
    EXPECT_TRUE(form->PrintReport()) << c.Name;
    EXPECT_EQ(rows, 150) << c.Name;
    EXPECT_GT(pages, 2) << c.Name;
    EXPECT_TRUE(subtitleFirst) << c.Name;
    EXPECT_EQ(static_cast<int>(pageNumberY.size()), pages) << c.Name << ": a page number on every page";
    for (float y : pageNumberY) EXPECT_NEAR(y, 0.5f, 1e-4f) << c.Name;
    if (c.Title[0] == 0) {
      EXPECT_TRUE(headers.empty()) << c.Name;
    } else {
      ASSERT_EQ(headers.size(), 1u) << c.Name;  // stored once, printed on every page
      if (c.DateTime) {
        EXPECT_GT(headers[0].size(), std::string(c.Title).size() + 3) << c.Name;
      } else {
        EXPECT_EQ(headers[0], c.Title) << c.Name;
      }
    }
  }
}
