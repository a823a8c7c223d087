#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "graphics/GifPicture.h"
#include "graphics/gif/GifCompose.h"
#include "rtl/Streams.h"
#include "rtl/WinScope.h"
#include "ui/Clipbrd.h"

namespace {

class GifPictureTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GifCodecStartup(); }
  void TearDown() override { SetGifDisplayDepth(0); }
};

uint32_t Rgb(uint8_t R, uint8_t G, uint8_t B) { return GifColor(R, G, B); }

// A frame of W x H at Left, Top whose pixel (x, y) is Pixel(x, y).
TGifFrame* AddFrame(TGifImage& Image, int Left, int Top, int W, int H, std::function<uint8_t(int, int)> Pixel,
                    int Transparent = -1, int Delay = -1, int Disposal = 0) {
  auto* F = new TGifFrame(&Image);
  F->SetBounds(Left, Top, W, H);
  F->EnsureData();
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) F->Scanline(Y)[X] = Pixel(X, Y);
  if (Transparent >= 0 || Delay >= 0) {
    TGifGraphicControlExtension& C = F->EnsureGraphicControl();
    if (Delay >= 0) C.SetDelay(Delay);
    C.SetDisposal(Disposal);
    if (Transparent >= 0) {
      C.SetTransparentColorIndex(Transparent);
      C.SetTransparent(true);
      F->SetTransparentFlag(true);
    }
  }
  Image.Add(F);
  return F;
}

void FourColours(TGifImage& Image, int W, int H) {
  Image.Header().SetWidth(W);
  Image.Header().SetHeight(H);
  for (uint32_t C : {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(255, 255, 255)})
    Image.GlobalColorMap().AppendColor(C);
}

std::unique_ptr<TBitmap> Canvas32(int W, int H, COLORREF Fill) {
  auto B = std::make_unique<TBitmap>();
  B->SetPixelFormat(TPixelFormat::pf32bit);
  B->SetSize(W, H);
  HBRUSH Brush = CreateSolidBrush(Fill);
  RECT R{0, 0, W, H};
  FillRect(B->Canvas().Handle(), &R, Brush);
  DeleteObject(Brush);
  return B;
}

// Frame 0 drawn through GDI (transparent, over magenta) shows what the
// composer gives for frame 0: its colours, and magenta where nothing is.
void ExpectFirstFrameLikeComposer(TGifPicture& P, const std::string& Name) {
  const int W = P.Width(), H = P.Height();
  ASSERT_GT(W * H, 0) << Name;
  std::vector<uint8_t> Expected;
  ComposeFrames(P.Image(), [&](int Index, const std::vector<uint8_t>& RGBA) {
    if (Index == 0) Expected = RGBA;
  });
  ASSERT_EQ(Expected.size(), size_t(W) * H * 4) << Name;
  auto Target = Canvas32(W, H, RGB(255, 0, 255));
  P.PaintOptions = doTransparent;
  P.Draw(Target->Canvas(), {0, 0, W, H});
  int Wrong = 0;
  for (int Y = 0; Y < H; ++Y) {
    const uint8_t* Row = Target->ScanLine(Y);
    for (int X = 0; X < W; ++X) {
      const uint8_t* E = &Expected[(size_t(Y) * W + X) * 4];
      uint8_t R = E[3] ? E[0] : 255, G = E[3] ? E[1] : 0, B = E[3] ? E[2] : 255;
      if (Row[X * 4 + 2] != R || Row[X * 4 + 1] != G || Row[X * 4] != B) {
        if (Wrong++ < 3)
          ADD_FAILURE() << Name << " pixel " << X << "," << Y << " is " << int(Row[X * 4 + 2]) << "," << int(Row[X * 4 + 1])
                        << "," << int(Row[X * 4]) << " not " << int(R) << "," << int(G) << "," << int(B);
      }
    }
  }
  EXPECT_EQ(Wrong, 0) << Name;
}

TEST_F(GifPictureTest, FirstFrameThroughGdiEqualsComposer) {
  {
    TGifPicture P;
    FourColours(P.Image(), 7, 5);
    // A frame inside the screen with transparent pixels and one index past the map.
    AddFrame(P.Image(), 1, 1, 5, 3, [](int X, int Y) { return uint8_t(X == 2 && Y == 1 ? 9 : (X + Y) % 4); }, 3);
    ExpectFirstFrameLikeComposer(P, "built");
  }
  // Every fixture GIF of the tree.
  std::string Folder = std::string(PRBW_TEST_DATA) + "\\gif\\";
  WIN32_FIND_DATAA Found;
  HANDLE Find = FindFirstFileA((Folder + "*.gif").c_str(), &Found);
  int Count = 0;
  if (Find != INVALID_HANDLE_VALUE) {
    do {
      TGifPicture P;
      try {
        P.LoadFromFile(Folder + Found.cFileName);
      } catch (const EGifError&) {
        continue;  // a damaged fixture: its first frame may be partial
      }
      if (P.Empty() || P.Width() == 0 || P.Height() == 0 || P.Frame(0).Empty()) continue;
      ExpectFirstFrameLikeComposer(P, Found.cFileName);
      ++Count;
    } while (FindNextFileA(Find, &Found));
    FindClose(Find);
  }
  EXPECT_GE(Count, 10) << "fixtures drawn";
}

