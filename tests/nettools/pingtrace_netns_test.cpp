// The ICMP components and view 41 on a network of the test's own, started
// by pingtrace_netns_test.sh inside the client namespace of a chain
// client 192.0.2.2 - router 192.0.2.1 / 198.51.100.1 - destination
// 198.51.100.2, with no name service and a location stub on 127.0.0.1.
// The script passes traceroute's hops (PRBW_NETNS_HOPS), the stub's
// address (PRBW_LOCATION_URL) and its request log (PRBW_LOCATION_LOG).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "framework/BrelConfig.h"
#include "framework/BrelRegIniFile.h"
#include "nettools/HostLookup.h"
#include "nettools/Icmp.h"
#include "nettools/IcmpText.h"
#include "nettools/LocationText.h"
#include "nettools/Trace.h"
#include "rtl/StringList.h"
#include "rtl/win32.h"
#include "tests/nettools/PingTraceFixture.h"

namespace {
const char* Router = "192.0.2.1";
const char* Destination = "198.51.100.2";
// On the client's link, answering nothing (not even ARP).
const char* Silent = "192.0.2.99";
const char* UnknownName = "no-such-host.invalid";
// Sent round between router and destination until it expires.
const char* Looping = "203.0.113.5";

std::string Env(const char* Name) {
  char buf[1024];
  const DWORD n = GetEnvironmentVariableA(Name, buf, sizeof(buf));
  return n && n < sizeof(buf) ? std::string(buf, n) : std::string();
}

std::vector<std::string> Words(const std::string& Text) {
  std::istringstream in(Text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Echo requests the namespace sent so far (the kernel's own count).
long OutEchos() {
  // A file of the kernel's: its size reads 0, so it is read to its end.
  std::string text;
  HANDLE h = CreateFileA("Z:\\proc\\net\\snmp", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof(buf), &got, nullptr) && got > 0) text.append(buf, got);
    CloseHandle(h);
  }
  TStringList snmp;
  snmp.SetText(text);
  std::vector<std::string> names, values;
  for (int i = 0; i < snmp.Count(); ++i) {
    const std::string line = snmp.Get(i);
    if (line.rfind("Icmp: ", 0) != 0) continue;
    (names.empty() ? names : values) = Words(line);
  }
  for (size_t i = 0; i < names.size() && i < values.size(); ++i)
    if (names[i] == "OutEchos") return std::stol(values[i]);
  ADD_FAILURE() << "no OutEchos in /proc/net/snmp";
  return -1;
}

void WriteConfig(const char* Name, int32_t Value) { OpenSettingsStore()->WriteInteger(Config::Section, Name, Value); }
}  // namespace

// ---- the components ----

TEST(NetnsICMP, EchoSizesThroughTheRouter) {
  struct Case {
    int32_t Size;
    bool Sent;
  } cases[] = {{0, true}, {45, true}, {56, true}, {-1, false}, {70000, false}};
  TICMP icmp;
  icmp.SetAddress(Destination);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Size);
    icmp.Size = c.Size;
    const long before = OutEchos();
    const int32_t replies = icmp.Ping();
    EXPECT_EQ(OutEchos() - before, c.Sent ? 1 : 0);
    if (!c.Sent) {
      EXPECT_EQ(replies, 0);
      EXPECT_EQ(icmp.LastError, 11011);
      continue;
    }
    EXPECT_EQ(replies, 1);
    EXPECT_EQ(icmp.LastError, 0);
    EXPECT_EQ(icmp.ReplyData(), EchoPayload(c.Size));
  }
}

TEST(NetnsICMP, ErrorRepliesAreFailures) {
  TICMP icmp;
  // The router answers "TTL expired" for the destination.
  icmp.SetAddress(Destination);
  icmp.TTL = 1;
  EXPECT_EQ(icmp.Ping(), 0);
  EXPECT_EQ(icmp.LastError, 11013);
  EXPECT_EQ(icmp.GetErrorString(), "TTL expired in transit");
  // Nobody on the link: the system says so with a reply of its own.
  icmp.TTL = 64;
  icmp.Timeout = 5000;
  icmp.SetAddress(Silent);
  EXPECT_EQ(icmp.Ping(), 0);
  EXPECT_EQ(icmp.LastError, 11003);
  EXPECT_EQ(icmp.GetErrorString(), "Destination host unreachable");
}

