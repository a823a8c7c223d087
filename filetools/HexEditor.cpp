#include "filetools/HexEditor.h"

#include <algorithm>

#include "rtl/Files.h"
#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"
#include "ui/Forms.h"
#include "ui/Graphics.h"
#include "ui/WinUtil.h"

namespace {

constexpr UINT WM_HEXSTATE = WM_USER + 2;

// Where the user drags a scroll bar's thumb.
int TrackPos(HWND Window, int Bar) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_TRACKPOS;
  GetScrollInfo(Window, Bar, &si);
  return si.nTrackPos;
}

TOemTable SystemOemTable() {
  TOemTable t;
  for (int i = 0; i < 256; ++i) {
    char in[2] = {static_cast<char>(i), 0}, out[2] = {0, 0};
    OemToCharBuffA(in, out, 1);
    t.ToAnsi[static_cast<size_t>(i)] = static_cast<uint8_t>(out[0]);
    CharToOemBuffA(in, out, 1);
    t.ToOem[static_cast<size_t>(i)] = static_cast<uint8_t>(out[0]);
  }
  return t;
}

COLORREF Inverted(TColor C) {
  const COLORREF c = ColorToRGB(C);
  return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
}

}  // namespace

THexEditor::THexEditor(TComponent* AOwner) : TCustomControl(AOwner) {
  static const bool oem = (SetOemTable(SystemOemTable()), true);
  (void)oem;
  FModel = std::make_unique<THexEditorModel>(GetTempPath(), [] { return static_cast<uint32_t>(GetTickCount()); });
  FModel->OnChanged = [this] { Changed(); };
  FModel->OnStateChanged = [this] {
    // Posted, so the handler sees the finished state and several notices
    // of one step arrive as one.
    if (HandleAllocated() && !FNoticePending) {
      FNoticePending = true;
      PostMessageA(Handle(), WM_HEXSTATE, 7, 7);
    }
  };
  Font().SetName("Courier");
  Font().SetSize(12);
  SetColor(FColors.Background);
  SetBounds(0, 0, 400, 300);
  SetTabStop(true);
  SetCursor(crIBeam);
}

THexEditor::~THexEditor() = default;

void THexEditor::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style |= WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP;
}

void THexEditor::InitWnd() {
  TCustomControl::InitWnd();
  if (FModel->FileName() == "---") FModel->CreateEmptyFile("Untitled");
  Measure();
}

bool THexEditor::LoadFromFile(const std::string& FileName) {
  const TCursor old = Screen->Cursor();
  Screen->SetCursor(crHourGlass);
  TScopeGuard restore([&] { Screen->SetCursor(old); });
  return FModel->LoadFromFile(FileName);
}

bool THexEditor::SaveToFile(const std::string& FileName) {
  TCursor old = Screen->Cursor();
  Screen->SetCursor(crHourGlass);
  const bool ok = FModel->SaveToFile(FileName);
  Screen->SetCursor(old);
  return ok;
}

void THexEditor::Measure() {
  if (HandleAllocated()) {
    TWindowDC dc(Handle());
    TSelectObject font(dc.Get(), Font().Handle());
    SIZE w{}, h{};
    GetTextExtentPoint32A(dc.Get(), "w", 1, &w);
    GetTextExtentPoint32A(dc.Get(), "yY", 2, &h);
    FCharW = std::max<int>(1, w.cx);
    FCharH = std::max<int>(1, h.cy);
  }
  FOffsetChars = OffsetCharacters(FOffsetDisplay, FModel->DataSize(), FModel->BytesPerLine());
  FWidths = GridColumnWidths(FModel->BytesPerLine(), FBytesPerColumn, FOffsetChars, FShowMarkerColumn, FCharW);
  FModel->VisibleRows = VisibleRows();
  FScrollX = std::clamp(FScrollX, 0, MaxScrollX());
  UpdateScrollBar();
}

int THexEditor::VisibleRows() { return std::max(1, ClientRect().Bottom / (FCharH + 2)); }

int THexEditor::ColumnLeft(int Col) const {
  int x = 0;
  for (int c = 0; c < Col && c < static_cast<int>(FWidths.size()); ++c) x += FWidths[static_cast<size_t>(c)];
  return x;
}

