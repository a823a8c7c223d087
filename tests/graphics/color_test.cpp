#include <gtest/gtest.h>

#include <numeric>

#include "graphics/color/ColorLookup.h"
#include "graphics/color/Dither.h"
#include "graphics/color/Reduce.h"

namespace {

struct TRgb {
  int R, G, B;
};

int LookupIndex(TColorLookup& L, TRgb C, TRgb* Out = nullptr) {
  TRgb O{};
  int I = L.Lookup(C.R, C.G, C.B, O.R, O.G, O.B);
  if (Out) *Out = O;
  return I;
}

TEST(ColorLookupTest, FixedLookups) {
  TNetscapeColorLookup Netscape;
  TMonochromeLookup Mono;
  TGrayScaleLookup Gray;
  struct {
    const char* Name;
    TColorLookup& Lookup;
    TRgb In;
    int Index;
    TRgb Out;
  } Cases[] = {
      {"netscape white", Netscape, {255, 255, 255}, 215, {255, 255, 255}},
      {"netscape black", Netscape, {0, 0, 0}, 0, {0, 0, 0}},
      {"netscape 47 is level 0", Netscape, {47, 0, 0}, 0, {0, 0, 0}},
      {"netscape 48 is level 1", Netscape, {48, 0, 0}, 36, {51, 0, 0}},
      {"netscape mixed", Netscape, {102, 204, 51}, 2 * 36 + 4 * 6 + 1, {102, 204, 51}},
      {"mono 127 is black", Mono, {127, 127, 127}, 0, {0, 0, 0}},
      {"mono 128 is white", Mono, {128, 128, 128}, 1, {255, 255, 255}},
      {"gray weights", Gray, {255, 0, 0}, 76, {76, 76, 76}},
      {"gray white", Gray, {255, 255, 255}, 255, {255, 255, 255}},
  };
  for (auto& C : Cases) {
    TRgb Out;
    EXPECT_EQ(LookupIndex(C.Lookup, C.In, &Out), C.Index) << C.Name;
    EXPECT_EQ(Out.R, C.Out.R) << C.Name;
    EXPECT_EQ(Out.G, C.Out.G) << C.Name;
    EXPECT_EQ(Out.B, C.Out.B) << C.Name;
  }
}

TEST(ColorLookupTest, CachedLookupNearestAndPerCell) {
  TPaletteEntries P = {{0, 0, 0, 0}, {200, 0, 0, 0}, {0, 200, 0, 0}, {100, 100, 0, 0}, {200, 0, 0, 0}};
  TCachedColorLookup L(P);
  EXPECT_EQ(L.Colors(), 5);
  TRgb Out;
  EXPECT_EQ(LookupIndex(L, {190, 10, 0}, &Out), 1) << "nearest, lowest index of two equal entries";
  EXPECT_EQ(Out.R, 200);
  EXPECT_EQ(LookupIndex(L, {100, 100, 0}), 3);
  // Cells are 8 wide: a later colour of a cell gets the first one's answer.
  EXPECT_EQ(LookupIndex(L, {60, 0, 0}), 0);  // cell of 56..63: black nearest (60 < 140)
  EXPECT_EQ(LookupIndex(L, {63, 7, 7}), 0) << "same cell as the first, same index";
  // A palette entry claims its own cell before any search: (199,0,0) is in
  // the cell of entry 1.
  EXPECT_EQ(LookupIndex(L, {199, 0, 0}), 1);
  TCachedColorLookup Empty({});
  EXPECT_EQ(Empty.Colors(), 0);
}

TEST(ColorLookupTest, FixedPalettes) {
  TPaletteEntries N = MakeNetscapePalette();
  ASSERT_EQ(N.size(), 216u);
  EXPECT_EQ(N[215], (TPaletteEntry{255, 255, 255, 0}));
  EXPECT_EQ(N[1 * 36 + 2 * 6 + 3], (TPaletteEntry{51, 102, 153, 0}));
  EXPECT_EQ(MakeGrayPalette()[77], (TPaletteEntry{77, 77, 77, PaletteNoCollapse}));
  TPaletteEntries F = MakeFourGrayPalette();
  ASSERT_EQ(F.size(), 4u);
  EXPECT_EQ(F[1].Red, 128);
  EXPECT_EQ(F[2].Red, 192);
  EXPECT_EQ(MakeBlackWhitePalette().size(), 2u);
}

// A picture in BGR rows from a colour function.
struct TPicture24 {
  int32_t W, H;
  std::vector<uint8_t> Bytes;
  TPicture24(int32_t Width, int32_t Height, std::function<TRgb(int, int)> Color) : W(Width), H(Height) {
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X) {
        TRgb C = Color(X, Y);
        Bytes.insert(Bytes.end(), {uint8_t(C.B), uint8_t(C.G), uint8_t(C.R)});
      }
  }
  TRgbRows Rows() const {
    return {W, H, [this](int32_t Y) { return Bytes.data() + size_t(Y) * W * 3; }};
  }
};