TEST(NetnsICMP, UnknownNamesSendNothing) {
  const long before = OutEchos();
  TICMP icmp;
  std::vector<std::string> shown;
  icmp.OnDisplay = [&](TObject*, TICMP*, const std::string& Msg) { shown.push_back(Msg); };
  icmp.SetAddress(UnknownName);
  EXPECT_EQ(icmp.Ping(), 0);
  EXPECT_EQ(icmp.LastError, 11018);
  EXPECT_EQ(shown, (std::vector<std::string>{std::string("Unable to resolve ") + UnknownName, "Invalid host address"}));
  EXPECT_FALSE(icmp.AddressResolved());

  THostLookup lookup(nullptr);
  std::string address = "old";
  const int32_t rc = lookup.ResolveName(UnknownName, address);
  EXPECT_TRUE(rc == 1001 || rc == 1002) << rc;
  EXPECT_EQ(address, "");

  TTrace trace(nullptr);
  trace.Sound = false;
  trace.HostName = UnknownName;
  TBoxRecorder boxes;
  trace.Trace();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Cannot get Trace going..."});
  EXPECT_EQ(trace.HostName, "?");
  EXPECT_EQ(OutEchos(), before);

  // The echo series and the alive test of a host that did not resolve, or
  // was never resolved, send nothing either (no broadcast), nor report.
  for (const bool resolve : {true, false}) {
    TSonar sonar(nullptr);
    sonar.Sound = false;
    sonar.NoPackets = 2;
    sonar.HostName = UnknownName;
    int reported = 0;
    sonar.OnRecvData = sonar.OnProgress = [&](TObject*) { ++reported; };
    if (resolve) sonar.Resolve();
    sonar.EchoSeries();
    EXPECT_FALSE(sonar.Success()) << resolve;
    EXPECT_FALSE(sonar.IsAlive()) << resolve;
    EXPECT_EQ(reported, 0) << resolve;
    EXPECT_EQ(OutEchos(), before) << resolve;
  }
  // Resolved, the same object sends again.
  TSonar sonar(nullptr);
  sonar.Sound = false;
  sonar.NoPackets = 1;
  sonar.HostName = Destination;
  sonar.Resolve();
  sonar.EchoSeries();
  EXPECT_EQ(sonar.ReplyCount(), 1);
  EXPECT_EQ(OutEchos(), before + 1);
}

TEST(NetnsTrace, HopsEqualTraceroutes) {
  const std::vector<std::string> expected = Words(Env("PRBW_NETNS_HOPS"));
  ASSERT_EQ(expected, (std::vector<std::string>{Router, Destination}));
  TTrace trace(nullptr);
  trace.Sound = false;
  trace.TimeOut = 2000;
  trace.HostName = Destination;
  std::vector<std::string> lines;
  trace.OnRecvData = [&](TObject*) { lines.push_back(trace.ResultLine); };
  trace.Resolve();
  // No name for the address: "?" both, and the trace still runs.
  EXPECT_EQ(trace.HostName, "?");
  EXPECT_EQ(trace.IPText, "?");
  EXPECT_TRUE(trace.Success());
  trace.HopLoop();
  std::vector<std::string> hops;
  for (const auto& l : lines) {
    std::string host;
    if (l.rfind("Trace: Hop ", 0) == 0 && HopLineHost(l, host)) hops.push_back(host);
    if (l.rfind("Trace: Reached", 0) == 0 && HopLineHost(l, host)) hops.push_back(host);
  }
  EXPECT_EQ(hops, expected);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], "Trace: 198.51.100.2 [198.51.100.2] reached in 2 hops");
}

