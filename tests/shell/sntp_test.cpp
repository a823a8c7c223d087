// The SNTP client and the time server group of the date and time view
// against the scripted responder (sntp_responder.py) on 127.0.0.1:123,
// inside a network namespace of the test's own (with_sntp_netns.sh).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "framework/PanelLoader.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"
#include "net/BlockSock.h"
#include "net/SntpClient.h"
#include "shell/Classes.h"
#include "shell/DateTimeView.h"
#include "ui/Classes.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"
#include "../support/TestViewHost.h"

namespace {

// Sends a command to the responder's control port and returns its answer.
std::string Responder(const std::string& Command) {
  const char* port = std::getenv("PRBW_SNTP_CONTROL");
  if (!port) return "no responder";
  WSADATA data;
  WSAStartup(0x0101, &data);
  SOCKET s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<u_short>(atoi(port)));
  to.sin_addr.s_addr = inet_addr("127.0.0.1");
  sendto(s, Command.data(), static_cast<int>(Command.size()), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
  fd_set set;
  FD_ZERO(&set);
  FD_SET(s, &set);
  timeval limit{5, 0};
  char answer[64] = {};
  if (select(0, &set, nullptr, nullptr, &limit) > 0) recv(s, answer, sizeof(answer) - 1, 0);
  closesocket(s);
  WSACleanup();
  return answer;
}

class SntpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("PRBW_SNTP_CONTROL"), nullptr) << "run through with_sntp_netns.sh";
    Client.TargetHost = "127.0.0.1";
  }
  void TearDown() override {
    SetSntpClock({});
    SetSntpClockSetter({});
  }
  void Mode(const std::string& Command) { ASSERT_EQ(Responder(Command), "ok") << Command; }
  TSntpClient Client;
};

}  // namespace

TEST_F(SntpTest, OffsetOfAServerAhead) {
  Mode("offset 2.5");
  ASSERT_TRUE(Client.GetServerTime());
  EXPECT_NEAR(Client.NTPOffset, 2.5, 0.05);
  EXPECT_GE(Client.NTPDelay, 0);
  EXPECT_LT(Client.NTPDelay, 0.5);
  EXPECT_EQ(Client.Mode, 4);
  EXPECT_EQ(Client.VN, 3);
  EXPECT_NEAR((Client.NTPTime - Client.GetUTCTime()) * SecsPerDay, 2.5, 0.1);
  // For the script's comparison with sntp.
  if (const char* result = std::getenv("PRBW_SNTP_RESULT")) {
    if (FILE* f = std::fopen(result, "w")) {
      std::fprintf(f, "%.6f\n", Client.NTPOffset);
      std::fclose(f);
    }
  }
}

TEST_F(SntpTest, RepliesThatDoNotCount) {
  Client.Timeout = 600;
  for (const char* mode : {"short", "mode3", "stratum0", "stratum16", "li3", "otherport", "wrongorig", "silent"}) {
    Mode(mode);
    EXPECT_FALSE(Client.GetServerTime()) << mode;
    EXPECT_EQ(Responder("count"), "1") << mode;
  }
  // The socket still works after them all.
  Mode("offset 0");
  EXPECT_TRUE(Client.GetServerTime());
}

TEST_F(SntpTest, ShortReplyEndsTheExchange) {
  // A good answer follows the 47 bytes, well within the time-out: the
  // exchange has failed already and does not wait for it.
  Client.Timeout = 5000;
  Mode("shortfirst 300");
  EXPECT_FALSE(Client.GetServerTime());
  EXPECT_EQ(Responder("count"), "1");
  // The good answer, late now, is not taken for the next exchange's.
  Sleep(500);
  Mode("offset 7");
  ASSERT_TRUE(Client.GetServerTime());
  EXPECT_NEAR(Client.NTPOffset, 7, 0.05);
}

TEST_F(SntpTest, LateAnswerOfAnEarlierPressIsDropped) {
  Client.Timeout = 300;
  Mode("late 600 100");
  EXPECT_FALSE(Client.GetServerTime());
  // The late answer (100 s ahead) is waiting on the socket by now.
  Sleep(700);
  Mode("offset 0");
  ASSERT_TRUE(Client.GetServerTime());
  EXPECT_NEAR(Client.NTPOffset, 0, 0.05);
}

TEST_F(SntpTest, UnknownNameSendsNothing) {
  Mode("offset 0");
  Client.TargetHost = "no-such-host.invalid";
  EXPECT_FALSE(Client.GetServerTime());
  const int32_t error = Client.Socket().LastError;
  EXPECT_TRUE(error == 11001 || error == 11002) << error;
  EXPECT_EQ(Responder("count"), "0");
  // The literal broadcast address still goes out (the responder listens on
  // every address of the namespace), though no answer can come from it.
  Client.TargetHost = "255.255.255.255";
  Client.Timeout = 500;
  EXPECT_FALSE(Client.GetServerTime());
  EXPECT_EQ(Client.Socket().LastError, 0);
  EXPECT_EQ(Responder("count"), "1");
}

