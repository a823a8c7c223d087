// The network tables' views in the main form: the ports view over the SNMP
// agent of ours (loaded as inetmib1.dll from this test's folder), the
// network monitor over this machine's IP Helper tables, and the network
// resources search over a network of the test's own.
// Winsock 2 must come before windows.h, which rtl/win32.h then finishes.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <winsock2.h>

#include "rtl/win32.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Main.h"
#include "nettools/IpHelperTables.h"
#include "nettools/NetResourceRules.h"
#include "nettools/NetworkMonitorView.h"
#include "nettools/NetworkPortsView.h"
#include "nettools/NetworkResourcesView.h"
#include "nettools/NetworkThread.h"
#include "rtl/Files.h"
#include "rtl/Format.h"
#include "rtl/StringList.h"
#include "rtl/Thread.h"
#include "rtl/win32.h"
#include "shell/Classes.h"
#include "framework/Progress.h"
#include "tests/support/UITestSupport.h"
#include "ui/PageControl.h"
#include "ui/StatusBar.h"
#include "ui/Classes.h"
#include "ui/StdCtrls.h"
#include "widgets/Classes.h"
#include "widgets/sortlist/SortListView.h"

namespace {

std::vector<std::string> Row(TListView& List, int Index) {
  TListItem* item = List.Items()[Index];
  std::vector<std::string> cells{item->Caption()};
  for (int i = 0; i < item->SubItems().Count(); ++i) cells.push_back(item->SubItems()[i]);
  return cells;
}

// One main form for the program's run, as the program has one: made by
// the first suite, freed once all have run.
class NetViewsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (Form) return;
    RegisterUIComponentClasses();
    RegisterWidgetComponentClasses();
    RegisterShellComponentClasses();
    SuiteBoxes = std::make_unique<TBoxRecorder>();
    Form = new TPRBWForm(Application);
    Form->SetBounds(10, 10, 1000, 640);
    Form->Show();
    Pump();
    Form->LoadSettings();
  }
  void SetUp() override {
    Form->Busy = false;
    Form->BuildView(-1);
  }
  static TPRBWForm* Form;
  static std::unique_ptr<TBoxRecorder> SuiteBoxes;
};
TPRBWForm* NetViewsTest::Form = nullptr;
std::unique_ptr<TBoxRecorder> NetViewsTest::SuiteBoxes;

class TFreeForm : public ::testing::Environment, private NetViewsTest {
 public:
  void TearDown() override {
    if (Form) Form->Free();
    Form = nullptr;
    SuiteBoxes.reset();
  }
  void TestBody() override {}
};
const auto* FreeFormAtEnd = ::testing::AddGlobalTestEnvironment(new TFreeForm);

std::string ServiceName(int Port, const char* Protocol) {
  const servent* s = getservbyport(htons(static_cast<u_short>(Port)), Protocol);
  return s ? s->s_name : std::to_string(Port);
}

TEST_F(NetViewsTest, PortsListEveryRowOfTheAgentsTables) {
  HMODULE agent = GetModuleHandleA("inetmib1.dll");
  ASSERT_TRUE(agent && GetProcAddress(agent, "PrbwFixtureAgentQueries")) << "the fixture agent is not the one loaded";
  auto* ports = Form->Views().FindAs<TNetworkPortsView>(TViewId::NetworkPorts);
  ASSERT_NE(ports, nullptr);
  std::vector<uint32_t> lookedUp;
  ports->ReverseLookup = [&](uint32_t Address) {
    lookedUp.push_back(Address);
    return std::string("peer.example");
  };
  Form->OpenView(TViewId::NetworkPorts);
  ASSERT_EQ(Form->CurrentView, 22);
  TSortListView* list = Form->MainList();
  ASSERT_NE(list, nullptr);

  WSADATA data;
  ASSERT_EQ(WSAStartup(0x0101, &data), 0);
  char name[257] = {};
  gethostname(name, 256);
  const std::string host = name;
  // Known services of the resolver's table; 4711 and 1025 have none here.
  ASSERT_EQ(ServiceName(80, "tcp"), "http");
  const std::string rpc = ServiceName(135, "tcp"), dns = ServiceName(53, "udp"), snmp = ServiceName(161, "udp");
  const std::string mdns = ServiceName(5353, "udp"), alt = ServiceName(8080, "tcp"), p1030 = ServiceName(1030, "tcp");
  WSACleanup();

  const std::vector<std::vector<std::string>> expected = {
      {"TCP", host + ": " + rpc, "0.0.0.0: 0", "LISTENING"},
      {"TCP", host + ": 1025", "localhost: http", "ESTABLISHED"},
      {"TCP", host + ": 4711", "localhost: 4712", "???"},
      {"TCP", host + ": " + p1030, "peer.example: " + alt, "TIME_WAIT"},
      {"UDP", host + ": " + dns, "*.*.*.*: *", ""},
      {"UDP", host + ": " + snmp, "*.*.*.*: *", ""},
      {"UDP", host + ": " + mdns, "*.*.*.*: *", ""},
  };
  ASSERT_EQ(list->Items().Count(), static_cast<int>(expected.size()))
      << "the object past the TCP table adds nothing, the UDP rows stay when the MIB ends";
  for (int i = 0; i < list->Items().Count(); ++i) EXPECT_EQ(Row(*list, i), expected[i]) << "row " << i;
  // Only the one remote address that is neither 0 nor 127.0.0.1.
  EXPECT_EQ(lookedUp, std::vector<uint32_t>{0x0900000A});

  Shot("netports");
  // "&Update Ports" again gives the same rows, not twice as many.
  Form->Named<TButton>("GeneralActionBtn")->Click();
  EXPECT_EQ(list->Items().Count(), static_cast<int>(expected.size()));
}