int THexEditor::ColumnScreenLeft(int Col) const { return ColumnLeft(Col) - (Col >= 2 ? FScrollX : 0); }

int THexEditor::MaxScrollX() { return std::max(0, GridWidth() - ClientRect().Right); }

void THexEditor::SetScrollX(int Value) {
  Value = std::clamp(Value, 0, MaxScrollX());
  if (Value == FScrollX) return;
  FScrollX = Value;
  UpdateScrollBar();
  Invalidate();
  PlaceCaret();
}

bool THexEditor::CellAt(int X, int Y, int& Col, int64_t& Row) {
  if (X < 0 || Y < 0) return false;
  Row = FModel->TopRow + Y / (FCharH + 2);
  // Right of the offsets and markers the columns are scrolled.
  if (X >= FixedWidth()) X += FScrollX;
  int x = 0;
  for (size_t c = 0; c < FWidths.size(); ++c) {
    if (X < x + FWidths[c]) {
      Col = static_cast<int>(c);
      return true;
    }
    x += FWidths[c];
  }
  return false;
}

void THexEditor::Changed() {
  const int chars = OffsetCharacters(FOffsetDisplay, FModel->DataSize(), FModel->BytesPerLine());
  if (chars != FOffsetChars) Measure();
  UpdateScrollBar();
  ScrollToCaret();
  Invalidate();
}

void THexEditor::UpdateScrollBar() {
  if (!HandleAllocated()) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  si.nMax = static_cast<int>(std::min<int64_t>(FModel->RowCount() - 1, INT32_MAX));
  si.nPage = static_cast<UINT>(VisibleRows());
  si.nPos = static_cast<int>(FModel->TopRow);
  SetScrollInfo(Handle(), SB_VERT, &si, TRUE);
  // The bar goes away by itself while every column fits.
  si.nMax = std::max(0, GridWidth() - FixedWidth() - 1);
  si.nPage = static_cast<UINT>(std::max(0, ClientRect().Right - FixedWidth()));
  si.nPos = FScrollX;
  SetScrollInfo(Handle(), SB_HORZ, &si, TRUE);
}

void THexEditor::ScrollToCaret() {
  const int vis = VisibleRows();
  int64_t top = FModel->TopRow;
  if (FModel->Row() < top) top = FModel->Row();
  if (FModel->Row() >= top + vis) top = FModel->Row() - vis + 1;
  top = std::clamp<int64_t>(top, 0, std::max<int64_t>(0, FModel->RowCount() - vis));
  if (top != FModel->TopRow) {
    FModel->TopRow = static_cast<int>(top);
    UpdateScrollBar();
    Invalidate();
  }
  const int col = FModel->Col();
  if (col >= 2 && col < static_cast<int>(FWidths.size())) {
    const int left = ColumnLeft(col), right = left + FWidths[static_cast<size_t>(col)];
    int x = FScrollX;
    if (right - x > ClientRect().Right) x = right - ClientRect().Right;
    if (left - x < FixedWidth()) x = left - FixedWidth();
    SetScrollX(x);
  }
  PlaceCaret();
}

void THexEditor::MakeCaret() {
  if (!HandleAllocated() || !Focused()) return;
  if (FHasCaret) DestroyCaret();
  const TCaretStyle style = AutoCaretMode ? (FModel->InsertMode() ? TCaretStyle::csLeftLine : TCaretStyle::csFull)
                                          : FCaretStyle;
  CreateCaret(Handle(), nullptr, style == TCaretStyle::csLeftLine ? 2 : FCharW,
              style == TCaretStyle::csBottomLine ? 2 : FCharH);
  FHasCaret = true;
  SetCaretPos(-50, -50);
  ShowCaret(Handle());
  PlaceCaret();
}

void THexEditor::PlaceCaret() {
  if (!FHasCaret) return;
  const int64_t r = FModel->Row() - FModel->TopRow;
  if (r < 0 || r >= VisibleRows()) {
    SetCaretPos(-50, -50);
    return;
  }
  const bool bottom = !AutoCaretMode && FCaretStyle == TCaretStyle::csBottomLine;
  const int x = ColumnScreenLeft(FModel->Col());
  if (x < FixedWidth()) {
    SetCaretPos(-50, -50);
    return;
  }
  SetCaretPos(x, static_cast<int>(r) * (FCharH + 2) + (bottom ? FCharH - 2 : 0));
}

