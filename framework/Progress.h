// TProgressForm: the one shared progress window. Long jobs on the
// user-interface thread show it with a title line and a progress line,
// and test its cancel flag between items; its Cancel button (or closing
// the window) sets the flag and closes it. The gauge only animates
// activity, once a second.
//
// While it shows, the program's other windows take no input, as under a
// modal dialog: the window stays above them, owned by the main window, so
// one click on the main window cannot bury it, and Cancel stays in reach.
// The windows are enabled again before it hides.
//
// The frame every long job follows:
//   ProgressForm->Cancelled = false;  title and text;  Show();
//   for each item: ...; Application->ProcessMessages();
//                  if (ProgressForm->Cancelled || AbortRequested()) break;
//   Hide();  (also when the job raises)
//
// AbortRequested is the program-wide test that the application is closing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rtl/win32.h"

#include "ui/Forms.h"

class TPanel;
class TBitBtn;
class TGauge;
class TLabel;
class TTimerComponent;

class TProgressForm : public TForm {
 public:
  explicit TProgressForm(TComponent* AOwner);
  ~TProgressForm() override;
  PRBW_CLASS(TProgressForm)

  // The progress line, then pending messages, so the change shows at once.
  void SetProgressText(const std::string& Text);
  // The title line, likewise.
  void SetTitleText(const std::string& Text);

  // Set by Cancel; read and cleared by the jobs.
  bool Cancelled = false;
  // A job that reads no cancel flag turns Cancel off while it runs (the
  // button and closing the window alike): the window would hide while
  // the job went on.
  void SetCancelEnabled(bool Value);
  bool CancelEnabled() const { return FCancelEnabled; }

  TPanel* Panel1 = nullptr;
  TPanel* Panel2 = nullptr;
  TBitBtn* BitBtn1 = nullptr;
  TGauge* Progressbar1 = nullptr;
  TLabel* ProductLabel = nullptr;
  TLabel* ProgressText = nullptr;
  TLabel* TitleText = nullptr;
  TTimerComponent* Timer1 = nullptr;

  void BitBtn1Click(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormHide(TObject* Sender);
  void Timer1Timer(TObject* Sender);

  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

 protected:
  void VisibleChanged() override;

 private:
  // The windows disabled while the job runs, enabled again on hiding.
  void DisableOtherWindows();
  void EnableOtherWindows();
  std::vector<HWND> FDisabled;
  bool FCancelEnabled = true;
};

// The single instance, made by the main form (nullptr before and after).
extern TProgressForm* ProgressForm;

// The animation counter the gauge shows: 0, 5, ... 100, then 0 again. It
// survives the window being hidden and shown.
int16_t ProgressGaugeCounter();

// Processes pending messages, then: true when the application is
// terminating or an earlier call said so (the application's Tag is -1
// from then on), so once true it stays true for the rest of the run.
bool AbortRequested();