TEST_F(NetViewsTest, MonitorShowsThisMachinesListeners) {
  WSADATA data;
  ASSERT_EQ(WSAStartup(0x0202, &data), 0);
  SOCKET tcp = socket(AF_INET, SOCK_STREAM, 0), udp = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(tcp, reinterpret_cast<sockaddr*>(&at), sizeof(at)), 0);
  ASSERT_EQ(listen(tcp, 1), 0);
  ASSERT_EQ(bind(udp, reinterpret_cast<sockaddr*>(&at), sizeof(at)), 0);
  sockaddr_in tcpAt{}, udpAt{};
  int size = sizeof(tcpAt);
  getsockname(tcp, reinterpret_cast<sockaddr*>(&tcpAt), &size);
  size = sizeof(udpAt);
  getsockname(udp, reinterpret_cast<sockaddr*>(&udpAt), &size);

  auto* monitor = Form->Views().FindAs<TNetworkMonitorView>(TViewId::NetworkMonitor);
  ASSERT_TRUE(monitor && monitor->Available());
  TBoxRecorder boxes;
  Form->OpenView(TViewId::NetworkMonitor);
  ASSERT_EQ(Form->CurrentView, 32);
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_TRUE(monitor->Available());

  // The listener: its port, remote port 0, and no peer collected.
  const std::string tcpPort = Format("%-7s", Format("%4d", ntohs(tcpAt.sin_port)));
  TSortListView* connections = Form->MainList();
  bool found = false;
  for (int i = 0; i < connections->Items().Count(); ++i) {
    auto row = Row(*connections, i);
    if (row[0] == "127.  0.  0.  1" && row[1] == tcpPort) {
      found = true;
      EXPECT_EQ(row[2], "  0.  0.  0.  0");
      EXPECT_EQ(row[3], "   0   ");
      EXPECT_EQ(row[4], "listening");
    }
  }
  EXPECT_TRUE(found) << "no row for port " << ntohs(tcpAt.sin_port);
  for (const std::string& peer : RemoteAddressList()) EXPECT_NE(peer, "  0.  0.  0.  0");
  found = false;
  const std::string udpPort = Format("%-7s", Format("%4d", ntohs(udpAt.sin_port)));
  for (int i = 0; i < monitor->Listeners()->Items().Count(); ++i)
    found = found || Row(*monitor->Listeners(), i) == std::vector<std::string>{"127.  0.  0.  1", udpPort};
  EXPECT_TRUE(found) << "no row for UDP port " << ntohs(udpAt.sin_port);
  EXPECT_GT(monitor->InterfaceList()->Items().Count(), 0);
  EXPECT_GT(monitor->Addresses()->Items().Count(), 0);
  TMemo* params = Form->Memo();
  ASSERT_NE(params, nullptr);
  ASSERT_GT(params->Lines().Count(), 0);
  EXPECT_EQ(params->Lines()[0].rfind("HOSTNAME          : ", 0), 0u);
  Shot("netmon");
  auto* pages = Form->Named<TPageControl>("pcNetMon");
  pages->SetActivePage(Form->Named<TTabSheet>("NetMonStatsSheet"));
  Pump();
  Shot("netmon_stats");
  pages->SetActivePage(Form->Named<TTabSheet>("TabSheet10"));
  Pump();
  Shot("netmon_tcp");
  pages->SetActivePageIndex(0);
  closesocket(tcp);
  closesocket(udp);
  WSACleanup();
}

