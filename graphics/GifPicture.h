// TGifPicture: GIF87a/GIF89a images as a picture of the class library
// ("GIF" files, the "GIF Image" clipboard format), drawn still or animated
// by painters (TGifAnimator), converted from and to other pictures.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "graphics/GifDib.h"
#include "graphics/anim/GifPlayer.h"
#include "graphics/color/ColorLookup.h"
#include "graphics/gif/GifImage.h"
#include "rtl/Thread.h"
#include "rtl/WinScope.h"
#include "ui/Graphics.h"

class TGifPicture;
class TGifAnimator;

using TGifPainterEvent = std::function<void(TGifAnimator* Sender)>;
using TGifCodecWarningEvent = std::function<void(TObject* Sender, int Severity, const std::string& Message)>;
using TGifPictureProgressEvent = std::function<void(TObject* Sender, int Stage, int PercentDone, bool RedrawNow,
                                                    const TRectI& R, const std::string& Message)>;

constexpr TColor clGifNone = static_cast<TColor>(0x1FFFFFFF);

// The display's bits per pixel for automatic dithering: 0 asks the screen
// (the default), another value stands for a display of that depth.
void SetGifDisplayDepth(int BitsPerPixel);
bool GifAutoDitherDisplay();

// Registers "GIF" with TPicture and the "GIF Image" clipboard format; the
// second call and later ones only count.
void GifCodecStartup();
void GifCodecShutdown();
UINT CF_GIF();

// Rendering of one frame (bitmap, mask, palette) for a picture.
class TGifFrameRender : public TGifFrameCache {
 public:
  TGifFrameRender(TGifPicture& Picture, TGifFrame& Frame) : FPicture(Picture), FFrame(Frame) {}
  ~TGifFrameRender() override;
  void FreeBitmap() override;
  void FreePalette() override;
  // Made on demand; none for an empty frame or when a progress handler aborted.
  TBitmap* Bitmap();
  bool BitmapMade() const { return FBitmap != nullptr; }
  bool MaskReady();
  HBITMAP Mask() const { return FMask.Get(); }
  HPALETTE Palette();
  void SetPalette(HPALETTE Value);
  // Into R (the whole image's rectangle): stretched to the frame's share,
  // or tiled at the image's size; through the mask when Transparent.
  void Draw(TCanvas& Canvas, const TRectI& R, bool Tile, bool Transparent);

 private:
  void Render();
  void RenderRows(TBitmap& Target, bool Dithered);
  TGifPicture& FPicture;
  TGifFrame& FFrame;
  std::unique_ptr<TBitmap> FBitmap;
  TOwnedGdi<HBITMAP> FMask;
  bool FNeedMask = true;
  TOwnedGdi<HPALETTE> FPalette;
};

class TGifPicture : public TGraphic {
 public:
  TGifPicture();
  ~TGifPicture() override;
  PRBW_CLASS(TGifPicture)

  TGifImage& Image() { return FImage; }
  int32_t Width() const override { return FImage.Width(); }
  int32_t Height() const override { return FImage.Height(); }
  bool Empty() const override { return FImage.Empty(); }
  void SetWidth(int32_t Value);
  void SetHeight(int32_t Value);
  void Clear();

  void Draw(TCanvas& Canvas, const TRectI& R) override;
  void LoadFromStream(TStream& Stream) override;
  void SaveToStream(TStream& Stream) override;
  void LoadFromClipboardFormat(UINT Format, HANDLE Data, HPALETTE Palette) override;
  void SaveToClipboardFormat(UINT& Format, HANDLE& Data, HPALETTE& Palette) override;
  void Assign(const TPersistent& Source) override;
  void AssignTo(TPersistent& Dest) const override;

  // A graphic becomes a new frame; returns its index.
  int Add(const TGraphic& Source);
  int Add(TGifFrame* Frame);
  TGifFrame& Frame(int Index) { return *FImage.Frames()[Index]; }
  TGifFrameRender& Render(TGifFrame& Frame);

  // The full-size picture (first frame on the logical screen).
  TBitmap* Bitmap();
  HPALETTE Palette();
  void SetPalette(HPALETTE Value);
  bool DitherActive() const;
  bool PaletteModified = false;

  void OptimizeFrames(uint32_t Operations, int ReductionMethod);
  // Painters: StartPainter returns an unstarted threaded painter, or runs a
  // non-threaded one to its end and returns none.
  TGifAnimator* StartPainter(TGifAnimator** Reference, TCanvas& Canvas, uint16_t Options, const TRectI& R);
  void StopDrawPainter();
  void StopPainters();
  TGifAnimator* DrawPainter() const { return FDrawPainter; }
  int PainterCount();

