// Our .REG export and import from the command line, for the benchmark
// against the platform's editor (perf/regfile_bench.sh):
//   prbw_regfile export HKEY_LOCAL_MACHINE\Software out.reg
//   prbw_regfile import in.reg
#include <cstdio>
#include <exception>
#include <string>

#include "maintenance/RegFileIO.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  try {
    if (command == "export" && argc == 4) {
      const std::string name = argv[2];
      const size_t slash = name.find('\\');
      HKEY root = RegRootKey(name.substr(0, slash));
      if (!root) throw Exception("No such root: " + name);
      HKEY opened;
      const std::string path = slash == std::string::npos ? "" : name.substr(slash + 1);
      if (RegOpenKeyExA(root, path.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS)
        throw Exception("Cannot open " + name);
      TOwnedHKEY key(opened);
      TRegFileIO io(KEY_READ);
      io.Connect(opened);
      io.ExportKey(argv[3], name);
      return 0;
    }
    if (command == "import" && argc == 3) {
      TRegFileIO io;
      io.ImportFile(argv[2]);
      return 0;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  std::fprintf(stderr, "usage: prbw_regfile export KEY FILE | import FILE\n");
  return 2;
}
