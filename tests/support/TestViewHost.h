// A view host for tests that build one view on a bare form: it keeps what
// the view tells the main form (status texts, progress titles, messages,
// the busy flag) for the test to read, and has no engine or report unless
// the test gives it one.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "rtl/Errors.h"
#include "framework/ViewHost.h"
#include "ui/Forms.h"

class TTestViewHost : public TViewHost {
 public:
  TForm* Form = nullptr;
  std::map<int, std::string> Status;
  std::vector<std::string> Titles, Messages;
  bool Busy = false;
  int Shown = -1;
  // The engine and the report list the test gives, if any.
  TBrelSystemInfo* EngineObject = nullptr;
  TStringList* ReportObject = nullptr;
  // The progress lines, how often the busy flag was set, the pages browsed
  // (opened when BrowserOpens; in the program's own browser when
  // OwnBrowser), the views built and the views whose tool is in the
  // program.
  std::vector<std::string> ProgressTexts, Browsed;
  int BusySets = 0;
  bool BrowserOpens = true, OwnBrowser = false;
  std::vector<int> BuiltViews, ReadyViews;

  TForm& HostForm() override { return *Form; }
  TBrelSystemInfo& Engine() override {
    if (!EngineObject) throw Exception("no engine");
    return *EngineObject;
  }
  TStringList& ReportList() override {
    if (!ReportObject) throw Exception("no report");
    return *ReportObject;
  }
  void SetStatusText(int Index, const std::string& Text) override { Status[Index] = Text; }
  void SetProgressTitle(const std::string& Text) override { Titles.push_back(Text); }
  void SetProgressText(const std::string& Text) override { ProgressTexts.push_back(Text); }
  // A language file's Messages: a text without an entry stays as it is.
  std::map<std::string, std::string> Translations;
  std::string TranslateMessage(const std::string& Text) override {
    auto it = Translations.find(Text);
    return it == Translations.end() ? Text : it->second;
  }
  void ShowMessageText(const std::string& Text) override { Messages.push_back(Text); }
  int ShownView() const override { return Shown; }
  bool IsBusy() const override { return Busy; }
  void SetBusy(bool Value) override {
    Busy = Value;
    if (Value) ++BusySets;
  }
  bool Browse(const std::string& URL) override {
    Browsed.push_back(URL);
    return OwnBrowser || BrowserOpens;
  }
  bool BrowserShowsPages() override { return OwnBrowser; }
  // OnBuildView builds the view asked for when set (there is no registry
  // here).
  std::function<void(int)> OnBuildView;
  void BuildView(int Id) override {
    BuiltViews.push_back(Id);
    if (OnBuildView) OnBuildView(Id);
  }
  bool ViewReady(int Id) const override {
    return std::find(ReadyViews.begin(), ReadyViews.end(), Id) != ReadyViews.end();
  }

  // When set, a dialog the view would run modally is handed to the test
  // instead, which reads it and gives the modal result.
  std::function<int(TForm&)> OnModalDialog;
  int ShowModalDialog(TForm& Dialog) override {
    return OnModalDialog ? OnModalDialog(Dialog) : TViewHost::ShowModalDialog(Dialog);
  }
};
