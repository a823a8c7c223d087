#include "widgets/TabbedListView.h"

#include <algorithm>
#include <string>

#include "rtl/StringList.h"
#include "rtl/WinScope.h"

namespace {

// The text of cell Column of Item (0 the caption); "" past its sub-items.
std::string CellText(TListItem& Item, int Column) {
  if (Column == 0) return Item.Caption();
  const TStrings& subs = Item.SubItems();
  return Column - 1 < subs.Count() ? subs.Get(Column - 1) : std::string();
}

int32_t TextWidth(HDC DC, const std::string& Text, size_t Length) {
  SIZE size{};
  GetTextExtentPoint32A(DC, Text.c_str(), static_cast<int>(Length), &size);
  return size.cx;
}

}  // namespace

TTabbedListView::TTabbedListView(TComponent* AOwner) : TSortListView(AOwner) {}

int32_t TTabbedListView::TabStop(int Index) const {
  if (Index < 0 || static_cast<size_t>(Index) >= FWidestLabel.size()) return 0;
  return FWidestLabel[static_cast<size_t>(Index)] + TabGap;
}

void TTabbedListView::MeasureLabels(HDC DC) {
  TListItems& items = Items();
  const int count = items.Count();
  const void* first = count ? items[0] : nullptr;
  if (count < FMeasuredRows || first != FFirstRow) {
    FWidestLabel.clear();
    FMeasuredRows = 0;
  }
  FFirstRow = first;
  FWidestLabel.resize(static_cast<size_t>(std::max(Columns().Count(), 1)), 0);
  for (int row = FMeasuredRows; row < count; ++row) {
    for (size_t column = 0; column < FWidestLabel.size(); ++column) {
      const std::string text = CellText(*items[row], static_cast<int>(column));
      const size_t tab = text.find('\t');
      if (tab != std::string::npos) FWidestLabel[column] = std::max(FWidestLabel[column], TextWidth(DC, text, tab));
    }
  }
  FMeasuredRows = count;
}

bool TTabbedListView::DrawTabbedCell(const NMLVCUSTOMDRAW& Draw) {
  const int row = static_cast<int>(Draw.nmcd.dwItemSpec);
  const int column = Draw.iSubItem;
  TListItem* item = row >= 0 && row < Items().Count() ? Items()[row] : nullptr;
  const std::string text = item ? CellText(*item, column) : std::string();
  const size_t tab = text.find('\t');
  if (tab == std::string::npos) return false;
  RECT cell{};
  cell.top = column;
  cell.left = column == 0 ? LVIR_LABEL : LVIR_BOUNDS;
  if (!SendMessageA(FHandle, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell)))
    return false;
  HDC dc = Draw.nmcd.hdc;
  // The colours the control gives a selected row: the highlight while the
  // list has the focus, the button face after it when it keeps showing it.
  const bool selected = SendMessageA(FHandle, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) != 0;
  const bool focused = GetFocus() == FHandle;
  const bool showSelection = selected && (focused || !HideSelection());
  const COLORREF back = showSelection ? GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW);
  const COLORREF fore =
      showSelection ? GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT) : GetSysColor(COLOR_WINDOWTEXT);
  TOwnedGdiObject brush(CreateSolidBrush(back));
  FillRect(dc, &cell, static_cast<HBRUSH>(brush.Get()));
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour = SetTextColor(dc, fore);
  const int32_t stop = TabStop(column);
  RECT label{cell.left + CellMargin, cell.top, std::min<LONG>(cell.left + CellMargin + stop - TabGap / 2, cell.right),
             cell.bottom};
  RECT value{std::min<LONG>(cell.left + CellMargin + stop, cell.right), cell.top, cell.right - CellMargin / 2,
             cell.bottom};
  const UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  DrawTextA(dc, text.c_str(), static_cast<int>(tab), &label, flags);
  const std::string rest = text.substr(tab + 1);
  DrawTextA(dc, rest.c_str(), static_cast<int>(rest.size()), &value, flags | DT_EXPANDTABS);
  SetTextColor(dc, oldColour);
  SetBkMode(dc, oldMode);
  return true;
}

bool TTabbedListView::CNNotify(NMHDR* Header, LRESULT& Result) {
  if (Header->code != NM_CUSTOMDRAW || Header->hwndFrom != FHandle) return TSortListView::CNNotify(Header, Result);
  auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(Header);
  switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      MeasureLabels(draw->nmcd.hdc);
      Result = CDRF_NOTIFYITEMDRAW;
      return true;
    case CDDS_ITEMPREPAINT:
      Result = CDRF_NOTIFYSUBITEMDRAW;
      return true;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
      Result = DrawTabbedCell(*draw) ? CDRF_SKIPDEFAULT : CDRF_DODEFAULT;
      return true;
    default:
      Result = CDRF_DODEFAULT;
      return true;
  }
}