TEST(ColorQuantizerTest, FewColoursKeptExactly) {
  TPicture24 P(7, 5, [](int X, int Y) { return (X + Y) % 3 == 0 ? TRgb{255, 0, 0} : (X + Y) % 3 == 1 ? TRgb{0, 0, 255} : TRgb{10, 20, 30}; });
  TColorQuantizer Q(16, 8);
  EXPECT_TRUE(Q.ProcessImage(P.Rows()));
  TPaletteEntries T = Q.GetColorTable();
  // Depth first in child order: (10,20,30) has child 0 at the top, blue
  // child 1, red child 4.
  ASSERT_EQ(T.size(), 3u);
  EXPECT_EQ(T[0], (TPaletteEntry{10, 20, 30, 0}));
  EXPECT_EQ(T[1], (TPaletteEntry{0, 0, 255, 0}));
  EXPECT_EQ(T[2], (TPaletteEntry{255, 0, 0, 0}));
}

TEST(ColorQuantizerTest, ManyColoursReducedToLimit) {
  TPicture24 P(64, 64, [](int X, int Y) { return TRgb{X * 4, Y * 4, (X ^ Y) * 4}; });
  for (int Limit : {2, 16, 236, 256}) {
    TColorQuantizer Q(Limit, 8);
    Q.ProcessImage(P.Rows());
    EXPECT_LE(Q.LeafCount(), Limit);
    EXPECT_EQ(Q.GetColorTable().size(), size_t(Q.LeafCount())) << Limit;
  }
  TPaletteEntries Sixteen = MakeOptimizedPalette(P.Rows(), 16, 8, false, {});
  EXPECT_EQ(Sixteen.size(), 16u);

  TPaletteEntries System(20);
  for (int I = 0; I < 20; ++I) System[I] = {uint8_t(I + 1), 0, 0, 0};
  TPaletteEntries Reserved = MakeOptimizedPalette(P.Rows(), 256, 8, true, System);
  ASSERT_EQ(Reserved.size(), 256u);
  for (int I = 0; I < 10; ++I) {
    EXPECT_EQ(Reserved[I].Red, I + 1);
    EXPECT_EQ(Reserved[246 + I].Red, I + 11);
  }
}

std::vector<int> Columns(TDitherEngine& E, int Rows) {
  std::vector<int> Seen;
  int R, G, B;
  for (int Y = 0; Y < Rows; ++Y) {
    while (E.Column() >= 0 && E.Column() < E.Width()) {
      Seen.push_back(E.Column());
      E.Dither(0, 0, 0, R, G, B);
    }
    E.NextLine();
  }
  return Seen;
}

TEST(DitherTest, SerpentineColumns) {
  TNetscapeColorLookup L;
  for (int Kind = dkNearest; Kind <= dkBurkes; ++Kind) {
    auto E = MakeDitherEngine(TDitherKind(Kind), 3, L);
    EXPECT_EQ(Columns(*E, 3), (std::vector<int>{0, 1, 2, 2, 1, 0, 0, 1, 2})) << Kind;
  }
  EXPECT_EQ(MakeDitherEngine(TDitherKind(7), 3, L), nullptr);
}

std::vector<uint8_t> Reduce(const TPicture24& P, TDitherKind Kind, TColorLookup& L) {
  std::vector<uint8_t> Out(size_t(P.W) * P.H, 0xEE);
  auto E = MakeDitherEngine(Kind, P.W, L);
  DitherRows(P.Rows(), *E, [&](int32_t Y) { return Out.data() + size_t(Y) * P.W; });
  return Out;
}

TEST(DitherTest, ColoursInPaletteGiveNearestIndexes) {
  TPicture24 P(9, 6, [](int X, int Y) { return TRgb{51 * (X % 6), 51 * (Y % 6), 51 * ((X + Y) % 6)}; });
  TNetscapeColorLookup L;
  std::vector<uint8_t> Nearest = Reduce(P, dkNearest, L);
  for (int Kind = dkFloydSteinberg; Kind <= dkBurkes; ++Kind) EXPECT_EQ(Reduce(P, TDitherKind(Kind), L), Nearest) << Kind;
}

