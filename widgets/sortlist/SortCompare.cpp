#include "widgets/sortlist/SortCompare.h"

#include <algorithm>
#include <cstdint>

bool SortTextToInt(std::string_view S, int32_t& Value) {
  size_t i = 0;
  bool negative = false;
  if (i < S.size() && (S[i] == '+' || S[i] == '-')) negative = S[i++] == '-';
  if (i >= S.size()) return false;
  int64_t acc = 0;
  for (; i < S.size(); ++i) {
    if (S[i] < '0' || S[i] > '9') return false;
    acc = acc * 10 + (S[i] - '0');
    if (acc > int64_t{INT32_MAX} + 1) return false;
  }
  if (negative) acc = -acc;
  if (acc < INT32_MIN || acc > INT32_MAX) return false;
  Value = static_cast<int32_t>(acc);
  return true;
}

int SortCompareCells(const std::string& A, const std::string& B, bool Ascending, const TSortTextCompare& TextCompare) {
  const std::string& first = Ascending ? A : B;
  const std::string& second = Ascending ? B : A;
  int32_t a = 0, b = 0;
  SortTextToInt(first, a);
  SortTextToInt(second, b);
  // Compared, not subtracted: the difference of two 32-bit numbers may not fit.
  if (a != 0 && b != 0) return a < b ? -1 : (a > b ? 1 : 0);
  int r = TextCompare ? TextCompare(first, second) : first.compare(second);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

std::string SortCellText(const std::string& Caption, const std::vector<std::string>& SubItems, int Column) {
  if (Column == 0) return Caption;
  if (Column < 0 || static_cast<size_t>(Column - 1) >= SubItems.size()) return {};
  return SubItems[static_cast<size_t>(Column - 1)];
}

void SortRowOrder(std::vector<int>& Order, const std::function<int(int A, int B)>& Compare) {
  const size_t n = Order.size();
  std::vector<int> buffer(n);
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      size_t i = lo, j = mid, k = lo;
      // Take from the right run only when it is strictly smaller: stable.
      while (i < mid && j < hi) buffer[k++] = Compare(Order[j], Order[i]) < 0 ? Order[j++] : Order[i++];
      while (i < mid) buffer[k++] = Order[i++];
      while (j < hi) buffer[k++] = Order[j++];
    }
    Order.swap(buffer);
  }
}
