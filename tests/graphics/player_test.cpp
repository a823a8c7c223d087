#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/anim/GifPlayer.h"

namespace {

struct TFrameSpec {
  int Delay = -1;  // -1: no graphic control extension
  int Disposal = 0;
  int Loop = -1;  // -1: no looping extension
};

void MakeImage(TGifImage& Image, const std::vector<TFrameSpec>& Specs) {
  Image.GlobalColorMap().AppendColor(GifColor(0, 0, 0));
  Image.GlobalColorMap().AppendColor(GifColor(255, 255, 255));
  for (const TFrameSpec& S : Specs) {
    auto* F = new TGifFrame(&Image);
    F->SetBounds(0, 0, 2, 2);
    F->EnsureData();
    if (S.Loop >= 0) {
      auto* L = new TGifLoopExtension(F);
      L->LoopCount = uint16_t(S.Loop);
      F->Extensions().Add(L);
    }
    if (S.Delay >= 0) {
      TGifGraphicControlExtension& C = F->EnsureGraphicControl();
      C.SetDelay(S.Delay);
      C.SetDisposal(S.Disposal);
    }
    Image.Add(F);
  }
}

// A clock that moves only when the player waits (or a frame is prepared),
// and a record of what the player did.
class TFakeHost : public TGifPlayerHost {
 public:
  uint32_t Now() override { return Time; }
  void Yield() override { Log.push_back("yield"); }
  bool WaitForStop(int32_t Ms) override {
    Waits.push_back(Ms);
    if (Ms > 0) Time += uint32_t(Ms);
    return false;
  }
  bool SleepAndPump(uint32_t Ms) override {
    Sleeps.push_back(Ms);
    Time += Ms;
    return !QuitAfterSleep;
  }
  void PrepareFrame(int) override { Time += PrepareCost; }
  void ShowFrame(int Index, int Disposal, int Previous) override {
    Shown.push_back(Index);
    Log.push_back("show " + std::to_string(Index) + " " + std::to_string(Disposal) + "/" + std::to_string(Previous));
    if (Player && StopAfter && int(Shown.size()) >= StopAfter) Player->Stop();
  }
  void Fire(TGifPlayerEvent E) override {
    static const char* Names[] = {"start", "show?", "shown", "loop", "end"};
    Events.push_back(Names[int(E)]);
    if (E == TGifPlayerEvent::FrameShown && OnShown) OnShown();
  }
  uint32_t Time = 1000;
  uint32_t PrepareCost = 0;
  bool QuitAfterSleep = false;
  int StopAfter = 0;
  TGifPlayer* Player = nullptr;
  std::function<void()> OnShown;
  std::vector<int32_t> Waits;
  std::vector<uint32_t> Sleeps;
  std::vector<int> Shown;
  std::vector<std::string> Events, Log;
};

std::vector<int> Play(const std::vector<TFrameSpec>& Specs, uint16_t Options, int Speed, TFakeHost& Host) {
  TGifImage Image;
  MakeImage(Image, Specs);
  TGifPlayer Player(Image, Options, Speed, Host);
  Host.Player = &Player;
  Player.Run();
  EXPECT_EQ(Player.ActiveFrame(), -1);
  return Host.Shown;
}

constexpr uint16_t Animated = doAnimate | doLoop;

TEST(GifPlayerTest, PassesAndLoopCounts) {
  struct {
    const char* Name;
    int Loop;
    uint16_t Options;
    int StopAfter;
    std::vector<int> Shown;
  } Cases[] = {
      {"count 3 gives three passes", 3, Animated, 0, {0, 1, 0, 1, 0, 1}},
      {"count 0 not threaded: one pass", 0, Animated, 0, {0, 1}},
      {"count 0 threaded: without end", 0, Animated | doThreaded, 7, {0, 1, 0, 1, 0, 1, 0}},
      {"loop for ever, threaded", 2, Animated | doThreaded | doLoopForever, 5, {0, 1, 0, 1, 0}},
      {"no looping extension: one pass", -1, Animated, 0, {0, 1}},
      {"without doLoop: one pass", 3, doAnimate, 0, {0, 1}},
      {"without doAnimate: first frame only", 3, doLoop, 0, {0}},
  };
  for (auto& C : Cases) {
    TFakeHost Host;
    Host.StopAfter = C.StopAfter;
    std::vector<TFrameSpec> Specs{{5, 0, C.Loop}, {5, 0, -1}};
    EXPECT_EQ(Play(Specs, C.Options, 100, Host), C.Shown) << C.Name;
  }
}

TEST(GifPlayerTest, EventsInOrder) {
  TFakeHost Host;
  Play({{5, 0, 2}, {5, 0, -1}}, Animated, 100, Host);
  EXPECT_EQ(Host.Events, (std::vector<std::string>{"start", "show?", "shown", "show?", "shown", "loop", "show?", "shown",
                                                   "show?", "shown", "end"}));
}

TEST(GifPlayerTest, Waits) {
  struct {
    const char* Name;
    int Delay;
    int Speed;
    uint16_t Options;
    uint32_t PrepareCost;
    int32_t SecondWait;  // the wait before frame 1 (threaded) or its sleeps' sum
  } Cases[] = {
      {"delay 1 waits 3 units of 12 ms", 1, 100, doThreaded | doAnimate, 0, 36},
      {"no delay waits 10 units", -1, 100, doThreaded | doAnimate, 0, 120},
      {"delay 0 waits 10 units", 0, 100, doThreaded | doAnimate, 0, 120},
      {"speed 200 halves", 50, 200, doThreaded | doAnimate, 0, 300},
      {"half the lateness comes off", 1, 100, doThreaded | doAnimate, 20, 26},
      {"speed 0 waits until stopped", 5, 0, doThreaded | doAnimate, 0, -1},
      {"not threaded: long delays cut to 1000", 2000, 100, doAnimate, 0, 12000},
      {"not threaded: speed 0 waits 12 s", 5, 0, doAnimate, 0, 12000},
  };
  for (auto& C : Cases) {
    TFakeHost Host;
    Host.PrepareCost = C.PrepareCost;
    Host.StopAfter = 2;
    Play({{C.Delay, 0, -1}, {C.Delay, 0, -1}}, C.Options, C.Speed, Host);
    if (C.Options & doThreaded) {
      // The first frame of a threaded painter is shown at once.
      ASSERT_EQ(Host.Waits.size(), 1u) << C.Name;
      EXPECT_EQ(Host.Waits[0], C.SecondWait) << C.Name;
    } else {
      // 1 unit before the first frame, then the delay, in sleeps of 100 ms at most.
      uint32_t Sum = 0;
      for (uint32_t S : Host.Sleeps) {
        EXPECT_LE(S, 100u) << C.Name;
        Sum += S;
      }
      EXPECT_EQ(Sum, (C.Speed < 1 ? 12000u : 12u) + uint32_t(C.SecondWait)) << C.Name;
    }
  }
}

TEST(GifPlayerTest, NegativeSpeedShowsFramesBackToBack) {
  TFakeHost Host;
  Host.StopAfter = 4;
  Play({{50, 0, 0}, {50, 0, -1}}, Animated | doThreaded, -1, Host);
  EXPECT_TRUE(Host.Waits.empty());
  EXPECT_EQ(Host.Shown.size(), 4u);
}

TEST(GifPlayerTest, QuitMessageEndsNonThreadedPlay) {
  TFakeHost Host;
  Host.QuitAfterSleep = true;
  Play({{5, 0, 0}, {5, 0, -1}}, Animated, 100, Host);
  EXPECT_TRUE(Host.Shown.empty());
  EXPECT_EQ(Host.Events, (std::vector<std::string>{"start"})) << "no event once stopped";
}

TEST(GifPlayerTest, HandlerChoosesNextFrameAndDisposalsPassed) {
  TFakeHost Host;
  TGifImage Image;
  MakeImage(Image, {{5, 1, -1}, {5, 2, -1}, {5, 3, -1}});
  TGifPlayer Player(Image, doAnimate, 100, Host);
  int Calls = 0;
  // After frame 0 jump to 2; after that let it advance.
  Host.OnShown = [&] {
    if (Calls++ == 0) Player.SetActiveFrame(2);
  };
  Player.Run();
  EXPECT_EQ(Host.Shown, (std::vector<int>{0, 2}));
  std::vector<std::string> Shows;
  for (auto& L : Host.Log)
    if (L.rfind("show", 0) == 0) Shows.push_back(L);
  EXPECT_EQ(Shows, (std::vector<std::string>{"show 0 1/1", "show 2 3/1"}));
}

}  // namespace
