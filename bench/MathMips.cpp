#include "bench/MathMips.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <random>
#include <utility>

#include "rtl/Errors.h"
#include "rtl/Format.h"

namespace {

const std::string Dot = "\xB7";

[[noreturn]] void Overflow() { throw EIntOverflow("Arithmetic overflow"); }

// Integer members compute in 32 bits with overflow checking, as the
// program's arithmetic does; the result is cut to the variable's width.
int32_t CheckedAdd(int32_t A, int32_t B) {
  int32_t r;
  if (__builtin_add_overflow(A, B, &r)) Overflow();
  return r;
}
int32_t CheckedSub(int32_t A, int32_t B) {
  int32_t r;
  if (__builtin_sub_overflow(A, B, &r)) Overflow();
  return r;
}
int32_t CheckedMul(int32_t A, int32_t B) {
  int32_t r;
  if (__builtin_mul_overflow(A, B, &r)) Overflow();
  return r;
}

struct IntAdd {
  template <class T> static T Do(T A, T B) { return static_cast<T>(CheckedAdd(A, B)); }
};
struct IntSub {
  template <class T> static T Do(T A, T B) { return static_cast<T>(CheckedSub(A, B)); }
};
struct IntMul {
  template <class T> static T Do(T A, T B) {
    // The 32-bit product keeps its low 32 bits.
    if constexpr (sizeof(T) == 4) return static_cast<T>(static_cast<uint32_t>(A) * static_cast<uint32_t>(B));
    else return static_cast<T>(CheckedMul(A, B));
  }
};
struct IntDiv {
  template <class T> static double Do(T A, T B) { return static_cast<double>(A) / static_cast<double>(B); }
};
struct FAdd {
  template <class T> static T Do(T A, T B) { return A + B; }
};
struct FSub {
  template <class T> static T Do(T A, T B) { return A - B; }
};
struct FMul {
  template <class T> static T Do(T A, T B) { return A * B; }
};
struct FDiv {
  template <class T> static T Do(T A, T B) { return A / B; }
};
struct LAnd {
  static uint8_t Do(uint8_t A, uint8_t B) { return A & B; }
};
struct LOr {
  static uint8_t Do(uint8_t A, uint8_t B) { return A | B; }
};
struct LXor {
  static uint8_t Do(uint8_t A, uint8_t B) { return A ^ B; }
};
struct LNot {
  static uint8_t Do(uint8_t A) { return static_cast<uint8_t>(~A); }
};
struct Square {
  static long double Do(long double A) { return A * A; }
};
struct SquareRoot {
  static long double Do(long double A) { return sqrtl(A); }
};
struct Sine {
  static long double Do(long double A) { return sinl(A); }
};
struct Cosine {
  static long double Do(long double A) { return cosl(A); }
};
struct ArcTangent {
  static long double Do(long double A) { return atanl(A); }
};
struct Tangent {
  static long double Do(long double A) { return tanl(A); }
};
struct TangentH {
  static long double Do(long double A) { return tanhl(A); }
};
struct ArcTangentH {
  // At magnitude 1 or more the class library gives this constant, not an
  // error.
  static long double Do(long double A) { return fabsl(A) >= 1 ? copysignl(1.1e4932L, A) : atanhl(A); }
};
struct NaturalLog {
  static double Do(double A) { return std::log(A); }
};
struct Exponent {
  static double Do(double A) { return std::exp(A); }
};

// The timed loops: operands are read from memory and the result written
// back on every pass, so the optimiser keeps each operation.
template <class Op, class T, class R>
[[gnu::noinline]] void Passes(uint64_t C, const volatile T& A, const volatile T& B, volatile R& Result) {
  for (uint64_t i = 0; i <= C; ++i) Result = Op::Do(static_cast<T>(A), static_cast<T>(B));
}
template <class Op, class T, class R>
[[gnu::noinline]] void Passes1(uint64_t C, const volatile T& A, volatile R& Result) {
  for (uint64_t i = 0; i <= C; ++i) Result = Op::Do(static_cast<T>(A));
}

volatile int64_t FactorialArg, FactorialResult;

[[gnu::noinline]] void FactorialPasses(uint64_t C) {
  for (uint64_t i = 0; i <= C; ++i) FactorialResult = FixedFactorial(FactorialArg);
}

std::string Mips(long double Figure) { return FormatFloat("#######.######", static_cast<double>(Figure)); }
std::string Mean(long double Figure) { return FormatFloat("######.######", static_cast<double>(Figure)); }

long double Average(const std::vector<long double>& Figures) {
  long double sum = 0;
  for (long double f : Figures) sum += f;
  return Figures.empty() ? 0 : sum / Figures.size();
}

class TSuite {
 public:
  explicit TSuite(const TMipsRun& Run) : R(Run) {}

