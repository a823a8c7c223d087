#include "widgets/flatbtns/FlatBtns.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "rtl/Errors.h"
#include "rtl/Scope.h"
#include "rtl/Timer.h"
#include "rtl/WinScope.h"
#include "ui/Forms.h"
#include "ui/WinUtil.h"
#include "widgets/base/DockedSide.h"
#include "widgets/base/WindowHooks.h"

namespace {

// ---- pixels ----

// A picture as 32-bit pixels (0x00RRGGBB), top row first.
struct TPixels {
  int32_t W = 0, H = 0;
  std::vector<uint32_t> Px;
  uint32_t& At(int32_t X, int32_t Y) { return Px[static_cast<size_t>(Y) * W + X]; }
};

uint32_t PixelOf(COLORREF c) { return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); }

HBITMAP NewDib(int32_t W, int32_t H, void** Bits) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = W;
  bi.bmiHeader.biHeight = -H;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  return CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, Bits, nullptr, 0);
}

// The W x H part of Source at (X, Y).
TPixels ReadPixels(HBITMAP Source, int32_t X, int32_t Y, int32_t W, int32_t H) {
  TPixels p{W, H, std::vector<uint32_t>(static_cast<size_t>(W) * H)};
  void* bits = nullptr;
  TOwnedGdiObject dib(NewDib(W, H, &bits));
  if (!dib.Get() || !bits) throw EInvalidGraphicOperation("Out of system resources");
  TOwnedDC src(CreateCompatibleDC(nullptr)), dst(CreateCompatibleDC(nullptr));
  TSelectObject s(src.Get(), Source), d(dst.Get(), dib.Get());
  BitBlt(dst.Get(), 0, 0, W, H, src.Get(), X, Y, SRCCOPY);
  GdiFlush();
  std::memcpy(p.Px.data(), bits, p.Px.size() * 4);
  return p;
}

HBITMAP BitmapOf(const TPixels& P) {
  void* bits = nullptr;
  HBITMAP b = NewDib(P.W, P.H, &bits);
  if (!b || !bits) throw EInvalidGraphicOperation("Out of system resources");
  std::memcpy(bits, P.Px.data(), P.Px.size() * 4);
  return b;
}

// A monochrome mask: set where Transparent says so (white is transparent).
HBITMAP MaskOf(int32_t W, int32_t H, const std::vector<bool>& Transparent) {
  TPixels p{W, H, std::vector<uint32_t>(static_cast<size_t>(W) * H)};
  for (size_t i = 0; i < p.Px.size(); ++i) p.Px[i] = Transparent[i] ? 0xFFFFFF : 0;
  TOwnedGdiObject colour(BitmapOf(p));
  HBITMAP mono = CreateBitmap(W, H, 1, 1, nullptr);
  TOwnedDC src(CreateCompatibleDC(nullptr)), dst(CreateCompatibleDC(nullptr));
  TSelectObject s(src.Get(), colour.Get()), d(dst.Get(), mono);
  SetBkColor(src.Get(), RGB(255, 255, 255));
  BitBlt(dst.Get(), 0, 0, W, H, src.Get(), 0, 0, SRCCOPY);
  return mono;
}

// ---- the cache ----

TGlyphCache* Cache = nullptr;
int GlyphCount = 0;

// ---- the repeat timer ----

class TMessageButtonTimer : public TButtonTimer {
 public:
  explicit TMessageButtonTimer(std::function<void()> Tick) : FTimer(nullptr) {
    FTimer.SetEnabled(false);
    FTimer.SetOnTimer([Tick](TObject*) { Tick(); });
  }
  void Start(uint32_t Interval) override {
    FTimer.SetEnabled(false);
    FTimer.SetInterval(std::max<uint32_t>(Interval, 1));
    FTimer.SetEnabled(true);
  }
  void Stop() override { FTimer.SetEnabled(false); }

 private:
  TTimer FTimer;
};

TButtonTimerFactory& TimerFactory() {
  static TButtonTimerFactory f;
  return f;
}

std::unique_ptr<TButtonTimer> NewButtonTimer(std::function<void()> Tick) {
  if (TimerFactory()) return TimerFactory()(std::move(Tick));
  return std::make_unique<TMessageButtonTimer>(std::move(Tick));
}

// ---- shared state of the buttons ----

// The button the mouse is over, and the timer that notices it leave.
TFlatToolButton* Tracked = nullptr;
TTimer* TrackTimer = nullptr;
int ButtonCount = 0;
// The 8 x 8 pattern of an exclusive (held down) button and the colours it
// was made from.
HBRUSH PatternBrush = nullptr;
COLORREF PatternFace = 0, PatternHighlight = 0;

void FreePattern() {
  if (PatternBrush) DeleteObject(PatternBrush);
  PatternBrush = nullptr;
}

HBRUSH Pattern() {
  const COLORREF face = ColorToRGB(clBtnFace), hi = ColorToRGB(clBtnHighlight);
  if (PatternBrush && (face != PatternFace || hi != PatternHighlight)) FreePattern();
  if (!PatternBrush) {
    TPixels p{8, 8, std::vector<uint32_t>(64)};
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) p.At(x, y) = PixelOf((x % 2) == (y % 2) ? hi : face);
    TOwnedGdiObject b(BitmapOf(p));
    PatternBrush = CreatePatternBrush(static_cast<HBITMAP>(b.Get()));
    PatternFace = face;
    PatternHighlight = hi;
  }
  return PatternBrush;
}

const TIdentMap FlatLayoutIdents = {
    "TButtonLayout", {{"blGlyphLeft", 0}, {"blGlyphRight", 1}, {"blGlyphTop", 2}, {"blGlyphBottom", 3}}};
const TIdentMap DisplayModeIdents = {"TButtonDisplayMode", {{"dmBoth", 0}, {"dmGlyphOnly", 1}, {"dmTextOnly", 2}}};

}  // namespace

// ---- TGlyphList ----

TGlyphList::TGlyphList(int32_t AWidth, int32_t AHeight) : FWidth(AWidth), FHeight(AHeight) {
  FHandle = ImageList_Create(AWidth, AHeight, ILC_COLOR24 | ILC_MASK, 4, 4);
  if (!FHandle) throw EInvalidGraphicOperation("Out of system resources");
}

TGlyphList::~TGlyphList() {
  if (FHandle) ImageList_Destroy(FHandle);
}

