#include "widgets/DockLayout.h"

#include <algorithm>
#include <limits>

int32_t DragHandleSize(TDragHandleStyle Style) {
  switch (Style) {
    case TDragHandleStyle::dhDouble: return 9;
    case TDragHandleStyle::dhSingle: return 6;
    case TDragHandleStyle::dhNone: break;
  }
  return 0;
}

TFrameSize DockedFrameSize(bool Vertical, TDragHandleStyle Style) {
  TFrameSize f{2, 2, 2, 2};
  (Vertical ? f.Top : f.Left) += DragHandleSize(Style);
  return f;
}

namespace {

// Swaps in place through Exchange: an owning list must not see its items
// replaced (that would free them).
void QuickSort(TList& Items, int L, int R, const TListSortCompareData& Compare, void* Data) {
  while (L < R) {
    int i = L, j = R;
    void* pivot = Items.Items(L + (R - L) / 2);
    do {
      while (Compare(Items.Items(i), pivot, Data) < 0) ++i;
      while (Compare(Items.Items(j), pivot, Data) > 0) --j;
      if (i <= j) {
        if (i != j) Items.Exchange(i, j);
        ++i;
        --j;
      }
    } while (i <= j);
    // The smaller side recursively, the larger in the loop: depth stays logarithmic.
    if (j - L < R - i) {
      QuickSort(Items, L, j, Compare, Data);
      L = i;
    } else {
      QuickSort(Items, i, R, Compare, Data);
      R = j;
    }
  }
}

int64_t Overlap(const TRectI& A, const TRectI& B) {
  int64_t w = int64_t{std::min(A.Right, B.Right)} - std::max(A.Left, B.Left);
  int64_t h = int64_t{std::min(A.Bottom, B.Bottom)} - std::max(A.Top, B.Top);
  return w > 0 && h > 0 ? w * h : 0;
}

int64_t Distance(const TRectI& A, const TRectI& B) {
  int64_t dx = std::max<int64_t>({0, int64_t{B.Left} - A.Right, int64_t{A.Left} - B.Right});
  int64_t dy = std::max<int64_t>({0, int64_t{B.Top} - A.Bottom, int64_t{A.Top} - B.Bottom});
  return dx * dx + dy * dy;
}

}  // namespace

void SortListWithData(TList& List, const TListSortCompareData& Compare, void* Data) {
  if (List.Count() < 2) return;
  QuickSort(List, 0, List.Count() - 1, Compare, Data);
}

TRectI NearestWorkArea(const std::vector<TMonitorArea>& Monitors, const TRectI& R, const TRectI& Fallback) {
  const TMonitorArea* best = nullptr;
  int64_t bestOverlap = 0, bestDistance = std::numeric_limits<int64_t>::max();
  for (const TMonitorArea& m : Monitors) {
    int64_t o = Overlap(m.Bounds, R), d = Distance(m.Bounds, R);
    if (!best || o > bestOverlap || (o == 0 && bestOverlap == 0 && d < bestDistance)) {
      best = &m;
      bestOverlap = o;
      bestDistance = d;
    }
  }
  return best ? best->WorkArea : Fallback;
}
