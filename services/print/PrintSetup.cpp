#include "services/print/PrintSetup.h"

#include "services/print/PrintJob.h"
#include "services/print/PrintRules.h"
#include "services/print/PrintSetup_frm.h"
#include "services/print/RptPrint.h"
#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"
#include "framework/BrelRegIniFile.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"

namespace {
constexpr const char* kSection = "PrintSetup";
}

TPrintSetup::TPrintSetup(TComponent* AOwner) : TForm(AOwner) {
  BindField("Panel1", Panel1);
  BindField("Panel2", Panel2);
  BindField("Panel3", Panel3);
  BindField("BitBtn1", BitBtn1);
  BindField("BitBtn2", BitBtn2);
  BindField("BitBtn3", BitBtn3);
  BindField("RadioGroup1", RadioGroup1);
  BindField("RadioGroup2", RadioGroup2);
  BindField("GroupBox1", GroupBox1);
  BindField("Edit1", Edit1);
  BindField("Edit2", Edit2);
  BindField("Edit3", Edit3);
  BindField("Edit4", Edit4);
  BindField("Edit5", Edit5);
  BindField("CheckBox1", CheckBox1);
  Handlers().Add("FormShow", this, &TPrintSetup::FormShow);
  Handlers().Add("BitBtn1Click", this, &TPrintSetup::BitBtn1Click);
  Handlers().Add("BitBtn3Click", this, &TPrintSetup::BitBtn3Click);
  LoadDescriptionText(PrintSetupDescription, "PrintSetup.frm");
  PRN = new TRptPrintObject(this);
  PRN->SetName("PRN");
  // The spooler lists the job under the program's name.
  PRN->Title = "Probewise XP";
  PRN->AutomaticPaging = true;
  PRN->Preview = false;
  PRN->Copies = 0;
  PRN->ShowProgress = true;
  PRN->ShowPrintDialog = true;
  PRN->Orientation = TPrinterOrientation::poPortrait;
  PRN->ShowTotalPages = true;
  PRN->PrintPageNumbers = true;
  PRN->ProgressBarMax = 100;
  PRN->ProgressBarInc = 1;
  PRN->Transparent = false;
  PRN->StartPercent = TPercentages::P6_Full;
  PRN->PaperSize = TPaperSizes::Letter;
  PRN->ShowCancelBtn = false;
}

void TPrintSetup::FormShow(TObject*) {
  auto store = OpenSettingsStore();
  RadioGroup1->SetItemIndex(store->ReadInteger(kSection, "iOrientation", 0) == 1 ? 1 : 0);
  RadioGroup2->SetItemIndex(store->ReadInteger(kSection, "iPaper", 0) == 1 ? 1 : 0);
  Edit1->SetText(store->ReadString(kSection, "sLeftMargin", "0.5"));
  Edit2->SetText(store->ReadString(kSection, "sTopMargin", "0.5"));
  Edit3->SetText(store->ReadString(kSection, "sBottomMargin", "0.5"));
  Edit4->SetText(store->ReadString(kSection, "sRightMargin", "0.5"));
  const std::string title = store->ReadString(kSection, "sTitle", "");
  Edit5->SetText(title.empty() ? "Probewise XP" : title);
}

void TPrintSetup::BitBtn1Click(TObject*) {
  PRN->Preview = false;
  // Print closes the form through its modal result; a margin that is not a
  // number keeps it open so the user can put it right.
  if (!PrintReport()) SetModalResult(mrNone);
}

void TPrintSetup::BitBtn3Click(TObject*) {
  PRN->Preview = true;
  PrintReport();
}

bool TPrintSetup::PrintReport() {
  const int orientation = RadioGroup1->ItemIndex() == 1 ? 1 : 0;
  const int paper = RadioGroup2->ItemIndex() == 1 ? 1 : 0;
  PRN->Orientation = orientation == 1 ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait;
  PRN->PaperSize = paper == 1 ? TPaperSizes::Legal : TPaperSizes::Letter;
  const auto page = SetupPageFor(orientation, paper, Edit1->Text(), Edit2->Text(), Edit3->Text(), Edit4->Text(),
                                 FormatSettings.DecimalSeparator);
  if (!page) {
    ShowMessage("Margin value(s) are not in a valid format");
    return false;
  }
  PrintableWidth = page->PrintableWidth;

  PRN->BeginReport();
  TRptFontDesc font{"Times New Roman", 10, 0, clBlack};
  PRN->Copies = 1;
  PRN->SetFont(font);
  PRN->SetMargins(page->Top, page->BottomEdge, page->Left, page->RightEdge);
  PRN->SetColumn(1, page->Left + 0.5f, PrintableWidth / 2 - 0.5f);
  PRN->SetColumn(2, page->Left + 0.5f + PrintableWidth / 2, PrintableWidth / 2 - 0.5f);

  font.Size = 12;
  font.Style = fsBold;
  font.Color = clRed;
  const std::string title = Edit5->Text();
  if (!title.empty()) {
    // The short date and time formats, of one moment.
    const TDateTime now = Now();
    const std::string header = CheckBox1->Checked() ? title + " - " + DateToStr(now) + " " + FormatDateTime("t", now) : title;
    PRN->SetHeaderLine(2, header, font, 1, 0.85f);
  }
  PRN->SaveFont();
  font.Size = 16;
  PRN->SetFont(font);
  const float h = 2 * PRN->LineHeight() + 0.625f;
  PRN->SetHeaderBox(0, 0, 255, 0.25f, 0.25f, page->RightEdge, h);
  PRN->SetDetailArea(h, page->BottomEdge - 0.5f);
  PRN->RestoreFont();

  font = {"Times New Roman", 8, 0, clBlack};
  PRN->SetPageNumberInfo("Page %d", 2, font, true, 0.5f);

  const float x = page->Left + 0.25f;
  // A line wider than the page goes on below instead of off the paper's
  // edge, its text as it is.
  auto writeLine = [&](const std::string& Line) {
    for (const auto& piece : SplitToWidth(Line, page->RightEdge - x,
                                          [&](std::string_view t) { return PRN->TextWidth(std::string(t)); }))
      PRN->WriteText(piece, x, -1);
  };
  auto subtitle = [&] {
    if (!Subtitle.empty()) {
      PRN->NextLine();
      writeLine(Subtitle);
    }
    PRN->NextLine();
  };
  if (ListView) {
    subtitle();
    const int columns = ListView->Columns().Count();
    for (int i = 0; i < ListView->Items().Count() && PRN->ReportOpen(); ++i) {
      const TListItem* item = ListView->Items()[i];
      std::vector<std::string> subItems;
      for (int s = 0; s < item->SubItems().Count(); ++s) subItems.push_back(item->SubItems()[s]);
      writeLine(ListRowText(item->Caption(), subItems, columns));
    }
  }
  if (Lines) {
    subtitle();
    for (int i = 0; i < Lines->Count() && PRN->ReportOpen(); ++i) writeLine((*Lines)[i]);
  }
  EndReport(*PRN);
  return true;
}
