#include "framework/Progress.h"

#include "framework/Progress_frm.h"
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
  // Freed while shown (the program closing mid-job): nothing stays disabled.
  EnableOtherWindows();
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

void TProgressForm::SetCancelEnabled(bool Value) {
  FCancelEnabled = Value;
  BitBtn1->SetEnabled(Value);
}

void TProgressForm::BitBtn1Click(TObject*) {
  if (!FCancelEnabled) return;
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

LRESULT TProgressForm::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  // Closing the window from the system (Alt+F4, the task list) is Cancel:
  // a job that went on behind a hidden window could not be stopped.
  if (Msg == WM_CLOSE) {
    BitBtn1Click(this);
    return 0;
  }
  return TForm::WndProc(Msg, WParam, LParam);
}

namespace {

struct TDisableScope {
  HWND Keep;
  std::vector<HWND>* Disabled;
};

BOOL CALLBACK DisableOne(HWND Wnd, LPARAM Param) {
  auto* scope = reinterpret_cast<TDisableScope*>(Param);
  if (Wnd != scope->Keep && IsWindowVisible(Wnd) && IsWindowEnabled(Wnd)) {
    EnableWindow(Wnd, FALSE);
    scope->Disabled->push_back(Wnd);
  }
  return TRUE;
}

}  // namespace

void TProgressForm::DisableOtherWindows() {
  if (!FDisabled.empty()) return;
  TDisableScope scope{Handle(), &FDisabled};
  EnumThreadWindows(GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(&scope));
}

void TProgressForm::EnableOtherWindows() {
  std::vector<HWND> windows;
  windows.swap(FDisabled);
  for (HWND w : windows)
    if (IsWindow(w)) EnableWindow(w, TRUE);
}

void TProgressForm::VisibleChanged() {
  if (!Visible()) {
    // Enabled before the window goes, or the system activates another
    // program's window in place of the main window.
    EnableOtherWindows();
    TForm::VisibleChanged();
    return;
  }
  HandleNeeded();
  // Owned by the main window: always above it, and hidden with it. The
  // window may have been made before the main window had one of its own.
  TForm* main = Application ? Application->MainForm() : nullptr;
  if (main && main != this && main->HandleAllocated() &&
      reinterpret_cast<HWND>(GetWindowLongPtrA(Handle(), GWLP_HWNDPARENT)) != main->Handle())
    SetWindowLongPtrA(Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(main->Handle()));
  DisableOtherWindows();
  TForm::VisibleChanged();
  // Above the others without taking activation from whoever has it (a run
  // nobody watches shows it beside someone's window).
  SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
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
