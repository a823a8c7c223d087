// The port scanner's run as the view runs it (TPortScanner over the real
// TClientSocket, each connect's outcome through the message loop), without
// the window: its log lines go to standard output, the time taken inside
// the process to standard error.
//   portscan_bench.exe HOST FROM TO
#include <cstdio>
#include <cstdlib>
#include <string>

#include "nettools/PortScan.h"
#include "perf/BenchClock.h"
#include "ui/Forms.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: portscan_bench HOST FROM TO\n");
    return 2;
  }
  TPortScanRequest request;
  request.HostText = argv[1];
  request.FromPort = std::atoi(argv[2]);
  request.ToPort = std::atoi(argv[3]);
  TPortScanner scanner;
  scanner.Log = [](const std::string& Line) { std::printf("%s\n", Line.c_str()); };
  scanner.Pump = [] { Application->HandleMessage(); };
  const double t0 = Seconds();
  scanner.Scan(request);
  std::fprintf(stderr, "inside %.3f s\n", Seconds() - t0);
  return 0;
}
