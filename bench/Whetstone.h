// The Whetstone benchmark, double-precision form, giving its index in
// thousands of Whetstone instructions per second. Portable.
#pragma once

#include "bench/BenchOutput.h"
#include "rtl/Component.h"

// The benchmark's variables after a run (they are shared by all
// instances, as the benchmark keeps them at unit level).
struct TWhetstoneState {
  double X1, X2, X3, X4, X, Y, Z;
  double E1[4];
  int J, K, L;
  bool operator==(const TWhetstoneState&) const = default;
};

class TWHETSTONE : public TComponent {
 public:
  explicit TWHETSTONE(TComponent* AOwner);
  PRBW_CLASS(TWHETSTONE)

  // Runs every module from its initial values and returns the index. A run
  // measured at 0 ms raises EZeroDivide.
  long double Run();
  long double WhetstoneIndex() const { return FIndex; }

  // The clock the run is timed with (milliseconds).
  TMillisecondClock Clock = SteadyMilliseconds;

  static TWhetstoneState State();

 private:
  long double FIndex = 0;
};