int TGlyphList::Store(HBITMAP Image, HBITMAP Mask) {
  bool grown = false;
  const int index = FSlots.Allocate(grown);
  const bool ok = grown ? ImageList_Add(FHandle, Image, Mask) == index : ImageList_Replace(FHandle, index, Image, Mask);
  if (!ok) {
    FSlots.Release(index);
    throw EInvalidOperation("Unable to Replace Image");
  }
  return index;
}

int TGlyphList::Add(TBitmap& Image, TBitmap* Mask) {
  if (Image.Width() < FWidth || Image.Height() < FHeight) throw EInvalidOperation("Invalid image size");
  TPixels p = ReadPixels(Image.Handle(), 0, 0, FWidth, FHeight);
  std::vector<bool> clear(p.Px.size(), false);
  if (Mask && !Mask->Empty()) {
    TPixels m = ReadPixels(Mask->Handle(), 0, 0, FWidth, FHeight);
    for (size_t i = 0; i < clear.size(); ++i) clear[i] = (m.Px[i] & 0xFFFFFF) == 0xFFFFFF;
  }
  TOwnedGdiObject image(BitmapOf(p)), mask(MaskOf(FWidth, FHeight, clear));
  return Store(static_cast<HBITMAP>(image.Get()), static_cast<HBITMAP>(mask.Get()));
}

int TGlyphList::AddMasked(TBitmap& Image, TColor TransparentColor) {
  if (Image.Width() < FWidth || Image.Height() < FHeight) throw EInvalidOperation("Invalid image size");
  TPixels p = ReadPixels(Image.Handle(), 0, 0, FWidth, FHeight);
  const uint32_t key = PixelOf(ColorToRGB(TransparentColor));
  std::vector<bool> clear(p.Px.size());
  for (size_t i = 0; i < clear.size(); ++i) clear[i] = (p.Px[i] & 0xFFFFFF) == key;
  TOwnedGdiObject image(BitmapOf(p)), mask(MaskOf(FWidth, FHeight, clear));
  return Store(static_cast<HBITMAP>(image.Get()), static_cast<HBITMAP>(mask.Get()));
}

void TGlyphList::Delete(int Index) { FSlots.Release(Index); }

// ---- TGlyphCache ----

TGlyphCache* CurrentGlyphCache() { return Cache; }

TGlyphCache::~TGlyphCache() {
  for (TGlyphList* l : FLists) delete l;
}

TGlyphList* TGlyphCache::GetList(int32_t Width, int32_t Height) {
  for (auto it = FLists.rbegin(); it != FLists.rend(); ++it)
    if ((*it)->Width() == Width && (*it)->Height() == Height) return *it;
  auto list = std::make_unique<TGlyphList>(Width, Height);
  FLists.push_back(list.get());
  return list.release();
}

void TGlyphCache::ReturnList(TGlyphList* List) {
  if (!List || List->Count() != 0) return;
  auto it = std::find(FLists.begin(), FLists.end(), List);
  if (it == FLists.end()) return;
  FLists.erase(it);
  delete List;
}

// ---- TButtonGlyph ----

TButtonGlyph::TButtonGlyph() : FGlyph(std::make_unique<TBitmap>()), FMask(std::make_unique<TBitmap>()) {
  for (auto& slot : FIndexes) std::fill(std::begin(slot), std::end(slot), -1);
  if (!Cache) Cache = new TGlyphCache;
  ++GlyphCount;
}

TButtonGlyph::~TButtonGlyph() {
  OnChange = nullptr;
  Invalidate();
  if (--GlyphCount == 0 && Cache && Cache->Empty()) {
    delete Cache;
    Cache = nullptr;
  }
}

void TButtonGlyph::Invalidate() {
  for (int slot = 0; slot < 2; ++slot) {
    for (int& index : FIndexes[slot]) {
      if (index >= 0 && FLists[slot]) FLists[slot]->Delete(index);
      index = -1;
    }
    if (FLists[slot] && Cache) Cache->ReturnList(FLists[slot]);
    FLists[slot] = nullptr;
  }
}

void TButtonGlyph::Changed() {
  if (OnChange) OnChange();
}

void TButtonGlyph::SetGlyph(TGraphic* Value) {
  Invalidate();
  if (Value && !Value->Empty()) FGlyph->Assign(*Value);
  else FGlyph = std::make_unique<TBitmap>();
  if (!FGlyph->Empty()) {
    FTransparent = ColorToRGB(FGlyph->Canvas().Pixel(0, FGlyph->Height() - 1));
    FGlyph->FreeCanvas();
  }
  SetNumGlyphs(NumGlyphsOfStrip(FGlyph->Width(), FGlyph->Height()));
  Changed();
}

void TButtonGlyph::SetGlyphMask(TGraphic* Value) {
  Invalidate();
  if (Value && !Value->Empty()) FMask->Assign(*Value);
  else FMask = std::make_unique<TBitmap>();
  Changed();
}

void TButtonGlyph::SetNumGlyphs(int Value) {
  Invalidate();
  FNumGlyphs = FImages || Value < 1 || Value > 5 ? 1 : Value;
  Changed();
}

void TButtonGlyph::SetImages(TImageList* Value) {
  if (FImages == Value) return;
  Invalidate();
  FImages = Value;
  if (FImages) FNumGlyphs = 1;
  Changed();
}

void TButtonGlyph::SetImageIndex(int Value) {
  if (FImageIndex == Value) return;
  Invalidate();
  FImageIndex = Value;
  Changed();
}

void TButtonGlyph::SetOldDisabledStyle(bool Value) {
  if (FOldDisabledStyle == Value) return;
  Invalidate();
  FOldDisabledStyle = Value;
  Changed();
}

int32_t TButtonGlyph::GlyphWidth() const {
  if (FImages) return FImageIndex >= 0 && FImageIndex < FImages->Count() ? FImages->Width() : 0;
  return FGlyph->Empty() ? 0 : FGlyph->Width() / FNumGlyphs;
}

int32_t TButtonGlyph::GlyphHeight() const {
  if (FImages) return FImageIndex >= 0 && FImageIndex < FImages->Count() ? FImages->Height() : 0;
  return FGlyph->Empty() ? 0 : FGlyph->Height();
}

TGlyphList* TButtonGlyph::CreateButtonGlyph(TButtonState State, int& Index) {
  int pos = static_cast<int>(State);
  if (State != TButtonState::bsDisabled && pos >= FNumGlyphs) pos = 0;
  const int slot = State == TButtonState::bsDisabled ? 0 : 1;
  Index = FIndexes[slot][pos];
  if (Index >= 0) return FLists[slot];
  if (GlyphWidth() == 0 || GlyphHeight() == 0) return nullptr;
  BuildImage(static_cast<TButtonState>(pos), slot, FIndexes[slot][pos]);
  Index = FIndexes[slot][pos];
  return Index >= 0 ? FLists[slot] : nullptr;
}

