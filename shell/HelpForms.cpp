#include "shell/HelpForms.h"

#include "shell/HelpForms_frm.h"

THelpForm::THelpForm(TComponent* AOwner) : TForm(AOwner) {
  BindField("SpeedButton1", SpeedButton1);
  BindField("SpeedButton2", SpeedButton2);
  BindField("SpeedButton3", SpeedButton3);
  BindField("SpeedButton4", SpeedButton4);
  BindField("Label1", Label1);
  BindField("Edit1", Edit1);
  Handlers().Add("FormShow", this, &THelpForm::FormShow);
  Handlers().Add("SpeedButton1Click", this, &THelpForm::SpeedButton1Click);
  Handlers().Add("SpeedButton2Click", this, &THelpForm::SpeedButton2Click);
  Handlers().Add("SpeedButton3Click", this, &THelpForm::SpeedButton3Click);
  Handlers().Add("SpeedButton4Click", this, &THelpForm::SpeedButton4Click);
  LoadDescriptionText(HelpFormDescription, "HelpForms.frm");
}

void THelpForm::FormShow(TObject*) { Edit1->SetText(Keywords); }

void THelpForm::SpeedButton1Click(TObject*) {
  Choice = hcExit;
  Close();
}

void THelpForm::SpeedButton2Click(TObject*) {
  Choice = hcHelpSystem;
  Close();
}

void THelpForm::SpeedButton3Click(TObject*) {
  Choice = hcWebSearch;
  Keywords = Edit1->Text();
  Close();
}

void THelpForm::SpeedButton4Click(TObject*) {
  Choice = hcMicrosoftSearch;
  Keywords = Edit1->Text();
  Close();
}
