// The blocking sockets on loopback: ports, Winsock start-up, line reads,
// SOCKS replies and relay datagrams from scripted peers, the SSL binding
// over two stub libraries of ours, and (run through with_proxies.sh) a
// page fetched through microsocks and through tinyproxy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "rtl/StringList.h"
#include "net/BlockSock.h"
#include "net/SockTls.h"
#include "net/Winsock.h"

using namespace std::string_literals;

namespace {

// One TCP connection on 127.0.0.1, served by Serve on a thread of its own.
class TLoopServer {
 public:
  explicit TLoopServer(std::function<void(SOCKET)> Serve) {
    WSADATA data;
    WSAStartup(0x0101, &data);
    FListener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = inet_addr("127.0.0.1");
    bind(FListener, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    listen(FListener, 1);
    int length = sizeof(a);
    getsockname(FListener, reinterpret_cast<sockaddr*>(&a), &length);
    Port = std::to_string(ntohs(a.sin_port));
    FThread = std::thread([this, Serve] {
      SOCKET peer = accept(FListener, nullptr, nullptr);
      if (peer == INVALID_SOCKET) return;
      Serve(peer);
      shutdown(peer, 2);
      closesocket(peer);
    });
  }
  ~TLoopServer() {
    closesocket(FListener);
    FThread.join();
    WSACleanup();
  }
  std::string Port;

 private:
  SOCKET FListener;
  std::thread FThread;
};

std::string Read(SOCKET S, size_t Count) {
  std::string out;
  char buffer[512];
  while (out.size() < Count) {
    const int got = recv(S, buffer, static_cast<int>(std::min(sizeof(buffer), Count - out.size())), 0);
    if (got <= 0) break;
    out.append(buffer, static_cast<size_t>(got));
  }
  return out;
}

void Write(SOCKET S, const std::string& Data) { send(S, Data.data(), static_cast<int>(Data.size()), 0); }

}  // namespace

TEST(BlockingSocket, PortsByServiceNumberOrNothing) {
  TUDPBlockingSocket udp;
  udp.CreateSocket();
  struct Case {
    const char* Port;
    int Expected;
  } cases[] = {{"ntp", 123}, {"123", 123}, {"x", 0}, {"", 0}, {"70000", 0}, {"domain", 53}};
  for (const Case& c : cases) EXPECT_EQ(ntohs(udp.ResolvePort(c.Port)), c.Expected) << c.Port;
  TStringList list;
  udp.ResolveNameList("999.1.1.1", list);
  EXPECT_EQ(list.Text(), "999.1.1.1\r\n");
  udp.ResolveNameList("127.0.0.1", list);
  EXPECT_EQ(udp.ResolveName("127.0.0.1"), "127.0.0.1");
}

TEST(BlockingSocket, FailedStartupKeepsItsCode) {
  InitSocketInterface();
  const auto real = sockapi::WSAStartup;
  sockapi::WSAStartup = [](WORD, LPWSADATA) -> int { return WSASYSNOTREADY; };
  {
    TUDPBlockingSocket udp;
    EXPECT_EQ(udp.LastError, WSASYSNOTREADY);
  }
  sockapi::WSAStartup = real;
  TUDPBlockingSocket udp;
  EXPECT_EQ(udp.LastError, 0);
}

// The start-up owner every network tool holds: the clean-up follows only
// a start that succeeded, once.
TEST(WinsockStartup, CleansUpOnlyWhatItStarted) {
  InitSocketInterface();
  const auto realStart = sockapi::WSAStartup;
  const auto realCleanup = sockapi::WSACleanup;
  static int cleanups = 0;
  static int startResult = 0;
  sockapi::WSAStartup = [](WORD Version, LPWSADATA) -> int { return Version == 0x0101 ? startResult : WSAVERNOTSUPPORTED; };
  sockapi::WSACleanup = []() -> int { return ++cleanups, 0; };
  for (const int result : {0, WSASYSNOTREADY}) {
    SCOPED_TRACE(result);
    cleanups = 0;
    startResult = result;
    {
      TWinsockStartup winsock;
      EXPECT_EQ(winsock.Started(), result == 0);
      EXPECT_EQ(winsock.Result(), result);
      EXPECT_EQ(cleanups, 0);
    }
    EXPECT_EQ(cleanups, result == 0 ? 1 : 0);
  }
  sockapi::WSAStartup = realStart;
  sockapi::WSACleanup = realCleanup;
}

TEST(WinsockStartup, FirstIPv4AddressOfAHostEntry) {
  char four[] = {127, 0, 0, 1}, sixteen[16] = {1};
  char* oneAddress[] = {four, nullptr};
  char* longAddress[] = {sixteen, nullptr};
  char* noAddress[] = {nullptr};
  struct Case {
    const char* Name;
    hostent Host;
    bool Found;
  } cases[] = {
      {"four bytes", {nullptr, nullptr, AF_INET, 4, oneAddress}, true},
      {"sixteen bytes", {nullptr, nullptr, AF_INET, 16, longAddress}, false},
      {"no address", {nullptr, nullptr, AF_INET, 4, noAddress}, false},
      {"no list", {nullptr, nullptr, AF_INET, 4, nullptr}, false},
  };
  for (auto& c : cases) {
    in_addr address;
    address.s_addr = 0x01020304;
    EXPECT_EQ(FirstIPv4Address(&c.Host, address), c.Found) << c.Name;
    EXPECT_EQ(InetNtoa(address.s_addr), c.Found ? "127.0.0.1" : "4.3.2.1") << c.Name;
  }
  in_addr untouched{};
  EXPECT_FALSE(FirstIPv4Address(nullptr, untouched));
}

// The program's one host look-up (the sockets, the port scanner's client,
// the ICMP tools and the name look-ups all use it): an address as it is,
// the broadcast address too, a name through the resolver (localhost from
// the hosts file), and no host for an empty text, which the resolver would
// answer with this machine.
TEST(WinsockStartup, OneHostLookUp) {
  TWinsockStartup winsock;
  ASSERT_TRUE(winsock.Started());
  struct {
    const char* Text;
    bool Found, Dotted;
    uint32_t Address;
    int32_t Error;
  } cases[] = {
      {"127.0.0.1", true, true, htonl(0x7F000001), 0},
      {"255.255.255.255", true, true, INADDR_BROADCAST, 0},
      {"localhost", true, false, htonl(0x7F000001), 0},
      {"", false, false, INADDR_NONE, WSAHOST_NOT_FOUND},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    THostAddress found;
    EXPECT_EQ(LookUpHost(c.Text, found), c.Found);
    EXPECT_EQ(found.Dotted, c.Dotted);
    EXPECT_EQ(found.Address, c.Address);
    EXPECT_EQ(found.Error, c.Error);
  }
  std::string name;
  EXPECT_TRUE(HostNameOf(htonl(0x7F000001), name));
  EXPECT_FALSE(name.empty());
}

TEST(BlockingSocket, LineReadsKeepTheRest) {
  TLoopServer server([](SOCKET peer) {
    Write(peer, "one\r\ntwo\r\nab--cd");
    Sleep(100);
    Write(peer, "--tail");
    Read(peer, 1);  // until the client closes
  });
  TTCPBlockingSocket tcp;
  tcp.CreateSocket();
  tcp.Connect("127.0.0.1", server.Port);
  ASSERT_EQ(tcp.LastError, 0);
  EXPECT_EQ(tcp.RecvLine(2000), "one");
  EXPECT_EQ(tcp.LineBuffer, "two\r\nab--cd");
  EXPECT_EQ(tcp.RecvLine(2000), "two");
  EXPECT_EQ(tcp.RecvUntil(2000, "--"), "ab");
  EXPECT_EQ(tcp.RecvUntil(2000, "--"), "cd");  // the terminator came later
  EXPECT_EQ(tcp.RecvByte(2000), 't');
  char rest[3] = {};
  EXPECT_EQ(tcp.RecvBufferTimed(rest, 3, 2000), 3);
  EXPECT_EQ(std::string(rest, 3), "ail");
  // Nothing more comes: the wait ends with the time-out, the text so far kept.
  EXPECT_EQ(tcp.RecvUntil(200, "\r\n"), "");
  EXPECT_EQ(tcp.LastError, 10060);
  EXPECT_EQ(tcp.RecvLine(200), "");
  EXPECT_EQ(tcp.RecvUntil(200, ""), "");
}

TEST(BlockingSocket, LineLongerThanTheLimit) {
  TLoopServer server([](SOCKET peer) {
    Write(peer, "0123456789abcdef\r\n");
    Read(peer, 1);
  });
  TTCPBlockingSocket tcp;
  tcp.CreateSocket();
  tcp.Connect("127.0.0.1", server.Port);
  tcp.MaxLineLength = 8;
  Sleep(100);
  EXPECT_EQ(tcp.RecvLine(2000), "");
  EXPECT_EQ(tcp.LastError, 10055);
}

namespace {

// A SOCKS5 server that takes the greeting and the request and answers with
// Reply followed by "tail".
struct TSocksCase {
  const char* Name;
  std::string Reply;
  int32_t Error;
  const char* Address;
  const char* Port;
  const char* Rest;
};

}  // namespace

TEST(BlockingSocket, SocksReplies) {
  const TSocksCase cases[] = {
      {"type 01", "\x05\x00\x00\x01\x0a\x00\x00\x07\x1f\x90"s, 0, "10.0.0.7", "8080", "tail"},
      {"type 03", "\x05\x00\x00\x03\x04host\x00\x50"s, 0, "host", "80", "tail"},
      {"type 04", "\x05\x00\x00\x04"s + std::string(16, '\x20') + "\x01\xbb"s, 0, "", "443", "tail"},
      {"9 bytes of type 01", "\x05\x00\x00\x01\x0a\x00\x00\x07\x1f"s, 0, "", "0", ""},
      {"refused", "\x05\x05\x00\x01\x0a\x00\x00\x07\x1f\x90"s, 10091, "", "", ""},
      {"not SOCKS 5", "\x04\x00\x00\x01\x0a\x00\x00\x07\x1f\x90"s, 10091, "", "", ""},
  };
  for (const TSocksCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string request;
    TLoopServer server([&](SOCKET peer) {
      if (Read(peer, 3) != "\x05\x01\x00"s) return;
      Write(peer, "\x05\x00"s);
      request = Read(peer, 10);
      // "tail" follows in the same segment only where the reply is whole.
      Write(peer, c.Reply + (c.Rest[0] ? "tail" : ""));
      Read(peer, 1);
    });
    TTCPBlockingSocket tcp;
    tcp.CreateSocket();
    tcp.SocksServer = "127.0.0.1";
    tcp.SocksPort = server.Port;
    tcp.SocksTimeout = 2000;
    tcp.Connect("192.0.2.9", "80");
    EXPECT_EQ(request, "\x05\x01\x00\x01\xc0\x00\x02\x09\x00\x50"s);
    EXPECT_EQ(tcp.LastError, c.Error);
    EXPECT_EQ(tcp.SocksLocalAddress, c.Address);
    EXPECT_EQ(tcp.SocksLocalPort, c.Port);
    EXPECT_EQ(tcp.LineBuffer, c.Rest);
    if (c.Error == 0) {
      EXPECT_EQ(tcp.GetRemoteAddress(), "192.0.2.9");
      EXPECT_EQ(tcp.GetRemotePort(), 80);
    }
    tcp.CloseSocket();
  }
}

TEST(BlockingSocket, TunnelReplies) {
  // A proxy that takes the CONNECT request, answers with Reply and keeps
  // the connection until the client closes it.
  std::string endless = "HTTP/1.0 200 OK\r\n";
  while (endless.size() < 200000) endless += "X-Pad: 0123456789\r\n";
  const struct {
    const char* Name;
    std::string Reply;
    int32_t Error;
    bool Open;
    const char* Rest;
  } cases[] = {
      {"established", "HTTP/1.0 200 Connection established\r\nVia: p\r\n\r\ntail", 0, true, "tail"},
      {"refused", "HTTP/1.0 403 Forbidden\r\n\r\n", 10091, false, ""},
      {"headers without end", endless, 10091, false, ""},
      {"a line without end", std::string(200000, 'a'), 10091, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string request;
    TLoopServer server([&](SOCKET peer) {
      request = Read(peer, 33);
      Write(peer, c.Reply);
      Read(peer, 1);
    });
    TTCPBlockingSocket tcp;
    tcp.CreateSocket();
    tcp.TunnelProxy = "127.0.0.1";
    tcp.TunnelProxyPort = server.Port;
    tcp.Connect("192.0.2.9", "80");
    EXPECT_EQ(request, "CONNECT 192.0.2.9:80 HTTP/1.0\r\n\r\n");
    EXPECT_EQ(tcp.LastError, c.Error);
    EXPECT_EQ(tcp.TunnelOpen, c.Open);
    EXPECT_EQ(tcp.LineBuffer, c.Rest);
    if (c.Open) {
      EXPECT_EQ(tcp.RecvAvailable(2000), "tail");
    }
    tcp.CloseSocket();
  }
}

TEST(BlockingSocket, RelayDatagrams) {
  TUDPBlockingSocket relay, client;
  relay.CreateSocket();
  client.CreateSocket();
  client.Bind("127.0.0.1", "0");
  relay.Bind("127.0.0.1", "0");
  client.UsingSocks = true;  // as after an association
  relay.Connect("127.0.0.1", std::to_string(client.GetLocalPort()));
  char buffer[64];
  // Header, then the payload: the header's address becomes the sender.
  relay.SendString("\x00\x00\x00\x01\x0a\x01\x02\x03\x00\x7b" "time"s);
  ASSERT_TRUE(client.CanRead(2000));
  ASSERT_EQ(client.RecvBufferFrom(buffer, sizeof(buffer)), 4);
  EXPECT_EQ(std::string(buffer, 4), "time");
  EXPECT_EQ(client.GetRemoteAddress(), "10.1.2.3");
  EXPECT_EQ(client.GetRemotePort(), 123);
  // Shorter than its header: dropped, the sender kept.
  relay.SendString("\x00\x00\x00\x01\x7f\x00"s);
  ASSERT_TRUE(client.CanRead(2000));
  EXPECT_EQ(client.RecvBufferFrom(buffer, sizeof(buffer)), 0);
  EXPECT_EQ(client.GetRemoteAddress(), "10.1.2.3");
}

using TCountFn = int (*)();

TEST(SslBinding, ReferenceCountedLibraries) {
  ASSERT_EQ(SSLInterfaceCount(), 0);
  ASSERT_TRUE(InitSSLInterface());
  ASSERT_TRUE(InitSSLInterface());
  EXPECT_NE(GetModuleHandleA("ssleay32.dll"), nullptr);
  EXPECT_NE(socktls::SSL_connect, nullptr);
  EXPECT_NE(socktls::EVP_md5, nullptr);
  EXPECT_TRUE(DestroySSLInterface());
  EXPECT_NE(GetModuleHandleA("ssleay32.dll"), nullptr);
  EXPECT_TRUE(DestroySSLInterface());
  EXPECT_EQ(GetModuleHandleA("ssleay32.dll"), nullptr);
  EXPECT_EQ(GetModuleHandleA("libeay32.dll"), nullptr);
  EXPECT_EQ(socktls::SSL_connect, nullptr);
  // One destroy too many leaves the count at 0.
  EXPECT_TRUE(DestroySSLInterface());
  EXPECT_EQ(SSLInterfaceCount(), 0);
}

TEST(SslBinding, TcpThroughTheSession) {
  std::string wire;
  TLoopServer server([&](SOCKET peer) {
    wire = Read(peer, 7);
    Write(peer, wire);  // echoed as it came: the session turns it back
  });
  {
    TTCPBlockingSocket tcp;
    tcp.CreateSocket();
    tcp.SetSslActive(true);
    ASSERT_TRUE(tcp.SslActive());
    tcp.Connect("127.0.0.1", server.Port);
    ASSERT_EQ(tcp.LastError, 0);
    const HMODULE stub = GetModuleHandleA("ssleay32.dll");
    ASSERT_NE(stub, nullptr);
    EXPECT_EQ(reinterpret_cast<TCountFn>(reinterpret_cast<void*>(GetProcAddress(stub, "StubConnects")))(), 1);
    tcp.SendString("hello\r\n");
    EXPECT_EQ(tcp.RecvLine(2000), "hello");
    EXPECT_EQ(SSLInterfaceCount(), 1);
  }
  std::string plain = "hello\r\n";
  for (char& c : plain) c ^= 0x5A;
  EXPECT_EQ(wire, plain);
  EXPECT_EQ(SSLInterfaceCount(), 0);
  EXPECT_EQ(GetModuleHandleA("ssleay32.dll"), nullptr);
}

namespace {

// GET / over a connected socket: the page's body.
std::string FetchPage(TTCPBlockingSocket& Tcp, const std::string& Port) {
  Tcp.SendString("GET /page.txt HTTP/1.0\r\nHost: 127.0.0.1:" + Port + "\r\n\r\n");
  std::string status = Tcp.RecvLine(5000);
  while (Tcp.LastError == 0 && !Tcp.RecvLine(5000).empty()) {
  }
  std::string body;
  for (;;) {
    const std::string more = Tcp.RecvAvailable(5000);
    if (Tcp.LastError != 0) break;
    body += more;
  }
  return status.substr(0, 12) + "|" + body;
}

std::string Env(const char* Name) {
  const char* v = std::getenv(Name);
  return v ? v : "";
}

}  // namespace

TEST(RealPeers, PageThroughMicrosocksWithPassword) {
  if (Env("PRBW_HTTP_PORT").empty()) GTEST_SKIP() << "run through with_proxies.sh";
  TTCPBlockingSocket tcp;
  tcp.CreateSocket();
  tcp.SocksServer = "127.0.0.1";
  tcp.SocksPort = Env("PRBW_SOCKS_PORT");
  tcp.SocksUser = "prbw";
  tcp.SocksPassword = "s3cret";
  tcp.SocksTimeout = 5000;
  tcp.Connect("127.0.0.1", Env("PRBW_HTTP_PORT"));
  ASSERT_EQ(tcp.LastError, 0) << tcp.ErrorText(tcp.LastError);
  EXPECT_TRUE(tcp.UsingSocks);
  EXPECT_EQ(FetchPage(tcp, Env("PRBW_HTTP_PORT")), "HTTP/1.0 200|a page for the proxies\n");

  TTCPBlockingSocket wrong;
  wrong.CreateSocket();
  wrong.SocksServer = "127.0.0.1";
  wrong.SocksPort = Env("PRBW_SOCKS_PORT");
  wrong.SocksUser = "prbw";
  wrong.SocksPassword = "wrong";
  wrong.SocksTimeout = 5000;
  wrong.Connect("127.0.0.1", Env("PRBW_HTTP_PORT"));
  EXPECT_NE(wrong.LastError, 0);
}

TEST(RealPeers, PageThroughTinyproxyTunnel) {
  if (Env("PRBW_HTTP_PORT").empty()) GTEST_SKIP() << "run through with_proxies.sh";
  TTCPBlockingSocket tcp;
  tcp.CreateSocket();
  tcp.TunnelProxy = "127.0.0.1";
  tcp.TunnelProxyPort = Env("PRBW_TUNNEL_PORT");
  tcp.TunnelUser = "prbw";
  tcp.TunnelPassword = "s3cret";
  tcp.Connect("127.0.0.1", Env("PRBW_HTTP_PORT"));
  ASSERT_EQ(tcp.LastError, 0) << tcp.ErrorText(tcp.LastError);
  EXPECT_TRUE(tcp.TunnelOpen);
  EXPECT_EQ(tcp.GetRemotePort(), atoi(Env("PRBW_HTTP_PORT").c_str()));
  EXPECT_EQ(FetchPage(tcp, Env("PRBW_HTTP_PORT")), "HTTP/1.0 200|a page for the proxies\n");

  TTCPBlockingSocket refused;
  refused.CreateSocket();
  refused.TunnelProxy = "127.0.0.1";
  refused.TunnelProxyPort = Env("PRBW_TUNNEL_PORT");
  refused.Connect("127.0.0.1", Env("PRBW_HTTP_PORT"));  // no password
  EXPECT_EQ(refused.LastError, 10091);
  EXPECT_FALSE(refused.TunnelOpen);
}
