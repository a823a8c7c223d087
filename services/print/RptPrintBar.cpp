#include "services/print/RptPrintBar.h"

#include "services/print/RptPrint.h"
#include "services/print/RptPrintBar_frm.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"

TPrintBarForm::TPrintBarForm(TComponent* AOwner) : TForm(AOwner) {
  BindField("Panel1", Panel1);
  BindField("Panel2", Panel2);
  BindField("PrintCaption", PrintCaption);
  BindField("PrintBar", PrintBar);
  BindField("CancelBtn", CancelBtn);
  Handlers().Add("CancelBtnClick", this, &TPrintBarForm::CancelBtnClick);
  LoadDescriptionText(PrintBarFormDescription, "RptPrintBar.frm");
}

void TPrintBarForm::SetCaption(const std::string& Text) {
  PrintCaption->SetCaption(Text);
  Repaint();
  Application->ProcessMessages();
}

void TPrintBarForm::SetPosition(int32_t Value) {
  PrintBar->SetPosition(Value);
  Repaint();
  Application->ProcessMessages();
}

void TPrintBarForm::CancelBtnClick(TObject*) {
  if (TRptPrintObject* p = CurrentPrintObject()) p->ConfirmCancel();
}
