// A view host for tests that build one view on a bare form: it keeps what
// the view tells the main form (status texts, progress titles, messages,
// the busy flag) for the test to read, and has no engine or report.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "rtl/Errors.h"
#include "shell/ViewHost.h"
#include "ui/Forms.h"

class TTestViewHost : public TViewHost {
 public:
  TForm* Form = nullptr;
  std::map<int, std::string> Status;
  std::vector<std::string> Titles, Messages;
  bool Busy = false;
  int Shown = -1;

  TForm& HostForm() override { return *Form; }
  TBrelSystemInfo& Engine() override { throw Exception("no engine"); }
  TStringList& ReportList() override { throw Exception("no report"); }
  void SetStatusText(int Index, const std::string& Text) override { Status[Index] = Text; }
  void SetProgressTitle(const std::string& Text) override { Titles.push_back(Text); }
  void SetProgressText(const std::string& Text) override { Progress.push_back(Text); }
  std::string TranslateMessage(const std::string& Text) override { return Text; }
  void ShowMessageText(const std::string& Text) override { Messages.push_back(Text); }
  int ShownView() const override { return Shown; }
  bool IsBusy() const override { return Busy; }
  void SetBusy(bool Value) override { Busy = Value; }

  // The progress lines, in order.
  std::vector<std::string> Progress;
  // Answers ShowModalDialog when set; the dialog runs otherwise.
  std::function<int(TForm&)> OnModal;
  int ShowModalDialog(TForm& Dialog) override { return OnModal ? OnModal(Dialog) : TViewHost::ShowModalDialog(Dialog); }
  // The views BuildView was asked for, in order; OnBuildView builds them
  // when set (there is no registry here).
  std::vector<int> Built;
  std::function<void(int)> OnBuildView;
  void BuildView(int Id) override {
    Built.push_back(Id);
    if (OnBuildView) OnBuildView(Id);
  }
};
