#include "services/print/RptPreview.h"

#include <cmath>
#include <memory>
#include <utility>

#include "services/print/PrintRules.h"
#include "services/print/RptPages.h"
#include "services/print/RptPreview_frm.h"
#include "services/print/RptPrint.h"
#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "rtl/WinScope.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/Printers.h"
#include "ui/StdCtrls.h"
#include "ui/WinUtil.h"

TPreviewForm::TPreviewForm(TComponent* AOwner) : TForm(AOwner) {
  BindField("Panel2", Panel2);
  BindField("BitBtn1", BitBtn1);
  BindField("PrintBtn", PrintBtn);
  BindField("Label2", Label2);
  BindField("ZoomFactor", ZoomFactor);
  BindField("FirstPage", FirstPage);
  BindField("PrevPage", PrevPage);
  BindField("PgNumb", PgNumb);
  BindField("NextPage", NextPage);
  BindField("LastPage", LastPage);
  BindField("PreviewPane", PreviewPane);
  Handlers().Add("FormCreate", this, &TPreviewForm::FormCreate);
  Handlers().Add("FormShow", this, &TPreviewForm::FormShow);
  Handlers().Add("FormClose", this, &TPreviewForm::FormClose);
  Handlers().Add("FormResize", this, &TPreviewForm::FormResize);
  Handlers().Add("ZoomFactorChange", this, &TPreviewForm::ZoomFactorChange);
  Handlers().Add("PrintBtnClick", this, &TPreviewForm::PrintBtnClick);
  Handlers().Add("BitBtn1Click", this, &TPreviewForm::BitBtn1Click);
  Handlers().Add("FirstPageClick", this, &TPreviewForm::FirstPageClick);
  Handlers().Add("PrevPageClick", this, &TPreviewForm::PrevPageClick);
  Handlers().Add("NextPageClick", this, &TPreviewForm::NextPageClick);
  Handlers().Add("LastPageClick", this, &TPreviewForm::LastPageClick);
  Handlers().Add("PgNumbKeyPress", this, &TPreviewForm::PgNumbKeyPress);
  Handlers().Add("PgNumbKeyDown", this, &TPreviewForm::PgNumbKeyDown);
  Handlers().Add("PgNumbExit", this, &TPreviewForm::PgNumbExit);
  LoadDescriptionText(PreviewFormDescription, "RptPreview.frm");
}

TPreviewForm::~TPreviewForm() = default;

void TPreviewForm::FormCreate(TObject*) {
  CurrentPage = 1;
  FOrientation = 0;
  FPageImage = new TImage(this);
  FPageImage->SetName("DisplayPage");
  FPageImage->SetParent(PreviewPane);
  FPageImage->SetBounds(10, 10, 1500, 1500);
  FScreenPpi = ScreenPixelsPerInch();
  FPageImage->SetVisible(true);
  ZoomFactor->Items().Clear();
  for (int i = 0; i < ZoomEntryCount; ++i) ZoomFactor->Items().Add(ZoomEntryCaption(i));
}

int32_t TPreviewForm::TotalPages() const { return FPrintObject ? FPrintObject->TotalPages() : 1; }

int32_t TPreviewForm::GetWidth() {
  try {
    const float inches = FOrientation == 1 ? (FPrintObject ? FPrintObject->PaperLengthInches() : 11.0f) : 8.5f;
    return TruncToInt32(static_cast<float>(FScreenPpi) * inches);
  } catch (const std::exception&) {
    ShowMessage("An error ocurred in the TPreviewForm.GetWidth function.");
    return 0;
  }
}

int32_t TPreviewForm::GetHeight() {
  const float inches = FOrientation == 1 ? 8.5f : (FPrintObject ? FPrintObject->PaperLengthInches() : 11.0f);
  return TruncToInt32(static_cast<float>(FScreenPpi) * inches);
}

void TPreviewForm::FormShow(TObject*) {
  ZoomFactor->SetItemIndex(FStartZoom);
  CurrentPage = 1;
  PgNumb->SetText("1");
  FirstPage->SetHint("First Page");
  LastPage->SetHint("Last Page (" + std::to_string(TotalPages()) + ")");
  ZoomFactorChange(ZoomFactor);
}

void TPreviewForm::ZoomFactorChange(TObject*) {
  const float z = static_cast<float>(ZoomPercent(ZoomFactor->ItemIndex())) / 100.0f;
  const float wIn = static_cast<float>(GetWidth()) / static_cast<float>(FScreenPpi);
  const float hIn = static_cast<float>(GetHeight()) / static_cast<float>(FScreenPpi);
  FPageImage->SetVisible(false);
  const int32_t w = static_cast<int32_t>(std::lround(z * static_cast<float>(FScreenPpi) * wIn));
  const int32_t h = static_cast<int32_t>(std::lround(z * static_cast<float>(FScreenPpi) * hIn));
  FPageImage->SetBounds(FPageImage->Left(), FPageImage->Top(), w, h);
  FPageImage->Picture().Bitmap().SetPixelFormat(TPixelFormat::pf24bit);
  FPageImage->Picture().Bitmap().SetSize(w, h);
  if (FPrintObject) FPrintObject->SetScale(z);
  ShowPage();
  FPageImage->SetVisible(true);
  FormResize(this);
}