TEST_F(GifPictureTest, StretchedShareOfTheRectangle) {
  TGifPicture P;
  FourColours(P.Image(), 4, 4);
  AddFrame(P.Image(), 2, 0, 2, 2, [](int, int) { return uint8_t(2); });
  auto Target = Canvas32(8, 8, RGB(0, 0, 0));
  P.PaintOptions = 0;
  P.Draw(Target->Canvas(), {0, 0, 8, 8});
  // The frame's share of an 8 x 8 rectangle: columns 4-7, rows 0-3.
  EXPECT_EQ(Target->ScanLine(0)[4 * 4], 255) << "blue at 4,0";
  EXPECT_EQ(Target->ScanLine(3)[7 * 4], 255) << "blue at 7,3";
  EXPECT_EQ(Target->ScanLine(4)[7 * 4], 0) << "nothing below the share";
  EXPECT_EQ(Target->ScanLine(0)[3 * 4], 0) << "nothing left of the share";
}

TEST_F(GifPictureTest, DitheringFollowsTheDisplayDepth) {
  struct {
    int Depth;
    uint16_t Options;
    bool Dithered;
  } Cases[] = {
      {8, DefaultPaintOptions, true},  {16, DefaultPaintOptions, false}, {24, DefaultPaintOptions, false},
      {24, doDither, true},            {8, 0, false},
  };
  for (auto& C : Cases) {
    SetGifDisplayDepth(C.Depth);
    TGifPicture P;
    P.PaintOptions = C.Options;
    P.Image().Header().SetWidth(8);
    P.Image().Header().SetHeight(2);
    P.Image().GlobalColorMap().AppendColor(Rgb(10, 200, 30));
    P.Image().GlobalColorMap().AppendColor(Rgb(255, 255, 255));
    AddFrame(P.Image(), 0, 0, 8, 2, [](int X, int) { return uint8_t(X & 1); });
    EXPECT_EQ(P.DitherActive(), C.Dithered) << C.Depth << " " << C.Options;
    TBitmap* B = P.Render(P.Frame(0)).Bitmap();
    ASSERT_NE(B, nullptr);
    std::vector<RGBQUAD> Pal = B->PaletteEntries();
    ASSERT_GE(Pal.size(), 216u);
    if (C.Dithered) {
      // The 216 web colours; (10, 200, 30) is none of them, so it is dithered.
      EXPECT_EQ(Pal[215].rgbRed, 255);
      EXPECT_EQ(Pal[1].rgbBlue, 51);
      EXPECT_EQ(B->ScanLine(0)[1], 215) << "white stays white";
      EXPECT_EQ(B->ScanLine(0)[0], 3 * 6) << "(10, 200, 30) takes the web levels 0, 3, 0";
    } else {
      EXPECT_EQ(Pal[0].rgbGreen, 200);
      EXPECT_EQ(B->ScanLine(0)[0], 0);
      EXPECT_EQ(B->ScanLine(0)[1], 1);
    }
  }
}

std::vector<uint8_t> Saved(TGifPicture& P) {
  TMemoryStream S;
  P.SaveToStream(S);
  const uint8_t* B = static_cast<const uint8_t*>(S.Memory());
  return {B, B + S.Size()};
}

TEST_F(GifPictureTest, ClipboardRoundTrip) {
  TGifPicture P;
  FourColours(P.Image(), 6, 4);
  AddFrame(P.Image(), 0, 0, 6, 4, [](int X, int Y) { return uint8_t((X * Y) % 4); }, -1, 10);
  AddFrame(P.Image(), 1, 1, 3, 2, [](int X, int) { return uint8_t(X); }, 0, 20, 2);
  Clipboard().Assign(P);
  ASSERT_TRUE(IsClipboardFormatAvailable(CF_GIF()));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  TGifPicture Q;
  ASSERT_TRUE(OpenClipboard(nullptr));
  try {
    Q.LoadFromClipboardFormat(CF_GIF(), GetClipboardData(CF_GIF()), nullptr);
  } catch (...) {
    CloseClipboard();
    throw;
  }
  CloseClipboard();
  EXPECT_EQ(Q.Image().Frames().Count(), 2);
  EXPECT_EQ(Saved(Q), Saved(P));

  // Through the picture registry too: "GIF Image" makes a GIF picture.
  TPicture Picture;
  ASSERT_TRUE(OpenClipboard(nullptr));
  Picture.LoadFromClipboardFormat(CF_GIF(), GetClipboardData(CF_GIF()), nullptr);
  CloseClipboard();
  auto* Pasted = dynamic_cast<TGifPicture*>(Picture.Graphic());
  ASSERT_NE(Pasted, nullptr);
  EXPECT_EQ(Saved(*Pasted), Saved(P));
}