  // Times Work over C passes and appends Label + figure + " MIPS" (Suffix
  // between label and figure for the members that show their value).
  template <class W>
  long double Member(const std::string& Label, uint64_t C, W&& Work) {
    const TDateTime start = R.Clock();
    Work(C);
    const TDateTime end = R.Clock();
    const int64_t ticks = MipsTicks(start, end);
    if (ticks == 0) throw EZeroDivide("Floating point division by zero");
    const long double figure = 1000.0L / (static_cast<long double>(ticks) / C) / 1000000.0L * 10000.0L;
    R.Out.Line(Label + Mips(figure) + " MIPS");
    return figure;
  }

  uint64_t Count(uint64_t C) const { return std::max<uint64_t>(1, C / std::max<uint32_t>(1, R.CountDivisor)); }

  template <class T>
  long double IntegerType(T AddA, T AddB, T SubA, T SubB, T MulA, T MulB, T DivA, T DivB, uint64_t C) {
    static volatile T a, b, r;
    static volatile double q;
    std::vector<long double> f;
    a = AddA;
    b = AddB;
    f.push_back(Member("Addition : ", C, [](uint64_t n) { Passes<IntAdd>(n, a, b, r); }));
    R.Out.ProcessMessages();
    a = SubA;
    b = SubB;
    f.push_back(Member("Substraction : ", C, [](uint64_t n) { Passes<IntSub>(n, a, b, r); }));
    R.Out.ProcessMessages();
    a = MulA;
    b = MulB;
    f.push_back(Member("Multiplication : ", C, [](uint64_t n) { Passes<IntMul>(n, a, b, r); }));
    R.Out.ProcessMessages();
    a = DivA;
    b = DivB;
    f.push_back(Member("Division : ", C, [](uint64_t n) { Passes<IntDiv>(n, a, b, q); }));
    R.Out.ProcessMessages();
    return Average(f);
  }

  template <class T>
  long double FloatType(bool First, T AddA, T AddB, T SubA, T SubB, T MulA, T MulB, T DivA, T DivB, uint64_t C) {
    static volatile T a, b, r;
    std::vector<long double> f;
    a = AddA;
    b = AddB;
    f.push_back(Member(First ? "Additions : " : "Addition : ", C, [](uint64_t n) { Passes<FAdd>(n, a, b, r); }));
    a = SubA;
    b = SubB;
    f.push_back(Member("Substraction : ", C, [](uint64_t n) { Passes<FSub>(n, a, b, r); }));
    a = MulA;
    b = MulB;
    f.push_back(Member("Multiplication : ", C, [](uint64_t n) { Passes<FMul>(n, a, b, r); }));
    a = DivA;
    b = DivB;
    f.push_back(Member("Division : ", C, [](uint64_t n) { Passes<FDiv>(n, a, b, r); }));
    return Average(f);
  }

  template <class Op>
  long double Extended(const std::string& Label, long double Operand, uint64_t C) {
    static volatile long double a, r;
    a = Operand;
    return Member(Label, C, [](uint64_t n) { Passes1<Op>(n, a, r); });
  }

