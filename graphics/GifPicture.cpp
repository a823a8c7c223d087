#include "graphics/GifPicture.h"

#include <mmsystem.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "graphics/color/Dither.h"
#include "rtl/Scope.h"
#include "rtl/WinScope.h"
#include "ui/WinUtil.h"

// ---- codec start-up, display depth ----

namespace {
int DisplayDepthOverride = 0;
bool AutoDitherDisplay = false;
int StartupCount = 0;
UINT GifClipboardFormat = 0;

int ScreenDepth() {
  const TWindowDC Screen(nullptr);
  if (!Screen.Get()) return 32;
  return GetDeviceCaps(Screen.Get(), BITSPIXEL) * GetDeviceCaps(Screen.Get(), PLANES);
}

int MulDivRound(int A, int B, int C) { return C ? MulDiv(A, B, C) : 0; }
}  // namespace

void SetGifDisplayDepth(int BitsPerPixel) {
  DisplayDepthOverride = BitsPerPixel;
  AutoDitherDisplay = (BitsPerPixel ? BitsPerPixel : ScreenDepth()) < 9;
}

bool GifAutoDitherDisplay() { return AutoDitherDisplay; }

UINT CF_GIF() {
  if (!GifClipboardFormat) GifClipboardFormat = RegisterClipboardFormatA("GIF Image");
  return GifClipboardFormat;
}

void GifCodecStartup() {
  if (StartupCount++) return;
  auto Factory = [] { return std::unique_ptr<TGraphic>(new TGifPicture); };
  TPicture::RegisterFileFormat("gif", "GIF Image", Factory);
  TPicture::RegisterClipboardFormat(CF_GIF(), Factory);
  SetGifDisplayDepth(DisplayDepthOverride);
}

void GifCodecShutdown() {
  if (StartupCount == 0 || --StartupCount) return;
  TPicture::UnregisterFileFormat("gif");
}

// ---- frame rendering ----

TGifFrameRender::~TGifFrameRender() = default;

void TGifFrameRender::FreeBitmap() {
  FBitmap.reset();
  FMask.Reset();
  FNeedMask = true;
}

void TGifFrameRender::FreePalette() {
  FPalette.Reset();
}

TBitmap* TGifFrameRender::Bitmap() {
  if (!FBitmap && !FFrame.Empty()) Render();
  return FBitmap.get();
}

bool TGifFrameRender::MaskReady() {
  if (FNeedMask && FFrame.Transparent()) {
    FreeBitmap();
    Render();
  }
  return static_cast<bool>(FMask);
}

HPALETTE TGifFrameRender::Palette() {
  if (FPalette) return FPalette.Get();
  if (FPicture.DitherActive() || FFrame.ColorMap().Count() > 0) {
    FPalette.Reset(FPicture.DitherActive() ? CreatePaletteOf(MakeNetscapePalette()) : MakePalette(FFrame.ColorMap()));
    return FPalette.Get();
  }
  return FPicture.Palette();
}

void TGifFrameRender::SetPalette(HPALETTE Value) {
  if (Value == FPalette.Get()) return;
  FPalette.Reset(Value);
  if (FBitmap) {
    FreeBitmap();
    FPicture.PaletteModified = true;
    FPicture.NotifyChanged();
  }
}

void TGifFrameRender::Render() {
  FPicture.Progress(&FFrame, 0, 0, false, "Rendering...");
  bool Ok = false;
  TScopeGuard Done([&] {
    FPicture.Progress(&FFrame, 2, Ok ? 100 : 0, FPicture.PaletteModified, "Rendering...");
  });
  auto Made = std::make_unique<TBitmap>();
  RenderRows(*Made, FPicture.DitherActive());
  FBitmap = std::move(Made);
  Ok = true;
  if (FPicture.PaletteModified) FPicture.NotifyChanged();
}

void TGifFrameRender::RenderRows(TBitmap& Target, bool Dithered) {
  FNeedMask = false;
  const int W = FFrame.Width(), H = FFrame.Height();
  TGifColorMap& Map = FFrame.EffectiveColorMap();
  const int TransparentIndex = FFrame.Transparent() ? FFrame.TransparentIndex() : -1;
  const bool WantMask = TransparentIndex >= 0 && !FMask;
  const size_t MaskRow = size_t(W + 15) / 16 * 2;
  std::vector<uint8_t> MaskBits(WantMask ? MaskRow * size_t(H) : 0, 0);
  bool AnyMasked = false;
  auto SetMask = [&](int X, int Y) {
    if (!WantMask) return;
    MaskBits[size_t(Y) * MaskRow + size_t(X) / 8] |= uint8_t(0x80 >> (X & 7));
    AnyMasked = true;
  };

  TDIBWriter Writer(Target, Dithered ? MakeNetscapePalette() : ColorMapEntries(Map), H, W, TPixelFormat::pf8bit);
  TNetscapeColorLookup Lookup;
  TFloydSteinbergDitherer Ditherer(W, Lookup);
  uint8_t FillIndex = 0;
  if (Dithered && TransparentIndex >= 0 && TransparentIndex < Map.Count()) {
    // The nearest of the 216 colours, so an opaque draw shows the colour
    // the transparent index stands for.
    int R, G, B;
    FillIndex = uint8_t(Lookup.Lookup(Map[TransparentIndex].Red, Map[TransparentIndex].Green,
                                      Map[TransparentIndex].Blue, R, G, B));
  }
  for (int Y = 0; Y < H; ++Y) {
    const uint8_t* Source = FFrame.Scanline(Y);
    uint8_t* Row = Writer.GetScanline(Y);
    if (!Dithered) {
      std::memcpy(Row, Source, size_t(W));
      if (WantMask)
        for (int X = 0; X < W; ++X)
          if (Source[X] == TransparentIndex) SetMask(X, Y);
    } else {
      if (TransparentIndex >= 0) std::memset(Row, FillIndex, size_t(W));
      int R, G, B;
      for (int X = Ditherer.Column(); X >= 0 && X < W; X = Ditherer.Column()) {
        int Index = Source[X];
        if (Index == TransparentIndex) {
          SetMask(X, Y);
          Ditherer.SkipColumn();
        } else if (Index < Map.Count()) {
          Row[X] = uint8_t(Ditherer.Dither(Map[Index].Red, Map[Index].Green, Map[Index].Blue, R, G, B));
        } else {
          Row[X] = uint8_t(Ditherer.Dither(0, 0, 0, R, G, B));
        }
      }
      Ditherer.NextLine();
    }
    if ((Y & 31) == 0) FPicture.Progress(&FFrame, 1, int(int64_t(Y) * 100 / H), false, "Rendering...");
  }
  Writer.Commit();
  if (AnyMasked) {
    FMask.Reset(CreateBitmap(W, H, 1, 1, MaskBits.data()));
    if (!FMask) RaiseGIFError("Failed to create mask");
  }
}