TEST_F(GifPictureTest, PastedDibIsRefused) {
  auto B = Canvas32(3, 3, RGB(1, 2, 3));
  std::vector<uint8_t> Dib(sizeof(BITMAPINFOHEADER) + 36, 0);
  auto* H = reinterpret_cast<BITMAPINFOHEADER*>(Dib.data());
  H->biSize = sizeof *H;
  H->biWidth = 3;
  H->biHeight = 3;
  H->biPlanes = 1;
  H->biBitCount = 32;
  HGLOBAL Memory = GlobalAlloc(GMEM_MOVEABLE, Dib.size());
  std::memcpy(GlobalLock(Memory), Dib.data(), Dib.size());
  GlobalUnlock(Memory);
  TGifPicture P;
  try {
    P.LoadFromClipboardFormat(CF_DIB, Memory, nullptr);
    ADD_FAILURE() << "CF_DIB was taken";
  } catch (const EGifError& E) {
    EXPECT_EQ(E.Message, "Unsupported clipboard format");
  }
  GlobalFree(Memory);
}

TEST_F(GifPictureTest, BitmapsBecomeFrames) {
  // 24 bits, reduced by the web palette: white is entry 215 there.
  auto White = Canvas32(5, 3, RGB(255, 255, 255));
  White->SetPixelFormat(TPixelFormat::pf24bit);
  TGifPicture P;
  P.Assign(*White);
  ASSERT_EQ(P.Image().Frames().Count(), 1);
  TGifFrame& F = P.Frame(0);
  EXPECT_EQ(F.Width(), 5);
  EXPECT_EQ(F.Height(), 3);
  TGifColorMap& Map = F.EffectiveColorMap();
  uint8_t I = F.Pixels(4, 2);
  ASSERT_LT(I, Map.Count());
  EXPECT_EQ(Map[I].Red, 255);
  EXPECT_EQ(Map[I].Blue, 255);

  // Without reduction, more than 256 colours do not fit.
  auto Many = Canvas32(300, 1, RGB(0, 0, 0));
  Many->SetPixelFormat(TPixelFormat::pf24bit);
  for (int X = 0; X < 300; ++X) Many->ScanLine(0)[X * 3] = uint8_t(X), Many->ScanLine(0)[X * 3 + 1] = uint8_t(X >> 8);
  TGifPicture Q;
  Q.ReductionMethod = rdNone;
  try {
    Q.Assign(*Many);
    ADD_FAILURE() << "300 colours fitted";
  } catch (const EGifError& E) {
    EXPECT_EQ(E.Message, "Color table overflow");
  }

  // A transparent bitmap: its key colour becomes the frame's transparency.
  auto Keyed = Canvas32(4, 4, RGB(255, 0, 0));
  Keyed->SetPixelFormat(TPixelFormat::pf24bit);
  Keyed->ScanLine(0)[0] = 255;  // (0,0) blue, the rest red
  Keyed->ScanLine(0)[2] = 0;
  Keyed->Transparent = true;
  Keyed->TransparentColor = static_cast<TColor>(RGB(255, 0, 0));
  TGifPicture T;
  T.Assign(*Keyed);
  TGifFrame& K = T.Frame(0);
  ASSERT_TRUE(K.Transparent());
  EXPECT_NE(K.Pixels(0, 0), K.TransparentIndex());
  EXPECT_EQ(K.Pixels(3, 3), K.TransparentIndex());

  // Reduction depths beyond 8 bits are refused.
  for (int Depth : {0, 9, 32}) EXPECT_THROW(P.SetReductionDepth(Depth), EGifError) << Depth;
  P.SetReductionDepth(4);
  EXPECT_EQ(P.ReductionDepth(), 4);
  auto Copy = Canvas32(3, 3, RGB(1, 2, 3));
  EXPECT_THROW(ReduceBitmapColors(*Copy, rdOptimized, dkNearest, nullptr, 9), EGifError);
  EXPECT_EQ(ReduceBitmapColors(*Copy, rdOptimized, dkNearest, nullptr, 4)->PaletteEntries().size(), 256u)
      << "an 8-bit result";
}

