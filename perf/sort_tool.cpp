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

#include <fcntl.h>
#include <sys/stat.h>
#include <memory>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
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
  // One read of the whole file straight into a buffer that is not filled
  // first; the lines are sorted as views of it, as sort sorts its lines
  // where it read them.
#ifdef _WIN32
  const int fd = _open(argv[1], _O_RDONLY | _O_BINARY);
#else
  const int fd = open(argv[1], O_RDONLY);
#endif
  if (fd < 0) {
    std::perror(argv[1]);
    return 1;
  }
  // Sized by the file's length, grown only if the file grows meanwhile.
#ifdef _WIN32
  struct _stat64 st {};
  const bool known = _fstat64(fd, &st) == 0;
#else
  struct stat st {};
  const bool known = fstat(fd, &st) == 0;
#endif
  size_t room = known && st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : size_t{1} << 20;
  std::unique_ptr<char[]> block(new char[room]);
  size_t size = 0;
  for (;;) {
    if (size == room) {
      std::unique_ptr<char[]> bigger(new char[2 * room]);
      std::memcpy(bigger.get(), block.get(), size);
      block = std::move(bigger);
      room *= 2;
    }
#ifdef _WIN32
    const int got = _read(fd, block.get() + size, static_cast<unsigned>(std::min<size_t>(room - size, 1u << 30)));
#else
    const ssize_t got = read(fd, block.get() + size, room - size);
#endif
    if (got < 0) {
      std::perror(argv[1]);
      return 1;
    }
    if (got == 0) break;
    size += static_cast<size_t>(got);
  }
#ifdef _WIN32
  _close(fd);
#else
  close(fd);
#endif
  const std::string_view data(block.get(), size);
  std::vector<std::string_view> lines;
  lines.reserve(static_cast<size_t>(std::count(data.begin(), data.end(), '\n')) + 1);
  for (size_t start = 0; start < data.size();) {
    const size_t nl = data.find('\n', start);
    const size_t end = nl == std::string_view::npos ? data.size() : nl;
    lines.emplace_back(data.substr(start, end - start));
    start = end + 1;
  }
  if (!lines.empty()) SuiteQuickSort(lines, 0, static_cast<int>(lines.size()) - 1);
  // Out through one reused block rather than a copy of the whole file.
  std::vector<char> out;
  out.reserve(size_t{1} << 16);
  for (const auto& l : lines) {
    if (out.size() + l.size() + 1 > out.capacity()) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
    if (l.size() + 1 > out.capacity()) {
      std::fwrite(l.data(), 1, l.size(), stdout);
      std::fputc('\n', stdout);
      continue;
    }
    out.insert(out.end(), l.begin(), l.end());
    out.push_back('\n');
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
