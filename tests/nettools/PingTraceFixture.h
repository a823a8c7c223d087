// View 41 on a bare form of the test's own: the main form's panels it
// uses (DataPanel, NetToolPanel with PingPanel and PortScanPanel), built
// on the shared test host.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nettools/PingTraceView.h"
#include "tests/support/TestViewHost.h"
#include "tests/support/UITestSupport.h"
#include "ui/Classes.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"
#include "widgets/Classes.h"
#include "widgets/ipv4edit/IPv4Edit.h"

// Round trips vary: "... 12ms ..." and "in 12 msecs" read "Nms", "in N msecs".
inline std::string WithoutTimes(const std::string& Line) {
  std::string out;
  for (size_t i = 0; i < Line.size();) {
    size_t j = i;
    while (j < Line.size() && Line[j] >= '0' && Line[j] <= '9') ++j;
    if (j > i && (Line.compare(j, 2, "ms") == 0 || Line.compare(j, 6, " msecs") == 0) && i > 0 && Line[i - 1] == ' ') {
      out += 'N';
      i = j;
    } else if (j > i) {
      out.append(Line, i, j - i);
      i = j;
    } else {
      out += Line[i++];
    }
  }
  return out;
}
inline std::vector<std::string> WithoutTimes(const std::vector<std::string>& Lines) {
  std::vector<std::string> out;
  for (const auto& l : Lines) out.push_back(WithoutTimes(l));
  return out;
}

class PingTraceViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterUIComponentClasses();
    RegisterWidgetComponentClasses();
  }
  void SetUp() override {
    Form = new TForm(Application);
    Form->SetName("PRBWForm");
    Form->SetBounds(0, 0, 700, 500);
    auto* data = Panel("DataPanel", Form);
    auto* tools = Panel("NetToolPanel", data);
    Panel("PingPanel", tools, TAlign::alTop)->Hide();
    Panel("PortScanPanel", tools, TAlign::alTop)->Hide();
    Host.Form = Form;
    Host.Shown = 41;
    View.Install(Host);
    View.Build(Host);
    Form->Show();
    Pump();
  }
  void TearDown() override {
    Host.TearDownSlots();
    delete Form;
  }
  TPanel* Panel(const std::string& Name, TWinControl* Parent, TAlign Align = TAlign::alClient) {
    auto* p = new TPanel(Form);
    p->SetName(Name);
    p->SetParent(Parent);
    p->SetAlign(Align);
    return p;
  }
  template <class T = TControl>
  T* Control(const std::string& Name) {
    return Host.Named<T>(Name);
  }
  // An empty Ip clears the IP field as a user does: 0.0.0.0.
  void SetHost(const std::string& Name, const std::string& Ip) {
    Control<TControl>("NameED")->SetText(Name);
    Control<TIPv4Edit>("IpED")->SetText(Ip.empty() ? "0.0.0.0" : Ip);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    if (TRichEdit* edit = View.Output()) {
      TStrings& lines = edit->Lines();
      for (int i = 0; i < lines.Count(); ++i) out.push_back(lines.Get(i));
    }
    return out;
  }
  void ClearLines() {
    if (TRichEdit* edit = View.Output()) edit->Lines().Clear();
  }

  TForm* Form = nullptr;
  TTestViewHost Host;
  TPingTraceView View;
};
