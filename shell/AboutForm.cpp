#include "shell/AboutForm.h"

#include "shell/AboutForm_frm.h"

#include "shell/ShellText.h"

TAboutForm::TAboutForm(TComponent* AOwner) : TForm(AOwner) {
  BindField("ProductName", ProductName);
  BindField("Version", Version);
  BindField("Copyright", Copyright);
  BindField("BitBtn1", BitBtn1);
  Handlers().Add("FormShow", this, &TAboutForm::FormShow);
  Handlers().Add("BitBtn1Click", this, &TAboutForm::BitBtn1Click);
  LoadDescriptionText(AboutFormDescription, "AboutForm.frm");
}

void TAboutForm::FormShow(TObject*) {
  Version->SetCaption(AboutVersionText);
  ProductName->SetCaption("Probewise XP");
  Copyright->SetCaption(AboutNoticeText);
}

void TAboutForm::BitBtn1Click(TObject*) { Close(); }
