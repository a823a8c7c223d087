// The ping button's echoes without the window: one TBrelPing (as view 41
// makes it) sending Retry echoes of 56 bytes to an address, each reply
// counted by its OnEchoReply as the view's handler is called.
//   ping_bench.exe [count] [address]   (default 1000 to 127.0.0.1)
// Prints "<replies> <seconds inside the process> <seconds of the echoes>"
// (the rest is the component's making: its window is the process's first).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "nettools/BrelPing.h"
#include "perf/BenchClock.h"

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
  const std::string address = argc > 2 ? argv[2] : "127.0.0.1";
  const double t0 = Seconds();
  TBrelPing ping(nullptr);
  ping.SetAddress(address);
  ping.SetSize(56);
  ping.SetTimeout(4000);
  ping.Retry = static_cast<uint16_t>(count);
  int replies = 0;
  ping.OnEchoReply = [&](TObject*, TICMP*, int32_t Error) { replies += Error > 0; };
  const double t1 = Seconds();
  ping.Ping();
  const double t2 = Seconds();
  std::printf("%d %.3f %.3f\n", replies, t2 - t0, t2 - t1);
  return replies == count ? 0 : 1;
}
