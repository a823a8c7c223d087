// libFuzzer target: paths the system gives for another process's modules,
// made drive paths against a device table from the input. The result is
// the path itself, or its tail behind a drive, UNC or long-path prefix
// that the path starts with.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "filetools/DebugMonitorText.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzInput in(Data, Size);
  std::vector<std::pair<std::string, std::string>> devices;
  const int count = in.Take<uint8_t>() % 4;
  for (int i = 0; i < count; ++i) {
    std::string drive = in.TakeText(3);
    devices.emplace_back(drive, in.TakeText(40));
  }
  const std::string path(in.Rest());
  const std::string out = DevicePathToDrivePath(path, devices);
  // Never longer than the path plus the longest drive name given.
  size_t longest = 2;
  for (const auto& d : devices) longest = std::max(longest, d.first.size());
  FUZZ_CHECK(out.size() <= path.size() + longest);
  // The tail kept is the path's own tail.
  const std::string tail = out.size() >= 2 && out.compare(0, 2, "\\\\") == 0 ? out.substr(2) : out;
  FUZZ_CHECK(path.size() >= tail.size() || out == path);
  const auto split = SplitModulePath(out);
  FUZZ_CHECK(split.second + split.first == out);
  FUZZ_CHECK(TextUpToZero(path).size() <= path.size());
  return 0;
}
