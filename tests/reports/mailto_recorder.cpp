// Stands in for the user's mail client in tests: registered as the
// prefix's "mailto" handler, it appends the URL it was started with to the
// file named by PRBW_MAILTO_LOG, one per line.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const char* log = std::getenv("PRBW_MAILTO_LOG");
  if (!log || argc < 2) return 1;
  FILE* f = std::fopen(log, "ab");
  if (!f) return 1;
  std::fprintf(f, "%s\n", argv[1]);
  std::fclose(f);
  return 0;
}