TEST(NetnsTrace, TimeToLiveLimits) {
  // Every hop answers "TTL expired": the hops go on to the limit, and one
  // past it, but never past 255 (the byte would wrap to 0).
  struct Case {
    uint8_t Limit;
    int Echoes;
  } cases[] = {{0, 1}, {128, 129}, {255, 255}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Limit);
    TTrace trace(nullptr);
    trace.Sound = false;
    trace.TimeOut = 300;
    trace.HostName = Looping;
    trace.TimeToLive = c.Limit;
    int echoes = 0;
    trace.OnProgress = [&](TObject*) { ++echoes; };
    trace.Trace();
    EXPECT_EQ(echoes, c.Echoes);
    EXPECT_EQ(trace.HopTTL(), c.Echoes);
    EXPECT_TRUE(trace.Stop);
  }
}

// ---- the view ----

class NetnsViewTest : public PingTraceViewTest {
 protected:
  void SetUp() override {
    WriteConfig(Config::iPingRetries, 1);
    WriteConfig(Config::iPingPacketSize, 56);
    OpenSettingsStore()->WriteString(Config::Section, Config::sLocationURL, Env("PRBW_LOCATION_URL"));
    PingTraceViewTest::SetUp();
    View.Trace1()->Sound = false;
    Control<TSpinEdit>("SpinEdit3")->SetValue(3000);
  }
  void TearDown() override {
    PingTraceViewTest::TearDown();
  }
};

TEST_F(NetnsViewTest, TraceShowsPlacesOfHops) {
  ASSERT_FALSE(Env("PRBW_LOCATION_URL").empty());
  SetHost("", Destination);
  View.TraceBtnClick(nullptr);
  EXPECT_EQ(WithoutTimes(Lines()), (std::vector<std::string>{
                         "Trace started. Destination: 198.51.100.2",
                         "Trace: Hop 1 Nms host:192.0.2.1 <Router Town,  Testland>",
                         // The service's page for it has no "<pre>": no place.
                         "Trace: Reached - hop 2 Nms 198.51.100.2 host:198.51.100.2",
                         "Trace: 198.51.100.2 [198.51.100.2] reached in 2 hops",
                         "Trace Complete",
                     }));
  Shot("pingtrace_trace");
}

TEST_F(NetnsViewTest, LocationQueryEscapesTheHost) {
  SetHost("", Router);
  View.TraceBtnClick(nullptr);
  ASSERT_EQ(Lines().size(), 4u);
  EXPECT_EQ(WithoutTimes(Lines()[1]), "Trace: Reached - hop 1 Nms 192.0.2.1 host:192.0.2.1 <Router Town,  Testland>");
  // The page's "</pre>" line holds no tag: the text as it stands.
  EXPECT_EQ(View.HostPlace("a&b c"), "Ampersand City");
  TStringList log;
  log.LoadFromFile(Env("PRBW_LOCATION_LOG"));
  ASSERT_GT(log.Count(), 0);
  EXPECT_EQ(log.Get(log.Count() - 1), "/where?name=a%26b%20c");
  // No service, no look-up.
  OpenSettingsStore()->WriteString(Config::Section, Config::sLocationURL, "");
  const int requests = log.Count();
  ClearLines();
  View.TraceBtnClick(nullptr);
  log.LoadFromFile(Env("PRBW_LOCATION_LOG"));
  EXPECT_EQ(log.Count(), requests);
  ASSERT_GE(Lines().size(), 2u);
  EXPECT_EQ(Lines()[1].find('<'), std::string::npos) << Lines()[1];
}

TEST_F(NetnsViewTest, SilentAddressIsUnreachable) {
  SetHost("", Silent);
  Control<TSpinEdit>("SpinEdit3")->SetValue(5000);
  View.PingBtnClick(nullptr);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Ping: Contacting site: 192.0.2.99",
                                               "Ping: Cannot ping host (192.0.2.99) : Destination host unreachable"}));
}