// 256 distinct colours, neighbours one step apart (so most share a 5-5-5
// cell with another entry): a picture of them keeps every pixel's entry
// through the cached lookup under every dither, and through the exact map.
TEST(DitherTest, PaletteColoursNeverMove) {
  TPaletteEntries Pal;
  for (int I = 0; I < 256; ++I) Pal.push_back({uint8_t(I), uint8_t(255 - I / 2), uint8_t((I * 7) % 256), 0});
  TPicture24 P(32, 8, [&](int X, int Y) {
    const TPaletteEntry& E = Pal[size_t(Y * 32 + X)];
    return TRgb{E.Red, E.Green, E.Blue};
  });
  std::vector<uint8_t> Want(256);
  std::iota(Want.begin(), Want.end(), 0);
  for (int Kind = dkNearest; Kind <= dkBurkes; ++Kind) {
    TCachedColorLookup L(Pal);
    EXPECT_EQ(Reduce(P, TDitherKind(Kind), L), Want) << Kind;
  }
  TExactColorMap M(Pal);
  for (int I = 0; I < 256; ++I) EXPECT_EQ(M.IndexOf(Pal[I].Red, Pal[I].Green, Pal[I].Blue), I);
  // Off the palette: the nearest; equal entries: the lowest.
  TExactColorMap Two({{10, 10, 10, 0}, {200, 0, 0, 0}, {10, 10, 10, 0}});
  EXPECT_EQ(Two.IndexOf(10, 10, 10), 0);
  EXPECT_EQ(Two.IndexOf(150, 20, 0), 1);
  EXPECT_EQ(Two.IndexOf(40, 40, 40), 0);
  EXPECT_EQ(TExactColorMap({}).IndexOf(1, 2, 3), 0);
}

// Error diffusion keeps a flat field's mean: the share of white pixels in a
// black-and-white rendering of gray v is about v / 255, spread evenly
// (each half of the picture alike).
TEST(DitherTest, FlatGrayKeepsItsMean) {
  TMonochromeLookup L;
  for (int Kind = dkFloydSteinberg; Kind <= dkBurkes; ++Kind)
    for (int32_t Width : {1, 2, 5, 40})
      for (int Level : {40, 128, 200}) {
        TPicture24 P(Width, 40, [&](int, int) { return TRgb{Level, Level, Level}; });
        std::vector<uint8_t> Out = Reduce(P, TDitherKind(Kind), L);
        // Narrow rows lose most of their error to the margins; they only
        // must stay inside the rows.
        if (Width < 40) continue;
        double White = std::accumulate(Out.begin(), Out.end(), 0.0) / Out.size();
        EXPECT_NEAR(White, Level / 255.0, 0.06) << "kind " << Kind << " width " << Width << " level " << Level;
        if (Width == 40) {
          double Left = 0, Right = 0;
          for (int Y = 0; Y < 40; ++Y)
            for (int X = 0; X < 40; ++X) (X < 20 ? Left : Right) += Out[Y * 40 + X];
          EXPECT_NEAR(Left / 800, Right / 800, 0.06) << "kind " << Kind << " level " << Level;
        }
      }
}

// Floyd-Steinberg by hand on a 3 x 2 field of gray 100 against black and
// white: the errors must reach the pixels the weights name, the second row
// walked right to left.
TEST(DitherTest, FloydSteinbergSpreadsToTheRightPixels) {
  TMonochromeLookup L;
  TFloydSteinbergDitherer E(3, L);
  int R, G, B;
  // Row 0: 100 -> black, error 100; next gets 100 + 7*100/16 (+8) = 144 -> white (error -111).
  EXPECT_EQ(E.Dither(100, 100, 100, R, G, B), 0);
  EXPECT_EQ(E.Dither(100, 100, 100, R, G, B), 1);
  // third: 100 + (7*-111 + 8)/16 = 100 - 48 = 52 -> black, error 52.
  EXPECT_EQ(E.Dither(100, 100, 100, R, G, B), 0);
  E.NextLine();
  ASSERT_EQ(E.Column(), 2);
  // Column 2 of row 1 gets 5*52 + 1*(-111) from above: (149 + 8)/16 = 9 -> 109, black.
  EXPECT_EQ(E.Dither(100, 100, 100, R, G, B), 0);
  // Column 1: 3*52 + 5*(-111) + 1*100 = -299, plus 7*109 = 763 carried: 464 -> (472)/16 = 29 -> 129 white.
  EXPECT_EQ(E.Dither(100, 100, 100, R, G, B), 1);
}

