// TSortListView: a list view that sorts its rows by the column whose
// header is clicked. With AutoSort, the first click on a column sorts it
// ascending, the next click on the same column descending, and a click on
// another column sorts that one ascending. Cells that are both non-zero
// whole numbers compare by value, others as text with the system's
// locale-aware comparison (widgets/sortlist/SortCompare.h). Sorting is one-shot:
// rows added later keep their place until the next click.
#pragma once

#include "rtl/Events.h"
#include "ui/ComCtrls.h"
#include "widgets/sortlist/SortCompare.h"

class TSortListView : public TListView {
 public:
  // AutoSort off, no sort column, ascending.
  explicit TSortListView(TComponent* AOwner);
  PRBW_CLASS(TSortListView)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  bool AutoSort() const { return FAutoSort; }
  void SetAutoSort(bool Value) { FAutoSort = Value; }
  // The column sorted by last (-1 none) and its direction.
  int SortColumn() const { return FSort.Column; }
  bool SortAscending() const { return FSort.Ascending; }

  // A header click: OnColumnClick, then, with AutoSort, the sort and
  // OnAfterSort.
  void ColClick(TListColumn* Column);
  // Sorts the rows by column Index (0 the caption, k the sub-item k - 1);
  // a negative index does nothing.
  void SortByColumn(int Index, bool Ascending);

  TNotifyEvent OnAfterSort;

  bool CNNotify(NMHDR* Header, LRESULT& Result) override;

 private:
  bool FAutoSort = false;
  TSortState FSort;
};
