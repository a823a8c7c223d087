// The sortable list view's order: numbers against text, direction by
// clicks on the same or another column, and a sort that survives the
// inconsistent orders mixed columns give.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "widgets/sortlist/SortCompare.h"

namespace {

// Byte order stands in for the system's text comparison here.
int Bytes(const std::string& A, const std::string& B) { return A.compare(B); }

TEST(SortCompare, TextToInt) {
  struct TCase {
    const char* Text;
    bool Ok;
    int32_t Value;
  } cases[] = {
      {"0", true, 0},           {"9", true, 9},          {"-12", true, -12},       {"+7", true, 7},
      {"007", true, 7},         {"2147483647", true, INT32_MAX}, {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0}, {"99999999999999999999", false, 0}, {"", false, 0}, {"-", false, 0},
      {" 5", false, 0},         {"5 ", false, 0},        {"1,024", false, 0},      {"12 KB", false, 0},
      {"$10", false, 0},        {"0x10", false, 0},      {"1.5", false, 0},        {"abc", false, 0},
  };
  for (const auto& c : cases) {
    int32_t v = 12345;
    EXPECT_EQ(SortTextToInt(c.Text, v), c.Ok) << '"' << c.Text << '"';
    EXPECT_EQ(v, c.Ok ? c.Value : 12345) << '"' << c.Text << '"';
  }
}

TEST(SortCompare, Cells) {
  struct TCase {
    const char* A;
    const char* B;
    int Ascending;  // sign of the result; descending is the opposite
  } cases[] = {
      {"9", "10", -1},          // numbers by value
      {"10", "9", 1},
      {"10", "10", 0},
      {"007", "7", 0},          // equal values, whatever the text
      {"-5", "3", -1},
      {"2147483647", "-2147483648", 1},  // no overflow of the difference
      {"abc", "9", 1},          // a number against text: as text
      {"abc", "10", 1},
      {"0", "5", -1},           // zero counts as no number: as text "0" < "5"
      {"0", "-5", 1},           // "0" > "-" as text although 0 > -5 too
      {"10", "0", 1},           // as text "10" > "0"
      {"", "3", -1},            // empty cells sort as text
      {"1,024", "512", -1},     // separators make text: "1" < "5"
      {"12 KB", "9 KB", -1},    // units too
      {"b", "a", 1},
      {"a", "a", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SortCompareCells(c.A, c.B, true, Bytes), c.Ascending) << c.A << " vs " << c.B;
    EXPECT_EQ(SortCompareCells(c.A, c.B, false, Bytes), -c.Ascending) << c.A << " vs " << c.B << " descending";
  }
  // Without a text comparison, bytes.
  EXPECT_EQ(SortCompareCells("B", "a", true, nullptr), -1);
}

TEST(SortCompare, ClicksChooseColumnAndDirection) {
  struct TStep {
    int Click;
    int Column;
    bool Ascending;
  } steps[] = {
      {0, 0, true},  // first click on a column: ascending
      {0, 0, false}, // second on the same: descending
      {0, 0, true},  // third: ascending again
      {2, 2, true},  // another column: ascending
      {2, 2, false},
      {1, 1, true},  // another column after a descending one: ascending
  };
  TSortState s;
  EXPECT_EQ(s.Column, -1);
  EXPECT_TRUE(s.Ascending);
  for (const auto& st : steps) {
    s.ColumnClicked(st.Click);
    EXPECT_EQ(s.Column, st.Column) << "click " << st.Click;
    EXPECT_EQ(s.Ascending, st.Ascending) << "click " << st.Click;
  }
}

TEST(SortCompare, CellOfAColumn) {
  std::vector<std::string> subs{"a", "b"};
  EXPECT_EQ(SortCellText("cap", subs, 0), "cap");
  EXPECT_EQ(SortCellText("cap", subs, 1), "a");
  EXPECT_EQ(SortCellText("cap", subs, 2), "b");
  EXPECT_EQ(SortCellText("cap", subs, 3), "");  // a row short of sub-items
  EXPECT_EQ(SortCellText("cap", subs, -1), "");
}

std::vector<std::string> Sorted(std::vector<std::string> rows, bool Ascending) {
  std::vector<int> order(rows.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  SortRowOrder(order, [&](int a, int b) { return SortCompareCells(rows[a], rows[b], Ascending, Bytes); });
  std::vector<std::string> out;
  for (int i : order) out.push_back(rows[static_cast<size_t>(i)]);
  return out;
}

TEST(SortCompare, Rows) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Sorted({"10", "9", "abc"}, true), (V{"9", "10", "abc"}));
  EXPECT_EQ(Sorted({"10", "9", "abc"}, false), (V{"abc", "10", "9"}));
  EXPECT_EQ(Sorted({"100", "20", "3", "1000"}, true), (V{"3", "20", "100", "1000"}));
  EXPECT_EQ(Sorted({"b", "a", "c"}, true), (V{"a", "b", "c"}));
  // Equal keys keep their order.
  EXPECT_EQ(Sorted({"7", "007", "07"}, true), (V{"7", "007", "07"}));
  EXPECT_EQ(Sorted({}, true), V{});
  EXPECT_EQ(Sorted({"x"}, true), V{"x"});
}

TEST(SortCompare, InconsistentOrdersStillGiveEveryRowOnce) {
  // 9 < 10 by value, 10 < 5a and 5a < 9 as text: no order exists.
  std::vector<std::string> pool{"10", "9", "5a", "0", "", "-3", "x", "100", "1,5", "20"};
  std::mt19937 rng(7);
  for (int round = 0; round < 200; ++round) {
    std::vector<std::string> rows;
    size_t n = rng() % 60;
    for (size_t i = 0; i < n; ++i) rows.push_back(pool[rng() % pool.size()]);
    std::vector<std::string> out = Sorted(rows, round % 2 == 0);
    std::vector<std::string> a = rows, b = out;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    ASSERT_EQ(a, b) << "round " << round;
  }
}

}  // namespace