void TButtonGlyph::BuildImage(TButtonState State, int Slot, int& Index) {
  const int32_t w = GlyphWidth(), h = GlyphHeight();
  const bool disabled = State == TButtonState::bsDisabled;
  const int32_t lw = disabled ? w + 1 : w, lh = disabled ? h + 1 : h;
  if (!FLists[Slot]) FLists[Slot] = Cache->GetList(lw, lh);
  TGlyphList* list = FLists[Slot];

  // The picture of strip position Pos (or the image list's image) and which
  // of its pixels are transparent.
  auto source = [&](int Pos, TPixels& Pixels, std::vector<bool>& Clear) {
    Clear.assign(static_cast<size_t>(w) * h, false);
    if (FImages) {
      IMAGEINFO info{};
      if (!ImageList_GetImageInfo(FImages->Handle(), FImageIndex, &info)) throw EInvalidOperation("Invalid image size");
      Pixels = ReadPixels(info.hbmImage, info.rcImage.left, info.rcImage.top, w, h);
      if (info.hbmMask) {
        TPixels m = ReadPixels(info.hbmMask, info.rcImage.left, info.rcImage.top, w, h);
        for (size_t i = 0; i < Clear.size(); ++i) Clear[i] = (m.Px[i] & 0xFFFFFF) != 0;
      }
      return;
    }
    Pixels = ReadPixels(FGlyph->Handle(), Pos * w, 0, w, h);
    if (!FMask->Empty() && FMask->Width() >= (Pos + 1) * w && FMask->Height() >= h) {
      TPixels m = ReadPixels(FMask->Handle(), Pos * w, 0, w, h);
      for (size_t i = 0; i < Clear.size(); ++i) Clear[i] = (m.Px[i] & 0xFFFFFF) == 0xFFFFFF;
    } else {
      const uint32_t key = PixelOf(FTransparent);
      for (size_t i = 0; i < Clear.size(); ++i) Clear[i] = (Pixels.Px[i] & 0xFFFFFF) == key;
    }
  };

  TPixels pixels;
  std::vector<bool> clear;
  Index = -1;
  const uint32_t face = PixelOf(ColorToRGB(clBtnFace)), hi = PixelOf(ColorToRGB(clBtnHighlight)),
                 shadow = PixelOf(ColorToRGB(clBtnShadow));
  TPixels out{lw, lh, std::vector<uint32_t>(static_cast<size_t>(lw) * lh, face)};
  std::vector<bool> outClear(out.Px.size(), true);
  if (!disabled) {
    source(static_cast<int>(State), pixels, clear);
    out = pixels;
    outClear = clear;
  } else if (FNumGlyphs < 2 || FImages) {
    // A silhouette of the glyph, embossed: highlight one pixel right and
    // down, shadow at its place.
    source(0, pixels, clear);
    std::vector<bool> ink(clear.size());
    for (size_t i = 0; i < ink.size(); ++i) {
      const uint32_t c = pixels.Px[i] & 0xFFFFFF;
      ink[i] = FOldDisabledStyle ? c == 0 && !clear[i] : !clear[i] && c != 0xFFFFFF && c != 0xC0C0C0;
    }
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        if (ink[static_cast<size_t>(y) * w + x]) out.At(x + 1, y + 1) = hi;
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        if (ink[static_cast<size_t>(y) * w + x]) out.At(x, y) = shadow;
    for (size_t i = 0; i < out.Px.size(); ++i) outClear[i] = out.Px[i] == face;
  } else {
    // Its own strip part, in the system's 3D colours.
    source(1, pixels, clear);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        const size_t i = static_cast<size_t>(y) * w + x;
        uint32_t c = pixels.Px[i] & 0xFFFFFF;
        if (c == 0xFFFFFF) c = hi;
        else if (c == 0x808080) c = shadow;
        out.At(x, y) = c;
        outClear[static_cast<size_t>(y) * lw + x] = clear[i];
      }
  }
  TOwnedGdiObject image(BitmapOf(out)), mask(MaskOf(lw, lh, outClear));
  TBitmap imageBmp, maskBmp;
  imageBmp.SetHandle(static_cast<HBITMAP>(image.Release()));
  maskBmp.SetHandle(static_cast<HBITMAP>(mask.Release()));
  Index = list->Add(imageBmp, &maskBmp);
}

TButtonLayoutResult TButtonGlyph::CalcButtonLayout(TCanvas& Canvas, const TRectI& Client, const TDrawParams& P) {
  TButtonLayoutInput in;
  in.Client = Client;
  in.Offset = P.Offset;
  in.GlyphWidth = GlyphWidth();
  in.GlyphHeight = GlyphHeight();
  in.Layout = P.Layout;
  in.Margin = P.Margin;
  in.Spacing = P.Spacing;
  in.Arrow = P.Arrow;
  in.DrawGlyph = P.DrawGlyph;
  in.DrawText = P.DrawText;
  in.WordWrap = P.WordWrap;
  in.HasCaption = !P.Caption.empty();
  int32_t tw = 0, th = 0;
  if (in.DrawText && in.HasCaption) {
    TRectI r{0, 0, CaptionMeasureWidth(in), 0};
    Canvas.DrawText(P.Caption, r, DT_CALCRECT | (P.WordWrap ? DT_WORDBREAK : DT_SINGLELINE));
    tw = r.Width();
    th = r.Height();
  }
  return ::CalcButtonLayout(in, tw, th);
}

