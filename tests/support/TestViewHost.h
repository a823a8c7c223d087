// A view host for tests that build one view on a bare form: it keeps what
// the view tells the main form (status texts, progress titles, messages,
// the busy flag) for the test to read. It has an engine and a report list
// only when the test gives it its own, and runs dialogs as the base host
// does unless the test answers them.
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
  TBrelSystemInfo* EngineObject = nullptr;
  TStringList* ReportObject = nullptr;
  // Answers the dialogs a view runs (the modal result), instead of showing them.
  std::function<int(TForm& Dialog)> OnModalDialog;

  TForm& HostForm() override { return *Form; }
  TBrelSystemInfo& Engine() override {
    if (!EngineObject) throw Exception("no engine");
    return *EngineObject;
  }
  TStringList& ReportList() override {
    if (!ReportObject) throw Exception("no report");
    return *ReportObject;
  }
  int ShowModalDialog(TForm& Dialog) override {
    return OnModalDialog ? OnModalDialog(Dialog) : TViewHost::ShowModalDialog(Dialog);
  }
  void SetStatusText(int Index, const std::string& Text) override { Status[Index] = Text; }
  void SetProgressTitle(const std::string& Text) override { Titles.push_back(Text); }
  void SetProgressText(const std::string&) override {}
  std::string TranslateMessage(const std::string& Text) override { return Text; }
  void ShowMessageText(const std::string& Text) override { Messages.push_back(Text); }
  int ShownView() const override { return Shown; }
  bool IsBusy() const override { return Busy; }
  void SetBusy(bool Value) override { Busy = Value; }
};
