// Reads every file of a folder through TPEFileInfo and writes what it
// found to standard output: per PE file its name, its MS-DOS, PE and
// optional header lines, its import list and its export list (the
// software sniffer's lines). The last line is "<files read as PE>
// <seconds inside the process>" (perf/pe_bench.sh).
#include <cstdio>
#include <string>
#include <vector>

#include "services/PEFileInfo.h"
#include "perf/BenchClock.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"

namespace {

// The lines gather here and go out in large writes straight to the
// handle: the C library's text mode writes a few hundred bytes at a time
// and asks whether the handle is a console before each, a server round
// trip under Wine. A quarter megabyte a write, in a buffer made once: a
// buffer grown to megabytes costs more fresh pages (a fault each) than
// the writes it saves.
constexpr size_t FlushAt = 256 * 1024;
std::string Out;

void Flush() {
  DWORD written = 0;
  for (size_t at = 0; at < Out.size(); at += written)
    if (!WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), Out.data() + at, static_cast<DWORD>(Out.size() - at), &written,
                   nullptr) || written == 0)
      break;
  Out.clear();
}

void Write(const TStringList& Lines) {
  for (int i = 0; i < Lines.Count(); ++i) {
    Out += Lines[i];
    Out += '\n';
  }
  if (Out.size() > FlushAt) Flush();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: pe_imports_bench FOLDER\n");
    return 2;
  }
  const double t0 = Seconds();
  Out.reserve(2 * FlushAt);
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
  int pe = 0;
  for (const std::string& f : files) {
    try {
      const TPEFileInfo info(f);
      if (!info.IsPE()) continue;
      ++pe;
      Out += "\n" + f + ":\n";
      Write(info.MSDOSHeaderList());
      Write(info.PEHeaderList());
      Write(info.OptionalHeaderList());
      Write(info.ImportList());
      Write(info.ExportList());
    } catch (const std::exception&) {
    }
  }
  char last[64];
  std::snprintf(last, sizeof last, "%d %.4f\n", pe, Seconds() - t0);
  Out += last;
  Flush();
  return 0;
}
