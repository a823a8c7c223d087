// The ICMP components against 127.0.0.1: the echo object's sizes and
// payload, its look-up cache, the ping component's repeats and look-ups,
// the host look-up, the echo series and a one-hop trace. What needs a
// routed network or a missing name runs in a namespace of its own
// (pingtrace_netns_test.sh).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nettools/BrelPing.h"
#include "nettools/HostLookup.h"
#include "nettools/Icmp.h"
#include "nettools/IcmpText.h"
#include "nettools/Sonar.h"
#include "nettools/Trace.h"
#include "rtl/win32.h"
#include "tests/nettools/PingTraceFixture.h"
#include "tests/support/UITestSupport.h"

namespace {
const char* Loopback = "127.0.0.1";
}

TEST(ICMP, EchoSizes) {
  struct Case {
    int32_t Size;
    int32_t Replies;
    int32_t Error;
  } cases[] = {{0, 1, 0}, {45, 1, 0}, {56, 1, 0}, {1000, 1, 0}, {-1, 0, 11011}, {65501, 0, 11011}, {70000, 0, 11011}};
  TICMP icmp;
  icmp.SetAddress(Loopback);
  int requests = 0;
  std::vector<int32_t> replies;
  icmp.OnEchoRequest = [&](TObject*, TICMP*) { ++requests; };
  icmp.OnEchoReply = [&](TObject* Sender, TICMP* I, int32_t N) {
    EXPECT_EQ(Sender, &icmp);
    EXPECT_EQ(I, &icmp);
    replies.push_back(N);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Size);
    requests = 0;
    replies.clear();
    icmp.Size = c.Size;
    EXPECT_EQ(icmp.Ping(), c.Replies);
    EXPECT_EQ(icmp.LastError, c.Error);
    EXPECT_EQ(replies, std::vector<int32_t>{c.Replies});
    // A size the echo cannot carry sends nothing.
    EXPECT_EQ(requests, c.Error ? 0 : 1);
    if (c.Error) {
      EXPECT_EQ(icmp.GetErrorString(), "Bad request");
      continue;
    }
    EXPECT_EQ(icmp.Reply().Status, 0u);
    EXPECT_EQ(icmp.Reply().DataSize, c.Size);
    EXPECT_EQ(icmp.ReplyData(), EchoPayload(c.Size));
    EXPECT_EQ(icmp.GetErrorString(), "No error");
  }
}

TEST(ICMP, AddressIsLookedUpOncePerText) {
  TICMP icmp;
  icmp.SetAddress(Loopback);
  ASSERT_EQ(icmp.Ping(), 1);
  EXPECT_TRUE(icmp.AddressResolved());
  // A numeric address is its own name.
  EXPECT_EQ(icmp.HostName(), Loopback);
  EXPECT_EQ(icmp.HostIP(), Loopback);
  icmp.SetAddress(Loopback);
  EXPECT_TRUE(icmp.AddressResolved());
  icmp.SetAddress("localhost");
  EXPECT_FALSE(icmp.AddressResolved());
  ASSERT_EQ(icmp.Ping(), 1);
  EXPECT_TRUE(icmp.AddressResolved());
  EXPECT_EQ(icmp.HostIP(), Loopback);
}

TEST(BrelPing, RetriesAndForwardsEvents) {
  TBrelPing ping(nullptr);
  EXPECT_EQ(ping.Retry, 1);
  EXPECT_EQ(ping.Size(), 56);
  EXPECT_EQ(ping.Timeout(), 4000);
  EXPECT_EQ(ping.TTL(), 64);
  ping.SetAddress(Loopback);
  ping.Retry = 3;
  int requests = 0;
  std::vector<int32_t> replies;
  ping.OnEchoRequest = [&](TObject* Sender, TICMP* I) {
    EXPECT_EQ(Sender, &ping);
    EXPECT_EQ(I, ping.Icmp());
    ++requests;
  };
  ping.OnEchoReply = [&](TObject* Sender, TICMP*, int32_t N) {
    EXPECT_EQ(Sender, &ping);
    replies.push_back(N);
  };
  EXPECT_EQ(ping.Ping(), 1);
  EXPECT_EQ(requests, 3);
  EXPECT_EQ(replies, (std::vector<int32_t>{1, 1, 1}));
  EXPECT_EQ(ping.GetHostIP(), Loopback);
  EXPECT_EQ(ping.GetReply().DataSize, 56);
  ping.Retry = 0;
  requests = 0;
  EXPECT_EQ(ping.Ping(), 0);
  EXPECT_EQ(requests, 0);
}

