#include "framework/EditForm.h"

#include "framework/EditForm_frm.h"

TEditForm::TEditForm(TComponent* AOwner) : TForm(AOwner) {
  BindField("Label1", Label1);
  BindField("Edit1", Edit1);
  BindField("Label2", Label2);
  BindField("SpinEdit1", SpinEdit1);
  BindField("BitBtn1", BitBtn1);
  BindField("BitBtn2", BitBtn2);
  Handlers().Add("FormShow", this, &TEditForm::FormShow);
  Handlers().Add("BitBtn2Click", this, &TEditForm::BitBtn2Click);
  LoadDescriptionText(EditFormDescription, "EditForm.frm");
}

void TEditForm::FormShow(TObject*) {
  Label1->SetCaption(Prompt);
  Edit1->SetText(Value);
  SetActiveControl(Edit1);
  const bool showDays = Days != 0;
  if (showDays) SpinEdit1->SetValue(Days);
  SpinEdit1->SetVisible(showDays);
  Label2->SetVisible(showDays);
  // Cancel leaves it empty.
  Value.clear();
}

void TEditForm::BitBtn2Click(TObject*) {
  Value = Edit1->Text();
  Days = static_cast<uint16_t>(SpinEdit1->Value());
}
