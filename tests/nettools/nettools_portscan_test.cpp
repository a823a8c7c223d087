// The port scanner view worked as a user works it, on 127.0.0.1 of a
// network namespace the test script made (portscan_test.sh): the open
// ports found are those nmap finds, the start and "Scan Complete" lines
// close every run (also From > To and an unknown host), closed ports are
// logged only with "Show Bad Ports", a silent host's ports count as closed
// after the connect time-out, Cancel ends the scan at once, an empty host
// field scans the address edit, and leaving the view stops the scan
// without freeing its log under it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "framework/Progress.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"
#include "nettools/PortScanView.h"
#include "rtl/Strings.h"
#include "tests/support/TestViewHost.h"
#include "tests/support/UITestSupport.h"
#include "ui/Classes.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/RichEdit.h"
#include "ui/StdCtrls.h"
#include "widgets/Classes.h"
#include "widgets/ipv4edit/IPv4Edit.h"

namespace {

// Bounds on behaviours (a time-out, a Cancel), not speed goals.
using TClock = std::chrono::steady_clock;
long long Since(TClock::time_point At) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - At).count();
}

// Ports from a list in an environment variable ("22,80").
std::set<int> PortsOf(const char* Variable) {
  std::set<int> ports;
  const char* v = std::getenv(Variable);
  std::string s = v ? v : "";
  size_t start = 0;
  while (start < s.size()) {
    size_t end = s.find(',', start);
    if (end == std::string::npos) end = s.size();
    if (end > start) ports.insert(std::stoi(s.substr(start, end - start)));
    start = end + 1;
  }
  return ports;
}

// The host that hears the progress lines, so a test can act at a port.
class TScanHost : public TTestViewHost {
 public:
  std::function<void(const std::string&)> OnProgress;
  void SetProgressText(const std::string& Text) override {
    TTestViewHost::SetProgressText(Text);
    if (OnProgress) OnProgress(Text);
  }
};

class PortScanViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterUIComponentClasses();
    RegisterWidgetComponentClasses();
  }
  void SetUp() override {
    ProgressForm = new TProgressForm(Application);
    Form = new TForm(Application);
    Form->SetName("PRBWForm");
    Form->SetBounds(0, 0, 800, 500);
    auto panel = [&](const char* Name, TWinControl* Parent, TAlign Align) {
      auto* p = new TPanel(Form);
      p->SetName(Name);
      p->SetParent(Parent);
      p->SetAlign(Align);
      p->SetHeight(36);
      return p;
    };
    TPanel* data = panel("DataPanel", Form, TAlign::alClient);
    TPanel* tools = panel("NetToolPanel", data, TAlign::alClient);
    panel("PingPanel", tools, TAlign::alTop);
    panel("PortScanPanel", tools, TAlign::alTop)->Hide();
    Host.Form = Form;
    Host.Shown = ViewNumber(TViewId::PortScanner);
    Views = std::make_unique<TViewRegistry>();
    Views->Add(TViewId::PortScanner, std::make_unique<TPortScanView>());
    Views->Install(Host);
    Form->Show();
    View = static_cast<TPortScanView*>(Views->Find(TViewId::PortScanner));
    View->Build(Host);
    View->Fill(Host);
    Pump();
  }
  void TearDown() override {
    Host.TearDownSlots();
    Views.reset();
    Form->Free();
    ProgressForm->Free();
    ProgressForm = nullptr;
  }
  // Fills the fields as the user would and presses Scan; the log's lines.
  std::vector<std::string> Scan(const std::string& HostName, const std::string& Address, int32_t From, int32_t To,
                                bool ShowBad) {
    Host.Named<TEdit>("Edit1")->SetText(HostName);
    Host.Named<TIPv4Edit>("IPv4Edit1")->SetText(Address);
    Host.Named<TSpinEdit>("FromPortSE")->SetValue(From);
    Host.Named<TSpinEdit>("ToPortSE")->SetValue(To);
    Host.Named<TCheckBox>("ShowBadPortsCB")->SetChecked(ShowBad);
    View->Log()->Lines().Clear();
    Host.Named<TButton>("ScanBtn")->Click();
    EXPECT_FALSE(Host.Busy);
    EXPECT_FALSE(ProgressForm->Visible());
    return Lines();
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    TStrings& l = View->Log()->Lines();
    for (int i = 0; i < l.Count(); ++i) lines.push_back(l[i]);
    return lines;
  }
  static std::set<int> Connected(const std::vector<std::string>& Lines) {
    std::set<int> ports;
    for (const std::string& l : Lines)
      if (l.rfind("Connected to Port: ", 0) == 0) ports.insert(std::stoi(l.substr(19)));
    return ports;
  }
  // The start line first and "Scan Complete" last, each after the time.
  static void ExpectFrame(const std::vector<std::string>& Lines, const std::string& Start) {
    ASSERT_GE(Lines.size(), 2u);
    EXPECT_TRUE(std::regex_match(Lines.front(), std::regex("\\d{1,2}:\\d{2}:\\d{2}( [AP]M)? Starting Scan of: " + Start)))
        << Lines.front();
    EXPECT_TRUE(std::regex_match(Lines.back(), std::regex("\\d{1,2}:\\d{2}:\\d{2}( [AP]M)? Scan Complete"))) << Lines.back();
  }
  TForm* Form = nullptr;
  TScanHost Host;
  std::unique_ptr<TViewRegistry> Views;
  TPortScanView* View = nullptr;
};

