#include "filetools/HexDump.h"

#include <algorithm>

#include "rtl/WinScope.h"
#include "rtl/win32.h"
#include "ui/ExtCtrls.h"
#include "ui/Graphics.h"
#include "ui/WinUtil.h"

THexDump::THexDump(TComponent* AOwner) : THexDump(AOwner, false) {}

THexDump::THexDump(TComponent* AOwner, bool Offsets) : TCustomControl(AOwner), FOffsets(Offsets) {
  SetColor(clWhite);
  SetBounds(0, 0, 300, 200);
}

void THexDump::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style |= WS_VSCROLL | WS_BORDER;
}

void THexDump::InitWnd() {
  TCustomControl::InitWnd();
  Relayout();
}

void THexDump::SetAddress(const void* Value) {
  FAddress = static_cast<const uint8_t*>(Value);
  Invalidate();
}

void THexDump::SetDataSize(int32_t Value) {
  FDataSize = std::max(0, Value);
  Relayout();
  Invalidate();
}

void THexDump::SetShowAddress(bool Value) {
  FShowAddress = Value;
  Relayout();
  Invalidate();
}

void THexDump::SetShowCharacters(bool Value) {
  FShowCharacters = Value;
  Relayout();
  Invalidate();
}

void THexDump::FontChanged() {
  TCustomControl::FontChanged();
  Relayout();
  Invalidate();
}

void THexDump::Resize() {
  TCustomControl::Resize();
  Relayout();
}

void THexDump::Relayout() {
  if (HandleAllocated()) {
    TWindowDC dc(Handle());
    TSelectObject font(dc.Get(), Font().Handle());
    SIZE a{}, d{};
    GetTextExtentPoint32A(dc.Get(), "A", 1, &a);
    GetTextExtentPoint32A(dc.Get(), "D", 1, &d);
    FLineH = a.cy + 2;
    FCharW = std::max<int>(1, d.cx + (FOffsets ? 0 : 1));
  }
  const TRectI r = ClientRect();
  FLayout = HexDumpLayout(r.Right, r.Bottom, FCharW, FLineH, FShowAddress ? HexDumpAddressColumns(FOffsets) : 0,
                          FShowCharacters, FDataSize);
  FTopLine = std::clamp<int64_t>(FTopLine, 0, std::max<int64_t>(0, FLayout.LineCount - 1));
  if (HandleAllocated()) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMax = static_cast<int>(std::max<int64_t>(0, FLayout.LineCount - 1));
    si.nPos = static_cast<int>(FTopLine);
    SetScrollInfo(Handle(), SB_VERT, &si, TRUE);
  }
}

std::string THexDump::LineAddressText(int64_t Line) const {
  return HexDumpAddressText(FAddress + Line * FLayout.BytesPerLine);
}

std::string THexDumpEx::LineAddressText(int64_t Line) const {
  return HexDumpOffsetText(Line * Layout().BytesPerLine);
}