// Gives back one fixed colour and keeps what it was asked.
class TRecordingLookup : public TColorLookup {
 public:
  explicit TRecordingLookup(int Value) : TColorLookup(1), FValue(Value) {}
  int Lookup(int Red, int, int, int& OutRed, int& OutGreen, int& OutBlue) override {
    Asked.push_back(Red);
    OutRed = OutGreen = OutBlue = FValue;
    return 0;
  }
  std::vector<int> Asked;

 private:
  int FValue;
};

TEST(DitherTest, NegativeErrorsRoundTowardZero) {
  // The first pixel's error e reaches the next as (7e + 8) / 16, truncated.
  struct {
    int Error, Carried;
  } Cases[] = {{-1, 0}, {-3, 0}, {-4, -1}, {-6, -2}, {3, 1}, {1, 0}};
  for (auto& C : Cases) {
    TRecordingLookup L(100);
    TFloydSteinbergDitherer E(3, L);
    int R, G, B;
    E.Dither(100 + C.Error, 0, 0, R, G, B);
    E.Dither(50, 0, 0, R, G, B);
    ASSERT_EQ(L.Asked.size(), 2u);
    EXPECT_EQ(L.Asked[1], 50 + C.Carried) << "error " << C.Error;
  }
}

// A transparent pixel skipped mid-row keeps the later pixels' errors in
// their own columns: the row after it reads as if the pixel had no error.
TEST(DitherTest, SkippedColumnKeepsAlignment) {
  for (int Kind = dkFloydSteinberg; Kind <= dkBurkes; ++Kind) {
    TRecordingLookup Skipping(100), Plain(100);
    auto A = MakeDitherEngine(TDitherKind(Kind), 4, Skipping);
    auto B = MakeDitherEngine(TDitherKind(Kind), 4, Plain);
    int R, G, Bl;
    // Row 0: pixel 1 is skipped in A and exactly in the palette in B.
    for (int X = 0; X < 4; ++X) {
      if (X == 1) {
        A->SkipColumn();
        B->Dither(100, 0, 0, R, G, Bl);
      } else {
        A->Dither(100 + 16 * X, 0, 0, R, G, Bl);
        B->Dither(100 + 16 * X, 0, 0, R, G, Bl);
      }
    }
    A->NextLine();
    B->NextLine();
    for (int X = 0; X < 4; ++X) {
      A->Dither(100, 0, 0, R, G, Bl);
      B->Dither(100, 0, 0, R, G, Bl);
    }
    Plain.Asked.erase(Plain.Asked.begin() + 1);
    EXPECT_EQ(Skipping.Asked, Plain.Asked) << Kind;
  }
}

TEST(DibLayoutTest, RowLengthsAndHeader) {
  struct {
    uint64_t Width, Bits, Bytes;
  } Rows[] = {{1, 8, 4}, {3, 24, 12}, {5, 24, 16}, {4, 8, 4}, {33, 1, 8}, {0x7FFFFFFF, 32, 0x1FFFFFFFCull}};
  for (auto& C : Rows) EXPECT_EQ(BytesPerScanline(C.Width, C.Bits, 32), C.Bytes) << C.Width << "x" << C.Bits;

  TPaletteEntries Sixteen(16, TPaletteEntry{10, 20, 30, 4});
  std::vector<uint8_t> H = MakeDibHeader(5, 3, 8, Sixteen);
  ASSERT_EQ(H.size(), 1064u);
  auto U32 = [&](size_t At) { return uint32_t(H[At] | H[At + 1] << 8 | H[At + 2] << 16 | uint32_t(H[At + 3]) << 24); };
  EXPECT_EQ(U32(0), 40u);
  EXPECT_EQ(U32(4), 5u);
  EXPECT_EQ(U32(8), 3u);
  EXPECT_EQ(H[14], 8);
  EXPECT_EQ(U32(32), 256u);
  EXPECT_EQ(U32(36), 16u);
  EXPECT_EQ(U32(40 + 15 * 4), 0x000A141Eu) << "blue, green, red, 0";
  EXPECT_EQ(U32(40 + 16 * 4), 0u);
  EXPECT_EQ(MakeDibHeader(5, 3, 24, Sixteen).size(), 40u);

  std::vector<uint8_t> Pixels(12, 7);
  std::vector<uint8_t> File = MakeBmpFileImage(H, Pixels.data(), Pixels.size());
  EXPECT_EQ(File.size(), 14 + 1064 + 12u);
  EXPECT_EQ(File[0], 'B');
  EXPECT_EQ(File[10] | File[11] << 8, 14 + 1064);
}

}  // namespace