TEST_F(PortScanViewTest, OpenPortsAreThoseNmapFinds) {
  const std::set<int> listeners = PortsOf("PRBW_PORTSCAN_LISTENERS"), nmap = PortsOf("PRBW_PORTSCAN_NMAP");
  ASSERT_EQ(listeners.size(), 5u) << "run through portscan_test.sh";
  for (int p : listeners) EXPECT_TRUE(nmap.count(p)) << "nmap missed listener " << p;
  std::vector<std::string> lines = Scan("127.0.0.1", "0.0.0.0", 1, 1024, false);
  ExpectFrame(lines, "127\\.0\\.0\\.1 0\\.0\\.0\\.0");
  EXPECT_EQ(Connected(lines), nmap);
  EXPECT_EQ(lines.size(), nmap.size() + 2) << "closed ports leave no line";
  EXPECT_EQ(Host.Titles.back(), "Host IP Port Scanner");
  EXPECT_EQ(Host.ProgressTexts.back(), "scanning port 1024");
}

TEST_F(PortScanViewTest, ClosedPortsAndAnEmptyHostField) {
  const std::set<int> listeners = PortsOf("PRBW_PORTSCAN_LISTENERS");
  ASSERT_FALSE(listeners.empty());
  const int open = *listeners.begin();
  // The host field empty: the address edit is the host.
  std::vector<std::string> lines = Scan("", "127.0.0.1", open - 2, open + 1, true);
  ExpectFrame(lines, " 127\\.0\\.0\\.1");
  const std::vector<std::string> body(lines.begin() + 1, lines.end() - 1);
  const auto port = [](int P) { return std::to_string(P); };
  EXPECT_EQ(body, (std::vector<std::string>{"Unable to Connect to Port: " + port(open - 2),
                                            "Unable to Connect to Port: " + port(open - 1),
                                            "Connected to Port: " + port(open),
                                            "Unable to Connect to Port: " + port(open + 1)}));
}

TEST_F(PortScanViewTest, FromAboveToLogsOnlyTheFrame) {
  std::vector<std::string> lines = Scan("localhost", "127.0.0.1", 100, 99, true);
  EXPECT_EQ(lines.size(), 2u);
  ExpectFrame(lines, "localhost 127\\.0\\.0\\.1");
  EXPECT_TRUE(Host.ProgressTexts.empty());
}

TEST_F(PortScanViewTest, UnknownHostEndsWithAnErrorLine) {
  // No name server is reachable in the namespace: the look-up fails at once.
  std::vector<std::string> lines = Scan("no-such-host.invalid", "127.0.0.1", 1, 1024, true);
  ASSERT_EQ(lines.size(), 3u);
  ExpectFrame(lines, "no-such-host\\.invalid 127\\.0\\.0\\.1");
  EXPECT_NE(lines[1].find("Unable to find host: no-such-host.invalid (error 1100"), std::string::npos) << lines[1];
  EXPECT_TRUE(Host.ProgressTexts.empty()) << "no port is tried";
}