// Draws Source's area through Mask (1 = transparent) into the destination.
static void TransparentStretchBlt(HDC Dest, const TRectI& D, HDC Source, const TRectI& S, HBITMAP Mask) {
  const int SW = S.Width(), SH = S.Height();
  TOwnedDC MaskDC(CreateCompatibleDC(nullptr));
  TSelectObject SelectMask(MaskDC.Get(), Mask);
  TOwnedDC ColorDC(CreateCompatibleDC(Dest)), MonoDC(CreateCompatibleDC(nullptr));
  const TOwnedGdiObject ColorBitmap(CreateCompatibleBitmap(Dest, SW, SH)), MonoBitmap(CreateBitmap(SW, SH, 1, 1, nullptr));
  TSelectObject SelectColor(ColorDC.Get(), ColorBitmap.Get()), SelectMono(MonoDC.Get(), MonoBitmap.Get());
  BitBlt(MonoDC.Get(), 0, 0, SW, SH, MaskDC.Get(), S.Left, S.Top, NOTSRCCOPY);
  BitBlt(ColorDC.Get(), 0, 0, SW, SH, MonoDC.Get(), 0, 0, SRCCOPY);
  BitBlt(ColorDC.Get(), 0, 0, SW, SH, Source, S.Left, S.Top, SRCAND);
  COLORREF OldText = SetTextColor(Dest, RGB(0, 0, 0)), OldBack = SetBkColor(Dest, RGB(255, 255, 255));
  SetStretchBltMode(Dest, COLORONCOLOR);
  StretchBlt(Dest, D.Left, D.Top, D.Width(), D.Height(), MaskDC.Get(), S.Left, S.Top, SW, SH, SRCAND);
  StretchBlt(Dest, D.Left, D.Top, D.Width(), D.Height(), ColorDC.Get(), 0, 0, SW, SH, SRCPAINT);
  SetTextColor(Dest, OldText);
  SetBkColor(Dest, OldBack);
}

void TGifFrameRender::Draw(TCanvas& Canvas, const TRectI& R, bool Tile, bool Transparent) {
  TBitmap* Picture = Bitmap();
  const int ImageW = FPicture.Width(), ImageH = FPicture.Height();
  HDC Dest = Canvas.Handle();
  // A 0 x 0 screen has no share to draw nor a tile step.
  if (!Picture || !Dest || ImageW <= 0 || ImageH <= 0) return;
  const bool Masked = Transparent && FFrame.Transparent() && MaskReady();
  Picture = Bitmap();
  if (!Picture) return;
  HDC Source = Picture->Canvas().Handle();
  const TRectI Whole{0, 0, Picture->Width(), Picture->Height()};
  auto One = [&](const TRectI& D) {
    if (Masked) {
      TransparentStretchBlt(Dest, D, Source, Whole, FMask.Get());
    } else {
      SetStretchBltMode(Dest, COLORONCOLOR);
      StretchBlt(Dest, D.Left, D.Top, D.Width(), D.Height(), Source, 0, 0, Whole.Right, Whole.Bottom, SRCCOPY);
    }
  };
  if (!Tile) {
    One({R.Left + MulDivRound(FFrame.Left(), R.Width(), ImageW), R.Top + MulDivRound(FFrame.Top(), R.Height(), ImageH),
         R.Left + MulDivRound(FFrame.Left() + FFrame.Width(), R.Width(), ImageW),
         R.Top + MulDivRound(FFrame.Top() + FFrame.Height(), R.Height(), ImageH)});
  } else {
    for (int X = R.Left + FFrame.Left(); X < R.Right; X += ImageW)
      for (int Y = R.Top + FFrame.Top(); Y < R.Bottom; Y += ImageH) One({X, Y, X + FFrame.Width(), Y + FFrame.Height()});
  }
  if (Canvas.OnChange) Canvas.OnChange(&Canvas);
}

// ---- the picture ----

TGifPicture::TGifPicture() {
  FImage.OnWarning = [this](TObject*, int Severity, const std::string& Message) { Warning(this, Severity, Message); };
  FImage.OnProgress = [this](TObject*, int Stage, int Percent, bool RedrawNow, const std::string& Message) {
    Progress(this, Stage, Percent, RedrawNow, Message);
  };
  FImage.OnPaletteChanged = [this] { SetPalette(nullptr); };
  FImage.OnFrameLoaded = [this](TGifFrame& Frame) { Render(Frame).Bitmap(); };
}

