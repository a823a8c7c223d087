// The math suite's quick sort as a whole program, for perf/bench_sort.sh:
//   sort_tool --make COUNT SEED    writes the suite's random strings
//   sort_tool FILE                 sorts FILE's lines to standard output
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "bench/MathMips.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  // The lines go out as they are, LF only.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  if (argc == 4 && std::strcmp(argv[1], "--make") == 0) {
    for (const auto& s : MakeSortStrings(std::atoi(argv[2]), static_cast<uint32_t>(std::atol(argv[3]))))
      std::printf("%s\n", s.c_str());
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: sort_tool FILE | --make COUNT SEED\n");
    return 2;
  }
  FILE* f = std::fopen(argv[1], "rb");
  if (!f) {
    std::perror(argv[1]);
    return 1;
  }
  // One read of the whole file; the lines are sorted as views of it, as
  // sort sorts its lines where it read them.
  std::fseek(f, 0, SEEK_END);
  const long size = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  std::string data(static_cast<size_t>(size > 0 ? size : 0), '\0');
  data.resize(std::fread(data.data(), 1, data.size(), f));
  std::fclose(f);
  std::vector<std::string_view> lines;
  lines.reserve(static_cast<size_t>(std::count(data.begin(), data.end(), '\n')) + 1);
  size_t start = 0;
  while (start < data.size()) {
    size_t end = data.find('\n', start);
    if (end == std::string::npos) end = data.size();
    lines.emplace_back(data.data() + start, end - start);
    start = end + 1;
  }
  if (!lines.empty()) SuiteQuickSort(lines, 0, static_cast<int>(lines.size()) - 1);
  std::string out;
  out.reserve(data.size() + 1);
  for (const auto& l : lines) {
    out += l;
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