void THexDump::Paint(TCanvas& Canvas) {
  HDC dc = Canvas.Handle();
  const TRectI client = ClientRect();
  {
    TOwnedGdiObject back(CreateSolidBrush(ColorToRGB(Color())));
    RECT all{client.Left, client.Top, client.Right, client.Bottom};
    FillRect(dc, &all, static_cast<HBRUSH>(back.Get()));
  }
  TSelectObject font(dc, Font().Handle());
  SetBkMode(dc, TRANSPARENT);
  const int addrW = FShowAddress ? HexDumpAddressColumns(FOffsets) * FCharW : 0;
  const int bpl = FLayout.BytesPerLine;
  for (int i = 0; i < FLayout.VisibleLines; ++i) {
    const int64_t line = FTopLine + i;
    if (line >= FLayout.LineCount || !FAddress) continue;  // cleared by the fill above
    const int y = i * FLineH;
    if (FShowAddress) {
      const std::string a = LineAddressText(line);
      SetTextColor(dc, ColorToRGB(AddressColor));
      RECT box{0, y, addrW, y + FLineH};
      ExtTextOutA(dc, 0, y, ETO_CLIPPED, &box, a.data(), static_cast<UINT>(a.size()), nullptr);
    }
    int n = bpl;
    if (line == FLayout.LineCount - 1 && FDataSize % bpl) n = FDataSize % bpl;
    const uint8_t* p = FAddress + line * bpl;
    const std::string hex = HexDumpHexText(p, n);
    int tab = 3 * FCharW;
    SetTextColor(dc, ColorToRGB(HexDataColor));
    TabbedTextOutA(dc, addrW, y, hex.data(), static_cast<int>(hex.size()), 1, &tab, addrW);
    if (FShowCharacters) {
      SetTextColor(dc, ColorToRGB(AnsiCharColor));
      TextOutA(dc, bpl * 3 * FCharW + addrW, y, reinterpret_cast<const char*>(p), n);
    }
  }
  // The current line's mark: a strip at the left.
  const int64_t cur = FCurrentLine - FTopLine;
  if (FAddress && cur >= 0 && cur < FLayout.VisibleLines && FLayout.LineCount > 0) {
    RECT strip{0, static_cast<int>(cur) * FLineH, 2, static_cast<int>(cur + 1) * FLineH};
    FillRect(dc, &strip, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
}

void THexDump::SetTop(int64_t Top) {
  Top = std::clamp<int64_t>(Top, 0, std::max<int64_t>(0, FLayout.LineCount - 1));
  if (Top == FTopLine) return;
  const int64_t by = Top - FTopLine;
  FTopLine = Top;
  if (HandleAllocated()) {
    if (by == 1 || by == -1) {
      ScrollWindowEx(Handle(), 0, static_cast<int>(-by * FLineH), nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
    } else {
      Invalidate();
    }
    SetScrollPos(Handle(), SB_VERT, static_cast<int>(FTopLine), TRUE);
  }
}

void THexDump::SetCurrentLine(int64_t Value) {
  FCurrentLine = std::clamp<int64_t>(Value, 0, std::max<int64_t>(0, FLayout.LineCount - 1));
  if (FCurrentLine < FTopLine)
    SetTop(FCurrentLine);
  else if (FCurrentLine >= FTopLine + FLayout.VisibleLines - 1)
    SetTop(FCurrentLine - FLayout.VisibleLines + 2);
  Invalidate();
}

LRESULT THexDump::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_VSCROLL: {
      int64_t pos = HIWORD(WParam);
      if (LOWORD(WParam) == SB_THUMBTRACK || LOWORD(WParam) == SB_THUMBPOSITION) {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_TRACKPOS;
        GetScrollInfo(Handle(), SB_VERT, &si);
        pos = si.nTrackPos;
      }
      static const int codes[] = {0, 1, 2, 3, 5, 4};  // SB_LINEUP .. SB_THUMBTRACK
      const int code = LOWORD(WParam) <= SB_THUMBTRACK ? codes[LOWORD(WParam)] : 8;
      SetTop(HexDumpScroll(FTopLine, code, pos, FLayout.VisibleLines, FLayout.LineCount));
      return 0;
    }
    case WM_KEYDOWN:
      if (FAddress) {
        switch (WParam) {
          case VK_PRIOR: SetCurrentLine(FCurrentLine - FLayout.VisibleLines); return 0;
          case VK_NEXT: SetCurrentLine(FCurrentLine + FLayout.VisibleLines); return 0;
          case VK_END: SetCurrentLine(FLayout.LineCount - 1); return 0;
          case VK_HOME: SetCurrentLine(0); return 0;
          case VK_UP: SetCurrentLine(FCurrentLine - 1); return 0;
          case VK_DOWN: SetCurrentLine(FCurrentLine + 1); return 0;
          default: break;
        }
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      SetFocus();
      if (Msg == WM_LBUTTONDOWN && FAddress) SetCurrentLine(FTopLine + static_cast<short>(HIWORD(LParam)) / FLineH);
      return 0;
    case WM_MOUSEWHEEL:
      SetTop(FTopLine - static_cast<short>(HIWORD(WParam)) / 40);
      return 0;
    default: break;
  }
  return TCustomControl::WndProc(Msg, WParam, LParam);
}

THexDumpEx* CreateHexDumpEx(TPanel* Panel) {
  auto* d = new THexDumpEx(Panel);
  d->SetParent(Panel);
  d->Font().SetName("FixedSys");
  d->SetShowCharacters(true);
  d->SetAlign(TAlign::alClient);
  return d;
}