TGifPicture::~TGifPicture() {
  // Whichever thread frees the picture, no painter outlives it nor calls
  // back into it afterwards.
  ReapPainters(true, true);
  FDrawPainter = nullptr;
  Clear();
}

void TGifPicture::Clear() {
  StopPainters();
  FreeFullBitmap();
  FImage.Clear();
  SetPalette(nullptr);
}

void TGifPicture::SetWidth(int32_t Value) {
  if (!FImage.SetWidth(Value)) return;
  FreeFullBitmap();
  Changed();
}

void TGifPicture::SetHeight(int32_t Value) {
  if (!FImage.SetHeight(Value)) return;
  FreeFullBitmap();
  Changed();
}

void TGifPicture::SetReductionDepth(int32_t Value) {
  if (Value < 1 || Value > 8) RaiseGIFError("Invalid reduction depth");
  FReductionDepth = Value;
}

TGifFrameRender& TGifPicture::Render(TGifFrame& Frame) {
  auto* Cache = dynamic_cast<TGifFrameRender*>(Frame.Cache());
  if (!Cache) {
    auto Made = std::make_unique<TGifFrameRender>(*this, Frame);
    Cache = Made.get();
    Frame.SetCache(std::move(Made));
  }
  return *Cache;
}

void TGifPicture::Warning(TObject* Sender, int Severity, const std::string& Message) {
  if (OnCodecWarning) OnCodecWarning(Sender, Severity, Message);
}

void TGifPicture::Progress(TObject* Sender, int Stage, int PercentDone, bool RedrawNow, const std::string& Message) {
  if (OnProgress) OnProgress(Sender, Stage, PercentDone, RedrawNow, TRectI{0, 0, 0, 0}, Message);
}

bool TGifPicture::DitherActive() const {
  if (!(PaintOptions & doDither)) return false;
  return (PaintOptions & doAutoDither) ? AutoDitherDisplay : true;
}

void TGifPicture::FreeFullBitmap() {
  if (FDrawPainter) StopDrawPainter();
  FBitmap.reset();
}

TBitmap* TGifPicture::Bitmap() {
  if (Empty()) return nullptr;
  if (FBitmap) return FBitmap.get();
  auto Made = std::make_unique<TBitmap>();
  TGifFrame& First = Frame(0);
  TBitmap* FrameBitmap = Render(First).Bitmap();
  if (FrameBitmap && First.Width() == Width() && First.Height() == Height()) {
    Made->Assign(*FrameBitmap);
  } else {
    Made->SetPixelFormat(TPixelFormat::pf24bit);
    Made->SetSize(Width(), Height());
    if (Width() > 0 && Height() > 0) Render(First).Draw(Made->Canvas(), {0, 0, Width(), Height()}, false, false);
  }
  Made->OnChange = [this](TObject*) { Changed(); };
  FBitmap = std::move(Made);
  return FBitmap.get();
}

HPALETTE TGifPicture::Palette() {
  if (FInsidePalette) RaiseGIFError("No global or local color table defined");
  FInsidePalette = true;
  TScopeGuard Leave([this] { FInsidePalette = false; });
  if (FGlobalPalette) return FGlobalPalette.Get();
  if (DitherActive() || FImage.GlobalColorMap().Count() > 0) {
    FGlobalPalette.Reset(DitherActive() ? CreatePaletteOf(MakeNetscapePalette()) : MakePalette(FImage.GlobalColorMap()));
    return FGlobalPalette.Get();
  }
  if (Empty()) return nullptr;
  return Render(Frame(0)).Palette();
}

void TGifPicture::SetPalette(HPALETTE Value) {
  if (Value == FGlobalPalette.Get()) return;
  FGlobalPalette.Reset(Value);
  if (FBitmap) {
    FreeFullBitmap();
    PaletteModified = true;
    Changed();
  }
}

void TGifPicture::LoadFromStream(TStream& Stream) {
  Progress(this, 0, 0, false, "Loading...");
  Clear();
  bool Ok = false;
  TScopeGuard Done([&] { Progress(this, 2, Ok ? 100 : 0, true, "Loading..."); });
  FImage.RenderOnLoad = false;
  FImage.LoadFromStream(Stream);
  Ok = true;
  Changed();
}

void TGifPicture::SaveToStream(TStream& Stream) {
  Progress(this, 0, 0, false, "Saving...");
  bool Ok = false;
  TScopeGuard Done([&] { Progress(this, 2, Ok ? 100 : 0, true, "Saving..."); });
  FImage.SaveToStream(Stream);
  Ok = true;
}

void TGifPicture::LoadFromClipboardFormat(UINT Format, HANDLE Data, HPALETTE Palette) {
  if (!Data) Data = GetClipboardData(Format);
  if (Data && Format == CF_GIF()) {
    SIZE_T Size = GlobalSize(Data);
    const void* Bytes = GlobalLock(Data);
    if (!Bytes) RaiseGIFError("Unsupported clipboard format");
    TMemoryStream Stream;
    {
      TScopeGuard Unlock([&] { GlobalUnlock(Data); });
      Stream.WriteBuffer(Bytes, int64_t(Size));
    }
    Stream.SetPosition(0);
    LoadFromStream(Stream);
    return;
  }
  if (!Data || Format != CF_BITMAP) RaiseGIFError("Unsupported clipboard format");
  TBitmap Bitmap;
  Bitmap.LoadFromClipboardFormat(Format, Data, Palette);
  Assign(Bitmap);
}

