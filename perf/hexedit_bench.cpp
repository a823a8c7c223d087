// Opens a file in the hex editor's document, changes one byte and saves it
// over itself with a backup; prints the seconds this took.
//   hexedit_bench.exe FILE
#include <cstdio>

#include "filetools/HexEditorModel.h"
#include "rtl/Files.h"
#include "rtl/win32.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  LARGE_INTEGER f, t0, t1;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t0);
  {
    THexEditorModel doc(GetTempPath(), [] { return static_cast<uint32_t>(GetTickCount()); });
    if (!doc.LoadFromFile(argv[1])) return std::fprintf(stderr, "open failed: %s\n", doc.LastError().c_str()), 1;
    const int64_t at = doc.DataSize() / 2;
    doc.ChangeByte(at, static_cast<uint8_t>(~doc.ByteAt(at)));
    if (!doc.SaveToFile(argv[1])) return std::fprintf(stderr, "save failed: %s\n", doc.LastError().c_str()), 1;
  }
  QueryPerformanceCounter(&t1);
  std::printf("%.3f\n", double(t1.QuadPart - t0.QuadPart) / double(f.QuadPart));
  return 0;
}
