#include "widgets/dock/DockLayout.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "rtl/Checked.h"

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

// ---- The dock's rows ----

namespace {

int32_t Add(int32_t A, int32_t B) { return CheckedAdd<int32_t>(A, B); }

bool InRow(const TDockBar& B, int32_t Row) { return B.Row == Row; }

// 64-bit MulDiv rounding half away from zero, 0 for a zero divisor.
int32_t MulDiv32(int32_t A, int32_t B, int32_t C) {
  if (C == 0) return 0;
  int64_t p = int64_t{A} * B;
  int64_t q = (p >= 0) == (C > 0) ? (std::llabs(p) + std::llabs(C) / 2) / std::llabs(C)
                                  : -((std::llabs(p) + std::llabs(C) / 2) / std::llabs(C));
  return static_cast<int32_t>(std::clamp<int64_t>(q, INT32_MIN, INT32_MAX));
}

void Offset(TRectI& R, int32_t DX, int32_t DY) {
  R.Left += DX;
  R.Right += DX;
  R.Top += DY;
  R.Bottom += DY;
}

}  // namespace

int32_t HighestRow(const std::vector<TDockBar>& Bars) {
  int32_t h = -1;
  for (const TDockBar& b : Bars) h = std::max(h, b.Row);
  return h;
}

void RemoveEmptyRows(std::vector<TDockBar>& Bars) {
  int32_t highest = HighestRow(Bars);
  for (int32_t row = 0; row <= highest; ++row) {
    if (std::any_of(Bars.begin(), Bars.end(), [row](const TDockBar& b) { return InRow(b, row); })) continue;
    for (TDockBar& b : Bars)
      if (b.Row > row) --b.Row;
    --highest;
  }
}

std::vector<int32_t> BuildRowSizes(const std::vector<TDockBar>& Bars) {
  std::vector<int32_t> sizes(static_cast<size_t>(std::max(HighestRow(Bars) + 1, 0)), 0);
  for (const TDockBar& b : Bars) {
    if (!b.Shown || b.Row < 0) continue;
    int32_t& s = sizes[static_cast<size_t>(b.Row)];
    s = std::max({s, b.BarSize, 8});
  }
  return sizes;
}

int32_t RowAtPosition(const std::vector<int32_t>& RowSizes, int32_t Pos) {
  int64_t end = 0;
  for (size_t r = 0; r < RowSizes.size(); ++r) {
    if (RowSizes[r] == 0) continue;
    end += int64_t{RowSizes[r]} + 4;
    if (end > Pos) return static_cast<int32_t>(r);
  }
  return static_cast<int32_t>(RowSizes.size());
}

TDragRow DragRowAt(const std::vector<int32_t>& RowSizes, int32_t Pos) {
  int64_t start = 0;
  const size_t n = RowSizes.size();
  for (size_t r = 0; r <= n; ++r) {
    int64_t end;
    if (r == n) {
      end = INT32_MAX;
    } else {
      if (RowSizes[r] == 0) continue;
      end = start + RowSizes[r] + 4;
    }
    if (Pos < start + 5) return {static_cast<int32_t>(r), true};
    if (Pos < end - 5) return {static_cast<int32_t>(r), false};
    start = end;
  }
  return {static_cast<int32_t>(n), false};
}