void TGifPicture::SaveToClipboardFormat(UINT& Format, HANDLE& Data, HPALETTE& Palette) {
  if (Empty()) return;
  Bitmap()->SaveToClipboardFormat(Format, Data, Palette);
  TMemoryStream Stream;
  SaveToStream(Stream);
  TOwnedGlobal Memory(GlobalAlloc(GMEM_MOVEABLE, SIZE_T(Stream.Size())));
  void* Bytes = Memory ? GlobalLock(Memory.Get()) : nullptr;
  if (!Bytes) RaiseGIFError("Failed to store GIF on clipboard");
  std::memcpy(Bytes, Stream.Memory(), size_t(Stream.Size()));
  GlobalUnlock(Memory.Get());
  if (!SetClipboardData(CF_GIF(), Memory.Get())) RaiseGIFError("Failed to store GIF on clipboard");
  // The clipboard owns it now.
  Memory.Release();
}

int TGifPicture::Add(TGifFrame* Frame) {
  int Index = FImage.Add(Frame);
  FreeFullBitmap();
  Changed();
  return Index;
}

int TGifPicture::Add(const TGraphic& Source) {
  auto Frame = std::make_unique<TGifFrame>(&FImage);
  AssignFrom(*Frame, Source);
  return Add(Frame.release());
}

// Rows of a bitmap of 1, 4 or 8 bits as indexes, or of 24 bits through the
// colour map.
static void CopyBitmapRows(TGifPicture& Picture, TGifFrame& Frame, TBitmap& Bitmap) {
  const int W = Bitmap.Width(), H = Bitmap.Height();
  const int Bits = Bitmap.BitCount();
  TDIBReader Reader(Bitmap, Bits <= 8 ? Bitmap.PixelFormat() : TPixelFormat::pf24bit);
  if (Bits <= 8) {
    std::vector<RGBQUAD> Quads = Bitmap.PaletteEntries();
    Frame.ColorMap().FillFromRGBQuads(reinterpret_cast<const uint8_t*>(Quads.data()), int(Quads.size()));
  }
  uint32_t Cache[8];
  int Cached = 0, Last = 0;
  for (int Y = 0; Y < H; ++Y) {
    const uint8_t* In = Reader.GetScanline(Y);
    uint8_t* Out = Frame.Scanline(Y);
    switch (Bits) {
      case 8: std::memcpy(Out, In, size_t(W)); break;
      case 4:
        for (int X = 0; X < W; ++X) Out[X] = (X & 1) ? In[X / 2] & 0x0F : In[X / 2] >> 4;
        break;
      case 1:
        for (int X = 0; X < W; ++X) Out[X] = (In[X / 8] >> (7 - (X & 7))) & 1;
        break;
      default:
        for (int X = 0; X < W; ++X, In += 3) {
          uint32_t Color = GifColor(In[2], In[1], In[0]);
          int Hit = -1;
          // The last eight colours, from the latest hit backwards.
          for (int I = 0, Slot = Last; I < Cached; ++I, Slot = (Slot + 7) & 7)
            if ((Cache[Slot] & 0xFFFFFF) == Color) {
              Hit = Slot;
              break;
            }
          if (Hit < 0) {
            int Index = Frame.ColorMap().AddOrFindColor(Color);
            Last = (Cached ? Last + 1 : 0) & 7;
            Cache[Last] = Color | (uint32_t(Index) << 24);
            if (Cached < 8) ++Cached;
            Out[X] = uint8_t(Index);
          } else {
            Last = Hit;
            Out[X] = uint8_t(Cache[Hit] >> 24);
          }
        }
    }
    if ((Y & 31) == 0) Picture.Progress(&Frame, 1, int(int64_t(Y) * 100 / H), false, "Converting...");
  }
}