// A network of the test's own: entries by container name.
struct TFixtureEntry {
  std::string Name, Comment;
  DWORD DisplayType, Usage, Type;
};

class TFixtureNetwork : public TNetEnumerator {
 public:
  std::map<std::string, std::vector<TFixtureEntry>> Containers;
  // Entries a round gives at most (short rounds), the counts asked for,
  // the containers opened and the rounds on each.
  DWORD RoundSize = 2;
  std::vector<DWORD> Asked;
  std::vector<std::string> Opened;
  std::map<std::string, int> Rounds;
  std::set<std::string> ServerNames;
  // Before the second round of the root, the test's step runs (on the worker).
  std::function<void()> BeforeSecondRootRound;
  // Containers that cannot be opened, that fail on their second round, and
  // the one whose enumeration raises.
  std::map<std::string, DWORD> OpenError, SecondRoundError;
  std::string RaiseIn = "-";

  DWORD OpenEnum(DWORD Scope, DWORD Type, DWORD Usage, NETRESOURCEA* Container, HANDLE* Enum) override {
    EXPECT_EQ(Scope, static_cast<DWORD>(RESOURCE_GLOBALNET));
    EXPECT_EQ(Usage, 0u);
    const std::string name = Container && Container->lpRemoteName ? Container->lpRemoteName : "";
    if (!Containers.count(name)) return ERROR_BAD_NET_NAME;
    if (OpenError.count(name)) return OpenError[name];
    Opened.push_back(name);
    auto* state = new TOpen{name, Type, 0};
    *Enum = reinterpret_cast<HANDLE>(state);
    return NO_ERROR;
  }
  DWORD EnumResource(HANDLE Enum, DWORD* Count, void* Buffer, DWORD* BufferSize) override {
    auto* state = reinterpret_cast<TOpen*>(Enum);
    Asked.push_back(*Count);
    const int round = ++Rounds[state->Name];
    if (state->Name.empty() && round == 2 && BeforeSecondRootRound) BeforeSecondRootRound();
    if (round == 2 && SecondRoundError.count(state->Name)) return SecondRoundError[state->Name];
    if (state->Name == RaiseIn) throw Exception("the network provider broke down");
    // A container that answers success with nothing, for ever.
    if (state->Name == "\\\\EMPTY") {
      *Count = 0;
      return round > 50 ? ERROR_NO_MORE_ITEMS : NO_ERROR;
    }
    std::vector<const TFixtureEntry*> due;
    const auto& entries = Containers[state->Name];
    for (; state->Next < entries.size() && due.size() < std::min<DWORD>(*Count, RoundSize); ++state->Next) {
      const TFixtureEntry& e = entries[state->Next];
      // A type asked for: only containers and that type.
      if (state->Type == 0 || (e.Usage & RESOURCEUSAGE_CONTAINER) || e.Type == state->Type) due.push_back(&e);
    }
    if (due.empty()) return ERROR_NO_MORE_ITEMS;
    auto* out = static_cast<NETRESOURCEA*>(Buffer);
    char* text = static_cast<char*>(Buffer) + *BufferSize;
    auto put = [&](const std::string& S) {
      text -= S.size() + 1;
      memcpy(text, S.c_str(), S.size() + 1);
      return text;
    };
    for (size_t i = 0; i < due.size(); ++i) {
      out[i] = {};
      out[i].dwScope = RESOURCE_GLOBALNET;
      out[i].dwType = due[i]->Type;
      out[i].dwDisplayType = due[i]->DisplayType;
      out[i].dwUsage = due[i]->Usage;
      out[i].lpRemoteName = put(due[i]->Name);
      out[i].lpComment = put(due[i]->Comment);
      out[i].lpProvider = put("Fixture Network");
    }
    *Count = static_cast<DWORD>(due.size());
    return NO_ERROR;
  }
  DWORD CloseEnum(HANDLE Enum) override {
    delete reinterpret_cast<TOpen*>(Enum);
    return NO_ERROR;
  }

 private:
  struct TOpen {
    std::string Name;
    DWORD Type;
    size_t Next;
  };
};

constexpr DWORD Container = RESOURCEUSAGE_CONTAINER, Connectable = RESOURCEUSAGE_CONNECTABLE;