void TButtonGlyph::DrawButtonGlyph(TCanvas& Canvas, int32_t X, int32_t Y, TButtonState State) {
  int index = -1;
  TGlyphList* list = CreateButtonGlyph(State, index);
  if (!list || index < 0) return;
  ImageList_DrawEx(list->Handle(), index, Canvas.Handle(), X, Y, 0, 0, CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
}

void TButtonGlyph::DrawButtonText(TCanvas& Canvas, const std::string& Caption, const TRectI& R, TButtonState State,
                                  bool WordWrap, TAlignment Alignment) {
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  const UINT align = Alignment == TAlignment::taLeftJustify    ? DT_LEFT
                     : Alignment == TAlignment::taRightJustify ? DT_RIGHT
                                                               : DT_CENTER;
  const UINT format = align | DT_VCENTER | (WordWrap ? DT_WORDBREAK : DT_SINGLELINE);
  const TColor fontColor = Canvas.Font().Color();
  if (State == TButtonState::bsDisabled) {
    TRectI r{R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1};
    Canvas.Font().SetColor(clBtnHighlight);
    Canvas.DrawText(Caption, r, format);
    r = R;
    Canvas.Font().SetColor(clBtnShadow);
    Canvas.DrawText(Caption, r, format);
  } else {
    TRectI r = R;
    Canvas.DrawText(Caption, r, format);
  }
  Canvas.Font().SetColor(fontColor);
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
}

void TButtonGlyph::DrawArrow(TCanvas& Canvas, int32_t X, int32_t Y, bool Enabled, TColor FontColor) {
  auto triangle = [&](int32_t dx, TColor c) {
    Canvas.Pen().SetColor(c);
    Canvas.Brush().SetColor(c);
    Canvas.Polygon({{X + 4 + dx, Y + dx}, {X + 8 + dx, Y + dx}, {X + 6 + dx, Y + 2 + dx}});
  };
  if (!Enabled) {
    triangle(1, clBtnHighlight);
    triangle(0, clBtnShadow);
  } else {
    triangle(0, FontColor);
  }
}

void TButtonGlyph::Draw(TCanvas& Canvas, const TRectI& Client, const TDrawParams& P) {
  const TButtonLayoutResult r = CalcButtonLayout(Canvas, Client, P);
  if (P.DrawGlyph) DrawButtonGlyph(Canvas, r.Glyph.X + P.Offset.X, r.Glyph.Y + P.Offset.Y, P.State);
  if (P.DrawText && !P.Caption.empty()) DrawButtonText(Canvas, P.Caption, r.Text, P.State, P.WordWrap, P.Alignment);
  if (P.Arrow) DrawArrow(Canvas, r.Arrow.X, r.Arrow.Y, P.State != TButtonState::bsDisabled, Canvas.Font().Color());
}

// ---- TFlatToolButton ----

// The mouse moved over some other window of the thread: the hot button
// learns it left.
void TFlatToolButton::HookCallback(THookKind Kind, HWND Wnd, WPARAM WParam, LPARAM LParam) {
  TFlatToolButton* b = Tracked;
  if (!b) return;
  if (Kind == hkMouseMove) {
    const bool parent = b->FParent && b->FParent->HandleAllocated() && Wnd == b->FParent->Handle();
    const int32_t x = static_cast<int16_t>(LOWORD(LParam)), y = static_cast<int16_t>(HIWORD(LParam));
    if (!parent || b->FParent->ControlAtPos(x, y, true) != b) b->MouseLeft();
  }
}

// The application deactivated: the hot button leaves unless it keeps its
// border.
void TFlatToolButton::ActivateHookCallback(THookKind Kind, HWND, WPARAM WParam, LPARAM) {
  TFlatToolButton* b = Tracked;
  if (b && Kind == hkActivateApp && !WParam && !b->FShowBorderWhenInactive) b->MouseLeft();
}

// The hook that tells of the deactivation sees every message sent in the
// thread (each layout pass sends hundreds): it is there only while a
// button is tracked.
void TFlatToolButton::SetTracked(TFlatToolButton* Button) {
  if (Button && !Tracked) RegisterHookCallback(&TFlatToolButton::ActivateHookCallback, HookKindBit(hkActivateApp));
  else if (!Button && Tracked) UnregisterHookCallback(&TFlatToolButton::ActivateHookCallback);
  Tracked = Button;
}

void SetButtonTimerFactory(TButtonTimerFactory Factory) { TimerFactory() = std::move(Factory); }

const TPropertyTable& TFlatToolButton::ClassProperties() {
  static const TPropertyTableOf<TFlatToolButton> t("TFlatToolButton", &TControl::ClassProperties(), [](auto& p) {
    using B = TFlatToolButton;
    p.Boolean("AllowAllUp", [](B& c) { return c.AllowAllUp(); }, [](B& c, bool v) { c.SetAllowAllUp(v); });
    p.Integer("GroupIndex", [](B& c) { return c.GroupIndex(); }, [](B& c, int32_t v) { c.SetGroupIndex(v); });
    p.Boolean("Down", [](B& c) { return c.Down(); }, [](B& c, bool v) { c.SetDown(v); });
    p.Boolean("Flat", [](B& c) { return c.Flat(); }, [](B& c, bool v) { c.SetFlat(v); });
    p.Boolean("Opaque", [](B& c) { return c.Opaque(); }, [](B& c, bool v) { c.SetOpaque(v); });
    p.Boolean("NoBorder", [](B& c) { return c.NoBorder(); }, [](B& c, bool v) { c.SetNoBorder(v); });
    p.Enum("DisplayMode", DisplayModeIdents, [](B& c) { return c.DisplayMode(); },
           [](B& c, TButtonDisplayMode v) { c.SetDisplayMode(v); });
    p.Boolean("DropdownAlways", [](B& c) { return c.DropdownAlways(); }, [](B& c, bool v) { c.SetDropdownAlways(v); });
    p.Boolean("DropdownArrow", [](B& c) { return c.DropdownArrow(); }, [](B& c, bool v) { c.SetDropdownArrow(v); });
    p.Boolean("DropdownCombo", [](B& c) { return c.DropdownCombo(); }, [](B& c, bool v) { c.SetDropdownCombo(v, false); });
    p.template Component<TAction>("Action", [](B& c, TAction* v) { c.SetAction(v); });
    p.template Component<TPopupMenu>("DropdownMenu", [](B& c, TPopupMenu* v) { c.SetDropdownMenu(v); });
    p.template Component<TImageList>("Images", [](B& c, TImageList* v) { c.SetImages(v); });
    p.Integer("ImageIndex", [](B& c) { return c.ImageIndex(); }, [](B& c, int32_t v) { c.SetImageIndex(v); });
    p.Integer("HelpContext", [](B& c) { return c.HelpContext(); }, [](B& c, int32_t v) { c.SetHelpContext(v); });
    p.Enum("Layout", FlatLayoutIdents, [](B& c) { return c.Layout(); }, [](B& c, TButtonLayout v) { c.SetLayout(v); });
    p.Enum("Alignment", AlignmentIdents, [](B& c) { return c.Alignment(); },
           [](B& c, TAlignment v) { c.SetAlignment(v); });
    p.Integer("Margin", [](B& c) { return c.Margin(); }, [](B& c, int32_t v) { c.SetMargin(v); });
    p.Integer("Spacing", [](B& c) { return c.Spacing(); }, [](B& c, int32_t v) { c.SetSpacing(v); });
    p.Integer("NumGlyphs", [](B& c) { return c.NumGlyphs(); }, [](B& c, int32_t v) { c.SetNumGlyphs(v); });
    p.Boolean("OldDisabledStyle", [](B& c) { return c.OldDisabledStyle(); },
              [](B& c, bool v) { c.SetOldDisabledStyle(v); });
    p.Boolean("WordWrap", [](B& c) { return c.WordWrap(); }, [](B& c, bool v) { c.SetWordWrap(v); });
    p.Boolean("ShowBorderWhenInactive", [](B& c) { return c.ShowBorderWhenInactive(); },
              [](B& c, bool v) { c.SetShowBorderWhenInactive(v); });
    p.Boolean("Repeating", [](B& c) { return c.Repeating(); }, [](B& c, bool v) { c.SetRepeating(v); });
    p.Integer("RepeatDelay", [](B& c) { return c.RepeatDelay(); }, [](B& c, uint32_t v) { c.SetRepeatDelay(v); });
    p.Integer("RepeatInterval", [](B& c) { return c.RepeatInterval(); },
              [](B& c, uint32_t v) { c.SetRepeatInterval(v); });
    p.Boolean("Default", [](B& c) { return c.Default(); }, [](B& c, bool v) { c.SetDefault(v); });
    p.Boolean("Cancel", [](B& c) { return c.Cancel(); }, [](B& c, bool v) { c.SetCancel(v); });
    p.Ident("ModalResult", ModalResultIdents, [](B& c) { return c.ModalResult(); },
            [](B& c, int32_t v) { c.SetModalResult(v); });
    p.Event("OnMouseEnter", &B::OnMouseEnter);
    p.Event("OnMouseExit", &B::OnMouseExit);
    p.Event("OnDropdown", &B::OnDropdown);
  });
  return t;
}

TFlatToolButton::TFlatToolButton(TComponent* AOwner) : TGraphicControl(AOwner), FGlyph(std::make_unique<TButtonGlyph>()) {
  FClickOnMouseUp = false;  // the button decides when it clicks
  FWidth = 22;
  FHeight = 23;
  FColor = clBtnFace;
  FGlyph->OnChange = [this] { Redraw(); };
  if (!TrackTimer) {
    TrackTimer = new TTimer(nullptr);
    TrackTimer->SetEnabled(false);
    TrackTimer->SetInterval(125);
  }
  ++ButtonCount;
  RegisterHookCallback(&TFlatToolButton::HookCallback, HookKindBit(hkMouseMove));
}

TFlatToolButton::~TFlatToolButton() {
  if (FDestroyed) *FDestroyed = true;
  FActionLink.reset();
  if (Tracked == this) {
    SetTracked(nullptr);
    TrackTimer->SetEnabled(false);
  }
  FRepeatTimer.reset();
  FGlyph.reset();
  UnregisterHookCallback(&TFlatToolButton::HookCallback);
  if (--ButtonCount == 0) {
    FreePattern();
    delete TrackTimer;
    TrackTimer = nullptr;
  }
}

void TFlatToolButton::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  if (Operation != TOperation::opRemove) return;
  if (AComponent == FDropdownMenu) SetDropdownMenu(nullptr);
  if (FGlyph && AComponent == FGlyph->Images()) SetImages(nullptr);
  // A freed action has let go of its links already.
  if (FActionLink && (!FActionLink->Action() || AComponent == FActionLink->Action())) FActionLink.reset();
}

