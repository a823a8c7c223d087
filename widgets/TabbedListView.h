// TTabbedListView: a sortable list view whose cells may hold
// "label<TAB>value" lines. The list view control draws a TAB as a box;
// this one draws such a cell itself, the label on the left and the value
// at one stop for the whole column, right of the widest label in it. The
// rows keep their text as it is: saving or copying a row still gives the
// TAB between label and value.
#pragma once

#include <cstdint>
#include <vector>

#include "widgets/sortlist/SortListView.h"

class TTabbedListView : public TSortListView {
 public:
  explicit TTabbedListView(TComponent* AOwner);
  PRBW_CLASS(TTabbedListView)

  bool CNNotify(NMHDR* Header, LRESULT& Result) override;

  // Where the values of column Index start, in pixels from the cell's
  // text edge, as the last painting measured it (0 before any).
  int32_t TabStop(int Index) const;
  // The gap between the widest label and the values, and the cell's
  // text margin, in pixels.
  static constexpr int32_t TabGap = 12;
  static constexpr int32_t CellMargin = 6;

 private:
  // Measures the labels of the rows added since the last painting (all
  // rows again when the list was emptied, refilled or sorted).
  void MeasureLabels(HDC DC);
  // One cell with a TAB; false leaves the cell to the control.
  bool DrawTabbedCell(const NMLVCUSTOMDRAW& Draw);

  std::vector<int32_t> FWidestLabel;  // per column
  int FMeasuredRows = 0;
  const void* FFirstRow = nullptr;  // a new first row means a new or sorted list
};
