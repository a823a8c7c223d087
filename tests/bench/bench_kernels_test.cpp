// The math MIPS suite, Whetstone and Dhrystone with clocks the test sets:
// their lines, their figures and what ends them early.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "bench/Dhrystone.h"
#include "bench/MathMips.h"
#include "bench/Whetstone.h"
#include "rtl/Errors.h"
#include "rtl/FormatSettings.h"

namespace {

const std::string Dot = "\xB7";

class BenchKernels : public ::testing::Test {
 protected:
  void SetUp() override { FormatSettings = DefaultFormatSettings(); }
  void TearDown() override { FormatSettings = DefaultFormatSettings(); }

  // The headings' date and time read "<now>".
  static std::vector<std::string> Stamped(const std::vector<std::string>& Lines) {
    static const std::regex stamp(R"(^\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d\d:\d\d [AP]M)");
    std::vector<std::string> r;
    for (const auto& l : Lines) r.push_back(std::regex_replace(l, stamp, "<now>"));
    return r;
  }
};

// A clock that moves on by Step milliseconds at every reading, and stands
// still from reading StopAfter on.
struct TFakeDateClock {
  double StepMs = 1;
  int StopAfter = -1;
  int Readings = 0;
  TDateTime Value = 0;
  TDateTime operator()() {
    if (StopAfter < 0 || Readings < StopAfter) Value += StepMs / MSecsPerDay;
    ++Readings;
    return Value;
  }
};

std::vector<std::string> RunSuite(const TMipsGroups& Groups, TFakeDateClock Clock, int* Pumps = nullptr) {
  std::vector<std::string> lines;
  TMipsRun run;
  run.Out.Add = [&](const std::string& L) { lines.push_back(L); };
  run.Out.Pump = [Pumps] {
    if (Pumps) ++*Pumps;
  };
  auto clock = std::make_shared<TFakeDateClock>(Clock);
  run.Clock = [clock] { return (*clock)(); };
  // Integer and logical members 1,000 passes, floating point 100, the
  // logarithms 200, the factorial 20: every figure is 10 x passes / 10,000
  // ticks (one millisecond a member).
  run.CountDivisor = 100000;
  run.SortCount = 500;
  RunMathMipsTests(run, Groups);
  return lines;
}

TMipsGroups Only(bool TMipsGroups::*Group) {
  TMipsGroups g{false, false, false, false, false, false, false, false, false};
  g.*Group = true;
  return g;
}

TEST_F(BenchKernels, MipsSuiteWritesEveryLabelInOrder) {
  int pumps = 0;
  const auto lines = Stamped(RunSuite(TMipsGroups{}, {}, &pumps));
  auto members = [](const char* Add, std::vector<std::string> Tail) {
    std::vector<std::string> r{std::string(Add) + "1 MIPS", "Substraction : 1 MIPS", "Multiplication : 1 MIPS",
                               "Division : 1 MIPS"};
    r.insert(r.end(), Tail.begin(), Tail.end());
    return r;
  };
  std::vector<std::string> want{" ", "<now> INTEGER ARITHMETIC:", "<now> 8 bit (Short Integer) arithmetic operations:"};
  auto add = [&](std::vector<std::string> More) { want.insert(want.end(), More.begin(), More.end()); };
  add(members("Addition : ", {Dot + " 8 bit (Short Inteder) arithmetic operations Average: 1 MIPS.", " ",
                              Dot + " Execute 16 bit (Small Inteder) arithmetic operations:"}));
  add(members("Addition : ", {Dot + " 16 bit (Small Inteder) arithmetic operations Average: 1 MIPS.", " ",
                              Dot + " Execute 32 bit (Long Inteder) arithmetic operations:"}));
  add(members("Addition : ", {Dot + " 32 bit (Long Inteder) arithmetic operations Average: 1 MIPS.", " ",
                              Dot + " Execute Byte arithmetic operations:"}));
  add(members("Addition : ", {Dot + " Byte arithmetic operations Average: 1 MIPS.", " ",
                              Dot + " Execute Word Inteder arithmetic operations:"}));
  add(members("Addition : ", {"Word arithmetic operations Average: 1 MIPS.", "INTEGER ARITHMETIC: AVERAGE :1 MIPS.",
                              " ", "FLOATING POINT ARITHMETIC:", "Execute 48 bit (Real) arithmetic operations:"}));
  auto fmembers = [](const char* Add, std::vector<std::string> Tail) {
    std::vector<std::string> r{std::string(Add) + ".1 MIPS", "Substraction : .1 MIPS", "Multiplication : .1 MIPS",
                               "Division : .1 MIPS"};
    r.insert(r.end(), Tail.begin(), Tail.end());
    return r;
  };
  add(fmembers("Additions : ", {"48 bit (Real) arithmetic operations Average : .1 MIPS.", " ",
                                "Execute 32 bit (Single) arithmetic operations:"}));
  add(fmembers("Addition : ", {"32 bit (Single) arithmetic operations Average : .1 MIPS.", " ",
                               "Execute 64 bit (double) arithmetic operations:"}));
  add(fmembers("Addition : ", {"64 bit (Double) arithmetic operations Average : .1 MIPS.", " ",
                               "Execute 80 bit (extended) arithmetic operations:"}));
  add(fmembers("Addition : ", {"80 bit (Extend) arithmetic operations Average : .1 MIPS.",
                               "FLOATING POINT ARITHMETIC:.1 MIPS."}));
  add({" ", "SQR & SQRT ARITHMETIC FUNCTIONS:", "Test Square of 1234567890 = 1.52415787501905E18 : .1 MIPS",
       "Test Square root of 1234567890 = 35136.4182864446 : .1 MIPS",
       "SQR & SQRT ARITHMETIC FUNCTIONS AVERAGE : .1 MIPS."});
  add({" ", "TRIGONOMETRIC FUNCTIONS:", "Sin : .1 MIPS", "Cosine : .1 MIPS", "Arc Tangent : .1 MIPS",
       "Tangent : .1 MIPS", "Tangent Hyperbolic: .1 MIPS", "Arc Tangent Hyperbolic : .1 MIPS",
       "TRIGONOMETRIC FUNCTIONS AVERAGE :.1 MIPS."});
  add({" ", "LOGARITHMIC FUNCTIONS:", "Natural Logarithm : .2 MIPS", "Exponent : .2 MIPS",
       "LOGARITHMIC FUNCTIONS: AVERAGE : .2 MIPS."});
  add({" ", "LOGICAL INSTRUCTIONS:", "Logical And Instruction : 1 MIPS", "Logical Or Instruction : 1 MIPS",
       "Logical Not Instruction : 1 MIPS", "Logical Xor Instruction : 1 MIPS", "LOGICAL INSTRUCTIONS AVERAGE : 1 MIPS."});
  add({" ", "RECURSIVE FACTORIAL CALCULATION:", "17 Factorial is 355687428096000 : .02 MIPS"});
  add({" ", "<now> QUICK SORT - 70000 strings with 70b length ", "Ellapsed time:1 Thousands"});
  add({" ", "<now> GENERATE PRIME NUMBERS TO 700000", "56544Prime generated at 1 Thousands"});
  // (1 + .1 + .1 + .1 + .2 + 1) / 6
  add({" ", "<now> EXECUTED TESTS AVERAGE :.416667"});
  EXPECT_EQ(lines, want);
  // Messages pass before each group and between the integer members.
  EXPECT_GE(pumps, 9 + 20);
}

TEST_F(BenchKernels, MipsGroupsAloneAddNoAverage) {
  struct {
    const char* Name;
    bool TMipsGroups::*Group;
    std::vector<std::string> Lines;
  } cases[] = {
      {"sort", &TMipsGroups::Sort,
       {" ", " ", "<now> QUICK SORT - 70000 strings with 70b length ", "Ellapsed time:1 Thousands"}},
      {"factorial", &TMipsGroups::Fact,
       {" ", " ", "RECURSIVE FACTORIAL CALCULATION:", "17 Factorial is 355687428096000 : .02 MIPS"}},
      {"primes", &TMipsGroups::Prime,
       {" ", " ", "<now> GENERATE PRIME NUMBERS TO 700000", "56544Prime generated at 1 Thousands"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Stamped(RunSuite(Only(c.Group), {})), c.Lines) << c.Name;
}

TEST_F(BenchKernels, MemberTimedAtZeroEndsTheSuite) {
  // The clock stops at the logical group's second member: the lines so far
  // stay, no average follows, and nothing after that member runs.
  TMipsGroups g = Only(&TMipsGroups::Logic);
  g.Sort = true;
  TFakeDateClock clock;
  clock.StopAfter = 1 + 2 + 1;  // suite start, first member, second member's start
  const auto lines = RunSuite(g, clock);
  const std::vector<std::string> want{" ", " ", "LOGICAL INSTRUCTIONS:", "Logical And Instruction : 1 MIPS"};
  EXPECT_EQ(lines, want);

  // From the first reading on: the integer group's headings only.
  clock.StopAfter = 0;
  EXPECT_EQ(Stamped(RunSuite(Only(&TMipsGroups::Int), clock)),
            (std::vector<std::string>{" ", "<now> INTEGER ARITHMETIC:",
                                      "<now> 8 bit (Short Integer) arithmetic operations:"}));
}

TEST_F(BenchKernels, TicksCountHundredNanosecondsAtMillisecondResolution) {
  const TDateTime start = 45000.25;
  EXPECT_EQ(MipsTicks(start, start), 0);
  EXPECT_EQ(MipsTicks(start, start + 1 / MSecsPerDay), 10000);
  EXPECT_EQ(MipsTicks(0, EncodeTime(1, 2, 3, 4)), (((1 * 60 + 2) * 60 + 3) * 1000LL + 4) * 10000);
}

TEST_F(BenchKernels, FixedPointFactorialPassesSixtyFourBitProducts) {
  struct {
    int64_t A, Result;
  } cases[] = {{10000, 10000}, {50000, 1200000}, {170000, 3556874280960000000}, {0, 10000}};
  for (const auto& c : cases) EXPECT_EQ(FixedFactorial(c.A), c.Result) << c.A;
}

TEST_F(BenchKernels, PrimeRuleCountsOneAndFindsComposites) {
  const long double primes[] = {1, 2, 3, 5, 7, 11, 13, 29, 97, 699967};
  const long double composites[] = {4, 6, 9, 15, 25, 35, 49, 121, 169, 699999};
  for (long double p : primes) EXPECT_TRUE(SuiteIsPrime(p)) << static_cast<double>(p);
  for (long double c : composites) EXPECT_FALSE(SuiteIsPrime(c)) << static_cast<double>(c);
}

TEST_F(BenchKernels, QuickSortOrdersLikeOrdinalSort) {
  auto strings = MakeSortStrings(3000, 7);
  for (const auto& s : strings) {
    ASSERT_EQ(s.size(), 70u);
    ASSERT_TRUE(std::all_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) << s;
  }
  struct {
    const char* Name;
    std::vector<std::string> Items;
  } cases[] = {
      {"one", {"B"}},
      {"reversed", {"C", "B", "A"}},
      {"equal", {"X", "X", "X", "X"}},
      {"prefixes and high bytes", {"AB", "A", "\xB7", "ABC", "a", "", "A"}},
      {"random", strings},
  };
  for (auto& c : cases) {
    auto want = c.Items;
    std::sort(want.begin(), want.end());
    SuiteQuickSort(c.Items, 0, static_cast<int>(c.Items.size()) - 1);
    EXPECT_EQ(c.Items, want) << c.Name;
  }
}

TEST_F(BenchKernels, WhetstoneRunsRepeatFromTheSameStart) {
  TWHETSTONE w(nullptr);
  double now = 0;
  w.Clock = [&] { return now += 250; };
  EXPECT_EQ(w.WhetstoneIndex(), 0);
  // 100,000 / 0.25 s.
  EXPECT_DOUBLE_EQ(static_cast<double>(w.Run()), 400000);
  const TWhetstoneState first = TWHETSTONE::State();
  w.Run();
  EXPECT_EQ(TWHETSTONE::State(), first);
  EXPECT_EQ(w.WhetstoneIndex(), w.Run());
  // Module 10 sets J and K and makes no passes; module 11 leaves X below 1.
  EXPECT_EQ(first.J, 2);
  EXPECT_EQ(first.K, 3);
  EXPECT_GT(first.X, 0);
  EXPECT_LT(first.X, 1);
}

TEST_F(BenchKernels, WhetstoneAtZeroMillisecondsRaises) {
  TWHETSTONE w(nullptr);
  w.Clock = [] { return 10.0; };
  EXPECT_THROW(w.Run(), EZeroDivide);
}

TEST_F(BenchKernels, DhrystoneLinesFiguresAndFinalState) {
  std::vector<std::string> lines;
  TBenchOutput out;
  out.Add = [&](const std::string& L) { lines.push_back(L); };
  double now = 1000;
  const auto r = RunDhrystone(out, [&] { return now += 250; });
  EXPECT_EQ(Stamped(lines), (std::vector<std::string>{"", "<now> Dhrystone Benchmark v2.1",
                                                      "Dhrystone test ran 500000 loops in: 250 milliseconds",
                                                      "Microseconds for one run through Dhrystone: 0.50",
                                                      "Dhrystones per Second: 2,000,000.00"}));
  EXPECT_NEAR(static_cast<double>(r.MicrosecondsPerRun * r.PerSecond), 1000000.0, 1e-6);
  // The values the standard gives for the end of a run.
  EXPECT_EQ(r.IntGlob, 5);
  EXPECT_TRUE(r.BoolGlob);
  EXPECT_EQ(r.Ch1Glob, 'A');
  EXPECT_EQ(r.Ch2Glob, 'B');
  EXPECT_EQ(r.Arr1Glob8, 7);
  EXPECT_EQ(r.Arr2Glob87, 500000 + 10);
  EXPECT_EQ(r.PtrGlobIntComp, 17);
  EXPECT_EQ(r.NextPtrGlobIntComp, 18);
  EXPECT_EQ(r.Int1Loc, 5);
  EXPECT_EQ(r.Int2Loc, 13);
  EXPECT_EQ(r.Int3Loc, 7);
  EXPECT_EQ(r.EnumLoc, 1);
  EXPECT_EQ(r.Str1Loc, "DHRYSTONE PROGRAM, 1'ST STRING");
  EXPECT_EQ(r.Str2Loc, "DHRYSTONE PROGRAM, 2'ND STRING");

  // A fractional time and other separators.
  FormatSettings.ThousandSeparator = '.';
  FormatSettings.DecimalSeparator = ',';
  lines.clear();
  RunDhrystone(out, [&] { return now += 0.125; }, 1000);
  EXPECT_EQ(lines.at(2), "Dhrystone test ran 1000 loops in: 0,125 milliseconds");
  EXPECT_EQ(lines.at(3), "Microseconds for one run through Dhrystone: 0,13");
  EXPECT_EQ(lines.at(4), "Dhrystones per Second: 8.000.000,00");
}

TEST_F(BenchKernels, DhrystoneAtZeroMillisecondsRaisesAfterItsHeading) {
  std::vector<std::string> lines;
  TBenchOutput out;
  out.Add = [&](const std::string& L) { lines.push_back(L); };
  EXPECT_THROW(RunDhrystone(out, [] { return 5.0; }, 100), EZeroDivide);
  EXPECT_EQ(lines.size(), 2u);
}

}  // namespace
