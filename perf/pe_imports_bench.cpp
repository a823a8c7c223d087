// Reads the import list of every file of a folder through TPEFileInfo and
// prints "<files read as PE> <seconds>" (perf/pe_bench.sh).
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "filetools/PEFileInfo.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: pe_imports_bench FOLDER\n");
    return 2;
  }
  const std::string Folder = std::string(argv[1]) + "\\";
  std::vector<std::string> Files;
  WIN32_FIND_DATAA D;
  {
    TOwnedFind H(FindFirstFileA((Folder + "*.*").c_str(), &D));
    if (!H) return 1;
    do {
      if (!(D.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) Files.push_back(Folder + D.cFileName);
    } while (FindNextFileA(H.Get(), &D));
  }
  const auto T0 = std::chrono::steady_clock::now();
  int PE = 0;
  size_t Modules = 0;
  for (const std::string& F : Files) {
    try {
      const TPEFileInfo Info(F);
      PE += Info.IsPE();
      Modules += static_cast<size_t>(Info.ImportList().Count());
    } catch (const std::exception&) {
    }
  }
  const double S = std::chrono::duration<double>(std::chrono::steady_clock::now() - T0).count();
  std::printf("%zu files, %zu imported modules\n%d %.4f\n", Files.size(), Modules, PE, S);
  return 0;
}