TFlatToolButtonActionLink::TFlatToolButtonActionLink(TFlatToolButton* Client) : TControlActionLink(Client) {
  AssignClient(Client);
}

void TFlatToolButtonActionLink::AssignClient(TControl* Client) {
  TControlActionLink::AssignClient(Client);
  FButton = dynamic_cast<TFlatToolButton*>(Client);
}

bool TFlatToolButtonActionLink::IsCheckedLinked() const {
  return TControlActionLink::IsCheckedLinked() && FButton && FButton->Down() == FAction->Checked();
}

bool TFlatToolButtonActionLink::IsImageIndexLinked() const {
  return TControlActionLink::IsImageIndexLinked() && FButton && FButton->ImageIndex() == FAction->ImageIndex();
}

bool TFlatToolButtonActionLink::IsHelpContextLinked() const {
  return TControlActionLink::IsHelpContextLinked() && FButton && FButton->HelpContext() == FAction->HelpContext();
}

void TFlatToolButtonActionLink::SetChecked(bool Value) {
  if (IsCheckedLinked()) FButton->SetDown(Value);
}

void TFlatToolButtonActionLink::SetImageIndex(int32_t Value) {
  if (IsImageIndexLinked()) FButton->SetImageIndex(Value);
}

void TFlatToolButtonActionLink::SetHelpContext(int32_t Value) {
  if (IsHelpContextLinked()) FButton->SetHelpContext(Value);
}

bool TFlatToolButton::IsHelpContextStored() const { return !FActionLink || !FActionLink->IsHelpContextLinked(); }

std::unique_ptr<TControlActionLink> TFlatToolButton::NewActionLink() {
  return std::make_unique<TFlatToolButtonActionLink>(this);
}

void TFlatToolButton::SetAction(TAction* Value) {
  if (Value == Action()) return;
  if (TAction* old = Action()) old->RemoveFreeNotification(this);
  if (!Value) {
    FActionLink.reset();
    return;
  }
  if (!FActionLink) FActionLink = NewActionLink();
  FActionLink->SetAction(Value);
  FActionLink->OnChange = [this](TAction* Sender) { ActionChange(Sender, false); };
  Value->FreeNotification(this);
  TForm* form = ParentForm();
  if (!form) form = dynamic_cast<TForm*>(Owner());
  ActionChange(Value, form && form->Loading());
}

void TFlatToolButton::ActionChange(TAction* Sender, bool CheckDefaults) {
  if (!CheckDefaults || Caption().empty() || Caption() == Name()) SetCaption(Sender->Caption());
  if (!CheckDefaults || Enabled()) SetEnabled(Sender->Enabled());
  if (!CheckDefaults || Hint().empty()) SetHint(Sender->Hint());
  if (!CheckDefaults || ImageIndex() == -1) SetImageIndex(Sender->ImageIndex());
  if (!CheckDefaults || FHelpContext == 0) SetHelpContext(Sender->HelpContext());
  if (!CheckDefaults || !FDown) SetDown(Sender->Checked());
}