TEST_F(NetnsViewTest, PacketSizesFromTheSettings) {
  struct Case {
    int32_t Size;
    const char* Line;
  } cases[] = {
      {0, "Ping: Received 0 bytes from 198.51.100.2 in N msecs"},
      {45, "Ping: Received 45 bytes from 198.51.100.2 in N msecs"},
      {-1, "Ping: Cannot ping host (198.51.100.2) : Bad request"},
      {70000, "Ping: Cannot ping host (198.51.100.2) : Bad request"},
  };
  SetHost("", Destination);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Size);
    WriteConfig(Config::iPingPacketSize, c.Size);
    ClearLines();
    const long before = OutEchos();
    View.PingBtnClick(nullptr);
    EXPECT_EQ(OutEchos() - before, c.Size >= 0 && c.Size <= 65500 ? 1 : 0);
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_EQ(WithoutTimes(Lines()[1]), c.Line);
  }
}

TEST_F(NetnsViewTest, CancelStopsAfterTheCurrentHop) {
  int echoes = 0;
  // The toolbar's Cancel pressed while the first echo was out.
  View.Trace1()->OnProgress = [&](TObject*) {
    ++echoes;
    Host.StopRequested = true;
  };
  SetHost("", Destination);
  View.TraceBtnClick(nullptr);
  EXPECT_EQ(echoes, 1);
  EXPECT_EQ(WithoutTimes(Lines()), (std::vector<std::string>{"Trace started. Destination: 198.51.100.2", "Trace aborted..",
                                               "Trace: Hop 1 Nms host:192.0.2.1 <Router Town,  Testland>",
                                               "Trace Complete"}));
}

TEST_F(NetnsViewTest, LeavingDuringATraceWaitsForIt) {
  int echoes = 0;
  bool tornDown = false;
  // Another view clicked while the trace pumps: the teardown waits.
  View.Trace1()->OnProgress = [&](TObject*) {
    if (++echoes == 1) Host.DeferWhileFilling([&] {
        Host.TearDownSlots();
        tornDown = true;
      });
  };
  SetHost("", Destination);
  View.TraceBtnClick(nullptr);
  EXPECT_EQ(echoes, 1);
  EXPECT_TRUE(tornDown);
  EXPECT_EQ(View.Trace1(), nullptr);
  EXPECT_EQ(View.Output(), nullptr);
  EXPECT_FALSE(View.Running());
}

// A trace shows only its own lines: nothing of the trace before it.
TEST_F(NetnsViewTest, SecondTraceShowsOnlyItsOwnLines) {
  const std::vector<std::string> good{"Trace started. Destination: 192.0.2.1",
                                      "Trace: Reached - hop 1 Nms 192.0.2.1 host:192.0.2.1 <Router Town,  Testland>",
                                      "Trace: 192.0.2.1 [192.0.2.1] reached in 1 hops", "Trace Complete"};
  SetHost("", Router);
  View.TraceBtnClick(nullptr);
  ASSERT_EQ(WithoutTimes(Lines()), good);
  ClearLines();
  View.TraceBtnClick(nullptr);
  EXPECT_EQ(WithoutTimes(Lines()), good);
  ClearLines();
  TBoxRecorder boxes;
  SetHost(UnknownName, "");
  View.TraceBtnClick(nullptr);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Cannot get Trace going..."});
  EXPECT_EQ(Lines(), std::vector<std::string>{std::string("Trace started. Destination: ") + UnknownName});
}

TEST_F(NetnsViewTest, UnknownNameCannotTrace) {
  const long before = OutEchos();
  TBoxRecorder boxes;
  SetHost(UnknownName, "");
  View.TraceBtnClick(nullptr);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Cannot get Trace going..."});
  EXPECT_EQ(Lines(), std::vector<std::string>{std::string("Trace started. Destination: ") + UnknownName});
  View.PingBtnClick(nullptr);
  EXPECT_EQ(Lines().back(), std::string("Ping: Cannot ping host () : Bad Destination"));
  EXPECT_EQ(OutEchos(), before);
}
