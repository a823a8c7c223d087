// The least a Win32 program does to try the port scan benchmark's ports:
// for each port one socket, a blocking connect and its close, no window,
// no class of ours. What it takes under Wine is the system's share of ours.
//   connect_floor.exe ADDRESS FIRST LAST
// Prints the open ports, then "<seconds inside the process>".
#include <winsock2.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "perf/BenchClock.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: connect_floor ADDRESS FIRST LAST\n");
    return 2;
  }
  const double t0 = Seconds();
  WSADATA data;
  if (WSAStartup(MAKEWORD(1, 1), &data) != 0) return 2;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = inet_addr(argv[1]);
  for (int port = std::atoi(argv[2]); port <= std::atoi(argv[3]); ++port) {
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) return 1;
    to.sin_port = htons(static_cast<u_short>(port));
    if (connect(s, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) std::printf("open %d\n", port);
    closesocket(s);
  }
  std::printf("%.3f\n", Seconds() - t0);
  WSACleanup();
  return 0;
}
