// TConfigForm: the options dialog. Shows part of the "Config" settings on
// two pages, writes them back on Save, and tells the caller through
// Saved whether to reload them.
#pragma once

#include <string>

#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

class TConfigForm : public TForm {
 public:
  explicit TConfigForm(TComponent* AOwner);
  PRBW_CLASS(TConfigForm)

  // True from the showing on, false only after Cancel: closing with the
  // window's close box counts as saved, so the caller reloads anyway.
  bool Saved = false;
  // The program's folder (the default monitored drive); the program's own
  // unless a caller sets another.
  std::string ProgramFolder;

  TPageControl* PageControl1 = nullptr;
  TEdit* Edit1 = nullptr;
  TEdit* Edit2 = nullptr;
  TCheckBox* CheckBox1 = nullptr;
  TEdit* Edit3 = nullptr;
  TSpeedButton* SpeedButton1 = nullptr;
  TSpinEdit* SpinEdit1 = nullptr;
  TSpinEdit* SpinEdit2 = nullptr;
  TSpinEdit* SpinEdit3 = nullptr;
  TSpinEdit* SpinEdit4 = nullptr;
  TCheckBox* CheckBox2 = nullptr;
  TSpinEdit* SpinEdit5 = nullptr;
  TSpinEdit* SpinEdit6 = nullptr;
  TCheckBox* CheckBox3 = nullptr;
  TSpinEdit* SpinEdit7 = nullptr;
  TEdit* Edit4 = nullptr;
  TCheckBox* CheckBox4 = nullptr;
  TSpinEdit* SpinEdit8 = nullptr;
  TEdit* Edit5 = nullptr;
  TRadioGroup* RadioGroup1 = nullptr;
  TRadioGroup* RadioGroup2 = nullptr;
  TBitBtn* BitBtn1 = nullptr;
  TBitBtn* BitBtn2 = nullptr;
  TOpenDialog* OpenDialog1 = nullptr;

  void FormShow(TObject* Sender);
  void BitBtn1Click(TObject* Sender);
  void BitBtn2Click(TObject* Sender);
  void SpeedButton1Click(TObject* Sender);
};
