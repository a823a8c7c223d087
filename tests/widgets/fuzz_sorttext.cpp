// libFuzzer target: the sortable list view's cell order. SortTextToInt
// takes exactly a sign and digits in 32 bits; two cells compare the same
// way both ways round; rows sort into a permutation of themselves however
// the comparison behaves.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzInput.h"
#include "widgets/sortlist/SortCompare.h"

namespace {

bool Reference(std::string_view S, int64_t& Value) {
  size_t i = S.empty() || (S[0] != '+' && S[0] != '-') ? 0 : 1;
  if (i >= S.size()) return false;
  int64_t v = 0;
  for (; i < S.size(); ++i) {
    if (S[i] < '0' || S[i] > '9') return false;
    v = v * 10 + (S[i] - '0');
    if (v > 1LL << 32) return false;
  }
  Value = S[0] == '-' ? -v : v;
  return Value >= INT32_MIN && Value <= INT32_MAX;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzInput In(Data, Size);
  const std::string A = In.TakeText(24), B = In.TakeText(24);
  for (const std::string& S : {A, B}) {
    int32_t Got = 77;
    int64_t Want = 0;
    const bool Ok = SortTextToInt(S, Got);
    FUZZ_CHECK(Ok == Reference(S, Want));
    FUZZ_CHECK(Ok ? Got == Want : Got == 77);
  }
  for (bool Ascending : {true, false}) {
    const int AB = SortCompareCells(A, B, Ascending, nullptr), BA = SortCompareCells(B, A, Ascending, nullptr);
    FUZZ_CHECK(AB == -BA && AB >= -1 && AB <= 1);
    FUZZ_CHECK(SortCompareCells(A, B, !Ascending, nullptr) == -AB);
  }

  // Rows are the remaining input, one per line; the comparison is the
  // cells' own, or one the input makes up as it goes.
  std::vector<std::string> Rows;
  std::string_view Rest = In.Rest();
  const bool Erratic = !Rest.empty() && Rest[0] == '!';
  while (!Rest.empty() && Rows.size() < 256) {
    const size_t End = Rest.find('\n');
    Rows.emplace_back(Rest.substr(0, End));
    Rest = End == std::string_view::npos ? std::string_view() : Rest.substr(End + 1);
  }
  std::vector<int> Order(Rows.size());
  for (size_t i = 0; i < Order.size(); ++i) Order[i] = static_cast<int>(i);
  size_t Calls = 0;
  SortRowOrder(Order, [&](int X, int Y) {
    FUZZ_CHECK(X >= 0 && Y >= 0 && static_cast<size_t>(X) < Rows.size() && static_cast<size_t>(Y) < Rows.size());
    ++Calls;
    if (Erratic) return static_cast<int>((Rows[static_cast<size_t>(X)].size() * 31 + Calls) % 3) - 1;
    return SortCompareCells(Rows[static_cast<size_t>(X)], Rows[static_cast<size_t>(Y)], true, nullptr);
  });
  std::vector<bool> Seen(Rows.size());
  for (int i : Order) {
    FUZZ_CHECK(!Seen[static_cast<size_t>(i)]);
    Seen[static_cast<size_t>(i)] = true;
  }
  return 0;
}
