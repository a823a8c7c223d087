// Thumbnails of every JPEG of a folder by the thumbnail thread, as the
// graphics viewer makes them: one process, from the request to the last
// hand-over. Prints the thumbnail count and the seconds inside the process.
//   thumbs_bench.exe FOLDER
#include <cstdio>
#include <string>

#include "graphics/BrowserThread.h"
#include "perf/BenchClock.h"
#include "ui/JPEGImage.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: thumbs_bench FOLDER\n");
    return 2;
  }
  RegisterJPEGFileFormat();
  const std::string folder = argv[1];
  size_t expected = 0;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((folder + "\\*.jpg").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do ++expected;
    while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  const double start = Seconds();
  TBrowserThread thread(false);
  thread.BrowseFolder(folder);
  while (thread.FileNames().size() < expected) CheckSynchronize(100);
  const double secs = Seconds() - start;
  std::printf("%zu %.3f\n", thread.FileNames().size(), secs);
  return thread.GetImageList()->Count() == static_cast<int>(expected) ? 0 : 1;
}
