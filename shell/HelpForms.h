// THelpForm: the help chooser of the context help. The caller sets ViewId
// and Keywords, shows it modally and reads Choice (and the keywords the
// user may have changed).
#pragma once

#include <cstdint>
#include <string>

#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

class THelpForm : public TForm {
 public:
  enum : int16_t { hcExit = 0, hcHelpSystem = 1, hcWebSearch = 2, hcMicrosoftSearch = 3 };

  explicit THelpForm(TComponent* AOwner);
  PRBW_CLASS(THelpForm)

  int ViewId = -1;
  std::string Keywords;
  int16_t Choice = hcExit;

  TSpeedButton* SpeedButton1 = nullptr;
  TSpeedButton* SpeedButton2 = nullptr;
  TSpeedButton* SpeedButton3 = nullptr;
  TSpeedButton* SpeedButton4 = nullptr;
  TLabel* Label1 = nullptr;
  TEdit* Edit1 = nullptr;

  void FormShow(TObject* Sender);
  void SpeedButton1Click(TObject* Sender);
  void SpeedButton2Click(TObject* Sender);
  void SpeedButton3Click(TObject* Sender);
  void SpeedButton4Click(TObject* Sender);
};
