#include "shell/Progress.h"

#include "shell/Progress_frm.h"
#include "ui/ExtCtrls.h"
#include "ui/Gauges.h"
#include "ui/StdCtrls.h"

TProgressForm* ProgressForm = nullptr;

namespace {
int16_t gGaugeCounter = 0;
}  // namespace

TProgressForm::TProgressForm(TComponent* AOwner) : TForm(AOwner) {
  BindField("Panel1", Panel1);
  BindField("Panel2", Panel2);
  BindField("BitBtn1", BitBtn1);
  BindField("Progressbar1", Progressbar1);
  BindField("ProductLabel", ProductLabel);
  BindField("ProgressText", ProgressText);
  BindField("TitleText", TitleText);
  BindField("Timer1", Timer1);
  Handlers().Add("BitBtn1Click", this, &TProgressForm::BitBtn1Click);
  Handlers().Add("FormShow", this, &TProgressForm::FormShow);
  Handlers().Add("FormHide", this, &TProgressForm::FormHide);
  Handlers().Add("Timer1Timer", this, &TProgressForm::Timer1Timer);
  LoadDescriptionText(ProgressFormDescription, "Progress.frm");
}

TProgressForm::~TProgressForm() {
  if (ProgressForm == this) ProgressForm = nullptr;
}

void TProgressForm::SetProgressText(const std::string& Text) {
  ProgressText->SetCaption(Text);
  Application->ProcessMessages();
}

void TProgressForm::SetTitleText(const std::string& Text) {
  TitleText->SetCaption(Text);
  Application->ProcessMessages();
}

void TProgressForm::BitBtn1Click(TObject*) {
  Cancelled = true;
  Close();
}

void TProgressForm::FormShow(TObject*) {
  Progressbar1->SetProgress(0);
  Timer1->SetEnabled(true);
}

void TProgressForm::FormHide(TObject*) { Timer1->SetEnabled(false); }

void TProgressForm::Timer1Timer(TObject*) {
  gGaugeCounter = static_cast<int16_t>(gGaugeCounter + 5);
  if (gGaugeCounter > 100) gGaugeCounter = 0;
  Progressbar1->SetProgress(gGaugeCounter);
}

int16_t ProgressGaugeCounter() { return gGaugeCounter; }

bool AbortRequested() {
  Application->ProcessMessages();
  if (Application->Terminated() || Application->Tag() == -1) {
    Application->SetTag(-1);
    return true;
  }
  return false;
}