TEST(BrelPing, DnsLookups) {
  TBrelPing ping(nullptr);
  ASSERT_NE(ping.LookupWindow(), nullptr);
  std::vector<int> done;
  ping.OnDnsLookupDone = [&](TObject*, uint16_t Error) { done.push_back(Error); };
  // A dotted address is answered before the call returns.
  ping.DnsLookup(Loopback);
  EXPECT_EQ(done, std::vector<int>{0});
  EXPECT_FALSE(ping.LookupRunning());
  EXPECT_EQ(ping.DnsResult, Loopback);

  done.clear();
  ping.DnsLookup("localhost");
  EXPECT_TRUE(ping.LookupRunning());
  EXPECT_TRUE(ping.DnsResult.empty());
  // A reply that is not the running look-up's changes nothing.
  SendMessageA(ping.LookupWindow(), TBrelPing::LookupReplyMessage, 0x7777, 0);
  EXPECT_TRUE(done.empty());
  for (int i = 0; i < 500 && ping.LookupRunning(); ++i) PumpFor(10);
  EXPECT_EQ(done, std::vector<int>{0});
  EXPECT_EQ(ping.DnsResult, Loopback);

  // A cancelled look-up says so.
  done.clear();
  ping.DnsLookup("localhost");
  if (ping.LookupRunning()) {
    ping.CancelDnsLookup();
    EXPECT_EQ(done, std::vector<int>{10004});
    EXPECT_FALSE(ping.LookupRunning());
  }
  PumpFor(50);
  EXPECT_LE(done.size(), 1u);
}

TEST(HostLookup, ResolvesLocalhost) {
  THostLookup lookup(nullptr);
  bool before = false, found = false;
  int32_t reported = -1;
  lookup.BeforeResolvingName = [&](TObject*) { before = true; };
  lookup.AfterResolvingName = [&](TObject*, bool Found, int32_t Error) {
    found = Found;
    reported = Error;
  };
  std::string address = "old";
  EXPECT_EQ(lookup.ResolveName("localhost", address), 0);
  EXPECT_EQ(address, Loopback);
  EXPECT_TRUE(before);
  EXPECT_TRUE(found);
  EXPECT_EQ(reported, 0);
  lookup.SetHostName("x");
  lookup.SetHostIPAddress("1.2.3.4");
  EXPECT_EQ(lookup.HostName(), "");
  lookup.SetHostName("y");
  EXPECT_EQ(lookup.HostIPAddress(), "");
}

TEST(Sonar, EchoSeriesAndStatistics) {
  TSonar sonar(nullptr);
  ASSERT_TRUE(sonar.IcmpPresent());
  sonar.Sound = false;
  sonar.HostName = Loopback;
  sonar.NoPackets = 3;
  std::vector<std::string> lines;
  std::vector<int> progress;
  sonar.OnRecvData = [&](TObject*) { lines.push_back(sonar.ResultLine); };
  sonar.OnProgress = [&](TObject*) { progress.push_back(sonar.Progress); };
  int resolved = 0;
  sonar.OnResolveData = [&](TObject*) { ++resolved; };
  sonar.Resolve();
  EXPECT_EQ(resolved, 1);
  EXPECT_TRUE(sonar.Success());
  EXPECT_EQ(sonar.IPText, Loopback);
  sonar.EchoSeries();
  ASSERT_EQ(lines.size(), 3u);
  for (const auto& l : lines) {
    EXPECT_EQ(WithoutTimes(l.substr(8)), " Received 56 bytes from 127.0.0.1 in N msecs") << l;
  }
  EXPECT_EQ(progress, (std::vector<int>{33, 66, 100}));
  EXPECT_EQ(sonar.ReplyCount(), 3);
  EXPECT_LE(sonar.Minimum(), sonar.Maximum());
  lines.clear();
  sonar.ReportStatistics();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].substr(8), " Sent 3 packets");
  EXPECT_EQ(lines[1].substr(8), " Received 3 packets");
  EXPECT_EQ(lines[2].substr(8), " Min/Avg/Max= " + std::to_string(sonar.Minimum()) + "/" +
                                    std::to_string(sonar.Average()) + "/" + std::to_string(sonar.Maximum()));

  // No packets: nothing is sent and the statistics start over.
  lines.clear();
  sonar.NoPackets = 0;
  sonar.EchoSeries();
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(sonar.Minimum(), 9999);
  EXPECT_EQ(sonar.ReplyCount(), 0);
}

