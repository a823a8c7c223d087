#include "ui/Graphics.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "rtl/Strings.h"
#include "rtl/WinScope.h"
#include "ui/BmpFormat.h"
#include "ui/EmfFormat.h"
#include "ui/WinUtil.h"

const TIdentMap FontStyleIdents = {"TFontStyle", {{"fsBold", 0}, {"fsItalic", 1}, {"fsUnderline", 2}, {"fsStrikeOut", 3}}};
const TIdentMap PenStyleIdents = {"TPenStyle",
                                  {{"psSolid", 0}, {"psDash", 1}, {"psDot", 2}, {"psDashDot", 3}, {"psDashDotDot", 4},
                                   {"psClear", 5}, {"psInsideFrame", 6}}};
const TIdentMap BrushStyleIdents = {"TBrushStyle",
                                    {{"bsSolid", 0}, {"bsClear", 1}, {"bsHorizontal", 2}, {"bsVertical", 3},
                                     {"bsFDiagonal", 4}, {"bsBDiagonal", 5}, {"bsCross", 6}, {"bsDiagCross", 7}}};

int32_t ScreenPixelsPerInch() {
  static int32_t ppi = [] {
    TWindowDC screen(nullptr);
    int v = screen.Get() ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 96;
    return v > 0 ? v : 96;
  }();
  return ppi;
}

// ---- TGraphicsObject ----

TGraphicsObject::~TGraphicsObject() { FreeHandle(); }

void TGraphicsObject::FreeHandle() { FHandle.Reset(); }

void TGraphicsObject::Changed() {
  // Listeners deselect the old handle (and may ask for the new one) first;
  // only then can the old one really be freed.
  const TOwnedGdiObject old(FHandle.Release());
  FireEvent(OnChange, this);
}

// ---- TFont ----

TFont::TFont() = default;

const TPropertyTable& TFont::ClassProperties() {
  static const TPropertyTableOf<TFont> t("TFont", nullptr, [](auto& p) {
    p.String("Name", [](TFont& f) { return f.Name(); }, [](TFont& f, const std::string& v) { f.SetName(v); });
    p.Integer("Height", [](TFont& f) { return f.Height(); }, [](TFont& f, int32_t v) { f.SetHeight(v); });
    p.Integer("Size", [](TFont& f) { return f.Size(); }, [](TFont& f, int32_t v) { f.SetSize(v); });
    p.Set("Style", FontStyleIdents, [](TFont& f) { return f.Style(); }, [](TFont& f, uint64_t v) { f.SetStyle(static_cast<TFontStyles>(v)); });
    p.Ident("Color", ColorIdents, [](TFont& f) { return f.Color(); }, [](TFont& f, TColor v) { f.SetColor(v); });
    p.Integer("Charset", [](TFont& f) { return f.Charset(); }, [](TFont& f, uint8_t v) { f.SetCharset(v); });
  });
  return t;
}
const TPropertyTable* TFont::PropertyTable() const { return &ClassProperties(); }

