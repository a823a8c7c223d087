// TPreviewForm: shows the recorded pages of the print object one at a time
// at a chosen zoom, moves between pages, and sends the report to the
// printer. The print object makes it when a report begins, shows it
// modally from EndReport when Preview is on, and frees it afterwards.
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

// The print dialog of a printout: page numbers only, pages 1 to the total.
// On OK the pages' range and the print object's orientation and paper come
// from the chosen printer's settings; false when cancelled (nothing changes).
bool ExecutePrintDialog(TRptPages& Pages, TRptPrintObject& PrintObject);
