// What the benchmark kernels need of their caller: somewhere to append
// result lines, a way to let pending window messages through, and a
// millisecond clock. Portable: the panel passes its rich edit, its message
// pump and the performance counter; tests pass recorders and fake clocks.
#pragma once

#include <functional>
#include <string>

using TBenchLineSink = std::function<void(const std::string& Line)>;
// Milliseconds from any fixed origin, fractional.
using TMillisecondClock = std::function<double()>;

struct TBenchOutput {
  TBenchLineSink Add;
  std::function<void()> Pump;

  void Line(const std::string& Text) const {
    if (Add) Add(Text);
  }
  void ProcessMessages() const {
    if (Pump) Pump();
  }
};

// The monotonic clock of the C++ library (the performance counter under
// Windows), for callers that have none of their own.
double SteadyMilliseconds();

// Date + " " + time of the moment, as the result headings show it.
std::string BenchDateTimeText();
