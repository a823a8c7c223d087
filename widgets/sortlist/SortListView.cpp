#include "widgets/sortlist/SortListView.h"

#include <unordered_map>
#include <vector>

#include "ui/WinUtil.h"

namespace {

// The system's word-sort comparison, as users see names ordered elsewhere.
int SystemCompare(const std::string& A, const std::string& B) { return lstrcmpA(A.c_str(), B.c_str()); }

}  // namespace

const TPropertyTable& TSortListView::ClassProperties() {
  static const TPropertyTableOf<TSortListView> t("TSortListView", &TListView::ClassProperties(), [](auto& p) {
    p.Boolean("AutoSort", [](TSortListView& v) { return v.AutoSort(); },
              [](TSortListView& v, bool b) { v.SetAutoSort(b); });
    p.Event("OnAfterSort", &TSortListView::OnAfterSort);
  });
  return t;
}

TSortListView::TSortListView(TComponent* AOwner) : TListView(AOwner) {}

bool TSortListView::CNNotify(NMHDR* Header, LRESULT& Result) {
  if (Header->code == LVN_COLUMNCLICK) {
    auto* nm = reinterpret_cast<NMLISTVIEW*>(Header);
    if (nm->iSubItem >= 0 && nm->iSubItem < Columns().Count()) ColClick(Column(nm->iSubItem));
    Result = 0;
    return true;
  }
  return TListView::CNNotify(Header, Result);
}

void TSortListView::ColClick(TListColumn* Column) {
  FireEvent(OnColumnClick, this, Column);
  if (!FAutoSort || !Column) return;
  FSort.ColumnClicked(Column->Index());
  SortByColumn(FSort.Column, FSort.Ascending);
  FireEvent(OnAfterSort, this);
}

void TSortListView::SortByColumn(int Index, bool Ascending) {
  if (Index < 0) return;
  TListItems& items = Items();
  const int n = items.Count();
  std::vector<std::string> cells(static_cast<size_t>(n));
  std::vector<int> order(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    TListItem* item = items[i];
    cells[static_cast<size_t>(i)] = SortCellText(item->Caption(), StringsToVector(item->SubItems()), Index);
    order[static_cast<size_t>(i)] = i;
  }
  // The order is settled here, where mixed numbers and texts cannot upset
  // the sort; the list view then only follows the ranks.
  SortRowOrder(order, [&](int A, int B) {
    return SortCompareCells(cells[static_cast<size_t>(A)], cells[static_cast<size_t>(B)], Ascending, SystemCompare);
  });
  std::unordered_map<const TListItem*, int> rank;
  for (int pos = 0; pos < n; ++pos) rank[items[order[static_cast<size_t>(pos)]]] = pos;
  CustomSort([&](TListItem* A, TListItem* B, intptr_t) { return rank[A] - rank[B]; }, 0);
}