  long double IntegerGroup() {
    const uint64_t C = Count(100000000);
    const std::string stamp = BenchDateTimeText();
    R.Out.Line(stamp + " INTEGER ARITHMETIC:");
    R.Out.Line(stamp + " 8 bit (Short Integer) arithmetic operations:");
    std::vector<long double> t;
    t.push_back(IntegerType<int8_t>(123, 100, 123, 100, 12, 2, 12, 2, C));
    R.Out.Line(Dot + " 8 bit (Short Inteder) arithmetic operations Average: " + Mean(t.back()) + " MIPS.");
    R.Out.Line(" ");
    R.Out.Line(Dot + " Execute 16 bit (Small Inteder) arithmetic operations:");
    t.push_back(IntegerType<int16_t>(12, 2, 12345, 1234, 1245, 12, 1245, 12, C));
    R.Out.Line(Dot + " 16 bit (Small Inteder) arithmetic operations Average: " + Mean(t.back()) + " MIPS.");
    R.Out.Line(" ");
    R.Out.Line(Dot + " Execute 32 bit (Long Inteder) arithmetic operations:");
    t.push_back(IntegerType<int32_t>(123456789, 123456789, 123456789, 12345678, 12345789, 1234567, 124567890,
                                           123456, C));
    R.Out.Line(Dot + " 32 bit (Long Inteder) arithmetic operations Average: " + Mean(t.back()) + " MIPS.");
    R.Out.Line(" ");
    R.Out.Line(Dot + " Execute Byte arithmetic operations:");
    t.push_back(IntegerType<uint8_t>(123, 12, 123, 12, 12, 12, 124, 12, C));
    R.Out.Line(Dot + " Byte arithmetic operations Average: " + Mean(t.back()) + " MIPS.");
    R.Out.Line(" ");
    R.Out.Line(Dot + " Execute Word Inteder arithmetic operations:");
    t.push_back(IntegerType<uint16_t>(12345, 1234, 12345, 1234, 123, 1234, 12345, 123, C));
    R.Out.Line("Word arithmetic operations Average: " + Mean(t.back()) + " MIPS.");
    const long double avg = Average(t);
    R.Out.Line("INTEGER ARITHMETIC: AVERAGE :" + Mean(avg) + " MIPS.");
    return avg;
  }

  long double FloatGroup() {
    const uint64_t C = Count(10000000);
    R.Out.Line(" ");
    R.Out.Line("FLOATING POINT ARITHMETIC:");
    std::vector<long double> t;
    R.Out.Line("Execute 48 bit (Real) arithmetic operations:");
    t.push_back(FloatType<double>(true, 12345.12345, 12345.12345, 12345.12345, 1345.12345, 12345.12345, 12345.12345,
                                  12345.12345, 145.12345, C));
    R.Out.Line("48 bit (Real) arithmetic operations Average : " + Mean(t.back()) + " MIPS.");
    R.Out.Line(" ");
    R.Out.Line("Execute 32 bit (Single) arithmetic operations:");
    t.push_back(FloatType<float>(false, 12345.123f, 145.12344f, 12345.123f, 145.12344f, 12345.123f, 145.12344f,
                                 12345.123f, 145.12344f, C));
    R.Out.Line("32 bit (Single) arithmetic operations Average : " + Mean(t.back()) + " MIPS.");
    R.Out.Line(" ");
    R.Out.Line("Execute 64 bit (double) arithmetic operations:");
    t.push_back(FloatType<double>(false, 1234567890.1234567, 1234567890.1234567, 1234567890.1234567,
                                  123456789.12345679, 1234567890.1234567, 1234567890.1234567, 1234567890.1234567,
                                  123456789.12345679, C));
    R.Out.Line("64 bit (Double) arithmetic operations Average : " + Mean(t.back()) + " MIPS.");
    R.Out.Line(" ");
    R.Out.Line("Execute 80 bit (extended) arithmetic operations:");
    t.push_back(FloatType<long double>(false, 1234567890.1234567L, 123456789.12345679L, 1234567890.1234567L,
                                       123456789.12345679L, 1234567890.1234567L, 123456789.12345679L,
                                       1234567890.1234567L, 123456789.12345679L, C));
    R.Out.Line("80 bit (Extend) arithmetic operations Average : " + Mean(t.back()) + " MIPS.");
    const long double avg = Average(t);
    R.Out.Line("FLOATING POINT ARITHMETIC:" + Mean(avg) + " MIPS.");
    return avg;
  }