void TPreviewForm::CenterImage() {
  const int32_t paneWidth = PreviewPane->ClientWidth();
  const int32_t left = FPageImage->Width() < paneWidth ? (paneWidth - FPageImage->Width()) / 2 : 0;
  FPageImage->SetLeft(left - PreviewPane->HorzPosition());
}

void TPreviewForm::ShowPage() {
  try {
    TCanvas& canvas = FPageImage->Canvas();
    const TColor brush = canvas.Brush().Color();
    canvas.Brush().SetColor(clWhite);
    canvas.FillRect({0, 0, FPageImage->Picture().Bitmap().Width(), FPageImage->Picture().Bitmap().Height()});
    canvas.Brush().SetColor(brush);
    CenterImage();
    if (FPrintObject && FPrintObject->Pages()) {
      FPrintObject->SetTargetImage(FPageImage);
      if (const TRptPageList* page = FPrintObject->Pages()->GetPage(CurrentPage))
        FPrintObject->ReplayPage(page, CurrentPage);
    }
    FPageImage->Invalidate();
  } catch (const std::exception&) {
    ShowMessage("There was an error displaying the page.");
    throw;
  }
}

void TPreviewForm::FormResize(TObject*) {
  if (Width() < 480) SetWidth(480);
  PreviewPane->UpdateScrollBars();
  CenterImage();
}

LRESULT TPreviewForm::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  // The dialog manager keeps Enter from the page box and hands the form
  // its OK command instead: the box gets its key down all the same.
  if (Msg == WM_COMMAND && LParam == 0 && LOWORD(WParam) == IDOK && HIWORD(WParam) <= 1 && PgNumb &&
      PgNumb->HandleAllocated() && PgNumb->Focused()) {
    uint16_t key = VK_RETURN;
    if (PgNumb->OnKeyDown) PgNumb->OnKeyDown(PgNumb, key, TShiftState{});
    return 0;
  }
  return TForm::WndProc(Msg, WParam, LParam);
}

void TPreviewForm::PgNumbKeyPress(TObject*, char& Key) {
  if (!PageKeyAccepted(Key)) Key = 0;
}

void TPreviewForm::PgNumbKeyDown(TObject*, uint16_t& Key, TShiftState) {
  // Enter takes the number as leaving the edit would.
  if (Key == VK_RETURN) {
    Key = 0;
    PgNumbExit(PgNumb);
  }
}

void TPreviewForm::PgNumbExit(TObject*) {
  int32_t page;
  try {
    page = ClampPageNumber(PgNumb->Text(), TotalPages());
  } catch (const std::exception& E) {
    ShowMessage(std::string("Error in page number.\n") + E.what());
    return;
  }
  PgNumb->SetText(std::to_string(page));
  CurrentPage = page;
  ShowPage();
}

void TPreviewForm::FirstPageClick(TObject*) {
  PgNumb->SetText("1");
  PgNumbExit(PgNumb);
}

void TPreviewForm::LastPageClick(TObject*) {
  PgNumb->SetText(std::to_string(TotalPages()));
  PgNumbExit(PgNumb);
}

void TPreviewForm::PrevPageClick(TObject*) {
  int32_t n = 0;
  if (!TryStrToInt(PgNumb->Text(), n) || n <= 1) return;
  PgNumb->SetText(std::to_string(n - 1));
  PgNumbExit(PgNumb);
}

void TPreviewForm::NextPageClick(TObject*) {
  int32_t n = 0;
  if (!TryStrToInt(PgNumb->Text(), n) || n >= TotalPages()) return;
  PgNumb->SetText(std::to_string(n + 1));
  PgNumbExit(PgNumb);
}

void TPreviewForm::PrintBtnClick(TObject*) {
  if (!FPrintObject) return;
  Screen->SetCursor(crHourGlass);
  const float zoom = FPrintObject->Scale();
  TScopeGuard restore([&] {
    FPrintObject->SetTargetImage(FPageImage);
    FPrintObject->SetScale(zoom);
    Screen->SetCursor(crDefault);
  });
  FPrintObject->SetScale(1.0f);
  FPrintObject->PrintPages();
}

void TPreviewForm::BitBtn1Click(TObject*) { Close(); }

void TPreviewForm::FormClose(TObject*, TCloseAction& Action) {
  // ShowPreview owns the form and frees it once the modal loop ends.
  Action = TCloseAction::caHide;
}

namespace {
TPreviewForm* gShown = nullptr;
}

TPreviewForm* ShownPreviewForm() { return gShown; }

void ShowPreview(TRptPrintObject& PrintObject) {
  auto form = std::make_unique<TPreviewForm>(nullptr);
  form->SetOrientation(PrintObject.BeganLandscape() ? 1 : 0);
  form->SetPrintObject(&PrintObject);
  form->SetStartZoom(static_cast<int>(PrintObject.StartPercent));
  TPreviewForm* const outer = std::exchange(gShown, form.get());
  // The form's page goes with it: the engine records on its own again.
  TScopeGuard back([&] {
    gShown = outer;
    PrintObject.SetTargetImage(nullptr);
  });
  form->ShowModal();
}