// A metafile of W x H pixels: a red rectangle over its left half, the
// rest untouched.
std::unique_ptr<TMetafile> RedHalf(int W, int H) {
  HDC Screen = GetDC(nullptr);
  const int Ppi = GetDeviceCaps(Screen, LOGPIXELSX);
  const RECT Frame{0, 0, MulDiv(W, 2540, Ppi), MulDiv(H, 2540, Ppi)};
  HDC DC = CreateEnhMetaFileA(Screen, nullptr, &Frame, nullptr);
  ReleaseDC(nullptr, Screen);
  HBRUSH Red = CreateSolidBrush(RGB(255, 0, 0));
  const RECT Left{0, 0, W / 2, H};
  FillRect(DC, &Left, Red);
  DeleteObject(Red);
  auto M = std::make_unique<TMetafile>();
  M->SetHandle(CloseEnhMetaFile(DC));
  return M;
}

TEST_F(GifPictureTest, MetafilesBecomeFramesWithTheirBackgroundTransparent) {
  auto Meta = RedHalf(40, 20);
  ASSERT_FALSE(Meta->Empty());
  EXPECT_EQ(Meta->Width(), 40);
  EXPECT_EQ(Meta->Height(), 20);

  // Through a picture, as the viewer hands it over: the picture takes a
  // copy of its own.
  TPicture Picture;
  Picture.Assign(*Meta);
  auto* Held = dynamic_cast<TMetafile*>(Picture.Graphic());
  ASSERT_NE(Held, nullptr);
  EXPECT_NE(Held->Handle(), Meta->Handle());
  Meta.reset();
  TPicture Second;
  Second.Assign(Picture);
  ASSERT_NE(dynamic_cast<TMetafile*>(Second.Graphic()), nullptr);

  std::vector<std::string> Stages;
  TGifPicture P;
  P.OnProgress = [&](TObject*, int Stage, int, bool, const TRectI&, const std::string& M) {
    Stages.push_back(std::to_string(Stage) + M);
  };
  P.Assign(Second);
  ASSERT_EQ(P.Image().Frames().Count(), 1);
  TGifFrame& F = P.Frame(0);
  EXPECT_EQ(F.Width(), 40);
  EXPECT_EQ(F.Height(), 20);
  EXPECT_EQ(Stages.front(), "0Converting...");
  EXPECT_EQ(Stages.back(), "2Converting...");
  ASSERT_TRUE(F.Transparent()) << "what the metafile does not draw is transparent";
  TGifColorMap& Map = F.EffectiveColorMap();
  for (auto [X, Y] : {std::pair{2, 2}, std::pair{10, 18}}) {
    uint8_t I = F.Pixels(X, Y);
    ASSERT_LT(I, Map.Count());
    EXPECT_NE(I, F.TransparentIndex()) << X << "," << Y;
    EXPECT_EQ(Map[I].Red, 255) << X << "," << Y;
    EXPECT_EQ(Map[I].Green, 0) << X << "," << Y;
  }
  for (auto [X, Y] : {std::pair{30, 10}, std::pair{39, 19}}) EXPECT_EQ(F.Pixels(X, Y), F.TransparentIndex()) << X << "," << Y;

  // Drawn transparently over green, the right half shows green.
  auto Target = Canvas32(40, 20, RGB(0, 255, 0));
  P.PaintOptions = doTransparent;
  P.Draw(Target->Canvas(), {0, 0, 40, 20});
  const uint8_t* Row = Target->ScanLine(10);
  EXPECT_EQ(Row[5 * 4 + 2], 255);
  EXPECT_EQ(Row[30 * 4 + 1], 255);
  EXPECT_EQ(Row[30 * 4 + 2], 0);
}

TEST_F(GifPictureTest, MetafileStreams) {
  auto Meta = RedHalf(16, 8);
  TMemoryStream Bytes;
  Meta->SaveToStream(Bytes);
  ASSERT_GT(Bytes.Size(), 100);
  TMetafile Back;
  Bytes.SetPosition(0);
  Back.LoadFromStream(Bytes);
  EXPECT_EQ(Back.Width(), 16);
  EXPECT_EQ(Back.Height(), 8);
  // Not a metafile, cut short, or claiming more bytes than it has.
  std::vector<uint8_t> Good(static_cast<const uint8_t*>(Bytes.Memory()),
                            static_cast<const uint8_t*>(Bytes.Memory()) + Bytes.Size());
  std::vector<uint8_t> Wrong = Good, Short(Good.begin(), Good.begin() + 60), Long = Good;
  Wrong[40] ^= 0xFF;  // the signature
  Long[48] = 0xFF;    // nBytes past the end
  Long[49] = 0xFF;
  for (auto* Case : {&Wrong, &Short, &Long}) {
    TMemoryStream In;
    In.WriteBuffer(Case->data(), int64_t(Case->size()));
    In.SetPosition(0);
    TMetafile M;
    EXPECT_THROW(M.LoadFromStream(In), EInvalidGraphic) << Case->size();
    EXPECT_TRUE(M.Empty());
  }
  // An empty metafile gives an empty frame; a bitmap takes none.
  TMetafile None;
  TGifPicture P;
  P.Assign(None);
  ASSERT_EQ(P.Image().Frames().Count(), 1);
  EXPECT_TRUE(P.Frame(0).Empty());
  TBitmap B;
  EXPECT_THROW(B.Assign(Back), EConvertError);
}