TFixtureNetwork MakeNetwork() {
  TFixtureNetwork n;
  n.Containers[""] = {{"Fixture Network", "", RESOURCEDISPLAYTYPE_NETWORK, Container, RESOURCETYPE_ANY}};
  n.Containers["Fixture Network"] = {{"WORKGROUP", "the domain", RESOURCEDISPLAYTYPE_DOMAIN, Container, 0}};
  n.Containers["WORKGROUP"] = {
      {"\\\\ALPHA", "first server", RESOURCEDISPLAYTYPE_SERVER, Container, RESOURCETYPE_ANY},
      {"\\\\BETA", "", RESOURCEDISPLAYTYPE_SERVER, Container, RESOURCETYPE_ANY},
      {"\\\\ALPHA\\public", "files", RESOURCEDISPLAYTYPE_SHARE, Connectable, RESOURCETYPE_DISK},
      {"\\\\ALPHA\\laser", "second floor", RESOURCEDISPLAYTYPE_SHARE, Connectable, RESOURCETYPE_PRINT},
      {"\\single", "", RESOURCEDISPLAYTYPE_SHARE, Connectable, RESOURCETYPE_DISK},
      {"\\\\EMPTY", "", RESOURCEDISPLAYTYPE_GROUP, Container, RESOURCETYPE_ANY},
  };
  // What opening a server would list.
  n.Containers["\\\\ALPHA"] = {{"\\\\ALPHA\\hidden", "", RESOURCEDISPLAYTYPE_SHARE, Connectable, RESOURCETYPE_DISK}};
  n.Containers["\\\\BETA"] = n.Containers["\\\\ALPHA"];
  n.Containers["\\\\EMPTY"] = {};
  return n;
}

// The resources view opened on the fixture network; the view's seams are
// put back at the end.
class NetResourcesTest : public NetViewsTest {
 protected:
  void SetUp() override {
    NetViewsTest::SetUp();
    View = Form->Views().FindAs<TNetworkResourcesView>(TViewId::NetworkResources);
    ASSERT_NE(View, nullptr);
    View->Enumerator = &Network;
    Form->OpenView(TViewId::NetworkResources);
    ASSERT_EQ(Form->CurrentView, 54);
  }
  void TearDown() override {
    View->Enumerator = nullptr;
    View->OnWaitEnded = nullptr;
  }
  std::vector<std::vector<std::string>> Rows() {
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < Form->MainList()->Items().Count(); ++i) rows.push_back(Row(*Form->MainList(), i));
    return rows;
  }
  std::string StatusText() { return Form->Named<TStatusBar>("StatusBar1")->Panel(3)->Text(); }
  TFixtureNetwork Network = MakeNetwork();
  TNetworkResourcesView* View = nullptr;
};

TEST_F(NetResourcesTest, EveryResourceListedServersNeverOpened) {
  Form->Named<TButton>("GeneralActionBtn")->Click();
  const std::vector<std::vector<std::string>> expected = {
      {"Fixture Network", "Network", "", "Fixture Network"},
      {"WORKGROUP", "Domain", "the domain", "Fixture Network"},
      {"ALPHA", "Server", "first server", "Fixture Network"},
      {"BETA", "Server", "", "Fixture Network"},
      {"ALPHA\\public", "Share", "files", "Fixture Network"},
      {"ALPHA\\laser", "Share", "second floor", "Fixture Network"},
      {"\\single", "Share", "", "Fixture Network"},
      {"EMPTY", "Group", "", "Fixture Network"},
  };
  EXPECT_EQ(Rows(), expected);
  Pump();
  EXPECT_EQ(StatusText(), "8 resources found");
  EXPECT_EQ(Network.Opened, (std::vector<std::string>{"", "Fixture Network", "WORKGROUP", "\\\\EMPTY"}));
  // Rounds of two entries at most, yet every round asks for the same 64.
  EXPECT_EQ(std::set<DWORD>(Network.Asked.begin(), Network.Asked.end()), std::set<DWORD>{64});
  EXPECT_EQ(Network.Rounds["\\\\EMPTY"], 1) << "an empty success ends that container's walk";
  EXPECT_FALSE(Form->Busy);
  EXPECT_FALSE(ProgressForm->Visible());
  Shot("netresources");

  // Printers: containers and printers only; a new search replaces the rows.
  Form->Named<TRadioButton>("GeneralRB2")->SetChecked(true);
  Network.Opened.clear();
  Form->Named<TButton>("GeneralActionBtn")->Click();
  std::vector<std::string> names;
  for (const auto& row : Rows()) names.push_back(row[0]);
  EXPECT_EQ(names, (std::vector<std::string>{"Fixture Network", "WORKGROUP", "ALPHA", "BETA", "ALPHA\\laser", "EMPTY"}));
  Pump();
  EXPECT_EQ(StatusText(), "6 resources found");
}

