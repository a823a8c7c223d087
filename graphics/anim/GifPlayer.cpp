#include "graphics/anim/GifPlayer.h"

#include <cmath>
#include <limits>

TGifPlayer::TGifPlayer(TGifImage& Image, uint16_t Options, int32_t Speed, TGifPlayerHost& Host)
    : FImage(Image), FOptions(Options), FSpeed(Speed), FHost(Host) {}

// MulDiv: the product in 64 bits, rounded half away from zero.
static bool MulDiv64(int64_t A, int64_t B, int64_t C, int64_t& Result) {
  if (C == 0) return false;
  long double Q = static_cast<long double>(A) * B / C;
  Q = Q < 0 ? -std::floor(-Q + 0.5L) : std::floor(Q + 0.5L);
  if (Q > std::numeric_limits<int32_t>::max() || Q < std::numeric_limits<int32_t>::min()) return false;
  Result = static_cast<int64_t>(Q);
  return true;
}

int64_t TGifPlayer::WaitFor(int32_t W) {
  uint32_t Now = FHost.Now();
  int64_t Ms;
  if (FSpeed < 1) {
    Ms = Threaded() ? -1 : 12000;
  } else {
    // A delay unit counts 12 ms; half the lateness of the last wait is
    // taken off this one.
    int64_t Late = int64_t(uint32_t(Now - FLastTime)) - FLastWait;
    if (MulDiv64(int64_t(W) * 12 - Late / 2, 100, FSpeed, Ms)) {
      FLastWait = Ms;
    } else {
      Ms = 12000;
      FLastWait = 0;
    }
  }
  FLastTime = Now;
  return Ms;
}

void TGifPlayer::Wait(int32_t W) {
  if (W < 1) {
    FHost.Yield();
    return;
  }
  FHost.PrepareFrame(FActiveFrame.load());
  int64_t Ms = WaitFor(W);
  if (Threaded()) {
    if (Ms > 0 || FSpeed == 0) {
      if (FHost.WaitForStop(Ms > std::numeric_limits<int32_t>::max() ? -1 : int32_t(Ms))) {
        FLastWait = 0;
        FLastTime = FHost.Now();
      }
    }
    return;
  }
  if (Ms < 1) Ms = 1;
  while (Ms > 0 && !Terminated()) {
    uint32_t Before = FHost.Now();
    bool Alive = FHost.SleepAndPump(uint32_t(Ms > 99 ? 100 : Ms));
    Ms -= int64_t(uint32_t(FHost.Now() - Before));
    if (!Alive) Stop();
  }
}

void TGifPlayer::Run() {
  TGifFrameList& Frames = FImage.Frames();
  auto Fire = [&](TGifPlayerEvent E) {
    if (!Terminated()) FHost.Fire(E);
  };
  FActiveFrame = 0;
  Fire(TGifPlayerEvent::AnimationStart);
  FStarted = false;
  int64_t LoopCount = 1;
  int LoopStart = 0;
  bool LoopSeen = false;
  int32_t W = Threaded() ? 0 : 1;
  int PreviousDisposal = dmNoDisposal;
  FLastTime = FHost.Now();
  FLastWait = 0;
  while ((LoopCount != 0 || (FOptions & doLoopForever)) && !Terminated()) {
    FActiveFrame = LoopStart;
    if (FStarted) Fire(TGifPlayerEvent::AnimationLoop);
    do {
      int Index = FActiveFrame.load();
      if (Index < 0 || Index >= Frames.Count() || Terminated() || Frames[Index]->Empty()) break;
      Wait(W);
      if (Terminated()) break;
      Fire(TGifPlayerEvent::FrameShow);
      if (Terminated()) break;
      TGifFrame& Frame = *Frames[Index];
      int Disposal = dmNoDisposal;
      for (int I = 0; I < Frame.Extensions().Count(); ++I) {
        TGifExtension* E = Frame.Extensions().Extensions(I);
        if (auto* Loop = dynamic_cast<TGifLoopExtension*>(E)) {
          if (!LoopSeen) {
            LoopSeen = true;
            LoopCount = (Loop->LoopCount == 0 || (FOptions & doLoopForever)) && Threaded() ? -1 : Loop->LoopCount;
            LoopStart = Index;
          }
        } else if (auto* Control = dynamic_cast<TGifGraphicControlExtension*>(E)) {
          Disposal = Control->Disposal();
        }
      }
      FHost.ShowFrame(Index, Disposal, PreviousDisposal);
      FStarted = true;
      PreviousDisposal = Disposal;
      if (Terminated()) break;
      W = 10;
      if (TGifGraphicControlExtension* Control = Frame.GraphicControl(); Control && Control->Delay() != 0) {
        W = Control->Delay() < 3 ? 3 : Control->Delay();
        if (!Threaded() && W > 1000) W = 1000;
      }
      Fire(TGifPlayerEvent::FrameShown);
      if (Terminated()) break;
      // A handler that chose the next frame keeps its choice.
      FActiveFrame.compare_exchange_strong(Index, Index + 1);
    } while (FOptions & doAnimate);
    if (LoopCount > 0) --LoopCount;
    if (!((FOptions & doAnimate) && (FOptions & doLoop))) break;
  }
  FActiveFrame = -1;
  Fire(TGifPlayerEvent::AnimationEnd);
}
