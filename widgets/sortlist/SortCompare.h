// The ordering rules of the sortable list view, apart from the control:
// how two cell texts compare, how header clicks choose the column and
// direction, and a sort that stays safe when the order is not consistent.
// Portable.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A whole decimal number in 32 bits: optional sign, then digits only.
// False (Value untouched) for anything else: blanks, separators, units,
// hexadecimal, overflow.
bool SortTextToInt(std::string_view S, int32_t& Value);

// Text comparison used when the cells are not both numbers: negative,
// zero or positive. The control passes the system's locale-aware,
// case-sensitive comparison (lstrcmpA).
using TSortTextCompare = std::function<int(const std::string& A, const std::string& B)>;

// Two cells, A of the first row and B of the second. When both are
// non-zero numbers they compare by value (0 and text count as no number);
// otherwise as text. Descending exchanges A and B. Returns -1, 0 or 1.
int SortCompareCells(const std::string& A, const std::string& B, bool Ascending, const TSortTextCompare& TextCompare);

// The sort column and direction: a click on the column sorted last flips
// the direction, a click on another column sorts it ascending.
struct TSortState {
  int Column = -1;
  bool Ascending = true;
  void ColumnClicked(int Index) {
    Ascending = Index == Column ? !Ascending : true;
    Column = Index;
  }
};

// The cell of a row that column Column sorts by: the caption for column
// 0, sub-item Column - 1 after it, "" for a sub-item the row lacks.
std::string SortCellText(const std::string& Caption, const std::vector<std::string>& SubItems, int Column);

// Sorts Order (row indexes) by Compare(a, b) < 0, stably. A merge sort:
// mixed numbers and texts need not order consistently ("9" < "10" by
// value, "10" < "5a" < "9" as text), and this sort still ends with every
// index once, where std::sort may run past the range.
void SortRowOrder(std::vector<int>& Order, const std::function<int(int A, int B)>& Compare);