TEST_F(PortScanViewTest, CancelEndsTheScanAtOnce) {
  // Cancel comes while port 5's connect is pending: the scan ends there,
  // within 2 seconds, port 5 unreported, the ports before it all reported.
  TClock::time_point cancelled;
  Host.OnProgress = [&](const std::string& Text) {
    if (Text != "scanning port 5") return;
    ProgressForm->Cancelled = true;
    cancelled = TClock::now();
  };
  std::vector<std::string> lines = Scan("127.0.0.1", "127.0.0.1", 1, 1024, true);
  EXPECT_LT(Since(cancelled), 2000) << "ms from Cancel to the scan's end";
  EXPECT_EQ(Host.ProgressTexts.back(), "scanning port 5");
  ExpectFrame(lines, "127\\.0\\.0\\.1 127\\.0\\.0\\.1");
  ASSERT_EQ(lines.size(), 6u);
  for (int port = 1; port <= 4; ++port)
    EXPECT_NE(lines[static_cast<size_t>(port)].find("to Port: " + std::to_string(port)), std::string::npos) << lines[port];
}

TEST_F(PortScanViewTest, SilentHostPortsCloseAfterTheTimeOut) {
  const char* silent = std::getenv("PRBW_PORTSCAN_SILENT");
  ASSERT_NE(silent, nullptr) << "run through portscan_test.sh";
  // No answer at all: each port counts as closed after the connect time-out,
  // between 2 and 10 seconds (the system alone would try each for minutes).
  std::vector<TClock::time_point> tried;
  Host.OnProgress = [&](const std::string&) { tried.push_back(TClock::now()); };
  std::vector<std::string> lines = Scan(silent, "0.0.0.0", 1, 2, true);
  tried.push_back(TClock::now());
  ASSERT_EQ(tried.size(), 3u) << "a progress line a port";
  for (size_t port = 0; port + 1 < tried.size(); ++port) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(tried[port + 1] - tried[port]).count();
    EXPECT_GE(ms, 2000) << "port " << port + 1;
    EXPECT_LE(ms, 10000) << "port " << port + 1;
  }
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end() - 1),
            (std::vector<std::string>{"Unable to Connect to Port: 1", "Unable to Connect to Port: 2"}));
  ExpectFrame(lines, "192\\.0\\.2\\.2 0\\.0\\.0\\.0");
  Shot("portscan_silent");

  // Cancel while the first port's connect waits: the scan ends within 2
  // seconds, without a line for the port.
  TClock::time_point cancelled;
  Host.OnProgress = [&](const std::string& Text) {
    if (Text != "scanning port 1") return;
    ProgressForm->Cancelled = true;
    cancelled = TClock::now();
  };
  lines = Scan(silent, "0.0.0.0", 1, 1024, true);
  EXPECT_LT(Since(cancelled), 2000) << "ms from Cancel to the scan's end";
  EXPECT_EQ(lines.size(), 2u) << lines[1];
  ExpectFrame(lines, "192\\.0\\.2\\.2 0\\.0\\.0\\.0");
}

TEST_F(PortScanViewTest, BusyAndLeavingTheView) {
  Host.Busy = true;
  Host.Named<TButton>("ScanBtn")->Click();
  EXPECT_EQ(Host.Messages, std::vector<std::string>{"Probewise XP already has a search/discovery running.."});
  EXPECT_EQ(View->Log()->Lines().Count(), 0);
  Host.Busy = false;

  // Another view is chosen during the scan: the teardown waits for the
  // scan, which stops at once and still writes its last line.
  std::vector<std::string> seen;
  bool torn = false;
  Host.OnProgress = [&](const std::string& Text) {
    if (Text == "scanning port 3")
      Host.DeferWhileFilling([&] {
        seen = Lines();
        Host.TearDownSlots();
        torn = true;
      });
  };
  Host.Named<TEdit>("Edit1")->SetText("127.0.0.1");
  Host.Named<TSpinEdit>("FromPortSE")->SetValue(1);
  Host.Named<TSpinEdit>("ToPortSE")->SetValue(1024);
  Host.Named<TButton>("ScanBtn")->Click();
  EXPECT_TRUE(torn);
  EXPECT_EQ(Host.ProgressTexts.back(), "scanning port 3");
  EXPECT_FALSE(Host.Busy);
  EXPECT_FALSE(ProgressForm->Visible());
  ExpectFrame(seen, "127\\.0\\.0\\.1 .*");
  EXPECT_EQ(View->Log(), nullptr);
}

}  // namespace
