// TClientSocket on loopback: a listening port gives OnConnect, a closed
// one OnError (the socket already closed, so the handler may open the
// next connect), an error left unhandled reaches the user, a name that
// does not resolve fails at Open with no event, and the port cannot move
// under an active socket.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <winsock2.h>

#include <gtest/gtest.h>

#include <vector>

#include "rtl/win32.h"
#include "tests/support/UITestSupport.h"
#include "ui/Forms.h"
#include "ui/ScktComp.h"

namespace {

// A socket of the test's own on 127.0.0.1: listening, or bound and closed
// again so that its port refuses.
class TLoopbackPort {
 public:
  explicit TLoopbackPort(bool Listen) {
    FSocket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = inet_addr("127.0.0.1");
    bind(FSocket, reinterpret_cast<sockaddr*>(&a), sizeof a);
    int len = sizeof a;
    getsockname(FSocket, reinterpret_cast<sockaddr*>(&a), &len);
    Port = ntohs(a.sin_port);
    if (Listen) {
      listen(FSocket, 5);
    } else {
      closesocket(FSocket);
      FSocket = INVALID_SOCKET;
    }
  }
  ~TLoopbackPort() {
    if (FSocket != INVALID_SOCKET) closesocket(FSocket);
  }
  uint16_t Port = 0;

 private:
  SOCKET FSocket = INVALID_SOCKET;
};

class ClientSocketTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WSADATA d;
    WSAStartup(MAKEWORD(1, 1), &d);
  }
  void SetUp() override {
    Socket = std::make_unique<TClientSocket>(nullptr);
    Socket->SetAddress("127.0.0.1");
    Socket->OnConnect = [this](TObject* Sender) {
      EXPECT_EQ(Sender, Socket.get());
      Events.push_back("connect " + std::to_string(Socket->Port()));
    };
    Socket->OnError = [this](TObject*, TErrorEvent Event, int32_t& Code) {
      EXPECT_EQ(Event, TErrorEvent::eeConnect);
      EXPECT_FALSE(Socket->Active()) << "a failed connect is closed before its event";
      Events.push_back("error " + std::to_string(Socket->Port()) + " " + std::to_string(Code));
      if (OnFailed) OnFailed(Code);
    };
  }
  // Pumps until N events came (or a few seconds passed).
  void WaitFor(size_t N) {
    for (int i = 0; i < 500 && Events.size() < N; ++i) PumpFor(10);
  }
  std::unique_ptr<TClientSocket> Socket;
  std::vector<std::string> Events;
  std::function<void(int32_t& Code)> OnFailed;
};

TEST_F(ClientSocketTest, ListeningPortConnects) {
  TLoopbackPort open(true);
  Socket->SetPort(open.Port);
  Socket->Open();
  EXPECT_TRUE(Socket->Active());
  EXPECT_THROW(Socket->SetPort(open.Port + 1), ESocketError);
  WaitFor(1);
  ASSERT_EQ(Events, std::vector<std::string>{"connect " + std::to_string(open.Port)});
  EXPECT_TRUE(Socket->Connected());
  Socket->Close();
  EXPECT_FALSE(Socket->Active());
  EXPECT_FALSE(Socket->Connected());
}

TEST_F(ClientSocketTest, RefusedPortReportsAndTheHandlerMayOpenAgain) {
  TLoopbackPort open(true), closed(false);
  TBoxRecorder boxes;
  OnFailed = [&](int32_t& Code) {
    Code = 0;
    Socket->SetPort(open.Port);
    Socket->Open();
  };
  Socket->SetPort(closed.Port);
  Socket->Open();
  WaitFor(2);
  PumpFor(50);
  EXPECT_EQ(Events, (std::vector<std::string>{"error " + std::to_string(closed.Port) + " " +
                                                  std::to_string(WSAECONNREFUSED),
                                              "connect " + std::to_string(open.Port)}));
  EXPECT_TRUE(boxes.Boxes.empty()) << "a handled error shows nothing";
}

TEST_F(ClientSocketTest, UnhandledErrorReachesTheUser) {
  TLoopbackPort closed(false);
  TBoxRecorder boxes;
  Socket->SetPort(closed.Port);
  Socket->Open();
  WaitFor(1);
  PumpFor(50);
  ASSERT_EQ(Events.size(), 1u);
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_NE(boxes.Boxes[0].Text.find(std::to_string(WSAECONNREFUSED)), std::string::npos) << boxes.Boxes[0].Text;
}

TEST_F(ClientSocketTest, AnUnresolvableNameFailsAtOpen) {
  // Names the resolver refuses without asking a server.
  for (const char* name : {"no..such", ""}) {
    Socket->SetAddress("");
    Socket->SetHost(name);
    Socket->SetPort(80);
    EXPECT_THROW(Socket->Open(), ESocketError) << name;
    EXPECT_FALSE(Socket->Active()) << name;
  }
  PumpFor(50);
  EXPECT_TRUE(Events.empty());
  std::string address = "untouched";
  int32_t code = 0;
  EXPECT_FALSE(TClientSocket::LookupName("no..such", address, code));
  EXPECT_NE(code, 0);
  EXPECT_EQ(address, "untouched");
  ASSERT_TRUE(TClientSocket::LookupName("127.0.0.1", address, code));
  EXPECT_EQ(address, "127.0.0.1");
  ASSERT_TRUE(TClientSocket::LookupName("255.255.255.255", address, code)) << "the broadcast address is an address";
  EXPECT_EQ(address, "255.255.255.255");
}

}  // namespace