void TFont::Assign(const TPersistent& Source) {
  if (auto* f = dynamic_cast<const TFont*>(&Source)) {
    if (f == this) return;
    FName = f->FName;
    FHeight = f->FHeight;
    FStyle = f->FStyle;
    FColor = f->FColor;
    FCharset = f->FCharset;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

HFONT TFont::Handle() {
  if (!FHandle) {
    LOGFONTA lf{};
    lf.lfHeight = FHeight;
    lf.lfWeight = (FStyle & fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (FStyle & fsItalic) ? 1 : 0;
    lf.lfUnderline = (FStyle & fsUnderline) ? 1 : 0;
    lf.lfStrikeOut = (FStyle & fsStrikeOut) ? 1 : 0;
    lf.lfCharSet = FCharset;
    lf.lfQuality = DEFAULT_QUALITY;
    lstrcpynA(lf.lfFaceName, FName.c_str(), LF_FACESIZE);
    FHandle.Reset(CreateFontIndirectA(&lf));
  }
  return static_cast<HFONT>(FHandle.Get());
}

void TFont::SetHandle(HFONT Font) {
  LOGFONTA lf{};
  if (!Font || !GetObjectA(Font, sizeof lf, &lf)) return;
  FName = lf.lfFaceName;
  FHeight = lf.lfHeight;
  FStyle = (lf.lfWeight >= FW_BOLD ? uint32_t{fsBold} : 0u) | (lf.lfItalic ? uint32_t{fsItalic} : 0u) | (lf.lfUnderline ? uint32_t{fsUnderline} : 0u) |
           (lf.lfStrikeOut ? uint32_t{fsStrikeOut} : 0u);
  FCharset = lf.lfCharSet;
  Changed();
}

void TFont::SetName(const std::string& Value) {
  if (Value == FName || Value.empty()) return;
  FName = Value;
  Changed();
}
void TFont::SetHeight(int32_t Value) {
  if (Value == FHeight) return;
  FHeight = Value;
  Changed();
}
int32_t TFont::Size() const { return -MulDiv(FHeight, 72, ScreenPixelsPerInch()); }
void TFont::SetSize(int32_t Value) { SetHeight(-MulDiv(Value, ScreenPixelsPerInch(), 72)); }
void TFont::SetStyle(TFontStyles Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}
void TFont::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  // The colour is not part of the GDI font; tell listeners without remaking it.
  FireEvent(OnChange, this);
}
void TFont::SetCharset(uint8_t Value) {
  if (Value == FCharset) return;
  FCharset = Value;
  Changed();
}

// ---- TPen, TBrush ----

const TPropertyTable* TPen::PropertyTable() const {
  static const TPropertyTableOf<TPen> t("TPen", nullptr, [](auto& p) {
    p.Ident("Color", ColorIdents, [](TPen& x) { return x.Color(); }, [](TPen& x, TColor v) { x.SetColor(v); });
    p.Integer("Width", [](TPen& x) { return x.Width(); }, [](TPen& x, int32_t v) { x.SetWidth(v); });
    p.Enum("Style", PenStyleIdents, [](TPen& x) { return x.Style(); }, [](TPen& x, TPenStyle v) { x.SetStyle(v); });
  });
  return &t;
}

void TPen::Assign(const TPersistent& Source) {
  if (auto* p = dynamic_cast<const TPen*>(&Source)) {
    FColor = p->FColor;
    FWidth = p->FWidth;
    FStyle = p->FStyle;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

HPEN TPen::Handle() {
  if (!FHandle) {
    static const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
    FHandle.Reset(CreatePen(styles[static_cast<int>(FStyle)], FWidth, ColorToRGB(FColor)));
  }
  return static_cast<HPEN>(FHandle.Get());
}
void TPen::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}
void TPen::SetWidth(int32_t Value) {
  if (Value == FWidth || Value < 0) return;
  FWidth = Value;
  Changed();
}
void TPen::SetStyle(TPenStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

const TPropertyTable* TBrush::PropertyTable() const {
  static const TPropertyTableOf<TBrush> t("TBrush", nullptr, [](auto& p) {
    p.Ident("Color", ColorIdents, [](TBrush& x) { return x.Color(); }, [](TBrush& x, TColor v) { x.SetColor(v); });
    p.Enum("Style", BrushStyleIdents, [](TBrush& x) { return x.Style(); }, [](TBrush& x, TBrushStyle v) { x.SetStyle(v); });
  });
  return &t;
}

void TBrush::Assign(const TPersistent& Source) {
  if (auto* b = dynamic_cast<const TBrush*>(&Source)) {
    FColor = b->FColor;
    FStyle = b->FStyle;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

HBRUSH TBrush::Handle() {
  if (!FHandle) {
    static const int hatches[] = {0, 0, HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS};
    LOGBRUSH lb{};
    lb.lbColor = ColorToRGB(FColor);
    if (FStyle == TBrushStyle::bsSolid) {
      lb.lbStyle = BS_SOLID;
    } else if (FStyle == TBrushStyle::bsClear) {
      lb.lbStyle = BS_NULL;
    } else {
      lb.lbStyle = BS_HATCHED;
      lb.lbHatch = static_cast<ULONG_PTR>(hatches[static_cast<int>(FStyle)]);
    }
    FHandle.Reset(CreateBrushIndirect(&lb));
  }
  return static_cast<HBRUSH>(FHandle.Get());
}
void TBrush::SetColor(TColor Value) {
  if (Value == FColor && FStyle != TBrushStyle::bsClear) return;
  FColor = Value;
  // A colour makes a clear brush solid again.
  if (FStyle == TBrushStyle::bsClear) FStyle = TBrushStyle::bsSolid;
  Changed();
}
void TBrush::SetStyle(TBrushStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

// ---- TCanvas ----

TCanvas::TCanvas() {
  auto deselect = [this](TObject*) {
    Deselect();
    FireEvent(OnChange, this);
  };
  FPen.OnChange = deselect;
  FBrush.OnChange = deselect;
  FFont.OnChange = deselect;
}

TCanvas::~TCanvas() { SetHandle(nullptr); }

void TCanvas::SetHandle(HDC DC) {
  if (DC == FHandle) return;
  Deselect();
  FHandle = DC;
}

void TCanvas::Deselect() {
  if (!FHandle) return;
  if (FOldPen) SelectObject(FHandle, FOldPen);
  if (FOldBrush) SelectObject(FHandle, FOldBrush);
  if (FOldFont) SelectObject(FHandle, FOldFont);
  FOldPen = FOldBrush = FOldFont = nullptr;
}

void TCanvas::RequireState() {
  if (!FHandle) throw EInvalidOperation("Canvas does not allow drawing");
  // Selecting again what is selected is not free: a printer driver sets a
  // font up anew on each selection (metrics, its download name) and sends
  // it to the printer again before the next text.
  auto select = [this](UINT Kind, HGDIOBJ Object, HGDIOBJ& Old) {
    if (GetCurrentObject(FHandle, Kind) == Object) return;
    HGDIOBJ old = SelectObject(FHandle, Object);
    if (!Old) Old = old;
  };
  select(OBJ_PEN, FPen.Handle(), FOldPen);
  select(OBJ_BRUSH, FBrush.Handle(), FOldBrush);
  select(OBJ_FONT, FFont.Handle(), FOldFont);
  // Likewise the text colour: the driver takes a new one as a new font.
  if (const COLORREF text = ColorToRGB(FFont.Color()); GetTextColor(FHandle) != text) SetTextColor(FHandle, text);
  const bool opaque = FBrush.Style() == TBrushStyle::bsSolid;
  if (const COLORREF back = ColorToRGB(FBrush.Color()); opaque && GetBkColor(FHandle) != back) SetBkColor(FHandle, back);
  if (const int mode = opaque ? OPAQUE : TRANSPARENT; GetBkMode(FHandle) != mode) SetBkMode(FHandle, mode);
}

void TCanvas::MoveTo(int32_t X, int32_t Y) {
  RequireState();
  MoveToEx(FHandle, X, Y, nullptr);
  FPenPos = {X, Y};
}
void TCanvas::LineTo(int32_t X, int32_t Y) {
  RequireState();
  ::LineTo(FHandle, X, Y);
  FPenPos = {X, Y};
}
void TCanvas::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  RequireState();
  ::Rectangle(FHandle, X1, Y1, X2, Y2);
}
void TCanvas::FillRect(const TRectI& R) {
  RequireState();
  RECT r{R.Left, R.Top, R.Right, R.Bottom};
  ::FillRect(FHandle, &r, FBrush.Handle());
}
void TCanvas::FrameRect(const TRectI& R) {
  RequireState();
  RECT r{R.Left, R.Top, R.Right, R.Bottom};
  ::FrameRect(FHandle, &r, FBrush.Handle());
}
void TCanvas::Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  RequireState();
  ::Ellipse(FHandle, X1, Y1, X2, Y2);
}
void TCanvas::RoundRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3) {
  RequireState();
  ::RoundRect(FHandle, X1, Y1, X2, Y2, X3, Y3);
}
void TCanvas::Polygon(const std::vector<POINT>& Points) {
  if (Points.empty()) return;
  RequireState();
  ::Polygon(FHandle, Points.data(), static_cast<int>(Points.size()));
}
void TCanvas::Polyline(const std::vector<POINT>& Points) {
  if (Points.empty()) return;
  RequireState();
  ::Polyline(FHandle, Points.data(), static_cast<int>(Points.size()));
}
void TCanvas::Arc(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4) {
  RequireState();
  ::Arc(FHandle, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}
void TCanvas::Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4) {
  RequireState();
  ::Pie(FHandle, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}
void TCanvas::TextOut(int32_t X, int32_t Y, const std::string& Text) {
  RequireState();
  TextOutA(FHandle, X, Y, Text.c_str(), static_cast<int>(Text.size()));
  FPenPos = {X + TextWidth(Text), Y};
}
void TCanvas::TextRect(const TRectI& R, int32_t X, int32_t Y, const std::string& Text) {
  RequireState();
  RECT r{R.Left, R.Top, R.Right, R.Bottom};
  UINT options = ETO_CLIPPED | (FBrush.Style() != TBrushStyle::bsClear ? ETO_OPAQUE : 0);
  ExtTextOutA(FHandle, X, Y, options, &r, Text.c_str(), static_cast<UINT>(Text.size()), nullptr);
}
int32_t TCanvas::DrawText(const std::string& Text, TRectI& R, UINT Format) {
  RequireState();
  RECT r{R.Left, R.Top, R.Right, R.Bottom};
  // DT_END_ELLIPSIS with DT_MODIFYSTRING would write into the text; we never pass it.
  std::string copy = Text;
  int h = DrawTextA(FHandle, copy.c_str(), static_cast<int>(copy.size()), &r, Format & ~static_cast<UINT>(DT_MODIFYSTRING));
  R = {r.left, r.top, r.right, r.bottom};
  return h;
}
SIZE TCanvas::TextExtent(const std::string& Text) {
  RequireState();
  SIZE s{0, 0};
  GetTextExtentPoint32A(FHandle, Text.c_str(), static_cast<int>(Text.size()), &s);
  return s;
}
void TCanvas::Draw(int32_t X, int32_t Y, TGraphic& Graphic) {
  if (Graphic.Empty()) return;
  Graphic.Draw(*this, {X, Y, X + Graphic.Width(), Y + Graphic.Height()});
}
void TCanvas::StretchDraw(const TRectI& R, TGraphic& Graphic) {
  if (!Graphic.Empty()) Graphic.Draw(*this, R);
}
void TCanvas::CopyRect(const TRectI& Dest, TCanvas& Source, const TRectI& SourceRect) {
  RequireState();
  Source.RequireState();
  SetStretchBltMode(FHandle, COLORONCOLOR);
  StretchBlt(FHandle, Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Source.Handle(), SourceRect.Left, SourceRect.Top,
             SourceRect.Width(), SourceRect.Height(), SRCCOPY);
}
TColor TCanvas::Pixel(int32_t X, int32_t Y) {
  RequireState();
  return static_cast<TColor>(GetPixel(FHandle, X, Y));
}
void TCanvas::SetPixel(int32_t X, int32_t Y, TColor Color) {
  RequireState();
  ::SetPixel(FHandle, X, Y, ColorToRGB(Color));
}
TRectI TCanvas::ClipRect() const {
  RECT r{0, 0, 0, 0};
  if (FHandle) GetClipBox(FHandle, &r);
  return {r.left, r.top, r.right, r.bottom};
}

// ---- TGraphic ----

void TGraphic::LoadFromFile(const std::string& FileName) {
  TFileStream f(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(f);
}
void TGraphic::SaveToFile(const std::string& FileName) {
  TFileStream f(FileName, fmCreate);
  SaveToStream(f);
}
void TGraphic::LoadFromClipboardFormat(UINT, HANDLE, HPALETTE) {
  throw EInvalidGraphicOperation(std::string("Clipboard format not supported by ") + ClassName());
}
void TGraphic::SaveToClipboardFormat(UINT&, HANDLE&, HPALETTE&) {
  throw EInvalidGraphicOperation(std::string("Clipboard format not supported by ") + ClassName());
}

// ---- TBitmap ----

TBitmap::TBitmap() = default;
TBitmap::~TBitmap() { Destroy(); }

int TBitmap::BitCount() const {
  switch (FFormat) {
    case TPixelFormat::pf1bit: return 1;
    case TPixelFormat::pf4bit: return 4;
    case TPixelFormat::pf8bit: return 8;
    case TPixelFormat::pf24bit: return 24;
    default: return 32;
  }
}

size_t TBitmap::Stride() const { return TBmpImage::Stride(FWidth, BitCount()); }

void TBitmap::FreeCanvas() {
  if (FCanvas) FCanvas->SetHandle(nullptr);
  FCanvas.reset();
  if (FDC) {
    SelectObject(FDC.Get(), FOldBitmap);
    FDC.Reset();
    FOldBitmap = nullptr;
  }
}

void TBitmap::DropPalette() {
  FPalette.Reset();
}

void TBitmap::Destroy() {
  FreeCanvas();
  DropPalette();
  FBitmap.Reset();
  FBits = nullptr;
}

void TBitmap::Create(int32_t W, int32_t H, int Bits, const std::vector<RGBQUAD>* Palette) {
  Destroy();
  FWidth = W;
  FHeight = H;
  if (W <= 0 || H <= 0) {
    FWidth = std::max(W, 0);
    FHeight = std::max(H, 0);
    return;
  }
  size_t colors = Bits <= 8 ? (size_t{1} << Bits) : 0;
  std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + colors * sizeof(RGBQUAD));
  auto* bi = reinterpret_cast<BITMAPINFO*>(info.data());
  bi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi->bmiHeader.biWidth = W;
  bi->bmiHeader.biHeight = H;
  bi->bmiHeader.biPlanes = 1;
  bi->bmiHeader.biBitCount = static_cast<WORD>(Bits);
  bi->bmiHeader.biCompression = BI_RGB;
  for (size_t i = 0; i < colors; ++i) {
    RGBQUAD q{};
    if (Palette && i < Palette->size()) q = (*Palette)[i];
    else if (!Palette) {
      // A grey ramp until a palette is set; 1-bit pictures are black and white.
      BYTE g = static_cast<BYTE>(colors > 1 ? i * 255 / (colors - 1) : 0);
      q = {g, g, g, 0};
    }
    bi->bmiColors[i] = q;
  }
  void* bits = nullptr;
  FBitmap.Reset(CreateDIBSection(nullptr, bi, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!FBitmap) {
    // The system sets no error code here: what is short is memory (or
    // address room) for the pixels, and the bitmap stays empty.
    FWidth = FHeight = 0;
    throw EOutOfMemory("Not enough memory for a " + std::to_string(W) + " x " + std::to_string(H) + " picture");
  }
  FBits = static_cast<uint8_t*>(bits);
  std::memset(FBits, 0, Stride() * static_cast<size_t>(H));
}

void TBitmap::SetSize(int32_t NewWidth, int32_t NewHeight) {
  if (NewWidth == FWidth && NewHeight == FHeight && FBitmap) return;
  if (FFormat == TPixelFormat::pfDevice) FFormat = TPixelFormat::pf32bit;
  std::vector<RGBQUAD> pal = PaletteEntries();
  // Kept for the copy below.
  HBITMAP old = FBitmap.Release();
  int32_t oldW = FWidth, oldH = FHeight;
  FreeCanvas();
  FBits = nullptr;
  {
    // Also when no memory is found for the new size.
    TOwnedGdiObject oldOwner(old);
    Create(NewWidth, NewHeight, BitCount(), pal.empty() ? nullptr : &pal);
    if (old && FBitmap) {
      TOwnedDC src(CreateCompatibleDC(nullptr)), dst(CreateCompatibleDC(nullptr));
      TSelectObject s1(src.Get(), old), s2(dst.Get(), FBitmap.Get());
      BitBlt(dst.Get(), 0, 0, std::min(oldW, NewWidth), std::min(oldH, NewHeight), src.Get(), 0, 0, SRCCOPY);
    }
  }
  Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat Value) {
  if (Value == FFormat) return;
  if (!FBitmap) {
    FFormat = Value;
    return;
  }
  // Convert by drawing the old picture into one of the new depth.
  TBitmap copy;
  copy.FFormat = Value;
  copy.SetSize(FWidth, FHeight);
  copy.Canvas().Draw(0, 0, *this);
  copy.FreeCanvas();
  Destroy();
  FFormat = Value;
  FBitmap = std::move(copy.FBitmap);
  FBits = copy.FBits;
  FWidth = copy.FWidth;
  FHeight = copy.FHeight;
  copy.FBits = nullptr;
  Changed();
}

uint8_t* TBitmap::ScanLine(int32_t Row) {
  if (!FBits || Row < 0 || Row >= FHeight) throw ERangeError("Scan line index out of range (" + std::to_string(Row) + ")");
  GdiFlush();  // pending GDI drawing must reach the bits first
  return FBits + static_cast<size_t>(FHeight - 1 - Row) * Stride();
}

std::vector<RGBQUAD> TBitmap::PaletteEntries() const {
  std::vector<RGBQUAD> entries;
  if (!FBitmap || BitCount() > 8) return entries;
  entries.resize(size_t{1} << BitCount());
  UINT n;
  if (FDC) {
    // A bitmap is selected into one DC at a time: the canvas's holds it.
    n = GetDIBColorTable(FDC.Get(), 0, static_cast<UINT>(entries.size()), entries.data());
  } else {
    TOwnedDC dc(CreateCompatibleDC(nullptr));
    TSelectObject select(dc.Get(), FBitmap.Get());
    n = GetDIBColorTable(dc.Get(), 0, static_cast<UINT>(entries.size()), entries.data());
  }
  entries.resize(n);
  return entries;
}

void TBitmap::SetPaletteEntries(const std::vector<RGBQUAD>& Entries) {
  if (!FBitmap || BitCount() > 8 || Entries.empty()) return;
  FreeCanvas();
  {
    TOwnedDC dc(CreateCompatibleDC(nullptr));
    TSelectObject select(dc.Get(), FBitmap.Get());
    SetDIBColorTable(dc.Get(), 0, static_cast<UINT>(std::min(Entries.size(), size_t{1} << BitCount())), Entries.data());
  }
  DropPalette();
  Changed();
}

HPALETTE TBitmap::Palette() {
  if (!FPalette) {
    const std::vector<RGBQUAD> quads = PaletteEntries();
    if (quads.empty()) return nullptr;
    std::vector<uint8_t> bytes(sizeof(LOGPALETTE) + quads.size() * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(bytes.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(quads.size());
    for (size_t i = 0; i < quads.size(); ++i) lp->palPalEntry[i] = {quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue, 0};
    FPalette.Reset(CreatePalette(lp));
  }
  return FPalette.Get();
}

TCanvas& TBitmap::Canvas() {
  if (!FBitmap) SetSize(std::max(FWidth, 0), std::max(FHeight, 0));
  if (!FCanvas) {
    FCanvas = std::make_unique<TCanvas>();
    if (FBitmap) {
      FDC.Reset(CreateCompatibleDC(nullptr));
      FOldBitmap = SelectObject(FDC.Get(), FBitmap.Get());
      FCanvas->SetHandle(FDC.Get());
    }
  }
  return *FCanvas;
}

void TBitmap::SetHandle(HBITMAP Bitmap) {
  if (!Bitmap) {
    Destroy();
    FWidth = FHeight = 0;
    Changed();
    return;
  }
  BITMAP bm{};
  GetObjectA(Bitmap, sizeof bm, &bm);
  int bits = bm.bmBitsPixel <= 1 ? 1 : bm.bmBitsPixel <= 4 ? 4 : bm.bmBitsPixel <= 8 ? 8 : bm.bmBitsPixel <= 24 ? 24 : 32;
  DIBSECTION ds{};
  if (GetObjectA(Bitmap, sizeof ds, &ds) == sizeof ds && ds.dsBm.bmBits) {
    // Already a DIB section: adopt it as it is.
    Destroy();
    FBitmap.Reset(Bitmap);
    FBits = static_cast<uint8_t*>(ds.dsBm.bmBits);
    FWidth = ds.dsBm.bmWidth;
    FHeight = ds.dsBm.bmHeight;
    FFormat = bits == 1 ? TPixelFormat::pf1bit : bits == 4 ? TPixelFormat::pf4bit : bits == 8 ? TPixelFormat::pf8bit
              : bits == 24 ? TPixelFormat::pf24bit : TPixelFormat::pf32bit;
    if (ds.dsBmih.biHeight < 0) {
      // Top-down sections break ScanLine's arithmetic; copy into our layout.
      TBitmap copy;
      copy.FFormat = FFormat;
      copy.SetSize(FWidth, FHeight);
      {
        TOwnedDC src(CreateCompatibleDC(nullptr));
        TSelectObject select(src.Get(), Bitmap);
        BitBlt(copy.Canvas().Handle(), 0, 0, FWidth, FHeight, src.Get(), 0, 0, SRCCOPY);
      }
      copy.FreeCanvas();
      // Frees the top-down section handed to us.
      FBitmap = std::move(copy.FBitmap);
      FBits = copy.FBits;
    }
    Changed();
    return;
  }
  {
    // A device bitmap handed to us: copied into a section, then freed.
    const TOwnedGdiObject taken(Bitmap);
    FFormat = bits == 1 ? TPixelFormat::pf1bit : bits <= 24 ? TPixelFormat::pf24bit : TPixelFormat::pf32bit;
    Destroy();
    Create(bm.bmWidth, bm.bmHeight, BitCount(), nullptr);
    TOwnedDC src(CreateCompatibleDC(nullptr)), dst(CreateCompatibleDC(nullptr));
    TSelectObject s1(src.Get(), Bitmap), s2(dst.Get(), FBitmap.Get());
    BitBlt(dst.Get(), 0, 0, bm.bmWidth, bm.bmHeight, src.Get(), 0, 0, SRCCOPY);
  }
  Changed();
}

HBITMAP TBitmap::ReleaseHandle() {
  FreeCanvas();
  DropPalette();
  HBITMAP h = FBitmap.Release();
  FBits = nullptr;
  FWidth = FHeight = 0;
  return h;
}

void TBitmap::Assign(const TPersistent& Source) {
  if (auto* b = dynamic_cast<const TBitmap*>(&Source)) {
    if (b == this) return;
    FFormat = b->FFormat;
    std::vector<RGBQUAD> pal = b->PaletteEntries();
    Create(b->FWidth, b->FHeight, b->BitCount(), pal.empty() ? nullptr : &pal);
    if (b->FBits && FBits) {
      GdiFlush();
      std::memcpy(FBits, b->FBits, Stride() * static_cast<size_t>(FHeight));
    }
    Transparent = b->Transparent;
    TransparentColor = b->TransparentColor;
    Changed();
    return;
  }
  TGraphic::Assign(Source);
}

void TBitmap::Draw(TCanvas& Canvas, const TRectI& R) {
  if (!FBitmap) return;
  HDC dst = Canvas.Handle();
  if (!dst) throw EInvalidOperation("Canvas does not allow drawing");
  // The canvas's DC when there is one, else a DC of our own for this call.
  TOwnedDC own(FDC ? nullptr : CreateCompatibleDC(nullptr));
  HDC src = FDC ? FDC.Get() : own.Get();
  TSelectObject select(own.Get(), own ? FBitmap.Get() : nullptr);
  if (Transparent) {
    TColor key = TransparentColor;
    if (key == clDefault) key = static_cast<TColor>(GetPixel(src, 0, FHeight - 1));
    TransparentBlt(dst, R.Left, R.Top, R.Width(), R.Height(), src, 0, 0, FWidth, FHeight, ColorToRGB(key));
  } else if (R.Width() == FWidth && R.Height() == FHeight) {
    BitBlt(dst, R.Left, R.Top, FWidth, FHeight, src, 0, 0, SRCCOPY);
  } else {
    SetStretchBltMode(dst, COLORONCOLOR);
    StretchBlt(dst, R.Left, R.Top, R.Width(), R.Height(), src, 0, 0, FWidth, FHeight, SRCCOPY);
  }
}

void TBitmap::LoadFromStream(TStream& Stream) {
  int64_t size = Stream.Size() - Stream.Position();
  if (size <= 0 || size > (int64_t{512} << 20)) throw EInvalidGraphic("Bitmap image is not valid: bad stream size");
  std::vector<uint8_t> data(static_cast<size_t>(size));
  Stream.ReadBuffer(data.data(), size);
  TBmpImage img = DecodeBmp(data.data(), data.size());
  std::vector<RGBQUAD> pal;
  for (uint32_t c : img.Palette) pal.push_back({static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c >> 16), 0});
  FFormat = img.BitCount == 1 ? TPixelFormat::pf1bit : img.BitCount == 4 ? TPixelFormat::pf4bit
            : img.BitCount == 8 ? TPixelFormat::pf8bit : img.BitCount == 24 ? TPixelFormat::pf24bit : TPixelFormat::pf32bit;
  Create(img.Width, img.Height, img.BitCount, pal.empty() ? nullptr : &pal);
  std::memcpy(FBits, img.Bits.data(), std::min(img.Bits.size(), Stride() * static_cast<size_t>(FHeight)));
  Changed();
}

void TBitmap::SaveToStream(TStream& Stream) {
  if (!FBitmap) throw EInvalidGraphicOperation("Cannot save an empty bitmap");
  GdiFlush();
  TBmpImage img;
  img.Width = FWidth;
  img.Height = FHeight;
  img.BitCount = BitCount();
  for (const RGBQUAD& q : PaletteEntries())
    img.Palette.push_back(q.rgbBlue | (static_cast<uint32_t>(q.rgbGreen) << 8) | (static_cast<uint32_t>(q.rgbRed) << 16));
  img.Bits.assign(FBits, FBits + Stride() * static_cast<size_t>(FHeight));
  std::vector<uint8_t> out = EncodeBmp(img);
  Stream.WriteBuffer(out.data(), static_cast<int64_t>(out.size()));
}

void TBitmap::LoadFromClipboardFormat(UINT Format, HANDLE Data, HPALETTE) {
  if (Format == CF_BITMAP && Data) {
    // The clipboard keeps its bitmap: copy it.
    HBITMAP copy = static_cast<HBITMAP>(CopyImage(Data, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!copy) RaiseLastWin32Error("CopyImage of the clipboard bitmap");
    SetHandle(copy);
    return;
  }
  if (Format == CF_DIB && Data) {
    SIZE_T size = GlobalSize(Data);
    const uint8_t* p = static_cast<const uint8_t*>(GlobalLock(Data));
    if (!p) RaiseLastWin32Error("GlobalLock of the clipboard bitmap");
    // Prefix a file header and reuse the file reader's checks.
    std::vector<uint8_t> file(14 + size);
    std::memcpy(file.data() + 14, p, size);
    GlobalUnlock(Data);
    uint32_t header = size >= 4 ? static_cast<uint32_t>(file[14] | (file[15] << 8) | (file[16] << 16) | (file[17] << 24)) : 0;
    uint32_t bits = size >= 16 ? static_cast<uint32_t>(file[14 + 14] | (file[14 + 15] << 8)) : 0;
    uint32_t used = size >= 36 ? static_cast<uint32_t>(file[14 + 32] | (file[14 + 33] << 8) | (file[14 + 34] << 16) | (file[14 + 35] << 24)) : 0;
    uint32_t compression = size >= 20 ? static_cast<uint32_t>(file[14 + 16]) : 0;
    uint32_t colors = bits <= 8 ? (used ? used : (1u << bits)) : 0;
    uint32_t offset = 14 + header + colors * 4 + (compression == 3 && header == 40 ? 12 : 0);
    file[0] = 'B';
    file[1] = 'M';
    file[10] = static_cast<uint8_t>(offset);
    file[11] = static_cast<uint8_t>(offset >> 8);
    file[12] = static_cast<uint8_t>(offset >> 16);
    file[13] = static_cast<uint8_t>(offset >> 24);
    TMemoryStream ms;
    ms.WriteBuffer(file.data(), static_cast<int64_t>(file.size()));
    ms.SetPosition(0);
    LoadFromStream(ms);
    return;
  }
  TGraphic::LoadFromClipboardFormat(Format, Data, nullptr);
}

void TBitmap::SaveToClipboardFormat(UINT& Format, HANDLE& Data, HPALETTE& Palette) {
  if (!FBitmap) throw EInvalidGraphicOperation("Cannot copy an empty bitmap");
  HBITMAP copy = static_cast<HBITMAP>(CopyImage(FBitmap.Get(), IMAGE_BITMAP, 0, 0, 0));
  if (!copy) RaiseLastWin32Error("CopyImage");
  Format = CF_BITMAP;
  Data = copy;
  Palette = nullptr;
}

// ---- TIcon ----

TIcon::~TIcon() = default;

void TIcon::SetHandle(HICON Icon) {
  if (FIcon.Get() != Icon) FIcon.Reset(Icon);
  FWidth = FHeight = 0;
  if (Icon) {
    ICONINFO ii{};
    if (GetIconInfo(Icon, &ii)) {
      // The icon's bitmaps are copies made for us.
      const TOwnedGdiObject color(ii.hbmColor), mask(ii.hbmMask);
      BITMAP bm{};
      if (ii.hbmColor && GetObjectA(ii.hbmColor, sizeof bm, &bm)) {
        FWidth = bm.bmWidth;
        FHeight = bm.bmHeight;
      } else if (ii.hbmMask && GetObjectA(ii.hbmMask, sizeof bm, &bm)) {
        FWidth = bm.bmWidth;
        FHeight = bm.bmHeight / 2;
      }
    }
  }
  Changed();
}

HICON TIcon::ReleaseHandle() {
  HICON h = FIcon.Release();
  FWidth = FHeight = 0;
  return h;
}

void TIcon::Assign(const TPersistent& Source) {
  if (auto* i = dynamic_cast<const TIcon*>(&Source)) {
    if (i == this) return;
    SetHandle(i->FIcon ? CopyIcon(i->FIcon.Get()) : nullptr);
    return;
  }
  TGraphic::Assign(Source);
}

void TIcon::Draw(TCanvas& Canvas, const TRectI& R) {
  if (FIcon && Canvas.Handle()) DrawIconEx(Canvas.Handle(), R.Left, R.Top, FIcon.Get(), R.Width(), R.Height(), 0, nullptr, DI_NORMAL);
}

void TIcon::LoadFromStream(TStream& Stream) {
  int64_t size = Stream.Size() - Stream.Position();
  if (size < 6 || size > (int64_t{64} << 20)) throw EInvalidGraphic("Icon image is not valid");
  std::vector<uint8_t> data(static_cast<size_t>(size));
  Stream.ReadBuffer(data.data(), size);
  // ICONDIR: reserved 0, type 1, count; then 16-byte entries.
  uint32_t type = data[2] | (data[3] << 8), count = data[4] | (data[5] << 8);
  if (data[0] || data[1] || type != 1 || count == 0 || 6 + 16 * static_cast<size_t>(count) > data.size())
    throw EInvalidGraphic("Icon image is not valid");
  const uint8_t* e = data.data() + 6;
  uint32_t bytes = e[8] | (e[9] << 8) | (e[10] << 16) | (static_cast<uint32_t>(e[11]) << 24);
  uint32_t offset = e[12] | (e[13] << 8) | (e[14] << 16) | (static_cast<uint32_t>(e[15]) << 24);
  if (offset >= data.size() || bytes > data.size() - offset || bytes < 40) throw EInvalidGraphic("Icon image is not valid");
  int w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
  HICON icon = CreateIconFromResourceEx(data.data() + offset, bytes, TRUE, 0x00030000, w, h, LR_DEFAULTCOLOR);
  if (!icon) throw EInvalidGraphic("Icon image is not valid");
  SetHandle(icon);
}

void TIcon::SaveToStream(TStream&) { throw EInvalidGraphicOperation("Saving icons is not supported by TIcon"); }

// ---- TMetafile ----

TMetafile::~TMetafile() {
  if (FHandle) DeleteEnhMetaFile(FHandle);
}

void TMetafile::SetHandle(HENHMETAFILE Metafile) {
  int32_t width = 0, height = 0;
  if (Metafile) {
    // Whoever made the handle, its records are walked before the system
    // plays them; one refused is ours to delete.
    TOwnedEnhMetaFile refused(Metafile != FHandle ? Metafile : nullptr);
    const UINT size = GetEnhMetaFileBits(Metafile, 0, nullptr);
    if (!size) RaiseLastWin32Error("GetEnhMetaFileBits");
    if (size > MaxMetafileBytes) throw EInvalidGraphic(MetafileTooLargeText(size));
    std::vector<uint8_t> data(size);
    if (GetEnhMetaFileBits(Metafile, size, data.data()) != size) RaiseLastWin32Error("GetEnhMetaFileBits");
    EmfFrameSize(CheckEnhMetafile(data.data(), data.size()), ScreenPixelsPerInch(), width, height);
    refused.Release();
  }
  Adopt(Metafile, width, height);
}

void TMetafile::Adopt(HENHMETAFILE Metafile, int32_t Width, int32_t Height) {
  if (FHandle && FHandle != Metafile) DeleteEnhMetaFile(FHandle);
  FHandle = Metafile;
  FWidth = Width;
  FHeight = Height;
  Changed();
}

HENHMETAFILE TMetafile::ReleaseHandle() {
  HENHMETAFILE h = FHandle;
  FHandle = nullptr;
  FWidth = FHeight = 0;
  return h;
}

void TMetafile::Assign(const TPersistent& Source) {
  if (auto* m = dynamic_cast<const TMetafile*>(&Source)) {
    if (m == this) return;
    HENHMETAFILE copy = nullptr;
    if (m->FHandle && !(copy = CopyEnhMetaFileA(m->FHandle, nullptr))) RaiseLastWin32Error("CopyEnhMetaFile");
    SetHandle(copy);
    return;
  }
  TGraphic::Assign(Source);
}

bool TMetafile::Play(HDC DC, const TRectI& R) const {
  if (!FHandle || !DC) return false;
  const RECT r{R.Left, R.Top, R.Right, R.Bottom};
  return PlayEnhMetaFile(DC, FHandle, &r) != FALSE;
}

void TMetafile::Draw(TCanvas& Canvas, const TRectI& R) { Play(Canvas.Handle(), R); }

void TMetafile::LoadFromStream(TStream& Stream) {
  const int64_t size = std::max<int64_t>(Stream.Size() - Stream.Position(), 0);
  if (static_cast<uint64_t>(size) > MaxMetafileBytes) throw EInvalidGraphic(MetafileTooLargeText(uint64_t(size)));
  std::vector<uint8_t> data(static_cast<size_t>(size));
  Stream.ReadBuffer(data.data(), size);
  // The system sees only bytes whose records and frame were checked.
  const TEmfInfo info = CheckEnhMetafile(data.data(), data.size());
  int32_t width = 0, height = 0;
  EmfFrameSize(info, ScreenPixelsPerInch(), width, height);
  TOwnedEnhMetaFile m(SetEnhMetaFileBits(info.Bytes, data.data()));
  if (!m) throw EInvalidGraphic("Metafile is not valid");
  Adopt(m.Release(), width, height);
}

void TMetafile::SaveToStream(TStream& Stream) {
  if (!FHandle) return;
  const UINT size = GetEnhMetaFileBits(FHandle, 0, nullptr);
  std::vector<uint8_t> data(size);
  if (!size || GetEnhMetaFileBits(FHandle, size, data.data()) != size) RaiseLastWin32Error("GetEnhMetaFileBits");
  Stream.WriteBuffer(data.data(), size);
}

// ---- TPicture ----

namespace {

struct TFormatEntry {
  std::string Description;
  TPicture::TGraphicFactory Factory;
};

std::map<std::string, TFormatEntry>& FileFormats() {
  static std::map<std::string, TFormatEntry> formats = [] {
    std::map<std::string, TFormatEntry> m;
    m["BMP"] = {"Bitmaps", [] { return std::make_unique<TBitmap>(); }};
    m["ICO"] = {"Icons", [] { return std::make_unique<TIcon>(); }};
    return m;
  }();
  return formats;
}

std::map<UINT, TPicture::TGraphicFactory>& ClipFormats() {
  static std::map<UINT, TPicture::TGraphicFactory> formats = [] {
    std::map<UINT, TPicture::TGraphicFactory> m;
    m[CF_BITMAP] = [] { return std::make_unique<TBitmap>(); };
    m[CF_DIB] = [] { return std::make_unique<TBitmap>(); };
    return m;
  }();
  return formats;
}

std::string ExtensionOf(const std::string& FileName) {
  size_t dot = FileName.find_last_of('.');
  size_t slash = FileName.find_last_of("\\/:");
  if (dot == std::string::npos || (slash != std::string::npos && slash > dot)) return "";
  return UpperCase(FileName.substr(dot + 1));
}

}  // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::RegisterFileFormat(const std::string& Extension, const std::string& Description, TGraphicFactory Factory) {
  FileFormats()[UpperCase(Extension)] = {Description, std::move(Factory)};
}
void TPicture::UnregisterFileFormat(const std::string& Extension) { FileFormats().erase(UpperCase(Extension)); }
std::unique_ptr<TGraphic> TPicture::NewGraphicFor(const std::string& Extension) {
  auto it = FileFormats().find(UpperCase(Extension));
  return it == FileFormats().end() ? nullptr : it->second.Factory();
}
void TPicture::RegisterClipboardFormat(UINT Format, TGraphicFactory Factory) { ClipFormats()[Format] = std::move(Factory); }
bool TPicture::SupportsClipboardFormat(UINT Format) { return ClipFormats().count(Format) != 0; }

std::string TPicture::GraphicFilter() {
  std::string all, each;
  for (const auto& [ext, entry] : FileFormats()) {
    std::string mask = "*." + LowerCase(ext);
    all += (all.empty() ? "" : ";") + mask;
    each += "|" + entry.Description + " (" + mask + ")|" + mask;
  }
  return "All (" + all + ")|" + all + each;
}

void TPicture::LoadFromFile(const std::string& FileName) {
  std::string ext = ExtensionOf(FileName);
  auto it = FileFormats().find(ext);
  if (it == FileFormats().end()) throw EInvalidGraphic("Unknown picture file extension (." + LowerCase(ext) + ")");
  std::unique_ptr<TGraphic> g = it->second.Factory();
  g->LoadFromFile(FileName);
  SetGraphic(std::move(g));
}

void TPicture::SaveToFile(const std::string& FileName) {
  if (FGraphic) FGraphic->SaveToFile(FileName);
}

void TPicture::LoadFromClipboardFormat(UINT Format, HANDLE Data, HPALETTE Palette) {
  auto it = ClipFormats().find(Format);
  if (it == ClipFormats().end()) throw EInvalidGraphic("Unsupported clipboard format");
  std::unique_ptr<TGraphic> g = it->second();
  g->LoadFromClipboardFormat(Format, Data, Palette);
  SetGraphic(std::move(g));
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> Value) {
  FGraphic = std::move(Value);
  if (FGraphic) FGraphic->OnChange = [this](TObject*) { Changed(); };
  Changed();
}

TBitmap& TPicture::Bitmap() {
  auto* b = dynamic_cast<TBitmap*>(FGraphic.get());
  if (!b) {
    SetGraphic(std::make_unique<TBitmap>());
    b = static_cast<TBitmap*>(FGraphic.get());
  }
  return *b;
}

TIcon& TPicture::Icon() {
  auto* i = dynamic_cast<TIcon*>(FGraphic.get());
  if (!i) {
    SetGraphic(std::make_unique<TIcon>());
    i = static_cast<TIcon*>(FGraphic.get());
  }
  return *i;
}

void TPicture::Assign(const TPersistent& Source) {
  if (auto* p = dynamic_cast<const TPicture*>(&Source)) {
    if (p == this) return;
    if (!p->FGraphic) {
      SetGraphic(nullptr);
      return;
    }
    auto* g = p->FGraphic.get();
    std::unique_ptr<TGraphic> copy;
    if (dynamic_cast<TBitmap*>(g)) copy = std::make_unique<TBitmap>();
    else if (dynamic_cast<TIcon*>(g)) copy = std::make_unique<TIcon>();
    else if (dynamic_cast<TMetafile*>(g)) copy = std::make_unique<TMetafile>();
    else throw EConvertError(std::string("Cannot copy a picture of class ") + g->ClassName());
    copy->Assign(*g);
    SetGraphic(std::move(copy));
    return;
  }
  if (auto* g = dynamic_cast<const TGraphic*>(&Source)) {
    std::unique_ptr<TGraphic> copy;
    if (dynamic_cast<const TBitmap*>(g)) copy = std::make_unique<TBitmap>();
    else if (dynamic_cast<const TIcon*>(g)) copy = std::make_unique<TIcon>();
    else if (dynamic_cast<const TMetafile*>(g)) copy = std::make_unique<TMetafile>();
    else throw EConvertError(std::string("Cannot copy a picture of class ") + g->ClassName());
    copy->Assign(*g);
    SetGraphic(std::move(copy));
    return;
  }
  TPublishedPersistent::Assign(Source);
}