// Ends the whole test program when a step runs past its time: a step that
// hangs fails the run instead of stopping it.
class TWatchdog {
 public:
  TWatchdog(DWORD Seconds, std::string What)
      : FDone(CreateEventA(nullptr, TRUE, FALSE, nullptr)), FThread([this, Seconds, What] {
          if (WaitForSingleObject(FDone.Get(), Seconds * 1000) != WAIT_TIMEOUT) return;
          std::fprintf(stderr, "FAILED: %s did not end within %lu seconds\n", What.c_str(), Seconds);
          std::fflush(stderr);
          TerminateProcess(GetCurrentProcess(), 3);
        }) {}
  ~TWatchdog() {
    SetEvent(FDone.Get());
    FThread.join();
  }

 private:
  TOwnedHandle FDone;
  std::thread FThread;
};

// A metafile's bytes with the 32-bit values of Changes put in at their
// offsets.
using TMetafileChanges = std::vector<std::pair<size_t, int32_t>>;
std::vector<uint8_t> MetafileBytes(const TMetafile& Meta, const TMetafileChanges& Changes = {}) {
  TMemoryStream Bytes;
  const_cast<TMetafile&>(Meta).SaveToStream(Bytes);
  std::vector<uint8_t> B(static_cast<const uint8_t*>(Bytes.Memory()),
                         static_cast<const uint8_t*>(Bytes.Memory()) + Bytes.Size());
  for (auto [At, Value] : Changes) std::memcpy(&B[At], &Value, 4);
  return B;
}

// Each metafile of Cases is refused when loaded, with a message that
// starts with the case's fault, and never reaches the GIF frame; a handle
// the system made of the same bytes is refused too, and deleted, the
// picture held before kept.
struct TRefusedMetafile {
  const char* Name;
  std::vector<uint8_t> Bytes;
  std::string Fault;
};
void ExpectRefused(const std::vector<TRefusedMetafile>& Cases) {
  auto Meta = RedHalf(16, 8);
  for (const auto& c : Cases) {
    TWatchdog Dog(30, c.Name);
    TMemoryStream In;
    In.WriteBuffer(c.Bytes.data(), int64_t(c.Bytes.size()));
    In.SetPosition(0);
    TMetafile M;
    try {
      M.LoadFromStream(In);
      TGifPicture P;
      P.Assign(M);
      ADD_FAILURE() << c.Name << ": loaded as " << M.Width() << " x " << M.Height();
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message.rfind(c.Fault, 0), 0u) << c.Name << ": " << E.Message;
      EXPECT_NE(dynamic_cast<const EInvalidGraphic*>(&E), nullptr) << c.Name << ": " << E.ClassName();
    }
    EXPECT_TRUE(M.Empty()) << c.Name;

    HENHMETAFILE Handle = SetEnhMetaFileBits(UINT(c.Bytes.size()), c.Bytes.data());
    ASSERT_NE(Handle, nullptr) << c.Name;
    TMetafile Held;
    Held.Assign(*Meta);
    const HENHMETAFILE Before = Held.Handle();
    EXPECT_THROW(Held.SetHandle(Handle), EInvalidGraphic) << c.Name;
    EXPECT_EQ(Held.Handle(), Before) << c.Name;
    EXPECT_EQ(Held.Width(), 16) << c.Name;
    EXPECT_EQ(GetEnhMetaFileBits(Handle, 0, nullptr), 0u) << c.Name << ": the refused handle is deleted";
  }
}

// A frame reversed, or across the whole range of 32 bits, is no size: its
// width was a negative number or wrapped round to 0, and the GIF frame
// then failed on something else.
TEST_F(GifPictureTest, MetafileFramesReversedOrTooLargeAreRefused) {
  auto Meta = RedHalf(16, 8);
  constexpr int32_t Min = std::numeric_limits<int32_t>::min(), Max = std::numeric_limits<int32_t>::max();
  ExpectRefused({
      {"a reversed frame", MetafileBytes(*Meta, {{32, -2540}, {36, -2540}}),
       "Metafile is not valid: its frame is reversed (left 0, top 0, right -2540, bottom -2540)"},
      {"a frame across the whole range", MetafileBytes(*Meta, {{24, Min}, {28, Min}, {32, Max}, {36, Max}}),
       "Metafile is not valid: its frame of 162329473 x 162329473 pixels is too large"},
  });
}