void THexEditor::Paint(TCanvas& Canvas) {
  HDC dc = Canvas.Handle();
  TSelectObject font(dc, Font().Handle());
  const TRectI client = ClientRect();
  THexEditorModel& m = *FModel;
  const int N = m.BytesPerLine(), rowH = FCharH + 2;
  const int64_t size = m.DataSize(), rows = m.RowCount();
  const COLORREF bg = ColorToRGB(FColors.Background), fontColor = ColorToRGB(Font().Color());
  // Scrolled cells are cut off where the offsets and markers end.
  const int fixedW = FixedWidth();
  int clipLeft = 0;
  auto cell = [&](int x, int y, int w, const std::string& text, COLORREF fg, COLORREF back) {
    RECT rc{std::max(x, clipLeft), y, x + w, y + rowH};
    if (rc.left >= rc.right) return;
    SetTextColor(dc, fg);
    SetBkColor(dc, back);
    ExtTextOutA(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &rc, text.data(), static_cast<UINT>(text.size()), nullptr);
  };
  const int twin = m.TwinCol(m.Col());
  RECT twinRect{};
  bool twinShown = false;
  int y = 0;
  for (int64_t r = m.TopRow; y < client.Bottom; ++r, y += rowH) {
    int x = 0;
    for (int c = 0; c < static_cast<int>(FWidths.size()); ++c) {
      const int w = FWidths[static_cast<size_t>(c)];
      x = ColumnScreenLeft(c);
      clipLeft = c >= 2 ? fixedW : 0;
      if (x + w <= clipLeft || x >= client.Right) {
        x += w;
        continue;
      }
      if (r >= rows) {
        cell(x, y, w, "", fontColor, bg);
      } else if (size == 0) {
        cell(x, y, w, c == 0 && r == 0 ? OffsetText(FOffsetDisplay, 0, FOffsetChars, OffsetSeparator) : "   ",
             ColorToRGB(FColors.Offset), bg);
      } else if (c == 0) {
        cell(x, y, w, OffsetText(FOffsetDisplay, r * N, FOffsetChars, OffsetSeparator), ColorToRGB(FColors.Offset), bg);
      } else if (c == 1) {
        int marker = -1;
        for (int i = 0; i < 10; ++i)
          if (m.Marker(i) == r) marker = i;
        if (marker >= 0)
          cell(x, y, w, std::to_string(marker), ColorToRGB(FColors.PositionText), ColorToRGB(FColors.PositionBackground));
        else
          cell(x, y, w, " ", fontColor, bg);
      } else {
        const int64_t p = m.CellByte(c, r);
        if (p < 0 || p >= size) {
          cell(x, y, w, " ", fontColor, bg);
        } else {
          const uint8_t b = m.ByteAt(p);
          const bool hex = m.IsHexCol(c);
          std::string text(1, ' ');
          if (hex) {
            const bool high = (c - 2) % 2 == (m.SwapNibbles ? 1 : 0);
            text[0] = "0123456789ABCDEF"[high ? b >> 4 : b & 15];
          } else {
            text[0] = static_cast<char>(TranslateForDisplay(m.Translation, b, m.MaskWhiteSpaces, m.MaskChar));
          }
          COLORREF fg, back = bg;
          const bool changed = !m.InsertMode() && m.Changed(p);
          const TColor group = ((c - 2) / (2 * FBytesPerColumn)) % 2 == 0 ? FColors.OddColumn : FColors.EvenColumn;
          if (changed) {
            fg = ColorToRGB(FColors.ChangedText), back = ColorToRGB(FColors.ChangedBackground);
          } else {
            fg = hex ? ColorToRGB(group) : fontColor;
          }
          if (m.IsSelected(p)) {
            std::swap(fg, back);
            if (hex && !changed) fg = Inverted(group);
          }
          cell(x, y, w, text, fg, back);
        }
      }
      if (r == m.Row() && c == twin && size > 0 && x >= fixedW) {
        twinRect = RECT{x, y, x + FCharW, y + rowH};
        twinShown = true;
      }
      x += w;
    }
    clipLeft = 0;
    x = std::max(x, fixedW);
    if (x < client.Right) cell(x, y, client.Right - x, "", fontColor, bg);
  }
  if (twinShown && Focused()) {
    if (FocusFrame) {
      DrawFocusRect(dc, &twinRect);
    } else {
      TOwnedGdiObject frame(CreateSolidBrush(ColorToRGB(FColors.CursorFrame)));
      FrameRect(dc, &twinRect, static_cast<HBRUSH>(frame.Get()));
    }
  }
  PlaceCaret();
}

