#include "bench/Whetstone.h"

#include <cmath>

#include "rtl/Errors.h"

namespace {

using Ext = long double;  // intermediate expressions are extended

constexpr double T = 0.499975, T1 = 0.50025, T2 = 2.0;

// Unit-level, as the published benchmark keeps them; volatile so that
// every pass reads and writes memory.
volatile double X1, X2, X3, X4, X, Y, Z;
volatile double E1[5];  // indexed from 1
volatile int J, K, L;
volatile int N1, N2, N3, N4, N5, N6, N7, N8, N9, N10, N11;
int LOOP, II;

int Times(int A, int B) {
  int r;
  if (__builtin_mul_overflow(A, B, &r)) throw EIntOverflow("Arithmetic overflow");
  return r;
}

[[gnu::noinline]] void PA(volatile double* E) {
  for (int j = 0; j < 6; ++j) {
    E[1] = static_cast<double>((static_cast<Ext>(E[1]) + E[2] + E[3] - E[4]) * T);
    E[2] = static_cast<double>((static_cast<Ext>(E[1]) + E[2] - E[3] + E[4]) * T);
    E[3] = static_cast<double>((static_cast<Ext>(E[1]) - E[2] + E[3] + E[4]) * T);
    E[4] = static_cast<double>((-static_cast<Ext>(E[1]) + E[2] + E[3] + E[4]) / T2);
  }
}

[[gnu::noinline]] void P0() {
  E1[J] = E1[K];
  E1[K] = E1[L];
  E1[L] = E1[J];
}

[[gnu::noinline]] void P3(double Xa, double Ya, volatile double& Za) {
  const Ext x1 = T * (static_cast<Ext>(Xa) + Ya);
  const Ext y1 = T * (x1 + Ya);
  Za = static_cast<double>((x1 + y1) / T2);
}

Ext TrigStep(Ext A, Ext B) { return T * atanl(T2 * sinl(A) * cosl(A) / (cosl(A + B) + cosl(A - B) - 1.0L)); }

void Modules() {
  // Module 1: simple identifiers.
  X1 = 1.0;
  X2 = -1.0;
  X3 = -1.0;
  X4 = -1.0;
  for (int i = 1; i <= N1; ++i) {
    X1 = static_cast<double>((static_cast<Ext>(X1) + X2 + X3 - X4) * T);
    X2 = static_cast<double>((static_cast<Ext>(X1) + X2 - X3 + X4) * T);
    X3 = static_cast<double>((static_cast<Ext>(X1) - X2 + X3 + X4) * T);
    X4 = static_cast<double>((-static_cast<Ext>(X1) + X2 + X3 + X4) * T);
  }
  // Module 2: array elements.
  E1[1] = 1.0;
  E1[2] = -1.0;
  E1[3] = -1.0;
  E1[4] = -1.0;
  for (int i = 1; i <= N2; ++i) {
    E1[1] = static_cast<double>((static_cast<Ext>(E1[1]) + E1[2] + E1[3] - E1[4]) * T);
    E1[2] = static_cast<double>((static_cast<Ext>(E1[1]) + E1[2] - E1[3] + E1[4]) * T);
    E1[3] = static_cast<double>((static_cast<Ext>(E1[1]) - E1[2] + E1[3] + E1[4]) * T);
    E1[4] = static_cast<double>((-static_cast<Ext>(E1[1]) + E1[2] + E1[3] + E1[4]) * T);
  }
  // Module 3: array as parameter.
  for (int i = 1; i <= N3; ++i) PA(E1);
  // Module 4: conditional jumps.
  J = 1;
  for (int i = 1; i <= N4; ++i) {
    J = J == 1 ? 2 : 3;
    J = J > 2 ? 0 : 1;
    J = J < 1 ? 1 : 0;
  }
  // Module 5 is absent.
  // Module 6: integer arithmetic.
  J = 1;
  K = 2;
  L = 3;
  for (int i = 1; i <= N6; ++i) {
    J = J * (K - J) * (L - K);
    K = L * K - (L - J) * K;
    L = (L - K) * (K + J);
    E1[L] = J + K + L;
    E1[K] = J * K * L;
  }
  // Module 7: trigonometric functions.
  X = 0.5;
  Y = 0.5;
  for (int i = 1; i <= N7; ++i) {
    X = static_cast<double>(TrigStep(X, Y));
    Y = static_cast<double>(TrigStep(Y, X));
  }
  // Module 8: procedure calls.
  X = 1.0;
  Y = 1.0;
  Z = 1.0;
  for (int i = 1; i <= N8; ++i) P3(X, Y, Z);
  // Module 9: array references.
  J = 1;
  K = 2;
  L = 3;
  E1[1] = 1.0;
  E1[2] = 2.0;
  E1[3] = 3.0;
  for (int i = 1; i <= N9; ++i) P0();
  // Module 10: integer arithmetic (no passes).
  J = 2;
  K = 3;
  for (int i = 1; i <= N10; ++i) {
    J = J + K;
    K = J + K;
    J = K - J;
    K = K - J - J;
  }
  // Module 11: standard functions.
  X = 0.75;
  for (int i = 1; i <= N11; ++i) X = static_cast<double>(sqrtl(expl(logl(X) / T1)));
}

}  // namespace

TWHETSTONE::TWHETSTONE(TComponent* AOwner) : TComponent(AOwner) {}

long double TWHETSTONE::Run() {
  LOOP = 20;
  II = 50;
  const double start = Clock();
  for (int jj = 1; jj <= II; ++jj) {
    N1 = 0;
    N2 = Times(12, LOOP);
    N3 = Times(14, LOOP);
    N4 = Times(345, LOOP);
    N5 = 0;
    N6 = Times(210, LOOP);
    N7 = Times(32, LOOP);
    N8 = Times(899, LOOP);
    N9 = Times(616, LOOP);
    N10 = 0;
    N11 = Times(93, LOOP);
    Modules();
  }
  const double elapsed = Clock() - start;
  if (!(elapsed > 0)) throw EZeroDivide("Floating point division by zero");
  FIndex = static_cast<Ext>(LOOP) * 100 * II / (elapsed / 1000);
  return FIndex;
}

TWhetstoneState TWHETSTONE::State() {
  return {X1, X2, X3, X4, X, Y, Z, {E1[1], E1[2], E1[3], E1[4]}, J, K, L};
}