// A record of size 0 passes the header's checks, and the system's playback
// of it never ends: the bytes are refused naming the record, before the
// system or the GIF frame plays them (the watchdog ends a hang).
TEST_F(GifPictureTest, MetafileWithARecordOfSizeZeroIsRefusedNotPlayed) {
  auto Meta = RedHalf(16, 8);
  const std::vector<uint8_t> Good = MetafileBytes(*Meta);
  uint32_t HeaderSize;
  std::memcpy(&HeaderSize, &Good[4], 4);
  ASSERT_LT(HeaderSize + 8, Good.size());
  ExpectRefused({{"a record of size 0", MetafileBytes(*Meta, {{HeaderSize + 4, 0}}),
                  "Metafile is not valid: record 2 at offset " + std::to_string(HeaderSize) + " has size 0"}});
}

TEST_F(GifPictureTest, AssigningKeepsOwnEvents) {
  TGifPicture Source, Target;
  FourColours(Source.Image(), 2, 2);
  AddFrame(Source.Image(), 0, 0, 2, 2, [](int, int) { return uint8_t(1); });
  std::vector<std::string> SourceSaw, TargetSaw;
  Source.OnProgress = [&](TObject*, int, int, bool, const TRectI&, const std::string& M) { SourceSaw.push_back(M); };
  Target.OnProgress = [&](TObject*, int, int, bool, const TRectI&, const std::string& M) { TargetSaw.push_back(M); };
  Target.OnCodecWarning = [&](TObject*, int, const std::string& M) { TargetSaw.push_back("warning " + M); };
  Target.Assign(Source);
  EXPECT_FALSE(SourceSaw.empty()) << "the copy reports to the source's handler";
  ASSERT_TRUE(Target.OnProgress && Target.OnCodecWarning);
  TargetSaw.clear();
  Target.Warning(&Target, 1, "x");
  EXPECT_EQ(TargetSaw, (std::vector<std::string>{"warning x"}));
  EXPECT_EQ(Saved(Target), Saved(Source));
}

// Three frames, each waiting one unit, looping three times.
void Animation(TGifPicture& P) {
  FourColours(P.Image(), 4, 4);
  for (int I = 0; I < 3; ++I) {
    TGifFrame* F = AddFrame(P.Image(), 0, 0, 4, 4, [I](int, int) { return uint8_t(I); }, -1, 1, I == 1 ? 2 : 1);
    if (I == 0) {
      auto* Loop = new TGifLoopExtension(F);
      Loop->LoopCount = 3;
      F->Extensions().Insert(0, Loop);
    }
  }
}

TEST_F(GifPictureTest, ThreadedPainterPlaysPassesAndEnds) {
  TGifPicture P;
  Animation(P);
  P.PaintOptions = doThreaded | doAnimate | doLoop;
  int Shows = 0, Loops = 0, Ends = 0, Starts = 0;
  DWORD MainThread = GetCurrentThreadId();
  bool OnMain = true;
  P.OnAnimationStart = [&](TGifAnimator*) { ++Starts; };
  P.OnFrameShow = [&](TGifAnimator*) {
    ++Shows;
    OnMain = OnMain && GetCurrentThreadId() == MainThread;
  };
  P.OnAnimationLoop = [&](TGifAnimator*) { ++Loops; };
  P.OnAnimationEnd = [&](TGifAnimator*) { ++Ends; };
  auto Target = Canvas32(4, 4, RGB(0, 0, 0));
  P.Draw(Target->Canvas(), {0, 0, 4, 4});
  EXPECT_GE(Shows, 1) << "Draw returns once the first frame is up";
  DWORD Start = GetTickCount();
  while (!Ends && GetTickCount() - Start < 10000) CheckSynchronize(10);
  EXPECT_EQ(Starts, 1);
  EXPECT_EQ(Shows, 9);
  EXPECT_EQ(Loops, 2);
  EXPECT_EQ(Ends, 1);
  EXPECT_TRUE(OnMain) << "events run on the main thread";
  P.StopPainters();
  EXPECT_EQ(P.PainterCount(), 0);
}

TEST_F(GifPictureTest, StoppingAPainterJoinsIt) {
  TGifPicture P;
  Animation(P);
  P.PaintOptions = doThreaded | doAnimate | doLoop | doLoopForever;
  P.SpeedPercent = 0;  // waits until stopped after the first frame
  auto Target = Canvas32(4, 4, RGB(0, 0, 0));
  P.Draw(Target->Canvas(), {0, 0, 4, 4});
  ASSERT_NE(P.DrawPainter(), nullptr);
  EXPECT_EQ(P.PainterCount(), 1);
  P.StopPainters();
  EXPECT_EQ(P.PainterCount(), 0);
  EXPECT_EQ(P.DrawPainter(), nullptr);
}

