// The least a Win32 program does to send the ping benchmark's echoes: one
// IcmpSendEcho after the other on one handle, no window, no class of ours.
// What it takes under Wine is the system's share of ours.
//   icmp_floor.exe [count] [address]   (default 1000 to 127.0.0.1)
// Prints "<replies> <seconds inside the process>".
#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>
#include <icmpapi.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "perf/BenchClock.h"

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
  const char* address = argc > 2 ? argv[2] : "127.0.0.1";
  const double t0 = Seconds();
  HANDLE icmp = IcmpCreateFile();
  if (icmp == INVALID_HANDLE_VALUE) return 2;
  char request[56] = {};
  std::vector<char> reply(sizeof(ICMP_ECHO_REPLY) + sizeof request + 8 + 64);
  const IPAddr to = inet_addr(address);
  int replies = 0;
  for (int i = 0; i < count; ++i)
    replies += IcmpSendEcho(icmp, to, request, sizeof request, nullptr, reply.data(),
                            static_cast<DWORD>(reply.size()), 4000) > 0;
  IcmpCloseHandle(icmp);
  std::printf("%d %.3f\n", replies, Seconds() - t0);
  return replies == count ? 0 : 1;
}