TEST(Trace, OneHopToLoopback) {
  TTrace trace(nullptr);
  EXPECT_EQ(trace.TimeToLive, 128);
  trace.Sound = false;
  trace.HostName = Loopback;
  std::vector<std::string> lines;
  trace.OnRecvData = [&](TObject*) { lines.push_back(trace.ResultLine); };
  TBoxRecorder boxes;
  trace.Trace();
  EXPECT_TRUE(boxes.Boxes.empty());
  const std::string name = trace.HopName();
  EXPECT_EQ(trace.HopAddress(), Loopback);
  EXPECT_EQ(WithoutTimes(lines), (std::vector<std::string>{"Trace: Reached - hop 1 Nms " + name + " host:127.0.0.1",
                                                           "Trace: " + name + " [127.0.0.1] reached in 1 hops"}));
  EXPECT_TRUE(trace.Stop);
}

TEST(Trace, EmptyHostSendsNothing) {
  TTrace trace(nullptr);
  trace.Sound = false;
  int events = 0;
  trace.OnRecvData = trace.OnResolveData = [&](TObject*) { ++events; };
  TBoxRecorder boxes;
  trace.Trace();
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::string>{"You need to enter the name or IP address of the host!", "Cannot get Trace going..."}));
  EXPECT_EQ(events, 0);
}

// ---- the view ----

TEST_F(PingTraceViewTest, PingsAndTracesLoopback) {
  EXPECT_TRUE(Control("PingPanel")->Visible());
  EXPECT_FALSE(Control("PortScanPanel")->Visible());
  // Untouched, the IP field names no host.
  EXPECT_EQ(Control<TIPv4Edit>("IpED")->Text(), "0.0.0.0");
  // The address field wins over the name, which is never looked up.
  SetHost("no-such-host.invalid", Loopback);
  View.PingBtnClick(nullptr);
  std::vector<std::string> lines = Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Ping: Contacting site: 127.0.0.1");
  for (size_t i = 1; i < lines.size(); ++i)
    EXPECT_EQ(WithoutTimes(lines[i]), "Ping: Received 56 bytes from 127.0.0.1 in N msecs");
  EXPECT_FALSE(View.Running());

  ClearLines();
  std::string prompt;
  View.Trace1()->OnProgress = [&](TObject*) { prompt = Host.Status[3]; };
  View.TraceBtnClick(nullptr);
  lines = Lines();
  const std::string name = View.Trace1()->HopName();
  EXPECT_EQ(WithoutTimes(lines), (std::vector<std::string>{"Trace started. Destination: 127.0.0.1",
                                             "Trace: Reached - hop 1 Nms " + name + " host:127.0.0.1",
                                             "Trace: " + name + " [127.0.0.1] reached in 1 hops", "Trace Complete"}));
  EXPECT_EQ(prompt, "Click the Cancel button on the toolbar to abort...");
  EXPECT_EQ(Host.Status[3], "");
}

// The prompt goes through the host, which translates it like the view's
// other messages; no box of its own.
TEST_F(PingTraceViewTest, NoHostGivenSendsNothing) {
  TBoxRecorder boxes;
  View.PingBtnClick(nullptr);
  View.TraceBtnClick(nullptr);
  EXPECT_EQ(Host.Messages, (std::vector<std::string>{"Enter either IP address or Domain to Ping.",
                                                     "Enter either IP address or Domain to Trace."}));
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_TRUE(Lines().empty());
}

TEST_F(PingTraceViewTest, NameIsResolvedForTheTools) {
  SetHost("localhost", "");
  View.PingBtnClick(nullptr);
  ASSERT_FALSE(Lines().empty());
  EXPECT_EQ(Lines()[0], "Ping: Contacting site: 127.0.0.1");
}

// An address box with an emptied octet holds no address: the name is
// used, not the address that stood in the box before.
TEST_F(PingTraceViewTest, EmptiedAddressBoxLeavesTheName) {
  SetHost("localhost", "127.0.0.2");
  auto* ip = Control<TIPv4Edit>("IpED");
  ip->OctetEdit(1)->SelectAll();
  SendMessageA(ip->OctetEdit(1)->Handle(), WM_CHAR, '\b', 1);
  ASSERT_EQ(ip->OctetEdit(1)->GetText(), "");
  View.TraceBtnClick(nullptr);
  ASSERT_FALSE(Lines().empty());
  EXPECT_EQ(Lines()[0], "Trace started. Destination: 127.0.0.1");
  // Without a name the box asks for one.
  ClearLines();
  Control<TControl>("NameED")->SetText("");
  View.PingBtnClick(nullptr);
  EXPECT_EQ(Host.Messages, std::vector<std::string>{"Enter either IP address or Domain to Ping."});
  EXPECT_TRUE(Lines().empty());
}