void TGifPicture::AssignFrom(TGifFrame& Frame, const TGraphic& Source) {
  Frame.Clear();
  if (Source.Empty()) return;
  TBitmap Work;
  std::vector<uint8_t> Mask;  // 1 per transparent pixel
  if (auto* Bitmap = dynamic_cast<const TBitmap*>(&Source)) {
    Work.Assign(*Bitmap);
    if (Bitmap->Transparent) {
      TBitmap Probe;
      Probe.Assign(*Bitmap);
      Probe.Transparent = false;
      Probe.SetPixelFormat(TPixelFormat::pf24bit);
      const int W = Probe.Width(), H = Probe.Height();
      TColor Key = Bitmap->TransparentColor;
      COLORREF KeyRGB;
      if (Key == clDefault) {
        const uint8_t* P = Probe.ScanLine(H - 1);
        KeyRGB = RGB(P[2], P[1], P[0]);
      } else {
        KeyRGB = ColorToRGB(Key);
      }
      Mask.assign(size_t(W) * H, 0);
      for (int Y = 0; Y < H; ++Y) {
        const uint8_t* P = Probe.ScanLine(Y);
        for (int X = 0; X < W; ++X, P += 3) Mask[size_t(Y) * W + X] = RGB(P[2], P[1], P[0]) == KeyRGB;
      }
      Work.Transparent = false;
    }
  } else if (auto* Meta = dynamic_cast<const TMetafile*>(&Source)) {
    const int W = Meta->Width(), H = Meta->Height();
    auto Played = [&](TBitmap& Target, COLORREF Background) {
      Target.SetPixelFormat(TPixelFormat::pf24bit);
      Target.SetSize(W, H);
      HDC DC = Target.Canvas().Handle();
      const TOwnedGdiObject Brush(CreateSolidBrush(Background));
      const RECT All{0, 0, W, H};
      FillRect(DC, &All, static_cast<HBRUSH>(Brush.Get()));
      return Meta->Play(DC, {0, 0, W, H});
    };
    if (!Played(Work, RGB(255, 255, 255))) {
      // The system could not play it: whatever the bitmap makes of it.
      Work.Assign(*Meta);
    } else {
      // What the picture leaves alone is white on white and black on
      // black: those pixels differ between the two and are transparent.
      TBitmap OnBlack;
      Played(OnBlack, RGB(0, 0, 0));
      BitBlt(OnBlack.Canvas().Handle(), 0, 0, W, H, Work.Canvas().Handle(), 0, 0, SRCINVERT);
      GdiFlush();
      Mask.assign(size_t(W) * H, 0);
      for (int Y = 0; Y < H; ++Y) {
        const uint8_t* P = OnBlack.ScanLine(Y);
        for (int X = 0; X < W; ++X, P += 3) Mask[size_t(Y) * W + X] = (P[0] | P[1] | P[2]) != 0;
      }
    }
    Work.FreeCanvas();
  } else {
    Work.SetPixelFormat(TPixelFormat::pf24bit);
    Work.SetSize(Source.Width(), Source.Height());
    Work.Canvas().StretchDraw({0, 0, Source.Width(), Source.Height()}, const_cast<TGraphic&>(Source));
    Work.FreeCanvas();
    if (auto* Icon = dynamic_cast<const TIcon*>(&Source)) {
      ICONINFO Info{};
      if (Icon->Handle() && GetIconInfo(Icon->Handle(), &Info)) {
        // The icon's bitmaps are copies made for us.
        const TOwnedGdiObject MaskBitmap(Info.hbmMask), ColorBitmap(Info.hbmColor);
        const int W = Work.Width(), H = Work.Height();
        TOwnedDC DC(CreateCompatibleDC(nullptr));
        TSelectObject Select(DC.Get(), Info.hbmMask);
        Mask.assign(size_t(W) * H, 0);
        for (int Y = 0; Y < H; ++Y)
          for (int X = 0; X < W; ++X) Mask[size_t(Y) * W + X] = GetPixel(DC.Get(), X, Y) != RGB(0, 0, 0);
      }
    }
  }
  const int Bits = Work.BitCount();
  if (Bits != 1 && Bits != 4 && Bits != 8) {
    std::unique_ptr<TBitmap> Reduced = ReduceBitmapColors(Work, ReductionMethod, DitherKind, nullptr, FReductionDepth);
    if (Reduced->Empty()) RaiseGIFError("Invalid reduction method");
    Work.Assign(*Reduced);
  }
  Frame.SetBounds(0, 0, Work.Width(), Work.Height());
  Frame.EnsureData();
  Progress(&Frame, 0, 0, false, "Converting...");
  bool Ok = false;
  TScopeGuard Done([&] { Progress(&Frame, 2, Ok ? 100 : 0, false, "Converting..."); });
  CopyBitmapRows(*this, Frame, Work);
  if (!Mask.empty()) Frame.ApplyTransparencyMask(Mask.data());
  Ok = true;
}

void TGifPicture::Assign(const TPersistent& Source) {
  if (&Source == this) return;
  if (auto* Other = dynamic_cast<const TGifPicture*>(&Source)) {
    Clear();
    // The source's events report the copy; ours come back afterwards.
    TGifCodecWarningEvent OwnWarning = OnCodecWarning;
    TGifPictureProgressEvent OwnProgress = OnProgress;
    OnCodecWarning = Other->OnCodecWarning;
    OnProgress = Other->OnProgress;
    TScopeGuard Restore([&] {
      OnCodecWarning = OwnWarning;
      OnProgress = OwnProgress;
    });
    Progress(this, 0, 0, false, "Copying...");
    FImage.Assign(Other->FImage);
    PainterPriority = Other->PainterPriority;
    BackColor = Other->BackColor;
    PaintOptions = Other->PaintOptions;
    ReductionMethod = Other->ReductionMethod;
    DitherKind = Other->DitherKind;
    Progress(this, 2, 100, false, "Copying...");
    Changed();
    return;
  }
  if (auto* Picture = dynamic_cast<const TPicture*>(&Source)) {
    if (Picture->Graphic()) Assign(*Picture->Graphic());
    else Clear();
    return;
  }
  if (auto* Graphic = dynamic_cast<const TGraphic*>(&Source)) {
    Clear();
    Add(*Graphic);
    return;
  }
  TGraphic::Assign(Source);
}

void TGifPicture::AssignTo(TPersistent& Dest) const {
  if (auto* Bitmap = dynamic_cast<TBitmap*>(&Dest)) {
    TBitmap* Full = const_cast<TGifPicture*>(this)->Bitmap();
    if (Full) Bitmap->Assign(*Full);
    else Bitmap->SetSize(0, 0);
    return;
  }
  TGraphic::AssignTo(Dest);
}

void TGifPicture::OptimizeFrames(uint32_t Operations, int Method) {
  if (Empty()) return;
  StopPainters();
  std::lock_guard Lock(FPaintersLock);
  FImage.OptimizeFrames(Operations, Method);
  FreeFullBitmap();
  Changed();
}