void THexEditor::FontChanged() {
  TCustomControl::FontChanged();
  Measure();
  if (FHasCaret) MakeCaret();
  Invalidate();
}

void THexEditor::Resize() {
  TCustomControl::Resize();
  FModel->VisibleRows = VisibleRows();
  FScrollX = std::clamp(FScrollX, 0, MaxScrollX());
  UpdateScrollBar();
  Invalidate();
}

void THexEditor::SetBytesPerLine(int Value) {
  FModel->SetBytesPerLine(Value);
  Measure();
  ScrollToCaret();
  Invalidate();
}

void THexEditor::SetBytesPerColumn(int Value) {
  FBytesPerColumn = std::max(1, Value);
  Measure();
  Invalidate();
}

void THexEditor::SetOffsetDisplay(TOffsetDisplayStyle Value) {
  FOffsetDisplay = Value;
  Measure();
  Invalidate();
}

void THexEditor::SetTranslation(TTranslationType Value) {
  FModel->Translation = Value;
  Invalidate();
}

void THexEditor::SetShowMarkerColumn(bool Value) {
  FShowMarkerColumn = Value;
  Measure();
  Invalidate();
}

void THexEditor::SetCaretStyle(TCaretStyle Value) {
  FCaretStyle = Value;
  MakeCaret();
}

void THexEditor::SetNoSizeChange(bool Value) {
  const bool allow = FModel->AllowInsertMode();
  FModel->SetNoSizeChange(Value);
  FModel->SetAllowInsertMode(allow);
}

void THexEditor::SetColors(const THexColors& Value) {
  FColors = Value;
  SetColor(FColors.Background);
  Invalidate();
}