TDockArrangeResult ArrangeDockBars(std::vector<TDockBar>& Bars, const TDockArrange& O) {
  TDockArrangeResult result;
  if (std::none_of(Bars.begin(), Bars.end(), [](const TDockBar& b) { return b.Shown; })) {
    result.Thickness = O.Designing ? 9 : O.FixAlign ? 1 : 0;
    return result;
  }
  if (O.LimitToOneRow)
    for (TDockBar& b : Bars) b.Row = 0;
  RemoveEmptyRows(Bars);
  // Quicksort by row, then position: equal keys keep no particular order.
  {
    TList order;
    for (TDockBar& b : Bars) order.Add(&b);
    SortListWithData(
        order,
        [](void* A, void* B, void*) {
          auto* a = static_cast<TDockBar*>(A);
          auto* b = static_cast<TDockBar*>(B);
          if (a->Row != b->Row) return a->Row < b->Row ? -1 : 1;
          return a->Pos < b->Pos ? -1 : a->Pos > b->Pos ? 1 : 0;
        },
        nullptr);
    std::vector<TDockBar> sorted;
    sorted.reserve(Bars.size());
    for (int i = 0; i < order.Count(); ++i) sorted.push_back(*static_cast<TDockBar*>(order[i]));
    Bars.swap(sorted);
  }
  // A full-size bar gets its row alone: the others from its row on move down.
  for (int32_t row = 0; row <= HighestRow(Bars); ++row) {
    for (TDockBar& full : Bars) {
      if (full.Row != row || !full.FullSize) continue;
      bool shared = std::any_of(Bars.begin(), Bars.end(), [&](const TDockBar& b) { return &b != &full && b.Row == row; });
      if (!shared) continue;
      for (TDockBar& b : Bars)
        if (&b != &full && b.Row >= row) b.Row = Add(b.Row, 1);
    }
  }
  result.RowSizes = BuildRowSizes(Bars);
  const int32_t rows = static_cast<int32_t>(result.RowSizes.size());
  std::vector<int32_t> work(Bars.size());
  for (int32_t row = 0; row < rows; ++row) {
    std::vector<size_t> in;
    for (size_t i = 0; i < Bars.size(); ++i)
      if (Bars[i].Shown && Bars[i].Row == row) in.push_back(i);
    // Overlapping bars are pushed apart for good.
    int32_t r = 0;
    for (size_t i : in) {
      TDockBar& b = Bars[i];
      if (b.FullSize) {
        b.Pos = 0;
        continue;
      }
      if (b.Pos < r) b.Pos = r;
      r = Add(b.Pos, b.Length);
    }
    for (size_t i : in) work[i] = Bars[i].Pos;
    // Bars past the row's end come back toward its start, never before it.
    r = O.ClientLength;
    for (auto it = in.rbegin(); it != in.rend(); ++it) {
      if (Bars[*it].FullSize) continue;
      int32_t limit = CheckedSub<int32_t>(r, Bars[*it].Length);
      if (work[*it] > limit) work[*it] = limit;
      r = work[*it];
    }
    r = 0;
    for (size_t i : in) {
      if (Bars[i].FullSize) continue;
      if (work[i] < r) work[i] = r;
      r = Add(work[i], Bars[i].Length);
    }
  }
  if (O.Commit)
    for (size_t i = 0; i < Bars.size(); ++i)
      if (Bars[i].Shown) Bars[i].Pos = work[i];
  int32_t start = 0;
  for (int32_t row = 0; row < rows; ++row) {
    int32_t size = result.RowSizes[static_cast<size_t>(row)];
    int32_t thick = size ? Add(size, 4) : 0;
    for (size_t i = 0; i < Bars.size(); ++i) {
      TDockBar& b = Bars[i];
      if (!b.Shown || b.Row != row) continue;
      int32_t along = b.FullSize ? 0 : work[i];
      int32_t length = b.FullSize ? O.ClientLength : b.Length;
      b.Bounds = O.Vertical ? TRectI{start, along, Add(start, thick), Add(along, length)}
                            : TRectI{along, start, Add(along, length), Add(start, thick)};
    }
    start = Add(start, thick);
  }
  result.Thickness = start;
  return result;
}

// ---- Dragging ----

TRectI PlaceOutline(TDockPoint Cursor, TDockPoint Grab, TDockPoint Scale, TDockPoint Size) {
  int32_t left = Cursor.X - MulDiv32(Grab.X, Size.X - 1, Scale.X);
  int32_t top = Cursor.Y - MulDiv32(Grab.Y, Size.Y - 1, Scale.Y);
  return {left, top, left + Size.X, top + Size.Y};
}

bool DockHitTest(TRectI D, TDockPosition Position, TDockPoint Cursor, TDockPoint Grab, TDockPoint Scale,
                 const TRectI& Outline) {
  const bool vertical = Position == TDockPosition::dpLeft || Position == TDockPosition::dpRight;
  // An empty dock is 0 pixels thick: it still catches a drag along its edge.
  if (vertical && D.Width() == 0) ++D.Right;
  if (!vertical && D.Height() == 0) ++D.Bottom;
  // The dock widened by 32 pixels across x and 20 down y, shared out before
  // and after it as the grab point lies in the window.
  const int32_t mx = MulDiv32(32, Grab.X, Scale.X), my = MulDiv32(20, Grab.Y, Scale.Y);
  if (Cursor.X < D.Left + mx - 32 || Cursor.X > D.Right + mx - 1) return false;
  if (vertical && (Cursor.Y < D.Top || Cursor.Y >= D.Bottom)) return false;
  if (Cursor.Y < D.Top + my - 20 || Cursor.Y > D.Bottom + my - 1) return false;
  return Outline.Left < D.Right && D.Left < Outline.Right && Outline.Top < D.Bottom && D.Top < Outline.Bottom;
}