TEST_F(GifPictureTest, PainterErrorBecomesWarning) {
  TGifPicture P;
  Animation(P);
  P.PaintOptions = doThreaded | doAnimate | doLoop;
  P.OnFrameShow = [](TGifAnimator*) { throw Exception("paint failed"); };
  std::vector<std::string> Warnings;
  P.OnCodecWarning = [&](TObject*, int, const std::string& M) { Warnings.push_back(M); };
  TGifAnimator* Painter = nullptr;
  auto Target = Canvas32(4, 4, RGB(0, 0, 0));
  TGifAnimator* Made = P.StartPainter(&Painter, Target->Canvas(), P.PaintOptions, {0, 0, 4, 4});
  ASSERT_NE(Made, nullptr);
  Made->StartPainting();
  DWORD Start = GetTickCount();
  while (!Made->Ended() && GetTickCount() - Start < 5000) CheckSynchronize(10);
  EXPECT_EQ(Painter, nullptr) << "the reference is cleared when the painter ends";
  P.StopPainters();
  EXPECT_EQ(Warnings, (std::vector<std::string>{"paint failed"}));
}

// A clock that moves only as the painter sleeps.
class TFakeClock : public TGifPlayerHost {
 public:
  uint32_t Now() override { return Time; }
  void Yield() override {}
  bool WaitForStop(int32_t) override { return false; }
  bool SleepAndPump(uint32_t Ms) override {
    Time += Ms;
    Slept += Ms;
    return true;
  }
  void PrepareFrame(int) override {}
  void ShowFrame(int Index, int, int) override { Shown.push_back({Index, Slept}); }
  void Fire(TGifPlayerEvent) override {}
  uint32_t Time = 5, Slept = 0;
  std::vector<std::pair<int, uint32_t>> Shown;
};

TEST_F(GifPictureTest, PainterOnFakeClock) {
  TGifPicture P;
  Animation(P);
  TFakeClock Clock;
  P.ClockForPainters = &Clock;
  auto Target = Canvas32(4, 4, RGB(0, 0, 0));
  // A paint while the painter waits draws the picture again: the painter
  // playing meanwhile stays.
  auto Other = Canvas32(4, 4, RGB(0, 0, 0));
  std::vector<int> Painters;
  P.OnFrameShown = [&](TGifAnimator*) {
    P.Draw(Other->Canvas(), {0, 0, 4, 4});
    Painters.push_back(P.PainterCount());
  };
  P.PaintOptions = doTransparent;
  EXPECT_EQ(P.StartPainter(nullptr, Target->Canvas(), doAnimate | doLoop | doTransparent, {0, 0, 4, 4}), nullptr)
      << "a painter without a thread runs at once";
  ASSERT_EQ(Clock.Shown.size(), 9u);
  // 12 ms before the first frame, then 36 ms (a delay of 1 counts 3 units) each.
  EXPECT_EQ(Clock.Shown[0].second, 12u);
  EXPECT_EQ(Clock.Shown[1].second, 48u);
  EXPECT_EQ(Clock.Shown[8].second, 12u + 8 * 36);
  EXPECT_EQ(Painters, std::vector<int>(9, 1));
  EXPECT_EQ(P.PainterCount(), 0);
  // Frame 2 was drawn last; frame 1 (disposal 2) was cleared to background.
  EXPECT_EQ(Target->ScanLine(0)[0], 255) << "blue of frame 2";
}

TEST_F(GifPictureTest, EmptyScreenDrawsNothing) {
  // A 0 x 0 screen whose one frame has no size of its own either.
  const uint8_t Bytes[] = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255,
                           ',', 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 0x4C, 0x01, 0, ';'};
  TGifPicture P;
  TMemoryStream S;
  S.WriteBuffer(Bytes, sizeof Bytes);
  S.SetPosition(0);
  try {
    P.LoadFromStream(S);
  } catch (const EGifError&) {
  }
  auto Target = Canvas32(4, 4, RGB(0, 0, 0));
  for (uint16_t Options : {uint16_t(doTile | doTransparent), uint16_t(0), DefaultPaintOptions}) {
    P.PaintOptions = Options;
    P.Draw(Target->Canvas(), {0, 0, 4, 4});
  }
  EXPECT_EQ(Target->ScanLine(0)[0], 0);
}