LRESULT THexEditor::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  THexEditorModel& m = *FModel;
  switch (Msg) {
    case WM_HEXSTATE:
      FNoticePending = false;
      if (WParam == 7) FireEvent(OnStateChanged, this);
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (WantTabs ? DLGC_WANTTAB : 0);
    case WM_SETFOCUS: {
      LRESULT r = TCustomControl::WndProc(Msg, WParam, LParam);
      MakeCaret();
      Invalidate();
      return r;
    }
    case WM_KILLFOCUS:
      if (FHasCaret) {
        HideCaret(Handle());
        DestroyCaret();
        FHasCaret = false;
      }
      m.Selecting = false;
      Invalidate();
      break;
    case WM_KEYDOWN: {
      LRESULT r = TCustomControl::WndProc(Msg, WParam, LParam);  // OnKeyDown first
      const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
      FAltReleased = false;
      THexKey key = THexKey::Other;
      int digit = 0;
      switch (WParam) {
        case VK_INSERT: key = THexKey::Insert; break;
        case VK_BACK: key = THexKey::Back; break;
        case VK_DELETE: key = THexKey::Delete; break;
        case VK_LEFT: key = THexKey::Left; break;
        case VK_RIGHT: key = THexKey::Right; break;
        case VK_UP: key = THexKey::Up; break;
        case VK_DOWN: key = THexKey::Down; break;
        case VK_PRIOR: key = THexKey::PgUp; break;
        case VK_NEXT: key = THexKey::PgDn; break;
        case VK_HOME: key = THexKey::Home; break;
        case VK_END: key = THexKey::End; break;
        case VK_TAB: key = THexKey::Tab; break;
        case 'T': key = THexKey::T; break;
        case VK_SHIFT: key = THexKey::Shift; break;
        case 'Z':
          if (ctrl && !m.ReadOnlyView) m.Undo();
          return r;
        default:
          if (WParam >= '0' && WParam <= '9') key = THexKey::Digit, digit = static_cast<int>(WParam - '0');
      }
      if (key == THexKey::Insert) {
        m.KeyDown(key, shift, ctrl);
        MakeCaret();
      } else if (key != THexKey::Other) {
        m.KeyDown(key, shift, ctrl, digit);
      }
      ScrollToCaret();
      return r;
    }
    case WM_KEYUP:
      if (WParam == VK_SHIFT) m.KeyUp(THexKey::Shift);
      FAltReleased = WParam == VK_MENU;
      break;
    case WM_SYSKEYUP: FAltReleased = WParam == VK_MENU; break;
    case WM_CHAR: {
      char c = static_cast<char>(WParam);
      FireEvent(OnKeyPress, this, c);
      // Control characters (Backspace, Tab, Ctrl+letters) are keys, not typing.
      if (c != 0 && static_cast<uint8_t>(c) >= 32) m.KeyPress(static_cast<uint8_t>(c), FAltReleased);
      FAltReleased = false;
      ScrollToCaret();
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus();
      m.ClearSelection();
      m.Selecting = Msg == WM_LBUTTONDOWN;
      SetCapture(Handle());
      [[fallthrough]];
    }
    case WM_MOUSEMOVE: {
      if (Msg == WM_MOUSEMOVE && !(WParam & MK_LBUTTON)) break;
      int col;
      int64_t row;
      const int x = static_cast<short>(LOWORD(LParam)), y = static_cast<short>(HIWORD(LParam));
      if (CellAt(x, std::max(0, y), col, row) && col >= 2) {
        if (col == 2 * m.BytesPerLine() + 2) col = std::max(2, col - 1);  // the spacer
        if (col != m.Col() || row != m.Row()) m.MoveTo(col, std::min(row, m.RowCount() - 1));
        ScrollToCaret();
      }
      return 0;
    }
    case WM_LBUTTONUP:
      ReleaseCapture();
      m.Selecting = GetKeyState(VK_SHIFT) < 0;
      return 0;
    case WM_MOUSEWHEEL: {
      const int delta = static_cast<short>(HIWORD(WParam));
      const int64_t top = std::clamp<int64_t>(m.TopRow - delta / 40, 0, std::max<int64_t>(0, m.RowCount() - VisibleRows()));
      m.TopRow = static_cast<int>(top);
      UpdateScrollBar();
      Invalidate();
      return 0;
    }
    case WM_HSCROLL: {
      const int page = std::max(FCharW, ClientRect().Right - FixedWidth() - FCharW);
      int x = FScrollX;
      switch (LOWORD(WParam)) {
        case SB_LINELEFT: x -= FCharW; break;
        case SB_LINERIGHT: x += FCharW; break;
        case SB_PAGELEFT: x -= page; break;
        case SB_PAGERIGHT: x += page; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: x = TrackPos(Handle(), SB_HORZ); break;
        case SB_LEFT: x = 0; break;
        case SB_RIGHT: x = MaxScrollX(); break;
        default: break;
      }
      SetScrollX(x);
      return 0;
    }
    case WM_VSCROLL: {
      const int vis = VisibleRows();
      int64_t top = m.TopRow;
      switch (LOWORD(WParam)) {
        case SB_LINEUP: --top; break;
        case SB_LINEDOWN: ++top; break;
        case SB_PAGEUP: top -= vis - 1; break;
        case SB_PAGEDOWN: top += vis - 1; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: top = TrackPos(Handle(), SB_VERT); break;
        case SB_TOP: top = 0; break;
        case SB_BOTTOM: top = m.RowCount(); break;
        default: break;
      }
      m.TopRow = static_cast<int>(std::clamp<int64_t>(top, 0, std::max<int64_t>(0, m.RowCount() - vis)));
      UpdateScrollBar();
      Invalidate();
      return 0;
    }
    default: break;
  }
  return TCustomControl::WndProc(Msg, WParam, LParam);
}

int RemoveStaleHexWorkingCopies(const std::string& Folder) {
  const std::string folder = IncludeTrailingBackslash(Trim(Folder));
  int removed = 0;
  WIN32_FIND_DATAA found;
  TOwnedFind search(FindFirstFileA((folder + "prbw*.PWHT").c_str(), &found));
  if (!search) return 0;
  do {
    uint32_t owner = 0;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    if (!HexWorkingCopyOwner(found.cFileName, owner)) continue;
    // Its owner, while it runs, holds the copy open without leave to delete
    // it, so the delete fails; the id in the name may be a new process's.
    if (DeleteFileA((folder + found.cFileName).c_str())) ++removed;
  } while (FindNextFileA(search.Get(), &found));
  return removed;
}