TRectI KeepFloatingOutline(TRectI R, const TRectI& W, TDockPoint Frame, int32_t FrameAndCaptionHeight) {
  const TRectI inner{W.Left + Frame.X + 4, W.Top + Frame.Y + 4, W.Right - Frame.X - 4, W.Bottom - Frame.Y - 4};
  if (R.Top > inner.Bottom) Offset(R, 0, inner.Bottom - R.Top);
  if (R.Bottom < inner.Top) Offset(R, 0, inner.Top - R.Bottom);
  if (R.Left > inner.Right) Offset(R, inner.Right - R.Left, 0);
  if (R.Right < inner.Left) Offset(R, inner.Left - R.Right, 0);
  // The caption stays below the work area's top, where it can be grabbed.
  int32_t minTop = W.Top - FrameAndCaptionHeight + 4;
  if (R.Top < minTop) Offset(R, 0, minTop - R.Top);
  return R;
}

TRectI MoveIntoWorkArea(TRectI R, const TRectI& W) {
  if (R.Right > W.Right) Offset(R, W.Right - R.Right, 0);
  if (R.Bottom > W.Bottom) Offset(R, 0, W.Bottom - R.Bottom);
  if (R.Left < W.Left) Offset(R, W.Left - R.Left, 0);
  if (R.Top < W.Top) Offset(R, 0, W.Top - R.Top);
  return R;
}

TRectI FloatingCaptionRect(const TFloatingFrame& F) {
  if (!F.ShowCaption) return {};
  const int32_t left = F.Frame.Left, top = F.Frame.Top - F.CaptionHeight;
  TRectI r{left, top, F.Size.X - F.Frame.Right, top + F.CaptionHeight - 1};
  return r;
}

TRectI FloatingCloseRect(const TFloatingFrame& F) {
  if (!F.ShowCaption || !F.CloseButton) return {};
  TRectI c = FloatingCaptionRect(F);
  return {c.Right - c.Height(), c.Top, c.Right, c.Bottom};
}

int FloatingHitTest(const TFloatingFrame& F, TDockPoint Pt) {
  auto in = [&](const TRectI& r) { return Pt.X >= r.Left && Pt.X < r.Right && Pt.Y >= r.Top && Pt.Y < r.Bottom; };
  if (F.ShowCaption && in(FloatingCaptionRect(F))) return in(FloatingCloseRect(F)) ? htClose : htClient;
  if (F.Resizable) {
    const int32_t fx = F.Frame.Right, fy = F.Frame.Bottom;
    if (F.Corners) {
      const int32_t corner = F.CaptionHeight + fx - 1;
      bool left = Pt.X < corner, right = Pt.X >= F.Size.X - corner;
      bool top = Pt.Y < corner, bottom = Pt.Y >= F.Size.Y - corner;
      bool onEdge = Pt.X < fx || Pt.X >= F.Size.X - fx || Pt.Y < fy || Pt.Y >= F.Size.Y - fy;
      if (onEdge) {
        if (top && left) return htTopLeft;
        if (top && right) return htTopRight;
        if (bottom && left) return htBottomLeft;
        if (bottom && right) return htBottomRight;
      }
    }
    if (Pt.X < fx) return htLeft;
    if (Pt.X >= F.Size.X - fx) return htRight;
    if (Pt.Y < fy) return htTop;
    if (Pt.Y >= F.Size.Y - fy) return htBottom;
  }
  return htClient;
}

// ---- Toolbar contents ----

int32_t BarThickness(const std::vector<TToolItem>& Items, TBarOrientation O) {
  int32_t t = 8;
  for (const TToolItem& i : Items)
    if (!i.Separator) t = std::max(t, O == TBarOrientation::boVertical ? i.Width : i.Height);
  return t;
}