  long double SquareGroup() {
    const uint64_t C = Count(10000000);
    R.Out.Line(" ");
    R.Out.Line("SQR & SQRT ARITHMETIC FUNCTIONS:");
    const long double x = 1234567890.0L;
    std::vector<long double> f;
    f.push_back(Extended<Square>("Test Square of 1234567890 = " + FloatToStr(Square::Do(x)) + " : ", x, C));
    f.push_back(
        Extended<SquareRoot>("Test Square root of 1234567890 = " + FloatToStr(SquareRoot::Do(x)) + " : ", x, C));
    const long double avg = Average(f);
    R.Out.Line("SQR & SQRT ARITHMETIC FUNCTIONS AVERAGE : " + Mean(avg) + " MIPS.");
    return avg;
  }

  long double TrigGroup() {
    const uint64_t C = Count(10000000);
    R.Out.Line(" ");
    R.Out.Line("TRIGONOMETRIC FUNCTIONS:");
    const long double pi = std::numbers::pi_v<long double>;
    std::vector<long double> f;
    f.push_back(Extended<Sine>("Sin : ", pi, C));
    f.push_back(Extended<Cosine>("Cosine : ", pi, C));
    f.push_back(Extended<ArcTangent>("Arc Tangent : ", pi, C));
    f.push_back(Extended<Tangent>("Tangent : ", pi, C));
    f.push_back(Extended<TangentH>("Tangent Hyperbolic: ", pi, C));
    f.push_back(Extended<ArcTangentH>("Arc Tangent Hyperbolic : ", pi, C));
    const long double avg = Average(f);
    R.Out.Line("TRIGONOMETRIC FUNCTIONS AVERAGE :" + Mean(avg) + " MIPS.");
    return avg;
  }

  long double LogGroup() {
    const uint64_t C = Count(20000000);
    R.Out.Line(" ");
    R.Out.Line("LOGARITHMIC FUNCTIONS:");
    static volatile double a, r;
    std::vector<long double> f;
    a = std::exp(1.0);
    f.push_back(Member("Natural Logarithm : ", C, [](uint64_t n) { Passes1<NaturalLog>(n, a, r); }));
    a = 1.0;
    f.push_back(Member("Exponent : ", C, [](uint64_t n) { Passes1<Exponent>(n, a, r); }));
    const long double avg = Average(f);
    R.Out.Line("LOGARITHMIC FUNCTIONS: AVERAGE : " + Mean(avg) + " MIPS.");
    return avg;
  }

  long double LogicGroup() {
    const uint64_t C = Count(100000000);
    R.Out.Line(" ");
    R.Out.Line("LOGICAL INSTRUCTIONS:");
    static volatile uint8_t a, b, r;
    std::vector<long double> f;
    a = 130;
    b = 12;
    f.push_back(Member("Logical And Instruction : ", C, [](uint64_t n) { Passes<LAnd>(n, a, b, r); }));
    f.push_back(Member("Logical Or Instruction : ", C, [](uint64_t n) { Passes<LOr>(n, a, b, r); }));
    f.push_back(Member("Logical Not Instruction : ", C, [](uint64_t n) { Passes1<LNot>(n, a, r); }));
    a = 12;
    b = 130;
    f.push_back(Member("Logical Xor Instruction : ", C, [](uint64_t n) { Passes<LXor>(n, a, b, r); }));
    const long double avg = Average(f);
    R.Out.Line("LOGICAL INSTRUCTIONS AVERAGE : " + Mean(avg) + " MIPS.");
    return avg;
  }

  void FactorialMember() {
    const uint64_t C = Count(2000000);
    const int n = 17;
    R.Out.Line(" ");
    R.Out.Line("RECURSIVE FACTORIAL CALCULATION:");
    FactorialArg = n * 10000;
    const long double value = static_cast<long double>(FixedFactorial(FactorialArg)) / 10000;
    Member(std::to_string(n) + " Factorial is " + FloatToStr(value) + " : ", C,
           [](uint64_t passes) { FactorialPasses(passes); });
  }

  void SortMember() {
    R.Out.Line(" ");
    R.Out.Line(BenchDateTimeText() + " QUICK SORT - 70000 strings with 70b length ");
    SortList.clear();
    R.Out.ProcessMessages();
    SortList = MakeSortStrings(R.SortCount, std::random_device{}());
    const TDateTime start = R.Clock();
    if (!SortList.empty()) SuiteQuickSort(SortList, 0, static_cast<int>(SortList.size()) - 1);
    const int64_t ticks = MipsTicks(start, R.Clock());
    R.Out.Line("Ellapsed time:" + Mean(ticks / 10000.0L) + " Thousands");
  }