TEST_F(NetResourcesTest, CancelEndsTheWaitAtOnce) {
  // The worker presses Cancel through a synchronised call (the wait serves
  // it), then blocks inside the enumeration until the wait has ended.
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::atomic<bool> blocked{false};
  Network.Containers[""].push_back({"Second Network", "", RESOURCEDISPLAYTYPE_NETWORK, Container, 0});
  Network.Containers[""].push_back({"Third Network", "", RESOURCEDISPLAYTYPE_NETWORK, Container, 0});
  Network.RoundSize = 1;
  Network.BeforeSecondRootRound = [&] {
    TThread::Synchronize(nullptr, [] { ProgressForm->BitBtn1Click(nullptr); });
    blocked = true;
    WaitForSingleObject(release, 10000);
    blocked = false;
  };
  bool blockedWhenTheWaitEnded = false;
  View->OnWaitEnded = [&] {
    blockedWhenTheWaitEnded = blocked;
    SetEvent(release);
  };
  Form->Named<TButton>("GeneralActionBtn")->Click();
  CloseHandle(release);
  EXPECT_TRUE(blockedWhenTheWaitEnded) << "the wait went on until the worker came back";
  // The first round's network was walked before Cancel; nothing after it.
  ASSERT_FALSE(Rows().empty());
  EXPECT_EQ(Rows()[0][0], "Fixture Network");
  for (const auto& row : Rows()) EXPECT_NE(row[0], "Second Network");
  EXPECT_FALSE(Form->Busy);
  EXPECT_FALSE(ProgressForm->Visible());
  Pump();
  EXPECT_EQ(StatusText(), std::to_string(Rows().size()) + " resources found");
}

// A walk that fails keeps what it listed and says so: an empty or short
// list alone would read as all there is.
TEST_F(NetResourcesTest, AFailedWalkIsReportedNotTakenForAnEmptyNetwork) {
  struct TCase {
    const char* Name;
    std::function<void(TFixtureNetwork&)> Break;
    size_t Rows;
    std::string Status;
    std::vector<std::string> Boxes;
  } cases[] = {
      {"the network cannot be opened", [](TFixtureNetwork& n) { n.OpenError[""] = ERROR_NO_NETWORK; }, 0,
       WalkStoppedText(0, SysErrorMessage(ERROR_NO_NETWORK)), {}},
      {"a domain fails half-way", [](TFixtureNetwork& n) { n.SecondRoundError["WORKGROUP"] = ERROR_ACCESS_DENIED; },
       4, WalkStoppedText(4, SysErrorMessage(ERROR_ACCESS_DENIED)), {}},
      {"a container cannot be opened", [](TFixtureNetwork& n) { n.OpenError["\\\\EMPTY"] = ERROR_BAD_NETPATH; }, 8,
       WalkStoppedText(8, SysErrorMessage(ERROR_BAD_NETPATH)), {}},
      {"the provider raises", [](TFixtureNetwork& n) { n.RaiseIn = "WORKGROUP"; }, 2, "2 resources found",
       {"the network provider broke down."}},
  };
  for (const TCase& c : cases) {
    Network = MakeNetwork();
    c.Break(Network);
    TBoxRecorder boxes;
    // Clicked as the user clicks: what the search raises goes the way of
    // every handler's failure.
    PostMessageA(Form->Named<TButton>("GeneralActionBtn")->Handle(), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(Rows().size(), c.Rows) << c.Name;
    EXPECT_EQ(StatusText(), c.Status) << c.Name;
    EXPECT_EQ(boxes.Texts(), c.Boxes) << c.Name;
    EXPECT_FALSE(Form->Busy) << c.Name;
    EXPECT_FALSE(ProgressForm->Visible()) << c.Name;
  }
}

TEST_F(NetResourcesTest, BusyRefusesASecondSearch) {
  TBoxRecorder boxes;
  Form->Busy = true;
  Form->Named<TButton>("GeneralActionBtn")->Click();
  Form->Busy = false;
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Probewise XP already has a search/discovery running.."});
  EXPECT_TRUE(Network.Opened.empty());
}

}  // namespace