void TFlatToolButton::AssignTo(TPersistent& Dest) const {
  if (auto* action = dynamic_cast<TAction*>(&Dest)) {
    action->SetCaption(Caption());
    action->SetHint(Hint());
    action->SetEnabled(Enabled());
    action->SetChecked(FDown);
    return;
  }
  TGraphicControl::AssignTo(Dest);
}

void TFlatToolButton::InheritedClick() {
  if (!OnClick && FActionLink && FActionLink->Action()) {
    FActionLink->Execute();
    return;
  }
  TGraphicControl::Click();
}

void TFlatToolButton::Redraw() { Invalidate(); }

void TFlatToolButton::FontChanged() {
  TGraphicControl::FontChanged();
  Redraw();
}

void TFlatToolButton::SetFlat(bool Value) {
  if (FFlat == Value) return;
  FFlat = Value;
  Invalidate();
}
void TFlatToolButton::SetOpaque(bool Value) {
  if (FOpaque == Value) return;
  FOpaque = Value;
  Invalidate();
}
void TFlatToolButton::SetNoBorder(bool Value) {
  if (FNoBorder == Value) return;
  FNoBorder = Value;
  Invalidate();
}
void TFlatToolButton::SetDisplayMode(TButtonDisplayMode Value) {
  if (FDisplayMode == Value) return;
  FDisplayMode = Value;
  Redraw();
}
void TFlatToolButton::SetDropdownAlways(bool Value) {
  if (FDropdownAlways == Value) return;
  FDropdownAlways = Value;
  Redraw();
}
void TFlatToolButton::SetDropdownArrow(bool Value) {
  if (FDropdownArrow == Value) return;
  FDropdownArrow = Value;
  Redraw();
}
void TFlatToolButton::SetDropdownCombo(bool Value, bool Resize) {
  if (FDropdownCombo == Value) return;
  FDropdownCombo = Value;
  if (Resize) SetWidth(Value ? FWidth + kDropdownComboWidth : std::max(FWidth - kDropdownComboWidth, 1));
  Redraw();
}
void TFlatToolButton::SetDropdownMenu(TPopupMenu* Value) {
  if (FDropdownMenu == Value) return;
  if (FDropdownMenu) FDropdownMenu->RemoveFreeNotification(this);
  FDropdownMenu = Value;
  if (Value) Value->FreeNotification(this);
  Redraw();
}
void TFlatToolButton::SetImages(TImageList* Value) {
  if (Images() == Value) return;
  if (Images()) Images()->RemoveFreeNotification(this);
  FGlyph->SetImages(Value);
  if (Value) Value->FreeNotification(this);
}
void TFlatToolButton::SetLayout(TButtonLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Redraw();
}
void TFlatToolButton::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Redraw();
}
void TFlatToolButton::SetMargin(int32_t Value) {
  if (FMargin == Value || Value < -1) return;
  FMargin = Value;
  Redraw();
}
void TFlatToolButton::SetSpacing(int32_t Value) {
  if (FSpacing == Value) return;
  FSpacing = Value;
  Redraw();
}
void TFlatToolButton::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  Redraw();
}
void TFlatToolButton::SetShowBorderWhenInactive(bool Value) {
  if (FShowBorderWhenInactive == Value) return;
  FShowBorderWhenInactive = Value;
  Redraw();
}

void TFlatToolButton::UpdateGroup() {
  if (FGroupIndex == 0 || !FParent) return;
  for (int i = 0; i < FParent->ControlCount(); ++i) {
    auto* b = dynamic_cast<TFlatToolButton*>(FParent->Controls(i));
    if (!b || b == this || b->FGroupIndex != FGroupIndex) continue;
    if (FDown && b->FDown) {
      b->FDown = false;
      b->FState = b->FEnabled ? TButtonState::bsUp : TButtonState::bsDisabled;
      b->Redraw();
    }
    b->FAllowAllUp = FAllowAllUp;
  }
}

void TFlatToolButton::SetDown(bool Value) {
  if (FGroupIndex == 0) Value = false;
  if (Value == FDown) return;
  if (FDown && !FAllowAllUp) return;
  FDown = Value;
  FState = !FEnabled ? TButtonState::bsDisabled : Value ? TButtonState::bsExclusive : TButtonState::bsUp;
  Redraw();
  if (Value) UpdateGroup();
}

void TFlatToolButton::SetGroupIndex(int32_t Value) {
  if (FGroupIndex == Value) return;
  FGroupIndex = Value;
  UpdateGroup();
}

void TFlatToolButton::SetAllowAllUp(bool Value) {
  if (FAllowAllUp == Value) return;
  FAllowAllUp = Value;
  UpdateGroup();
}

bool TFlatToolButton::InHitArea(int32_t X, int32_t Y) const {
  int32_t right = FWidth;
  if (FDropdownCombo && UsesDropdown()) right -= kDropdownComboWidth;
  return X >= 0 && Y >= 0 && X < right && Y < FHeight;
}

void TFlatToolButton::MouseEntered() {
  if (!FEnabled || FMouseInControl) return;
  FMouseInControl = true;
  if (FState == TButtonState::bsUp) FState = TButtonState::bsMouseIn;
  if (FFlat || FGlyph->NumGlyphs() > 4) Redraw();
  FireEvent(OnMouseEnter, this);
}

void TFlatToolButton::MouseLeft() {
  if (!FEnabled || !FMouseInControl || FDragging) return;
  FMouseInControl = false;
  if (Tracked == this) {
    SetTracked(nullptr);
    if (TrackTimer) TrackTimer->SetEnabled(false);
  }
  if (FState == TButtonState::bsMouseIn || (!FInClick && FState == TButtonState::bsDown))
    FState = FDown && FGroupIndex != 0 ? TButtonState::bsExclusive : TButtonState::bsUp;
  Redraw();
  FireEvent(OnMouseExit, this);
}