TEST_F(SntpTest, ClockIsSetUpToMaxSyncDiff) {
  // A clock that stands still at a whole second: the server's answer lies
  // exactly the echoed shift away.
  const TDateTime frozen = EncodeDate(2024, 3, 4) + EncodeTime(5, 6, 7, 0);
  std::vector<TDateTime> set;
  SetSntpClock([&] { return frozen; });
  SetSntpClockSetter([&](TDateTime Value) {
    set.push_back(Value);
    return true;
  });
  struct Case {
    const char* Shift;
    bool ClockSet;
  } cases[] = {{"3600", true}, {"-3600", true}, {"3601", false}, {"-3601", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Shift);
    Mode(std::string("echo ") + c.Shift);
    set.clear();
    bool clockSet = !c.ClockSet;
    EXPECT_TRUE(Client.SynchronizeTime(clockSet));
    EXPECT_EQ(clockSet, c.ClockSet);
    EXPECT_NEAR(Client.NTPOffset, atof(c.Shift), 0.001);
    ASSERT_EQ(set.size(), c.ClockSet ? 1u : 0u);
    if (c.ClockSet) {
      EXPECT_NEAR((set[0] - frozen) * SecsPerDay, atof(c.Shift), 0.001);
    }
  }
  // After 2036-02-07 the seconds count from 0 again.
  const TDateTime later = EncodeDate(2040, 1, 1) + EncodeTime(0, 0, 0, 0);
  SetSntpClock([&] { return later; });
  Mode("echo 10");
  ASSERT_TRUE(Client.GetServerTime());
  EXPECT_NEAR((Client.NTPTime - later) * SecsPerDay, 10, 0.001);
}

namespace {

constexpr const char* kTimePanel = R"(
PRBWForm: TForm {
  DataPanel: TPanel {
    Align = alClient
  }
}
)";

class SntpPanelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterUIComponentClasses();
    RegisterShellComponentClasses();
  }
  void SetUp() override {
    ASSERT_NE(std::getenv("PRBW_SNTP_CONTROL"), nullptr) << "run through with_sntp_netns.sh";
    Form = new TForm(Application);
    Form->SetName("PRBWForm");
    Form->SetBounds(0, 0, 700, 560);
    LoadPanelDescription(*Form, kTimePanel, "time panel", THandlerTable());
    Host.Form = Form;
    View.Install(Host);
    View.Build(Host);
    auto* server = dynamic_cast<TComboBox*>(Form->FindComponent("ComboBox1"));
    ASSERT_NE(server, nullptr);
    server->SetText("127.0.0.1");
  }
  void TearDown() override {
    Host.TearDownSlots();
    Form->Free();
  }
  void Click(const char* Button) {
    auto* button = dynamic_cast<TButton*>(Form->FindComponent(Button));
    ASSERT_NE(button, nullptr) << Button;
    button->Click();
  }
  std::string LastLine() {
    TStrings& lines = Host.SlotAs<TMemo>(TViewSlot::Memo)->Lines();
    return lines.Count() ? lines[lines.Count() - 1] : "";
  }
  TTestViewHost Host;
  TForm* Form = nullptr;
  TDateTimeView View;
};

const char* const kTime = R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3})";

}  // namespace

TEST_F(SntpPanelTest, ButtonsForReal) {
  EXPECT_EQ(dynamic_cast<TControl*>(Form->FindComponent("BitBtn13"))->Caption(), "Get Atomic Time");
  EXPECT_EQ(dynamic_cast<TControl*>(Form->FindComponent("BitBtn14"))->Caption(), "Set System to Atomic");
  ASSERT_EQ(Responder("offset 2.5"), "ok");
  Click("BitBtn13");
  const std::string time = kTime;
  // The offset and the delay as the line writes them; on a loaded machine
  // the round trip's halves differ by some milliseconds.
  EXPECT_TRUE(std::regex_match(LastLine(), std::regex("Local: " + time + " NTP Server: " + time +
                                                      " Offset:     2\\.[45]\\d Delay:  0\\.\\d\\d")))
      << LastLine();

  // Wine sets the clock only to within about half a second of its own.
  ASSERT_EQ(Responder("offset 0"), "ok");
  Click("BitBtn14");
  EXPECT_TRUE(std::regex_match(LastLine(), std::regex("System Time set OK!, now: " + time))) << LastLine();
  ASSERT_EQ(Responder("offset 3000"), "ok");
  Click("BitBtn14");
  EXPECT_EQ(LastLine(), "Failure to set system time to NTP Server time...");

  View.Sntp()->Timeout = 500;
  for (const char* button : {"BitBtn13", "BitBtn14"}) {
    ASSERT_EQ(Responder("silent"), "ok");
    Click(button);
    EXPECT_TRUE(std::regex_match(LastLine(), std::regex("Local: " + time + " NTP Server:  Server or connection error!")))
        << button << ": " << LastLine();
  }
  EXPECT_EQ(Host.SlotAs<TMemo>(TViewSlot::Memo)->Lines().Count(), 5);
}
