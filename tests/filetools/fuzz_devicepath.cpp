// libFuzzer target: paths the system gives for another process's modules,
// made drive paths against a device table from the input. The result is
// the path itself, or its own tail behind a drive or "\\".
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
  // The path itself, or a drive, "\\" or nothing in front of the path's
  // own tail.
  bool fits = out == path;
  std::vector<std::string> fronts{"", "\\\\"};
  for (const auto& d : devices) fronts.push_back(d.first);
  for (const std::string& front : fronts)
    if (out.compare(0, front.size(), front) == 0 && path.size() >= out.size() - front.size() &&
        path.compare(path.size() - (out.size() - front.size()), std::string::npos, out, front.size()) == 0)
      fits = true;
  FUZZ_CHECK(fits);
  const auto split = SplitModulePath(out);
  FUZZ_CHECK(split.second + split.first == out);
  FUZZ_CHECK(TextUpToZero(path).size() <= path.size());
  return 0;
}