  void Warning(TObject* Sender, int Severity, const std::string& Message);
  void Progress(TObject* Sender, int Stage, int PercentDone, bool RedrawNow, const std::string& Message);
  void NotifyChanged() { Changed(); }

  uint16_t PaintOptions = DefaultPaintOptions;
  TReductionMethod ReductionMethod = rdNetscape216;
  int32_t ReductionDepth() const { return FReductionDepth; }
  // 1 to 8 bits; others raise "Invalid reduction depth".
  void SetReductionDepth(int32_t Value);
  TDitherKind DitherKind = dkNearest;
  uint8_t Encoding() const { return FImage.Encoding; }
  void SetEncoding(uint8_t Value) { FImage.Encoding = Value; }
  TThreadPriority PainterPriority = tpNormal;
  int32_t SpeedPercent = 100;
  TColor BackColor = clGifNone;

  TGifCodecWarningEvent OnCodecWarning;
  TGifPictureProgressEvent OnProgress;
  TGifPainterEvent OnAnimationStart, OnFrameShow, OnFrameShown, OnAnimationLoop, OnAnimationEnd;
  // A clock for the painters made from now on (tests); none: the system's.
  TGifPlayerHost* ClockForPainters = nullptr;

 private:
  friend class TGifAnimator;
  void FreeFullBitmap();
  // DropCalls: the painters' queued synchronised calls are dropped rather
  // than served while they end (the picture is going).
  void ReapPainters(bool All, bool DropCalls = false);
  void AssignFrom(TGifFrame& Frame, const TGraphic& Source);
  TGifImage FImage;
  bool FDrawing = false;
  bool FInsidePalette = false;
  TOwnedGdi<HPALETTE> FGlobalPalette;
  std::unique_ptr<TBitmap> FBitmap;
  std::recursive_mutex FPaintersLock;
  std::vector<TGifAnimator*> FPainters;
  TGifAnimator* FDrawPainter = nullptr;
  int32_t FReductionDepth = 8;
};

// Plays a picture's frames onto a canvas rectangle: in its own thread
// (doThreaded, drawing through synchronised calls) or inside the call that
// starts it. Owned by the picture's painter list; the picture joins and
// frees it.
class TGifAnimator : public TThread, private TGifPlayerHost {
 public:
  TGifAnimator(TGifPicture& Picture, TGifAnimator** Reference, uint16_t Options, const TRectI& R, TCanvas& Canvas);
  ~TGifAnimator() override;
  PRBW_CLASS(TGifAnimator)
  // Threaded: resumes the thread. Not threaded: plays to the end here.
  void StartPainting();
  void Stop();
  bool IsThreaded() const { return FPlayer.Threaded(); }
  bool Started() const { return FStarted.load(); }
  bool Ended() const { return FEnded.load(); }
  int ActiveFrame() const { return FPlayer.ActiveFrame(); }
  void SetActiveFrame(int Index) { FPlayer.SetActiveFrame(Index); }
  TCanvas& Canvas() const { return FCanvas; }
  const TRectI& Rect() const { return FRect; }
  TGifPainterEvent OnAnimationStart, OnFrameShow, OnFrameShown, OnAnimationLoop, OnAnimationEnd;

 protected:
  void Execute() override;

 private:
  friend class TGifPicture;
  void RunPlayer();
  // TGifPlayerHost
  uint32_t Now() override;
  void Yield() override;
  bool WaitForStop(int32_t Ms) override;
  bool SleepAndPump(uint32_t Ms) override;
  void PrepareFrame(int Index) override;
  void ShowFrame(int Index, int Disposal, int PreviousDisposal) override;
  void Fire(TGifPlayerEvent Event) override;
  void DrawFrameWithDisposal(int Index, int Disposal, int PreviousDisposal);
  void RestoreToBackground(TGifFrame& Frame);
  void InSync(const std::function<void()>& Call);

  TGifPicture& FPicture;
  TGifAnimator** FReference;
  TCanvas& FCanvas;
  TRectI FRect;
  TGifPlayer FPlayer;
  TGifPlayerHost* FClock;
  std::unique_ptr<TBitmap> FBackup, FFrameBuffer, FBackground;
  TColor FBackColor;
  HANDLE FStopEvent = nullptr;
  HDC FWatchedDC = nullptr;
  std::atomic<bool> FStarted{false}, FEnded{false};
  bool FStartedThread = false;
  // A synchronised call (drawing, an event) of this painter is running on
  // the main thread.
  std::atomic<bool> FInSyncCall{false};
  std::string FStoredError;
};
