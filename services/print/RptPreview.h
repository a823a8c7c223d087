// TPreviewForm: shows the recorded pages of the print object one at a time
// at a chosen zoom, moves between pages, and sends the report to the
// printer. ShowPreview makes it, shows it modally and frees it; the print
// job (PrintJob.h) calls it when the report's Preview is on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/Forms.h"

class TBitBtn;
class TComboBox;
class TEdit;
class TImage;
class TLabel;
class TPanel;
class TRptPages;
class TRptPrintObject;
class TScrollBox;
class TSpeedButton;

class TPreviewForm : public TForm {
 public:
  explicit TPreviewForm(TComponent* AOwner);
  ~TPreviewForm() override;
  PRBW_CLASS(TPreviewForm)

  TImage* PageImage() const { return FPageImage; }
  int32_t CurrentPage = 1;
  void SetPrintObject(TRptPrintObject* PrintObject) { FPrintObject = PrintObject; }
  // 0 portrait, 1 landscape.
  void SetOrientation(int Value) { FOrientation = Value; }
  int Orientation() const { return FOrientation; }
  // The zoom entry the form opens with (index into ZoomFactor).
  void SetStartZoom(int Index) { FStartZoom = Index; }
  // The unzoomed page in screen pixels, orientation applied.
  int32_t GetWidth();
  int32_t GetHeight();
  int32_t ScreenPixelsPerInch() const { return FScreenPpi; }
  // Clears the page image and replays the current page on it.
  void ShowPage();

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormResize(TObject* Sender);
  void ZoomFactorChange(TObject* Sender);
  void PrintBtnClick(TObject* Sender);
  void BitBtn1Click(TObject* Sender);
  void FirstPageClick(TObject* Sender);
  void PrevPageClick(TObject* Sender);
  void NextPageClick(TObject* Sender);
  void LastPageClick(TObject* Sender);
  void PgNumbKeyPress(TObject* Sender, char& Key);
  void PgNumbKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
  void PgNumbExit(TObject* Sender);

  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

  TPanel* Panel2 = nullptr;
  TBitBtn* BitBtn1 = nullptr;
  TBitBtn* PrintBtn = nullptr;
  TLabel* Label2 = nullptr;
  TComboBox* ZoomFactor = nullptr;
  TSpeedButton *FirstPage = nullptr, *PrevPage = nullptr, *NextPage = nullptr, *LastPage = nullptr;
  TEdit* PgNumb = nullptr;
  TScrollBox* PreviewPane = nullptr;

 private:
  int32_t TotalPages() const;
  void CenterImage();
  TImage* FPageImage = nullptr;
  TRptPrintObject* FPrintObject = nullptr;
  int FOrientation = 0;
  int FStartZoom = 4;
  int32_t FScreenPpi = 96;
};

// Shows the finished report's pages modally at its start zoom, and frees
// the form when it closes.
void ShowPreview(TRptPrintObject& PrintObject);
// The preview ShowPreview shows (nullptr when none).
TPreviewForm* ShownPreviewForm();