void TFlatToolButton::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  FLastMouse = {X, Y};
  const bool inside = X >= 0 && Y >= 0 && X < FWidth && Y < FHeight;
  if (!inside && !FDragging) {
    // The parent says the mouse left it.
    MouseLeft();
  } else if (inside && Tracked != this) {
    if (Tracked) Tracked->MouseLeft();
    if (FShowBorderWhenInactive || AnyWindowActive()) {
      SetTracked(this);
      TrackTimer->SetOnTimer([](TObject*) {
        if (!Tracked) return;
        // Over a window of ours the parent routes the moves; anywhere
        // else nobody tells the button, so the timer asks.
        POINT p;
        GetCursorPos(&p);
        TFlatToolButton* b = Tracked;
        bool over = false;
        if (b->FParent && b->FParent->HandleAllocated() && WindowFromPoint(p) == b->FParent->Handle()) {
          POINT c = p;
          ::ScreenToClient(b->FParent->Handle(), &c);
          over = b->FParent->ControlAtPos(c.x, c.y, true) == b;
        }
        if (!over) b->MouseLeft();
      });
      TrackTimer->SetEnabled(true);
      MouseEntered();
    }
  }
  if (FDragging) {
    const bool hit = InHitArea(X, Y);
    const TButtonState s = FDown ? TButtonState::bsExclusive : hit ? TButtonState::bsDown : TButtonState::bsUp;
    if (s != FState) {
      FState = s;
      Redraw();
    }
    if (hit && FRepeatTimer) FRepeatTimer->Start(FRepeatInterval);
  }
  TGraphicControl::MouseMove(Shift, X, Y);
}

void TFlatToolButton::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  FLastMouse = {X, Y};
  if (!FEnabled || Button != TMouseButton::mbLeft || (Shift & ssDouble)) {
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    return;
  }
  if (!FMouseInControl) MouseEntered();
  FDropdownPressed = UsesDropdown() && (!FDropdownCombo || X >= FWidth - kDropdownComboWidth);
  TScopeGuard pressed([this] { FDropdownPressed = false; });
  if (!FDown) {
    FState = TButtonState::bsDown;
    Redraw();
  } else if (FAllowAllUp) {
    Redraw();
  }
  if (!FDropdownPressed) FDragging = true;
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (FDropdownPressed) {
    bool destroyed = false;
    FDestroyed = &destroyed;
    Click();
    if (destroyed) {
      pressed.Dismiss();
      return;
    }
    FDestroyed = nullptr;
  } else if (FRepeating) {
    bool destroyed = false;
    FDestroyed = &destroyed;
    Click();
    if (destroyed) {
      pressed.Dismiss();
      return;
    }
    FDestroyed = nullptr;
    if (!FRepeatTimer) FRepeatTimer = NewButtonTimer([this] { RepeatTick(); });
    FRepeatTimer->Start(FRepeatDelay);
  }
}

void TFlatToolButton::RepeatTick() {
  if (!FRepeatTimer) return;
  FRepeatTimer->Start(FRepeatInterval);
  const bool captured = FParent && FParent->HandleAllocated() && GetCapture() == FParent->Handle();
  if (FRepeating && FDragging && captured && InHitArea(FLastMouse.X, FLastMouse.Y)) {
    Click();
  } else {
    FRepeatTimer->Stop();
  }
}

void TFlatToolButton::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  FLastMouse = {X, Y};
  FRepeatTimer.reset();
  if (FEnabled && Button == TMouseButton::mbRight) {
    FDragging = false;
    MouseLeft();
  } else if (Button == TMouseButton::mbLeft && FDragging) {
    FDragging = false;
    if (!InHitArea(X, Y) || FRepeating) {
      MouseLeft();
      if (FRepeating && FState == TButtonState::bsDown) {
        // Released over the button: it stays hot.
        FState = FDown && FGroupIndex ? TButtonState::bsExclusive : TButtonState::bsUp;
        Redraw();
      }
    } else {
      bool destroyed = false;
      FDestroyed = &destroyed;
      Click();
      if (destroyed) return;
      FDestroyed = nullptr;
    }
  }
  TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TFlatToolButton::Click() {
  if (FRepeating && !FDropdownPressed) {
    InheritedClick();
    return;
  }
  bool destroyed = false;
  bool* outer = FDestroyed;
  FDestroyed = &destroyed;
  // A handler that frees the button ends the click here.
  auto gone = [&] {
    if (destroyed && outer) *outer = true;
    return destroyed;
  };
  FInClick = true;
  if (FGroupIndex != 0) SetDown(!FDown);
  if (FState == TButtonState::bsUp || FState == TButtonState::bsMouseIn) {
    FState = TButtonState::bsDown;
    Redraw();
  }
  MouseLeft();
  if (UsesDropdown() && (!FDropdownCombo || FDropdownPressed)) {
    if (!FDropdownCombo) InheritedClick();
    if (gone()) return;
    DropdownClick();
    if (gone()) return;
  } else {
    if (TForm* form = ParentForm(); form && FModalResult != 0) form->SetModalResult(FModalResult);
    InheritedClick();
    if (gone()) return;
  }
  FDestroyed = outer;
  FInClick = false;
  if (FState == TButtonState::bsDown) FState = TButtonState::bsUp;
  Redraw();
  UpdateTracking();
}

void TFlatToolButton::DropdownClick() {
  if (FParent && FParent->HandleAllocated() && GetCapture() == FParent->Handle()) ReleaseCapture();
  bool showMenu = FDropdownMenu != nullptr, removeClicks = true;
  FireEvent(OnDropdown, this, showMenu, removeClicks);
  if (showMenu && FDropdownMenu) {
    // Below the button; beside it on a bar docked on the left or right,
    // where below is the next button.
    POINT at = ClientToScreen({0, FHeight});
    TPopupAlignment side = TPopupAlignment::paLeft;
    const auto* bar = dynamic_cast<const TDockedSideParent*>(FParent);
    const TDockedSide docked = bar ? bar->DockedSide() : TDockedSide::dsNone;
    if (docked == TDockedSide::dsLeft) {
      at = ClientToScreen({FWidth, 0});
    } else if (docked == TDockedSide::dsRight) {
      at = ClientToScreen({0, 0});
      side = TPopupAlignment::paRight;
    }
    TPopupMenu* menu = FDropdownMenu;
    TComponent* oldComponent = menu->PopupComponent();
    const TPopupAlignment oldSide = menu->Alignment();
    const TTrackButton oldButton = menu->TrackButton();
    menu->SetPopupComponent(this);
    menu->SetAlignment(side);
    menu->SetTrackButton(TTrackButton::tbLeftButton);
    TScopeGuard restore([menu, oldComponent, oldSide, oldButton] {
      menu->SetPopupComponent(oldComponent);
      menu->SetAlignment(oldSide);
      menu->SetTrackButton(oldButton);
    });
    menu->Popup(at.x, at.y);
  }
  if (removeClicks) RemovePendingClicks();
}