TToolLayout LayOutControls(std::vector<TToolItem>& Items, TBarOrientation O, int32_t WrapWidth, int32_t RowSize,
                           bool Move) {
  const bool floating = O == TBarOrientation::boFloating, vertical = O == TBarOrientation::boVertical;
  const int32_t topMargin = floating ? 2 : 0, bottomMargin = floating ? 1 : 0;
  const int32_t startMargin = floating ? 4 : 0, endMargin = floating ? 4 : 0;
  const bool wraps = floating && WrapWidth != 0;
  int32_t limit = WrapWidth;
  if (wraps)
    for (const TToolItem& i : Items)
      if (!i.Separator) limit = std::max(limit, Add(i.Width, 8));
  const int32_t B = BarThickness(Items, O);
  const int32_t R = RowSize < 0 ? B : RowSize;
  auto along = [&](const TToolItem& i) { return vertical ? i.Height : i.Width; };
  auto across = [&](const TToolItem& i) { return vertical ? i.Width : i.Height; };

  // Groups end after each separator, the separator in the group it ends.
  struct TGroup {
    size_t First, Last;  // Items[First..Last]
    int32_t Length = 0;
  };
  std::vector<TGroup> groups;
  for (size_t i = 0; i < Items.size(); ++i) {
    if (groups.empty() || Items[groups.back().Last].Separator) groups.push_back({i, i});
    groups.back().Last = i;
    if (!Items[i].Separator) groups.back().Length = Add(groups.back().Length, along(Items[i]));
  }

  TToolLayout result;
  int32_t A = startMargin, C = topMargin, W = A;
  int32_t wBeforeSep = W;  // the extent before the last separator placed
  bool forceNewLine = false;
  for (size_t g = 0; g < groups.size(); ++g) {
    const TGroup& group = groups[g];
    if (wraps) {
      bool fits = !forceNewLine && Add(Add(A, group.Length), endMargin) <= limit;
      if (!fits) {
        A = startMargin;
        if (g > 0) {
          C = Add(C, Add(B, 6));
          TToolItem& sep = Items[groups[g - 1].Last];
          if (sep.Separator) {
            W = wBeforeSep;
            if (Move) {
              sep.Bounds.Right = sep.Bounds.Left;
              result.Dividers.push_back({C, sep.Blank});
            }
          }
        }
      }
    }
    forceNewLine = false;
    for (size_t k = group.First; k <= group.Last; ++k) {
      TToolItem& item = Items[k];
      if (wraps && !item.Separator && Add(Add(A, along(item)), endMargin) > limit) {
        A = startMargin;
        C = Add(C, B);
        forceNewLine = true;
      }
      int32_t length;
      if (item.Separator) {
        wBeforeSep = W;
        length = vertical ? item.SizeVert : item.SizeHorz;
        if (Move)
          item.Bounds = vertical ? TRectI{C, A, Add(C, R), Add(A, length)} : TRectI{A, C, Add(A, length), Add(C, R)};
      } else {
        length = along(item);
        if (Move) {
          int32_t off = Add(C, (R - across(item)) / 2);
          item.Bounds = vertical ? TRectI{off, A, Add(off, item.Width), Add(A, item.Height)}
                                 : TRectI{A, off, Add(A, item.Width), Add(off, item.Height)};
        }
      }
      A = Add(A, length);
      W = std::max(W, A);
    }
  }
  if (Items.empty()) W = startMargin + 8;
  const int32_t alongSize = Add(W, endMargin), acrossSize = Add(Add(C, B), bottomMargin);
  result.Width = vertical ? acrossSize : alongSize;
  result.Height = vertical ? alongSize : acrossSize;
  return result;
}

// ---- Floating resize ----

bool TToolbarResizer::Horizontal() const { return FEdge == htLeft || FEdge == htRight; }

