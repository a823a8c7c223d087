// TPrintBarForm: the small progress window of the print object, shown while
// a report is recorded and while its pages go to the printer. Its Cancel
// button asks before it stops the report.
#pragma once

#include <string>

#include "ui/Forms.h"

class TPanel;
class TLabel;
class TProgressBar;
class TButton;

class TPrintBarForm : public TForm {
 public:
  explicit TPrintBarForm(TComponent* AOwner);
  PRBW_CLASS(TPrintBarForm)
  // Each repaints and lets pending messages run, so Cancel can be pressed.
  void SetCaption(const std::string& Text);
  void SetPosition(int32_t Value);
  void CancelBtnClick(TObject* Sender);

  TPanel* Panel1 = nullptr;
  TPanel* Panel2 = nullptr;
  TLabel* PrintCaption = nullptr;
  TProgressBar* PrintBar = nullptr;
  TButton* CancelBtn = nullptr;
};