void TGifPicture::Draw(TCanvas& Canvas, const TRectI& R) {
  if (FDrawing || Empty()) return;
  FDrawing = true;
  TScopeGuard Leave([this] { FDrawing = false; });
  ReapPainters(false);
  const bool Tile = PaintOptions & doTile;
  if (FImage.Frames().Count() == 1 || !(PaintOptions & doAnimate)) {
    Render(Frame(0)).Draw(Canvas, R, Tile, PaintOptions & doTransparent);
    return;
  }
  const bool Direct = PaintOptions & doDirect;
  if (!FBitmap || Direct) {
    std::unique_lock Lock(FPaintersLock);
    if (!FDrawPainter || &FDrawPainter->Canvas() != &Canvas || !(FDrawPainter->Rect() == R)) {
      StopDrawPainter();
      TCanvas* Target = &Canvas;
      TRectI TargetRect = R;
      if (!Direct) {
        FBitmap = std::make_unique<TBitmap>();
        FBitmap->SetPixelFormat(TPixelFormat::pf24bit);
        FBitmap->SetSize(Width(), Height());
        FBitmap->OnChange = [this](TObject*) { Changed(); };
        // What lies behind the image on the canvas is the background.
        SetStretchBltMode(FBitmap->Canvas().Handle(), COLORONCOLOR);
        StretchBlt(FBitmap->Canvas().Handle(), 0, 0, Width(), Height(), Canvas.Handle(), R.Left, R.Top, R.Width(),
                   R.Height(), SRCCOPY);
        Target = &FBitmap->Canvas();
        TargetRect = {0, 0, Width(), Height()};
      }
      TGifAnimator* Painter = StartPainter(&FDrawPainter, *Target, PaintOptions, TargetRect);
      if (Painter) {
        Painter->StartPainting();
        if (Direct) return;
        Lock.unlock();
        // Serve the painter's synchronised calls until its first frame is up.
        while (FDrawPainter == Painter && !Painter->Started() && !Painter->Ended()) CheckSynchronize(5);
      } else if (Direct) {
        return;
      }
    }
  }
  if (!FBitmap || Direct) return;
  HDC Dest = Canvas.Handle();
  HDC Source = FBitmap->Canvas().Handle();
  SetStretchBltMode(Dest, COLORONCOLOR);
  if (!Tile) {
    StretchBlt(Dest, R.Left, R.Top, R.Width(), R.Height(), Source, 0, 0, Width(), Height(), SRCCOPY);
  } else if (Width() > 0 && Height() > 0) {
    for (int X = R.Left; X < R.Right; X += Width())
      for (int Y = R.Top; Y < R.Bottom; Y += Height()) BitBlt(Dest, X, Y, Width(), Height(), Source, 0, 0, SRCCOPY);
  }
}

TGifAnimator* TGifPicture::StartPainter(TGifAnimator** Reference, TCanvas& Canvas, uint16_t Options,
                                        const TRectI& R) {
  if (Reference) *Reference = nullptr;
  if (Empty() || R.Width() <= 0 || R.Height() <= 0) return nullptr;
  if (FImage.Frames().Count() == 1) Options &= ~(doThreaded | doAnimate);
  auto* Painter = new TGifAnimator(*this, Reference, Options, R, Canvas);
  {
    std::lock_guard Lock(FPaintersLock);
    FPainters.push_back(Painter);
  }
  Painter->OnAnimationStart = OnAnimationStart;
  Painter->OnFrameShow = OnFrameShow;
  Painter->OnFrameShown = OnFrameShown;
  Painter->OnAnimationLoop = OnAnimationLoop;
  Painter->OnAnimationEnd = OnAnimationEnd;
  if (Options & doThreaded) {
    Painter->SetPriority(PainterPriority);
    return Painter;
  }
  Painter->RunPlayer();
  ReapPainters(false);
  if (Reference) *Reference = nullptr;
  return nullptr;
}

int TGifPicture::PainterCount() {
  std::lock_guard Lock(FPaintersLock);
  return int(FPainters.size());
}

// Frees painters that have ended (all of them when All, after stopping
// them); an error a painter met becomes a warning.
void TGifPicture::ReapPainters(bool All, bool DropCalls) {
  const bool OnMainThread = GetCurrentThreadId() == MainThreadID();
  {
    std::lock_guard Lock(FPaintersLock);
    if (All)
      for (TGifAnimator* P : FPainters) P->Stop();
  }
  for (;;) {
    TGifAnimator* Next = nullptr;
    {
      std::lock_guard Lock(FPaintersLock);
      for (TGifAnimator* P : FPainters) {
        // One whose call runs below us on this thread (a handler stopping
        // the painters) is freed once that call has returned; a call
        // running on the main thread while we are elsewhere is waited for.
        if (P->FInSyncCall && OnMainThread) continue;
        // A painter without a thread that is still playing (its waits
        // pump messages, so a paint may come here) frees itself when done.
        if (P->Ended() || (All && P->IsThreaded())) {
          Next = P;
          break;
        }
      }
      if (!Next) break;
      FPainters.erase(std::find(FPainters.begin(), FPainters.end(), Next));
      if (FDrawPainter == Next) FDrawPainter = nullptr;
    }
    if (Next->IsThreaded() && Next->FStartedThread) {
      if (DropCalls) {
        // What the painter queued is dropped, not run, until its thread ends.
        do TThread::RemoveQueuedCalls(Next);
        while (WaitForSingleObject(Next->Handle(), 5) == WAIT_TIMEOUT);
      } else {
        // Joining serves the painter's synchronised calls meanwhile.
        Next->WaitFor();
      }
    }
    std::string Error = Next->FStoredError;
    delete Next;
    if (!Error.empty()) Warning(this, 1, Error);
  }
}

