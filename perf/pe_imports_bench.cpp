// Reads every file of a folder through TPEFileInfo and writes what it
// found to standard output: per PE file its name, its MS-DOS, PE and
// optional header lines, its import list and its export list (the
// software sniffer's lines). The last line is "<files read as PE>
// <seconds inside the process>" (perf/pe_bench.sh).
#include <cstdio>
#include <string>
#include <vector>

#include "filetools/PEFileInfo.h"
#include "perf/BenchClock.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"

namespace {

void Write(const TStringList& Lines) {
  for (int i = 0; i < Lines.Count(); ++i) {
    const std::string& line = Lines[i];
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: pe_imports_bench FOLDER\n");
    return 2;
  }
  const double t0 = Seconds();
  const std::string folder = std::string(argv[1]) + "\\";
  std::vector<std::string> files;
  WIN32_FIND_DATAA d;
  {
    TOwnedFind h(FindFirstFileA((folder + "*.*").c_str(), &d));
    if (!h) return 1;
    do {
      if (!(d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(folder + d.cFileName);
    } while (FindNextFileA(h.Get(), &d));
  }
  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  int pe = 0;
  for (const std::string& f : files) {
    try {
      const TPEFileInfo info(f);
      if (!info.IsPE()) continue;
      ++pe;
      std::printf("\n%s:\n", f.c_str());
      Write(info.MSDOSHeaderList());
      Write(info.PEHeaderList());
      Write(info.OptionalHeaderList());
      Write(info.ImportList());
      Write(info.ExportList());
    } catch (const std::exception&) {
    }
  }
  std::printf("%d %.4f\n", pe, Seconds() - t0);
  return 0;
}