void TFlatToolButton::RemovePendingClicks() {
  // Presses on this button made while its menu was open would open it
  // again; everything else is given back in its order.
  const HWND parent = FParent && FParent->HandleAllocated() ? FParent->Handle() : nullptr;
  std::vector<MSG> keep;
  MSG msg;
  bool quit = false;
  int quitCode = 0;
  while (PeekMessageA(&msg, nullptr, WM_LBUTTONDOWN, WM_MBUTTONDBLCLK, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      quit = true;
      quitCode = static_cast<int>(msg.wParam);
      break;
    }
    const bool press = msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN ||
                       msg.message == WM_MBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK ||
                       msg.message == WM_RBUTTONDBLCLK || msg.message == WM_MBUTTONDBLCLK;
    const int32_t x = static_cast<int16_t>(LOWORD(msg.lParam)), y = static_cast<int16_t>(HIWORD(msg.lParam));
    const bool here = parent && msg.hwnd == parent && x >= FLeft && y >= FTop && x < FLeft + FWidth && y < FTop + FHeight;
    if (!(press && here)) keep.push_back(msg);
  }
  for (const MSG& m : keep) PostMessageA(m.hwnd, m.message, m.wParam, m.lParam);
  if (quit) PostQuitMessage(quitCode);
}

void TFlatToolButton::UpdateTracking() {
  if (!FEnabled || !FParent || !FParent->HandleAllocated() || !FVisible) return;
  POINT p;
  if (!GetCursorPos(&p) || WindowFromPoint(p) != FParent->Handle()) return;
  ::ScreenToClient(FParent->Handle(), &p);
  if (FParent->ControlAtPos(p.x, p.y, true) == this) MouseMove(0, p.x - FLeft, p.y - FTop);
}

void TFlatToolButton::DblClick() {
  TGraphicControl::DblClick();
  // A double click on a button held down counts twice.
  if (FDown) TGraphicControl::DblClick();
}

void TFlatToolButton::CancelMode() {
  FRepeatTimer.reset();
  if (FDragging) {
    FDragging = false;
    MouseLeft();
  }
}

void TFlatToolButton::EnabledChanged() {
  TGraphicControl::EnabledChanged();
  if (!FEnabled) {
    FState = TButtonState::bsDisabled;
    FRepeatTimer.reset();
    FDragging = false;
    FMouseInControl = false;
    if (Tracked == this) {
      SetTracked(nullptr);
      if (TrackTimer) TrackTimer->SetEnabled(false);
    }
  } else if (FState == TButtonState::bsDisabled) {
    FState = FDown && FGroupIndex != 0 ? TButtonState::bsExclusive : TButtonState::bsUp;
  }
  Redraw();
}

void TFlatToolButton::SysColorChange() {
  Pattern();  // made again when the colours it holds are stale
  FGlyph->Invalidate();
  Redraw();
}

bool TFlatToolButton::DialogKey(uint16_t Key, TShiftState Shift) {
  if ((Shift & (ssShift | ssCtrl | ssAlt)) != 0) return false;
  if (!((Key == VK_RETURN && FDefault) || (Key == VK_ESCAPE && FCancel))) return false;
  if (!FEnabled || !Showing()) return false;
  Click();
  return true;
}

bool TFlatToolButton::DialogChar(char Key) {
  if (!FEnabled || !Showing() || FDisplayMode == TButtonDisplayMode::dmGlyphOnly) return false;
  const std::string& text = FText;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    if (std::toupper(static_cast<unsigned char>(text[i + 1])) == std::toupper(static_cast<unsigned char>(Key))) {
      Click();
      return true;
    }
    break;
  }
  return false;
}

void TFlatToolButton::Paint(TCanvas& Canvas) {
  const bool dropdown = UsesDropdown();
  const bool combo = FDropdownCombo && dropdown;
  TRectI r{0, 0, FWidth, FHeight};
  if (FOpaque || !FFlat) {
    Canvas.Brush().SetColor(Color());
    Canvas.FillRect(r);
  }
  const bool pushed = FState == TButtonState::bsDown || FState == TButtonState::bsExclusive;
  const bool frame =
      !FNoBorder && (pushed || !FFlat || (FMouseInControl && FState != TButtonState::bsDisabled));
  auto edge = [&](const TRectI& R, bool Pushed) {
    RECT e{R.Left, R.Top, R.Right, R.Bottom};
    const UINT kind = FFlat ? (Pushed ? BDR_SUNKENOUTER : BDR_RAISEDINNER) : (Pushed ? EDGE_SUNKEN : EDGE_RAISED);
    DrawEdge(Canvas.Handle(), &e, kind, FFlat ? BF_RECT : BF_RECT | BF_MIDDLE | BF_SOFT);
  };
  if (combo) {
    const TRectI part{r.Right - kDropdownComboWidth, r.Top, r.Right, r.Bottom};
    if (frame) edge(part, pushed && FDropdownPressed);
    r.Right -= kDropdownComboWidth;
  }
  if (frame) edge(r, pushed && !FDropdownPressed);
  if (!FNoBorder) {
    const int32_t inset = FFlat ? 1 : 2;
    r = {r.Left + inset, r.Top + inset, r.Right - inset, r.Bottom - inset};
  }
  const int32_t offset = pushed && !(combo && FDropdownPressed) ? 1 : 0;
  if (FState == TButtonState::bsExclusive && (!FFlat || FState != TButtonState::bsMouseIn)) {
    RECT fill{r.Left, r.Top, r.Right, r.Bottom};
    FillRect(Canvas.Handle(), &fill, Pattern());
  }
  Canvas.Font().Assign(Font());
  TButtonGlyph::TDrawParams p;
  p.Caption = FText;
  p.Layout = FLayout;
  p.Margin = FMargin;
  p.Spacing = FSpacing;
  p.Alignment = FAlignment;
  p.Arrow = FDropdownArrow && !FDropdownCombo && dropdown;
  p.DrawText = FDisplayMode != TButtonDisplayMode::dmGlyphOnly;
  p.DrawGlyph = FDisplayMode != TButtonDisplayMode::dmTextOnly;
  p.WordWrap = FWordWrap;
  p.State = FState;
  p.Offset = {offset, offset};
  FGlyph->Draw(Canvas, r, p);
  if (combo)
    TButtonGlyph::DrawArrow(Canvas, FWidth - 13, (FHeight - 3) / 2, FEnabled, Font().Color());
}