  void PrimeMember() {
    R.Out.Line(" ");
    R.Out.Line(BenchDateTimeText() + " GENERATE PRIME NUMBERS TO 700000");
    R.Out.ProcessMessages();
    const TDateTime start = R.Clock();
    int count = 0;
    for (long double x = 1; x <= 700000; x += 1)
      if (SuiteIsPrime(x)) ++count;
    const int64_t ticks = MipsTicks(start, R.Clock());
    R.Out.Line(std::to_string(count) + "Prime generated at " + Mean(ticks / 10000.0L) + " Thousands");
  }

  const TMipsRun& R;
  std::vector<std::string> SortList;
};

}  // namespace

int64_t MipsTicks(TDateTime Start, TDateTime End) {
  int h, m, s, ms;
  DecodeTime(End - Start, h, m, s, ms);
  return static_cast<int64_t>(ms) * 10000 + static_cast<int64_t>(s) * 1000 * 10000 +
         static_cast<int64_t>(m) * 60000 * 10000 + static_cast<int64_t>(h) * 3600000 * 10000;
}

int64_t FixedFactorial(int64_t A) {
  // Below 1 the recursion would never reach its end: such arguments count
  // as 1.
  if (A <= 10000) return 10000;
  // The product passes 64 bits well before 17!: it is formed in 128.
  const __int128 product = static_cast<__int128>(A) * FixedFactorial(A - 10000);
  __int128 q = product / 10000;
  const __int128 rest = product % 10000;
  if (rest > 5000 || (rest == 5000 && (q & 1))) ++q;  // halves to even
  if (q > INT64_MAX) Overflow();
  return static_cast<int64_t>(q);
}

bool SuiteIsPrime(long double X) {
  auto whole = [](long double v) { return v == truncl(v); };
  if (whole(X / 2) || whole(X / 3)) return X == 2 || X == 3;
  const long double root = sqrtl(X);
  long double d = X > 5 ? 5 : 2;
  const long double step = X > 5 ? 2 : 1;
  bool prime = true;
  do {
    if (whole(X / d)) {
      prime = false;
      d = X;
    }
    d += step;
  } while (d <= root);
  return prime;
}

std::vector<std::string> MakeSortStrings(int Count, uint32_t Seed) {
  std::mt19937 gen(Seed);
  std::uniform_int_distribution<int> draw(0, 3466);
  std::vector<std::string> items(static_cast<size_t>(std::max(0, Count)));
  for (auto& s : items) {
    s.resize(70);
    for (char& c : s) {
      int v;
      do v = draw(gen) & 0xFF;
      while (v < 'A' || v > 'Z');
      c = static_cast<char>(v);
    }
  }
  return items;
}

void RunMathMipsTests(const TMipsRun& Run, const TMipsGroups& Groups) {
  TSuite suite(Run);
  const TBenchOutput& out = Run.Out;
  out.Line(" ");
  const TDateTime started = Run.Clock();  // kept, not shown
  (void)started;
  try {
    long double sum = 0;
    int averaged = 0;
    auto group = [&](bool On, long double (TSuite::*Fn)()) {
      if (!On) return;
      out.ProcessMessages();
      sum += (suite.*Fn)();
      ++averaged;
    };
    group(Groups.Int, &TSuite::IntegerGroup);
    group(Groups.Float, &TSuite::FloatGroup);
    group(Groups.Arf, &TSuite::SquareGroup);
    group(Groups.Trig, &TSuite::TrigGroup);
    group(Groups.Log, &TSuite::LogGroup);
    group(Groups.Logic, &TSuite::LogicGroup);
    if (Groups.Fact) {
      out.ProcessMessages();
      suite.FactorialMember();
    }
    if (Groups.Sort) {
      out.ProcessMessages();
      suite.SortMember();
    }
    if (Groups.Prime) {
      out.ProcessMessages();
      suite.PrimeMember();
    }
    if (averaged > 0) {
      out.Line(" ");
      out.Line(BenchDateTimeText() + " EXECUTED TESTS AVERAGE :" + Mean(sum / averaged));
    }
  } catch (const Exception&) {
    // The suite ends where the error arose; what it wrote stays.
  }
}