void TToolbarResizer::Begin(int Edge, const std::vector<TToolItem>& Items, TDockPoint Current, TDockPoint Frame,
                            int32_t FrameWidth) {
  FEdge = Edge;
  FFrameWidth = FrameWidth;
  FSizes.clear();
  FChanged = false;
  FLastDirection = 0;
  FWrap = 0;
  std::vector<TToolItem> items = Items;
  auto layout = [&](int32_t wrap) { return LayOutControls(items, TBarOrientation::boFloating, wrap, -1, false); };
  const TToolLayout unwrapped = layout(0);
  FSizes.push_back({unwrapped.Width + Frame.X, unwrapped.Height + Frame.Y});
  const int32_t B = BarThickness(Items, TBarOrientation::boFloating);
  int32_t last = unwrapped.Width;
  for (int32_t w = unwrapped.Width - 1; w >= B + 8; --w) {
    if (w > last) continue;
    TToolLayout l = layout(w);
    last = l.Width;
    if (l.Width != w) continue;
    TDockPoint size{l.Width + Frame.X, l.Height + Frame.Y};
    if (size.Y == FSizes.back().Y) FSizes.back() = size;
    else FSizes.push_back(size);
  }
  std::stable_sort(FSizes.begin(), FSizes.end(), [this](TDockPoint a, TDockPoint b) { return Dim(a) > Dim(b); });
  // The current size, or the candidate nearest to it.
  FCurrent = 0;
  for (size_t i = 0; i < FSizes.size(); ++i)
    if (std::abs(Dim(FSizes[i]) - Dim(Current)) < std::abs(Dim(FSizes[static_cast<size_t>(FCurrent)]) - Dim(Current)))
      FCurrent = static_cast<int>(i);
  FDeadZone = 12;
  const int32_t here = Dim(FSizes[static_cast<size_t>(FCurrent)]);
  if (FCurrent > 0) FDeadZone = std::min(FDeadZone, Dim(FSizes[static_cast<size_t>(FCurrent - 1)]) - here - 1);
  if (static_cast<size_t>(FCurrent) + 1 < FSizes.size())
    FDeadZone = std::min(FDeadZone, here - Dim(FSizes[static_cast<size_t>(FCurrent + 1)]) - 1);
  FDeadZone = std::max(FDeadZone, 0);
  FWrap = FCurrent == 0 ? 0 : FSizes[static_cast<size_t>(FCurrent)].X - 2 * FFrameWidth;
}

TRectI TToolbarResizer::Track(const TRectI& Proposed, const TRectI& Start) {
  if (FSizes.empty()) return Start;
  int32_t distance = 0;
  switch (FEdge) {
    case htLeft: distance = Start.Right - Proposed.Left; break;
    case htRight: distance = Proposed.Right - Start.Left; break;
    case htTop: distance = Start.Bottom - Proposed.Top; break;
    default: distance = Proposed.Bottom - Start.Top; break;
  }
  const int32_t here = Dim(FSizes[static_cast<size_t>(FCurrent)]);
  const int direction = distance > here ? 1 : distance < here ? -1 : 0;
  int chosen = FCurrent;
  if (direction != 0) {
    const bool reversed = FLastDirection != 0 && direction != FLastDirection;
    if ((!FChanged || reversed) && std::abs(distance - here) <= FDeadZone) {
      // Within the dead zone the size stays.
    } else if (direction > 0) {
      // The smallest that still exceeds the cursor, else the largest.
      chosen = 0;
      for (int i = static_cast<int>(FSizes.size()) - 1; i >= 0; --i)
        if (Dim(FSizes[static_cast<size_t>(i)]) > distance) {
          chosen = i;
          break;
        }
    } else {
      // The largest that does not exceed it, else the smallest.
      chosen = static_cast<int>(FSizes.size()) - 1;
      for (int i = 0; i < static_cast<int>(FSizes.size()); ++i)
        if (Dim(FSizes[static_cast<size_t>(i)]) <= distance) {
          chosen = i;
          break;
        }
    }
    FLastDirection = direction;
  }
  FCurrent = chosen;
  const TDockPoint size = FSizes[static_cast<size_t>(chosen)];
  TRectI r;
  switch (FEdge) {
    case htLeft: r = {Start.Right - size.X, Start.Top, Start.Right, Start.Top + size.Y}; break;
    case htRight: r = {Start.Left, Start.Top, Start.Left + size.X, Start.Top + size.Y}; break;
    case htTop: r = {Start.Left, Start.Bottom - size.Y, Start.Left + size.X, Start.Bottom}; break;
    default: r = {Start.Left, Start.Top, Start.Left + size.X, Start.Top + size.Y}; break;
  }
  if (!(r == Start)) FChanged = true;
  // The unwrapped size is the widest; any other wraps at its client width.
  const bool unwrapped = std::none_of(FSizes.begin(), FSizes.end(), [&](TDockPoint s) { return s.X > size.X; });
  FWrap = unwrapped ? 0 : size.X - 2 * FFrameWidth;
  return r;
}
