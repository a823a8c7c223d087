#include "bench/BenchOutput.h"

#include <chrono>

#include "rtl/DateTime.h"

double SteadyMilliseconds() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

std::string BenchDateTimeText() {
  const TDateTime now = Now();
  return DateToStr(now) + " " + TimeToStr(now);
}
