// TEditForm: a one-line question ("Probewise XP"), with a day count below
// it when the caller passes one. The caller sets Prompt, Value and Days,
// shows the form modally and acts only on a non-empty Value afterwards.
#pragma once

#include <cstdint>
#include <string>

#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

class TEditForm : public TForm {
 public:
  explicit TEditForm(TComponent* AOwner);
  PRBW_CLASS(TEditForm)

  std::string Prompt;
  // In: the suggested answer. Out: the answer; empty after Cancel.
  std::string Value;
  // 0 hides the days line.
  uint16_t Days = 0;

  TLabel* Label1 = nullptr;
  TEdit* Edit1 = nullptr;
  TLabel* Label2 = nullptr;
  TSpinEdit* SpinEdit1 = nullptr;
  TBitBtn* BitBtn1 = nullptr;
  TBitBtn* BitBtn2 = nullptr;

  void FormShow(TObject* Sender);
  void BitBtn2Click(TObject* Sender);
};