void TGifPicture::StopDrawPainter() {
  TGifAnimator* Painter;
  {
    std::lock_guard Lock(FPaintersLock);
    Painter = FDrawPainter;
    if (Painter) Painter->Stop();
  }
  if (Painter) {
    if (Painter->IsThreaded() && Painter->FStartedThread && !Painter->FInSyncCall)
      while (!Painter->Ended()) CheckSynchronize(5);
    ReapPainters(false);
    std::lock_guard Lock(FPaintersLock);
    if (FDrawPainter == Painter) FDrawPainter = nullptr;
  }
  FBitmap.reset();
}

void TGifPicture::StopPainters() {
  ReapPainters(true);
  FDrawPainter = nullptr;
  FBitmap.reset();
}

// ---- the painter ----

TGifAnimator::TGifAnimator(TGifPicture& Picture, TGifAnimator** Reference, uint16_t Options, const TRectI& R,
                           TCanvas& Canvas)
    : TThread(true),
      FPicture(Picture),
      FReference(Reference),
      FCanvas(Canvas),
      FRect(R),
      FPlayer(Picture.FImage, Options, Picture.SpeedPercent, *this),
      FClock(Picture.ClockForPainters) {
  if (FReference) *FReference = this;
  TGifImage& Image = Picture.FImage;
  if (Picture.BackColor != clGifNone) FBackColor = Picture.BackColor;
  else if (Image.GlobalColorMap().Count() == 0) FBackColor = static_cast<TColor>(GetSysColor(COLOR_WINDOW));
  else FBackColor = static_cast<TColor>(Image.Header().BackgroundColor());
  unsigned Disposals = 0;
  for (int I = 0; I < Image.Frames().Count(); ++I)
    if (TGifGraphicControlExtension* Control = Image.Frames()[I]->GraphicControl())
      Disposals |= 1u << Control->Disposal();
  if (Options & doClearOnLoop) Disposals |= 1u << dmBackground;
  const int W = R.Width(), H = R.Height();
  auto Snapshot = [&] {
    auto B = std::make_unique<TBitmap>();
    B->SetPixelFormat(TPixelFormat::pf32bit);
    B->SetSize(W, H);
    BitBlt(B->Canvas().Handle(), 0, 0, W, H, Canvas.Handle(), R.Left, R.Top, SRCCOPY);
    return B;
  };
  if ((Disposals & (1u << dmBackground)) && (Options & doTransparent)) FBackground = Snapshot();
  if (Disposals & ((1u << dmBackground) | (1u << dmPrevious))) {
    FBackup = Snapshot();
    FBackup->Canvas().Brush().SetColor(FBackColor);
    FFrameBuffer = std::make_unique<TBitmap>();
    FFrameBuffer->SetPixelFormat(TPixelFormat::pf32bit);
    FFrameBuffer->SetSize(W, H);
    FFrameBuffer->Canvas().Brush().SetColor(FBackColor);
  }
  if ((Options & doThreaded) && (Options & doAnimate) && Image.Frames().Count() > 1 && Picture.SpeedPercent >= 0)
    FStopEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
}

TGifAnimator::~TGifAnimator() {
  if (FStartedThread) {
    Stop();
    WaitFor();
  }
  if (FStopEvent) CloseHandle(FStopEvent);
}

void TGifAnimator::StartPainting() {
  if (!IsThreaded()) {
    RunPlayer();
    return;
  }
  FStartedThread = true;
  Start();
}

void TGifAnimator::Stop() {
  FPlayer.Stop();
  Terminate();
  if (IsThreaded()) {
    if (FStopEvent) SetEvent(FStopEvent);
    SetPriority(tpNormal);
  }
}

void TGifAnimator::Execute() { RunPlayer(); }

void TGifAnimator::RunPlayer() {
  if (FPlayer.Options() & doCheckCanvas) FWatchedDC = FCanvas.Handle();
  try {
    FPlayer.Run();
  } catch (const Exception& E) {
    // Told to the picture as a warning when it frees this painter.
    FPlayer.Stop();
    FStoredError = E.Message;
  }
  {
    std::lock_guard Lock(FPicture.FPaintersLock);
    if (FReference && *FReference == this) *FReference = nullptr;
  }
  FEnded = true;
}

void TGifAnimator::InSync(const std::function<void()>& Call) {
  // A stopped painter draws and tells nothing more: its picture may be going.
  if (Terminated()) return;
  auto Marked = [&] {
    FInSyncCall = true;
    TScopeGuard Done([this] { FInSyncCall = false; });
    Call();
  };
  if (IsThreaded() && GetCurrentThreadId() != MainThreadID()) Synchronize(Marked);
  else Marked();
}

uint32_t TGifAnimator::Now() { return FClock ? FClock->Now() : timeGetTime(); }
void TGifAnimator::Yield() {
  if (FClock) FClock->Yield();
  else Sleep(0);
}

bool TGifAnimator::WaitForStop(int32_t Ms) {
  if (FClock) return FClock->WaitForStop(Ms);
  if (!FStopEvent) {
    Sleep(Ms < 0 ? 0 : DWORD(Ms));
    return false;
  }
  return WaitForSingleObject(FStopEvent, Ms < 0 ? INFINITE : DWORD(Ms)) == WAIT_OBJECT_0;
}

