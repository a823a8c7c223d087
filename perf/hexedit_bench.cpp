// Opens a file in the hex editor's document, changes one byte and saves it
// over itself with a backup; prints the seconds of each step
// ("open 0.512 change 0.000 save 0.731") and then, alone on the last line,
// the seconds of the whole.
//   hexedit_bench.exe FILE
#include <cstdio>

#include "filetools/HexEditorModel.h"
#include "perf/BenchClock.h"
#include "rtl/Files.h"
#include "rtl/win32.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const double t0 = Seconds();
  double opened, changed, saved;
  {
    THexEditorModel doc(GetTempPath(), [] { return static_cast<uint32_t>(GetTickCount()); });
    if (!doc.LoadFromFile(argv[1])) return std::fprintf(stderr, "open failed: %s\n", doc.LastError().c_str()), 1;
    opened = Seconds();
    const int64_t at = doc.DataSize() / 2;
    doc.ChangeByte(at, static_cast<uint8_t>(~doc.ByteAt(at)));
    changed = Seconds();
    if (!doc.SaveToFile(argv[1])) return std::fprintf(stderr, "save failed: %s\n", doc.LastError().c_str()), 1;
    saved = Seconds();
  }
  const double t1 = Seconds();
  std::printf("open %.3f change %.3f save %.3f close %.3f\n", opened - t0, changed - opened, saved - changed,
              t1 - saved);
  std::printf("%.3f\n", t1 - t0);
  return 0;
}