// Dithered or plain, transparent pixels stay out of the drawing.
TEST_F(GifPictureTest, TransparencySurvivesDithering) {
  for (int Depth : {8, 24}) {
    SetGifDisplayDepth(Depth);
    TGifPicture P;
    FourColours(P.Image(), 5, 4);
    AddFrame(P.Image(), 0, 0, 5, 4, [](int X, int Y) { return uint8_t((X + Y) % 2 ? 3 : 1); }, 3);
    auto Target = Canvas32(5, 4, RGB(255, 0, 255));
    P.PaintOptions = DefaultPaintOptions;
    P.Draw(Target->Canvas(), {0, 0, 5, 4});
    for (int Y = 0; Y < 4; ++Y)
      for (int X = 0; X < 5; ++X) {
        const uint8_t* Px = Target->ScanLine(Y) + X * 4;
        bool Magenta = Px[2] == 255 && Px[1] == 0 && Px[0] == 255;
        EXPECT_EQ(Magenta, (X + Y) % 2 == 1) << "depth " << Depth << " pixel " << X << "," << Y;
        if (!Magenta) {
          EXPECT_EQ(Px[1], 255) << "green, a web colour, exactly";
        }
      }
  }
}

TEST_F(GifPictureTest, PictureOpensGifFilesAndGivesBitmaps) {
  TPicture Picture;
  Picture.LoadFromFile(std::string(PRBW_TEST_DATA) + "\\gif\\anim.gif");
  auto* Gif = dynamic_cast<TGifPicture*>(Picture.Graphic());
  ASSERT_NE(Gif, nullptr);
  EXPECT_GT(Gif->Image().Frames().Count(), 1);
  EXPECT_NE(TPicture::GraphicFilter().find("GIF Image (*.gif)|*.gif"), std::string::npos);

  // The full-size bitmap of a frame smaller than the screen: the frame at its place.
  TGifPicture P;
  FourColours(P.Image(), 4, 3);
  AddFrame(P.Image(), 2, 1, 2, 2, [](int, int) { return uint8_t(1); });
  TBitmap B;
  P.AssignTo(B);
  ASSERT_EQ(B.Width(), 4);
  ASSERT_EQ(B.Height(), 3);
  B.SetPixelFormat(TPixelFormat::pf24bit);
  EXPECT_EQ(B.ScanLine(1)[2 * 3 + 1], 255) << "green at 2,1";
  EXPECT_EQ(B.ScanLine(0)[2 * 3 + 1], 0) << "nothing above the frame";
}


// A handler may stop the painters of its own picture: the running painter
// ends after the handler returns, and is freed at the next stop.
TEST_F(GifPictureTest, HandlerStopsThePainters) {
  TGifPicture P;
  Animation(P);
  P.PaintOptions = doThreaded | doAnimate | doLoop;
  int Shown = 0;
  P.OnFrameShown = [&](TGifAnimator*) {
    if (++Shown == 2) P.StopPainters();
  };
  auto Target = Canvas32(4, 4, RGB(0, 0, 0));
  P.Draw(Target->Canvas(), {0, 0, 4, 4});
  DWORD Start = GetTickCount();
  while (Shown < 2 && GetTickCount() - Start < 5000) CheckSynchronize(10);
  P.StopPainters();
  EXPECT_EQ(Shown, 2);
  EXPECT_EQ(P.PainterCount(), 0);
}

// A picture freed while its painter waits for the main thread to run a
// call: the call is dropped, never run against the picture, whichever
// thread frees it, and freeing needs no help from the main thread.
TEST_F(GifPictureTest, FreedPictureDropsItsPaintersQueuedCalls) {
  for (bool OnWorker : {false, true}) {
    SCOPED_TRACE(OnWorker ? "freed on a worker thread" : "freed on the main thread");
    auto P = std::make_unique<TGifPicture>();
    Animation(*P);
    P->PaintOptions = doThreaded | doAnimate | doLoop | doLoopForever;
    int Calls = 0;
    P->OnAnimationStart = [&](TGifAnimator*) { ++Calls; };
    auto Target = Canvas32(4, 4, RGB(0, 0, 0));
    TGifAnimator* Made = P->StartPainter(nullptr, Target->Canvas(), P->PaintOptions, {0, 0, 4, 4});
    ASSERT_NE(Made, nullptr);
    Made->StartPainting();
    // Its first call (the start event) waits in the queue: nothing pumps.
    ASSERT_EQ(WaitForSingleObject(SyncEvent(), 5000), WAIT_OBJECT_0);
    if (OnWorker) {
      std::atomic<bool> Freed{false};
      std::thread Worker([&] {
        P.reset();
        Freed = true;
      });
      for (int I = 0; I < 500 && !Freed; ++I) Sleep(10);
      EXPECT_TRUE(Freed) << "freeing waited for the main thread";
      while (!Freed) CheckSynchronize(10);
      Worker.join();
    } else {
      P.reset();
    }
    DWORD Start = GetTickCount();
    while (GetTickCount() - Start < 200) CheckSynchronize(10);
    EXPECT_EQ(Calls, 0) << "a call of the freed picture's painter ran";
  }
}

}  // namespace
