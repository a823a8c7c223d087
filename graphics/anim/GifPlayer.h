// The course of one GIF animation without the window system: frame order,
// passes and loop counts, delays on an injected clock, disposal methods and
// the events. The painter thread gives it a host that shows frames, waits
// and delivers events.
#pragma once

#include <atomic>
#include <cstdint>

#include "graphics/gif/GifImage.h"

// Paint options of a GIF picture.
enum : uint16_t {
  doThreaded = 0x0001,
  doTransparent = 0x0002,
  doAnimate = 0x0004,
  doLoop = 0x0008,
  doLoopForever = 0x0010,
  doCheckCanvas = 0x0020,
  doDirect = 0x0040,
  doClearOnLoop = 0x0080,
  doTile = 0x0100,
  doDither = 0x0200,
  doAutoDither = 0x0400,
};
constexpr uint16_t DefaultPaintOptions = 0x060F;

enum class TGifPlayerEvent { AnimationStart, FrameShow, FrameShown, AnimationLoop, AnimationEnd };

class TGifPlayerHost {
 public:
  virtual ~TGifPlayerHost() = default;
  // Milliseconds of a clock that wraps at 2^32 (timeGetTime).
  virtual uint32_t Now() = 0;
  // Sleep 0.
  virtual void Yield() = 0;
  // Threaded: waits up to Ms (-1: without end) for a stop; true when the
  // stop ended the wait.
  virtual bool WaitForStop(int32_t Ms) = 0;
  // Not threaded: sleeps Ms, then serves the thread's messages; false when
  // a quit message came (posted again by the host).
  virtual bool SleepAndPump(uint32_t Ms) = 0;
  // Makes the frame's bitmap before its delay counts.
  virtual void PrepareFrame(int Index) = 0;
  // Shows frame Index with its disposal and the previous frame's.
  virtual void ShowFrame(int Index, int Disposal, int PreviousDisposal) = 0;
  virtual void Fire(TGifPlayerEvent Event) = 0;
};

class TGifPlayer {
 public:
  // Options as the picture gives them (single-frame images already lose
  // doThreaded and doAnimate); Speed in percent.
  TGifPlayer(TGifImage& Image, uint16_t Options, int32_t Speed, TGifPlayerHost& Host);
  void Run();
  // Any thread; the host's wait is cut short by its own stop signal.
  void Stop() { FTerminated.store(true); }
  bool Terminated() const { return FTerminated.load(); }
  int ActiveFrame() const { return FActiveFrame.load(); }
  // An OnFrameShown handler may choose the next frame.
  void SetActiveFrame(int Index) { FActiveFrame.store(Index); }
  uint16_t Options() const { return FOptions; }
  bool Threaded() const { return FOptions & doThreaded; }
  // Wait in milliseconds for W hundredths of a second, as the last frame's
  // timing leaves it; exposed for the painter's tests.
  int64_t WaitFor(int32_t W);

 private:
  void Wait(int32_t W);
  TGifImage& FImage;
  uint16_t FOptions;
  int32_t FSpeed;
  TGifPlayerHost& FHost;
  std::atomic<bool> FTerminated{false};
  std::atomic<int> FActiveFrame{-1};
  bool FStarted = false;
  uint32_t FLastTime = 0;
  int64_t FLastWait = 0;
};