bool TGifAnimator::SleepAndPump(uint32_t Ms) {
  if (FClock) return FClock->SleepAndPump(Ms);
  Sleep(Ms);
  MSG Msg;
  while (PeekMessageA(&Msg, nullptr, 0, 0, PM_REMOVE)) {
    if (Msg.message == WM_QUIT) {
      PostQuitMessage(int(Msg.wParam));
      return false;
    }
    TranslateMessage(&Msg);
    DispatchMessageA(&Msg);
  }
  if (GetCurrentThreadId() == MainThreadID()) CheckSynchronize(0);
  return true;
}

void TGifAnimator::PrepareFrame(int Index) {
  // Rendering shares the frame's cache with the main thread: it runs there.
  InSync([&] {
    if (Index >= 0 && Index < FPicture.FImage.Frames().Count()) FPicture.Render(*FPicture.FImage.Frames()[Index]).Bitmap();
  });
  if (FClock) FClock->PrepareFrame(Index);
}

void TGifAnimator::ShowFrame(int Index, int Disposal, int PreviousDisposal) {
  InSync([&] {
    DrawFrameWithDisposal(Index, Disposal, PreviousDisposal);
    FStarted = true;
    if (FPicture.FBitmap && &FCanvas == &FPicture.FBitmap->Canvas()) FPicture.NotifyChanged();
  });
  if (FClock) FClock->ShowFrame(Index, Disposal, PreviousDisposal);
}

void TGifAnimator::Fire(TGifPlayerEvent Event) {
  const TGifPainterEvent* Handler = nullptr;
  switch (Event) {
    case TGifPlayerEvent::AnimationStart: Handler = &OnAnimationStart; break;
    case TGifPlayerEvent::FrameShow: Handler = &OnFrameShow; break;
    case TGifPlayerEvent::FrameShown: Handler = &OnFrameShown; break;
    case TGifPlayerEvent::AnimationLoop: Handler = &OnAnimationLoop; break;
    case TGifPlayerEvent::AnimationEnd: Handler = &OnAnimationEnd; break;
  }
  if (Handler && *Handler) InSync([&] { (*Handler)(this); });
  if (FClock) FClock->Fire(Event);
}

void TGifAnimator::RestoreToBackground(TGifFrame& Frame) {
  const int W = FRect.Width(), H = FRect.Height();
  const int ImageW = FPicture.Width(), ImageH = FPicture.Height();
  if (ImageW <= 0 || ImageH <= 0) return;
  const uint16_t Options = FPlayer.Options();
  std::vector<TRectI> Areas;
  const bool Tile = Options & doTile;
  if (Tile && ((Options & doTransparent) || (ImageW != Frame.Width() && ImageH != Frame.Height()))) {
    for (int X = Frame.Left(); X < W; X += ImageW)
      for (int Y = Frame.Top(); Y < H; Y += ImageH) Areas.push_back({X, Y, X + Frame.Width(), Y + Frame.Height()});
  } else {
    Areas.push_back({MulDivRound(Frame.Left(), W, ImageW), MulDivRound(Frame.Top(), H, ImageH),
                     MulDivRound(Frame.Left() + Frame.Width(), W, ImageW),
                     MulDivRound(Frame.Top() + Frame.Height(), H, ImageH)});
  }
  HDC Backup = FBackup->Canvas().Handle();
  for (const TRectI& A : Areas) {
    if ((Options & doTransparent) && FBackground)
      BitBlt(Backup, A.Left, A.Top, A.Width(), A.Height(), FBackground->Canvas().Handle(), A.Left, A.Top, SRCCOPY);
    else
      FBackup->Canvas().FillRect(A);
  }
}

void TGifAnimator::DrawFrameWithDisposal(int Index, int Disposal, int PreviousDisposal) {
  TGifFrame& Frame = *FPicture.FImage.Frames()[Index];
  const uint16_t Options = FPlayer.Options();
  const bool Tile = Options & doTile, Transparent = Options & doTransparent;
  TGifFrameRender& Render = FPicture.Render(Frame);
  if (!FBackup) {
    Render.Draw(FCanvas, FRect, Tile, Transparent);
    return;
  }
  if ((Options & doCheckCanvas) && GetObjectType(FWatchedDC) != OBJ_DC) {
    Stop();
    return;
  }
  const TRectI Whole{0, 0, FRect.Width(), FRect.Height()};
  TCanvas* Surface = nullptr;
  bool OnCanvas = false;
  switch (Disposal) {
    case dmNone:
    case dmNoDisposal:
    case dmBackground: Surface = &FBackup->Canvas(); break;
    case dmPrevious:
      if (PreviousDisposal == dmNone || PreviousDisposal == dmNoDisposal) {
        Surface = &FCanvas;
        OnCanvas = true;
      } else {
        Surface = &FFrameBuffer->Canvas();
        BitBlt(Surface->Handle(), 0, 0, Whole.Right, Whole.Bottom, FBackup->Canvas().Handle(), 0, 0, SRCCOPY);
      }
      break;
    default: return;
  }
  HPALETTE Palette = Render.Palette();
  if (!Palette) Palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  HPALETTE OldPalette = SelectPalette(Surface->Handle(), Palette, FALSE);
  RealizePalette(Surface->Handle());
  if ((Options & doClearOnLoop) && Index == 0) RestoreToBackground(Frame);
  Render.Draw(*Surface, OnCanvas ? FRect : Whole, Tile, Transparent);
  if (!OnCanvas)
    BitBlt(FCanvas.Handle(), FRect.Left, FRect.Top, Whole.Right, Whole.Bottom, Surface->Handle(), 0, 0, SRCCOPY);
  if (OldPalette) SelectPalette(Surface->Handle(), OldPalette, FALSE);
  if (Disposal == dmBackground) RestoreToBackground(Frame);
}
