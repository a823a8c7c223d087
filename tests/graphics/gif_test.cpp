// The GIF codec's portable core: stream helpers, colour maps, header,
// LZW and run-length coding, frames, extensions and the whole image.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "graphics/gif/GifCompose.h"
#include "graphics/gif/GifImage.h"

namespace {

using Bytes = std::string;

Bytes B(std::initializer_list<int> v) {
  Bytes s;
  for (int c : v) s.push_back(char(c));
  return s;
}

// Codes packed LSB first at the widths a decoder expects, in sub-blocks.
struct TCodeWriter {
  int CodeSize;
  std::vector<std::pair<int, int>> Codes;  // code, width
  Bytes Data(int BlockSize = 255) const {
    std::string packed;
    uint32_t acc = 0;
    int n = 0;
    for (auto [c, w] : Codes) {
      acc |= uint32_t(c) << n;
      n += w;
      while (n >= 8) {
        packed.push_back(char(acc & 255));
        acc >>= 8;
        n -= 8;
      }
    }
    if (n) packed.push_back(char(acc & 255));
    Bytes out(1, char(CodeSize));
    for (size_t i = 0; i < packed.size(); i += BlockSize) {
      size_t len = std::min<size_t>(BlockSize, packed.size() - i);
      out.push_back(char(len));
      out += packed.substr(i, len);
    }
    return out;
  }
  TCodeWriter& Add(int Code, int Width) {
    Codes.push_back({Code, Width});
    return *this;
  }
};

// The codes of an LZW data stream, read at the widths a decoder uses.
std::vector<int> ReadCodes(const Bytes& Stream, size_t& Pos) {
  int cs = uint8_t(Stream[Pos++]);
  std::string data;
  for (;;) {
    int n = uint8_t(Stream[Pos++]);
    if (n == 0) break;
    data += Stream.substr(Pos, n);
    Pos += n;
  }
  int clear = 1 << cs, width = cs + 1, next = clear + 2;
  bool first = true;
  std::vector<int> codes;
  uint32_t acc = 0;
  int bits = 0;
  size_t i = 0;
  for (;;) {
    while (bits < width && i < data.size()) {
      acc |= uint32_t(uint8_t(data[i++])) << bits;
      bits += 8;
    }
    if (bits < width) break;
    int c = int(acc & ((1u << width) - 1));
    acc >>= width;
    bits -= width;
    codes.push_back(c);
    if (c == clear) {
      width = cs + 1;
      next = clear + 2;
      first = true;
    } else if (c == clear + 1) {
      break;
    } else if (first) {
      first = false;
    } else if (next < 4096) {
      ++next;
      if (next == (1 << width) && width < 12) ++width;
    }
  }
  return codes;
}

struct TWarnings {
  std::vector<std::string> List;
  void Attach(TGifImage& Image) {
    Image.OnWarning = [this](TObject*, int, const std::string& m) { List.push_back(m); };
  }
  bool Has(const std::string& m) const { return std::find(List.begin(), List.end(), m) != List.end(); }
};

Bytes Header(int w, int h, int GlobalBits = 0, const char* Version = "GIF89a") {
  Bytes s = Version;
  s += B({w & 255, w >> 8, h & 255, h >> 8, GlobalBits ? 0x80 | (GlobalBits - 1) : 0, 0, 0});
  for (int i = 0; i < (GlobalBits ? 1 << GlobalBits : 0); ++i) s += B({i * 40, 255 - i * 40, i * 7});
  return s;
}

Bytes Descriptor(int l, int t, int w, int h, int Packed = 0) {
  return B({',', l & 255, l >> 8, t & 255, t >> 8, w & 255, w >> 8, h & 255, h >> 8, Packed});
}

std::vector<uint8_t> Encode(TGifEncoder& Enc, int Bpp, int Max, const std::vector<uint8_t>& Px, bool Il, int H, int W,
                            Bytes& Out) {
  TStringStream s;
  Enc.Encode(s, Bpp, Max, Px.data(), Il, H, W);
  Out = s.DataString();
  std::vector<uint8_t> back(Px.size(), 0xEE);
  TStringStream in(Out);
  DecodeLZW(in, back.data(), W, H, Il, 0, nullptr);
  EXPECT_EQ(in.Position(), int64_t(Out.size())) << "the decoder stops at the terminator";
  return back;
}

void LoadImage(TGifImage& Image, const Bytes& Data) {
  TStringStream s(Data);
  Image.LoadFromStream(s);
}

Bytes SaveImage(TGifImage& Image) {
  TStringStream s;
  Image.SaveToStream(s);
  return s.DataString();
}

}  // namespace

TEST(GifStream, SubBlockStringsAndBitCounts) {
  TStringStream s;
  WriteSubBlockStrings(s, {std::string(600, 'x'), ""});
  s.SetPosition(0);
  std::vector<std::string> back;
  ReadSubBlockStrings(s, back);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].size(), 255u);
  EXPECT_EQ(back[1].size(), 255u);
  EXPECT_EQ(back[2].size(), 90u);
  EXPECT_EQ(s.Position(), s.Size());

  const int cases[][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {8, 3}, {9, 4}, {129, 8}, {256, 8}};
  for (auto& c : cases) EXPECT_EQ(BitsForColorCount(c[0]), c[1]) << c[0];

  TStringStream shortRead("ab");
  char buf[3];
  try {
    ReadExact(shortRead, buf, 3);
    FAIL();
  } catch (const EGifError& e) {
    EXPECT_EQ(e.Message, "Premature end of data");
  }
}

TEST(GifHeader, SignatureOffsets) {
  struct {
    const char* Name;
    Bytes Prefix;
    const char* Sig;
    bool Ok;
  } cases[] = {
      {"plain", "", "GIF89a", true},        {"lower case", "", "gif87a", true},
      {"odd version", "", "GIFxyz", true},  {"4 junk bytes", "abcd", "GIF89a", true},
      {"3 junk bytes", "abc", "GIF89a", false}, {"5 junk bytes", "abcde", "GIF89a", false},
  };
  for (auto& c : cases) {
    TGifImage image;
    Bytes data = c.Prefix + Header(3, 2, 1, c.Sig) + ";";
    try {
      LoadImage(image, data);
      EXPECT_TRUE(c.Ok) << c.Name;
      EXPECT_EQ(image.Width(), 3) << c.Name;
      EXPECT_EQ(image.GlobalColorMap().Count(), 2) << c.Name;
    } catch (const EGifError& e) {
      EXPECT_FALSE(c.Ok) << c.Name;
      EXPECT_EQ(e.Message, "Invalid GIF signature") << c.Name;
    }
  }
}

TEST(GifHeader, ThreeColoursWrittenAsFourAndVersion) {
  TGifImage image;
  for (uint32_t c : {0x0000FFu, 0x00FF00u, 0xFF0000u}) image.GlobalColorMap().AppendColor(c);
  auto* f = new TGifFrame(&image);
  image.Add(f);
  for (int i = 0; i < 256; ++i) f->ColorMap().AppendColor(uint32_t(i));
  f->SetBounds(0, 0, 2, 2);
  Bytes out = SaveImage(image);
  EXPECT_EQ(out.substr(0, 6), "GIF87a");
  EXPECT_EQ(uint8_t(out[10]) & 0x87, 0x81) << "global table, size code 1";
  EXPECT_EQ(out.substr(13, 12), B({255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0}));
  TGifImage back;
  LoadImage(back, out);
  EXPECT_EQ(back.GlobalColorMap().Count(), 4);
  EXPECT_EQ(back.Frames()[0]->ColorMap().Count(), 256);

  TGifHeader& h = image.Header();
  EXPECT_EQ(h.Version(), 1);
  h.SetAspectRatio(49);
  EXPECT_EQ(h.Version(), 2);
  h.SetAspectRatio(0);
  h.ColorMap().SetSorted(true);
  EXPECT_EQ(h.Version(), 2);

  TGifImage empty;
  EXPECT_EQ(SaveImage(empty), Bytes("GIF87a") + B({0, 0, 0, 0, 0, 0, 0}) + ";") << "header and trailer only";
}

TEST(GifColorMap, EditingSearchAndSortByUse) {
  TGifImage image;
  TWarnings w;
  w.Attach(image);
  auto* f = new TGifFrame(&image);
  image.Add(f);
  TGifColorMap& m = f->ColorMap();
  for (uint32_t c : {1u, 2u, 7u, 3u, 4u, 7u}) m.AppendColor(c);
  EXPECT_EQ(m.AddOrFindColor(7), 5);
  m.SetSorted(true);
  EXPECT_EQ(m.AddOrFindColor(7), 2);
  EXPECT_EQ(m.ColorAt(-1), 1u);
  EXPECT_TRUE(w.Has("Invalid color index"));
  EXPECT_THROW(m.RemoveColor(6), EGifError);

  // Pixels use 3 twice, 0 once; the rest not at all.
  f->SetBounds(0, 0, 3, 1);
  f->Scanline(0)[0] = 3;
  f->Scanline(0)[1] = 0;
  f->Scanline(0)[2] = 3;
  auto& gce = f->EnsureGraphicControl();
  gce.SetTransparentColorIndex(3);
  gce.SetTransparent(true);
  EXPECT_TRUE(m.SortByUse());
  EXPECT_EQ(f->TransparentIndex(), 0) << "the transparent index follows its colour";
  EXPECT_EQ(m.Count(), 2) << "unused colours dropped";
  EXPECT_EQ(m.ColorAt(0), 3u);
  EXPECT_EQ(m.ColorAt(1), 1u);
  EXPECT_EQ(f->Pixels(0, 0), 0);
  EXPECT_EQ(f->Pixels(1, 0), 1);

  // Already in order: unchanged, unused entries kept, marked sorted.
  TGifFrame g(nullptr);
  for (uint32_t c : {10u, 20u, 30u}) g.ColorMap().AppendColor(c);
  g.SetBounds(0, 0, 2, 1);
  g.Scanline(0)[0] = 0;
  g.Scanline(0)[1] = 1;
  EXPECT_TRUE(g.ColorMap().SortByUse());
  EXPECT_EQ(g.ColorMap().Count(), 3);
  EXPECT_TRUE(g.ColorMap().Sorted());

  TGifFrame empty(nullptr);
  try {
    empty.ColorMap().ColorAt(0);
    FAIL();
  } catch (const EGifError& e) {
    EXPECT_EQ(e.Message, "Color table is empty");
  }
  for (int i = 0; i < 256; ++i) empty.ColorMap().AppendColor(i);
  EXPECT_THROW(empty.ColorMap().AppendColor(1), EGifError);
}

TEST(GifLzw, EncodersRoundTripRandomImages) {
  std::mt19937 rng(7);
  for (int round = 0; round < 120; ++round) {
    int w = 1 + rng() % 70, h = 1 + rng() % 40, bpp = 1 + rng() % 8;
    bool il = rng() % 2;
    int colors = 1 << bpp;
    std::vector<uint8_t> px(size_t(w) * h);
    int mode = rng() % 3;  // noise, runs, few colours
    for (auto& p : px) p = uint8_t(mode == 0 ? rng() % colors : mode == 1 ? (rng() % 9 == 0 ? rng() % colors : 0) : rng() % 2);
    for (int rle = 0; rle < 2; ++rle) {
      SCOPED_TRACE(testing::Message() << w << "x" << h << " bpp " << bpp << " il " << il << " rle " << rle);
      std::unique_ptr<TGifEncoder> enc;
      if (rle)
        enc = std::make_unique<TRLEEncoder>();
      else
        enc = std::make_unique<TLZWEncoder>();
      Bytes out;
      EXPECT_EQ(Encode(*enc, bpp, colors, px, il, h, w, out), px);
    }
  }
}

TEST(GifLzw, LargeImagesFillTheTable) {
  // Enough distinct strings to reach 4095 codes many times over.
  std::mt19937 rng(3);
  const int w = 400, h = 300;
  std::vector<uint8_t> px(size_t(w) * h);
  for (auto& p : px) p = uint8_t(rng() % 256);
  Bytes out;
  TLZWEncoder lzw;
  EXPECT_EQ(Encode(lzw, 8, 256, px, false, h, w, out), px);
  size_t pos = 0;
  std::vector<int> codes = ReadCodes(out, pos);
  int clears = 0, maxCode = 0, sinceClear = 0, longest = 0;
  for (int c : codes) {
    if (c == 256) {
      ++clears;
      longest = std::max(longest, sinceClear);
      sinceClear = 0;
    } else {
      ++sinceClear;
      maxCode = std::max(maxCode, c);
    }
  }
  EXPECT_GT(clears, 5);
  EXPECT_LE(maxCode, 4095);
  EXPECT_EQ(longest, 4095 - 258 + 1) << "a clear when the next free code would pass 4094";
  TRLEEncoder rle;
  EXPECT_EQ(Encode(rle, 8, 256, px, false, h, w, out), px);
}

TEST(GifLzw, InterlacedSmallHeightsAndOneBit) {
  for (int h = 1; h <= 9; ++h) {
    std::vector<uint8_t> px(size_t(3) * h);
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i / 3 % 2);
    Bytes out;
    TLZWEncoder lzw;
    EXPECT_EQ(Encode(lzw, 1, 2, px, true, h, 3, out), px) << "height " << h;
    EXPECT_EQ(out[0], 2) << "a 1-bit image codes with minimum size 2";
    size_t pos = 0;
    EXPECT_EQ(ReadCodes(out, pos)[0], 4) << "clear code 4";
  }
}

TEST(GifLzw, RunLengthCodes) {
  Bytes out;
  {
    TRLEEncoder rle;
    std::vector<uint8_t> px(6, 2);
    Encode(rle, 2, 4, px, false, 1, 6, out);
    size_t pos = 0;
    EXPECT_EQ(ReadCodes(out, pos), (std::vector<int>{4, 2, 6, 7, 5})) << "colour, base, base + 1";
  }
  {
    TRLEEncoder rle;
    std::vector<uint8_t> px = {1, 2, 3, 1};
    Encode(rle, 2, 4, px, false, 1, 4, out);
    size_t pos = 0;
    EXPECT_EQ(ReadCodes(out, pos), (std::vector<int>{4, 1, 2, 3, 1, 5})) << "runs of 1 are colours";
  }
  // Forced clears: after 9 codes at 2 bits, after 254 at 8 bits.
  for (auto [bpp, every] : {std::pair{2, 9}, std::pair{8, 254}}) {
    TRLEEncoder rle;
    std::vector<uint8_t> px(600);
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i % 3);
    EXPECT_EQ(Encode(rle, bpp, 1 << bpp, px, false, 1, 600, out), px);
    size_t pos = 0;
    std::vector<int> codes = ReadCodes(out, pos);
    int clear = 1 << bpp, run = 0;
    std::vector<int> runs;
    for (size_t i = 1; i < codes.size(); ++i) {
      if (codes[i] == clear || codes[i] == clear + 1) {
        runs.push_back(run);
        run = 0;
      } else {
        ++run;
      }
    }
    runs.pop_back();  // the last, before the end code
    for (int r : runs) EXPECT_EQ(r, every) << "bpp " << bpp;
  }
  {
    TRLEEncoder rle;
    std::vector<uint8_t> px = {0, 4};
    TStringStream s;
    try {
      rle.Encode(s, 2, 4, px.data(), false, 1, 2);
      FAIL();
    } catch (const EGifError& e) {
      EXPECT_EQ(e.Message, "Color not in color table");
    }
  }
  const int tri[][3] = {{0, 10, 0}, {1, 10, 1}, {3, 10, 2}, {4, 10, 3}, {6, 10, 3}, {7, 10, 4}, {10, 3, 6}};
  for (auto& t : tri) EXPECT_EQ(RunTriangleCost(t[0], t[1]), t[2]) << t[0] << "," << t[1];
}

TEST(GifLzw, DamagedCodeStreams) {
  // Code size 2: clear 4, end 5, first free 6; widths grow at 8.
  auto codes = [](std::initializer_list<std::pair<int, int>> c, int BlockSize = 255) {
    TCodeWriter w{2, {}};
    for (auto p : c) w.Add(p.first, p.second);
    return w.Data(BlockSize);
  };
  struct TCase {
    const char* Name;
    Bytes Data;  // "X" follows where the decoder must stop at the terminator
    std::vector<uint8_t> Want;  // 4 pixels, fill 9
    const char* Warning;
  } cases[] = {
      {"no leading clear", codes({{1, 3}, {2, 3}, {3, 3}, {0, 4}, {5, 4}}) + B({0}) + "X", {1, 2, 3, 0}, nullptr},
      {"double clear", codes({{4, 3}, {4, 3}, {1, 3}, {1, 3}, {1, 3}, {1, 4}, {5, 4}}) + B({0}) + "X", {1, 1, 1, 1},
       nullptr},
      {"end right after a clear", codes({{4, 3}, {5, 3}}) + B({0}) + "X", {9, 9, 9, 9}, nullptr},
      {"table code right after a clear", codes({{4, 3}, {6, 3}, {1, 3}}, 1) + B({0}) + "X", {9, 9, 9, 9}, nullptr},
      {"data runs out", codes({{4, 3}, {3, 3}}) + B({0}) + "X", {3, 9, 9, 9}, nullptr},
      {"pixels past the image",
       codes({{4, 3}, {1, 3}, {1, 3}, {1, 3}, {1, 4}, {2, 4}, {2, 4}, {2, 4}, {2, 4}, {5, 4}}, 1) + B({0}) + "X",
       {1, 1, 1, 1}, nullptr},
      {"code past the next free", codes({{4, 3}, {2, 3}, {7, 3}, {5, 3}}) + B({0}) + "X", {2, 2, 2, 9}, nullptr},
      {"sub-block longer than the stream", B({2, 9, 0x0C}), {1, 9, 9, 9}, "Premature end of data"},
      {"no terminator", codes({{4, 3}, {1, 3}, {1, 3}, {1, 3}, {1, 4}, {5, 4}}), {1, 1, 1, 1}, nullptr},
  };
  for (TCase& c : cases) {
    std::vector<std::string> warnings;
    std::vector<uint8_t> px(4);
    TStringStream s(c.Data);
    DecodeLZW(s, px.data(), 4, 1, false, 9, [&](int, const std::string& m) { warnings.push_back(m); });
    EXPECT_EQ(px, c.Want) << c.Name;
    if (c.Warning) {
      EXPECT_NE(std::find(warnings.begin(), warnings.end(), c.Warning), warnings.end()) << c.Name;
    }
    if (c.Data.back() == 'X') {
      EXPECT_EQ(s.ReadString(1), "X") << c.Name << ": read up to its terminator";
    }
  }

  struct TBad {
    const char* Name;
    Bytes Data;
    const char* Message;
  } bad[] = {
      {"code size 12", B({12, 1, 0, 0}), "Invalid LZW code size"},
      // Codes past the next free make 11 and 12 each other's prefix.
      {"prefix cycle", TCodeWriter{3, {{8, 4}, {1, 4}, {12, 4}, {11, 4}, {1, 4}, {11, 4}}}.Data() + B({0}),
       "Circular decoder table entry"},
  };
  for (auto& b : bad) {
    std::vector<uint8_t> px(64);
    TStringStream s(b.Data);
    try {
      DecodeLZW(s, px.data(), 64, 1, false, 0, nullptr);
      ADD_FAILURE() << b.Name;
    } catch (const EGifError& e) {
      EXPECT_EQ(e.Message, b.Message) << b.Name;
    }
  }
}

TEST(GifLzw, HashTableTakesEveryCode) {
  // 4089 keys whose home slots all lie on one doubling cycle (4004 slots):
  // a probe that only doubles would never find a free slot for the last.
  std::vector<bool> onCycle(8009, false);
  for (int i = 0, v = 1; i < 4004; ++i, v = v * 2 % 8009) onCycle[v] = true;
  std::vector<uint32_t> keys;
  for (uint32_t k = 0; keys.size() < 4089; ++k)
    if (onCycle[(k ^ (k >> 4)) % 8009]) keys.push_back(k);
  THashTable t;
  for (size_t i = 0; i < keys.size(); ++i) t.Insert(keys[i], int(i));
  for (size_t i = 0; i < keys.size(); ++i) ASSERT_EQ(t.Lookup(keys[i]), int(i));
  EXPECT_EQ(t.Lookup(0xFFFFF), -1);
}

TEST(GifFrame, BoundsAndScreen) {
  struct {
    const char* Name;
    int ScreenW, Left, Width;
    int WantScreen;
    bool Warned;
  } cases[] = {
      {"inside", 100, 10, 10, 100, false},
      {"past the right edge", 100, 95, 10, 105, true},
      {"screen without size", 0, 95, 10, 105, false},
  };
  for (auto& c : cases) {
    TGifImage image;
    TWarnings w;
    w.Attach(image);
    image.Header().SetWidth(c.ScreenW);
    image.Header().SetHeight(50);
    auto* f = new TGifFrame(&image);
    image.Add(f);
    f->SetBounds(c.Left, 0, c.Width, 5);
    EXPECT_EQ(image.Width(), c.WantScreen) << c.Name;
    EXPECT_EQ(w.Has("Image width too small for contained frames"), c.Warned) << c.Name;
    EXPECT_EQ(w.Has("Image exceeds Logical Screen size"), c.Warned) << c.Name;
    EXPECT_EQ(f->DataSize(), c.Width * 5) << c.Name;
  }
  TGifImage image;
  auto* f = new TGifFrame(&image);
  image.Add(f);
  f->SetBounds(0, 0, 3, 2);
  EXPECT_THROW(f->Pixels(3, 0), EGifError);
  EXPECT_THROW(f->Scanline(2), EGifError);
  EXPECT_THROW(image.SetWidth(2), EGifError);
  EXPECT_EQ(image.Width(), 3);
  TGifFrame none(nullptr);
  try {
    none.EnsureData();
    FAIL();
  } catch (const EGifError& e) {
    EXPECT_EQ(e.Message, "Image is empty");
  }
}

TEST(GifFrame, LoadSaveRoundTrips) {
  // Width 0: the whole logical screen, with a warning.
  {
    TGifImage image;
    TWarnings w;
    w.Attach(image);
    TCodeWriter c{2, {}};
    c.Add(4, 3).Add(1, 3).Add(5, 3);
    LoadImage(image, Header(4, 3, 2) + Descriptor(0, 0, 0, 0) + c.Data() + B({0}) + ";");
    ASSERT_EQ(image.Frames().Count(), 1);
    EXPECT_EQ(image.Frames()[0]->Width(), 4);
    EXPECT_EQ(image.Frames()[0]->Height(), 3);
    EXPECT_TRUE(w.Has("Image exceeds Logical Screen size"));
  }
  // Interlaced with local colours: saved non-interlaced, reads back equal.
  {
    TGifImage image;
    auto* f = new TGifFrame(&image);
    image.Add(f);
    for (int i = 0; i < 4; ++i) f->ColorMap().AppendColor(uint32_t(i * 50));
    f->SetBounds(0, 0, 5, 7);
    f->SetInterlaced(true);
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 5; ++x) f->Scanline(y)[x] = uint8_t((x + y * 3) % 4);
    std::vector<uint8_t> want(f->Data(), f->Data() + f->DataSize());
    TGifImage back;
    LoadImage(back, SaveImage(image));
    TGifFrame& g = *back.Frames()[0];
    EXPECT_FALSE(g.Interlaced());
    EXPECT_EQ(std::vector<uint8_t>(g.Data(), g.Data() + g.DataSize()), want);
  }
  // Without local colours the interlace bit stays and the rows follow it.
  {
    TGifImage image;
    image.GlobalColorMap().AppendColor(1);
    image.GlobalColorMap().AppendColor(2);
    auto* f = new TGifFrame(&image);
    image.Add(f);
    f->SetBounds(0, 0, 2, 5);
    f->SetInterlaced(true);
    for (int y = 0; y < 5; ++y) f->Scanline(y)[0] = uint8_t(y % 2);
    TGifImage back;
    LoadImage(back, SaveImage(image));
    TGifFrame& g = *back.Frames()[0];
    EXPECT_TRUE(g.Interlaced());
    for (int y = 0; y < 5; ++y) EXPECT_EQ(g.Pixels(0, y), y % 2);
  }
}

TEST(GifFrame, TrimAndMaskUnchanged) {
  TGifImage image;
  for (int i = 0; i < 4; ++i) image.GlobalColorMap().AppendColor(uint32_t(i));
  auto* f = new TGifFrame(&image);
  image.Add(f);
  f->SetBounds(0, 0, 5, 4);
  std::memset(f->Data(), 3, 20);
  f->Scanline(1)[2] = 1;
  f->Scanline(2)[3] = 2;
  auto& g = f->EnsureGraphicControl();
  g.SetTransparentColorIndex(3);
  g.SetTransparent(true);
  f->TrimTransparentBorder();
  EXPECT_EQ(f->Left(), 2);
  EXPECT_EQ(f->Top(), 1);
  EXPECT_EQ(f->Width(), 2);
  EXPECT_EQ(f->Height(), 2);
  EXPECT_EQ(f->Pixels(0, 0), 1);
  EXPECT_EQ(f->Pixels(1, 1), 2);
  std::memset(f->Data(), 3, 4);
  f->TrimTransparentBorder();
  EXPECT_TRUE(f->Empty()) << "all transparent";

  // The second frame repeats two pixels of the first: they become the
  // transparent index, which is appended since the frame had none.
  TGifImage two;
  for (int i = 0; i < 3; ++i) two.GlobalColorMap().AppendColor(uint32_t(i * 9));
  auto* a = new TGifFrame(&two);
  auto* b = new TGifFrame(&two);
  two.Add(a);
  two.Add(b);
  a->SetBounds(0, 0, 3, 1);
  b->SetBounds(1, 0, 2, 1);
  a->Scanline(0)[0] = 0, a->Scanline(0)[1] = 1, a->Scanline(0)[2] = 2;
  b->Scanline(0)[0] = 1, b->Scanline(0)[1] = 0;
  b->MaskUnchangedPixels(*a);
  EXPECT_EQ(b->TransparentIndex(), 3);
  EXPECT_EQ(b->Pixels(0, 0), 3);
  EXPECT_EQ(b->Pixels(1, 0), 0);
}

TEST(GifExtensions, ReadAndWritten) {
  Bytes app10 = B({'!', 255, 10}) + "ABCDEFGHIJ" + B({2, 7, 7, 0});
  Bytes anim = B({'!', 255, 11}) + "ANIMEXTS1.0" + B({3, 9, 3, 0, 0});
  Bytes gce = B({'!', 0xF9, 4, 1 | (2 << 2), 10, 0, 2, 0});
  Bytes comment = B({'!', 0xFE, 3}) + "abc" + B({0});
  Bytes unknownLabel = B({'!', 0x42, 2, 1, 2, 0});
  Bytes frame = Descriptor(0, 0, 1, 1) + B({2, 2, 0x4C, 0x01, 0});
  TGifImage image;
  TWarnings w;
  w.Attach(image);
  LoadImage(image, Header(1, 1, 2) + app10 + anim + unknownLabel + gce + comment + frame);
  EXPECT_TRUE(w.Has("Unknown extension type"));
  EXPECT_FALSE(w.Has("Invalid Image trailer")) << "no trailer, no warning";
  ASSERT_EQ(image.Frames().Count(), 1);
  TGifFrame& f = *image.Frames()[0];
  ASSERT_EQ(f.Extensions().Count(), 4);
  EXPECT_NE(dynamic_cast<TGifUnknownAppExtension*>(f.Extensions().Extensions(0)), nullptr);
  auto* loop = dynamic_cast<TGifLoopExtension*>(f.Extensions().Extensions(1));
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->LoopCount, 3) << "sub-block id 9 counts as 1";
  EXPECT_EQ(f.TransparentIndex(), 2);
  EXPECT_EQ(f.GraphicControl()->Disposal(), 2);
  EXPECT_EQ(f.GraphicControl()->Delay(), 10);
  Bytes out = SaveImage(image);
  EXPECT_NE(out.find(B({'!', 255, 11}) + "ANIMEXTS1.0" + B({3, 1, 3, 0, 0})), Bytes::npos);
  EXPECT_NE(out.find(gce), Bytes::npos);

  TGifLoopExtension l(nullptr);
  l.LoopCount = 0x0102;
  TStringStream s;
  l.SaveToStream(s);
  EXPECT_EQ(s.DataString(), B({'!', 255, 11}) + "NETSCAPE2.0" + B({3, 1, 2, 1, 0}));

  struct {
    const char* Name;
    Bytes Ext;
    const char* Error;
    const char* Warning;
  } cases[] = {
      {"application block size 5", B({'!', 255, 5, 1, 2, 3, 4, 5, 0}), "Unsupported Application Extension block size",
       nullptr},
      {"application block size 12", B({'!', 255, 12}) + "NETSCAPE2.0x" + B({0}),
       "Unsupported Application Extension block size", nullptr},
      {"short looping sub-block", B({'!', 255, 11}) + "NETSCAPE2.0" + B({2, 1, 0, 0}), "Invalid GIF data", nullptr},
      {"graphic control cut short", B({'!', 0xF9, 4, 1, 0}), nullptr, "Premature end of data"},
      {"stray byte", B({'!', 0xFE, 0, 'q'}), nullptr, "Invalid extension introducer"},
  };
  for (auto& c : cases) {
    TGifImage img;
    TWarnings cw;
    cw.Attach(img);
    try {
      LoadImage(img, Header(1, 1, 1) + c.Ext);
      EXPECT_EQ(c.Error, nullptr) << c.Name;
    } catch (const EGifError& e) {
      ASSERT_NE(c.Error, nullptr) << c.Name << ": " << e.Message;
      EXPECT_EQ(e.Message, c.Error) << c.Name;
    }
    if (c.Warning) {
      EXPECT_TRUE(cw.Has(c.Warning)) << c.Name;
    }
  }
}

TEST(GifImage, OptimizeFrames) {
  TGifImage image;
  for (int i = 0; i < 2; ++i) image.GlobalColorMap().AppendColor(uint32_t(i));
  for (int i = 0; i < 3; ++i) {
    auto* f = new TGifFrame(&image);
    image.Add(f);
    f->SetBounds(0, 0, 2, 2);
    auto& g = f->EnsureGraphicControl();
    g.SetTransparentColorIndex(1);
    g.SetTransparent(true);
    g.SetDelay(40000);
    std::memset(f->Data(), 1, i > 0 ? 4 : 1);  // the later ones all transparent
    auto* c = new TGifCommentExtension(f);
    c->Text = {"x"};
    f->Extensions().Add(c);
  }
  image.OptimizeFrames(ooCrop | ooCleanup, 0);
  ASSERT_EQ(image.Frames().Count(), 1);
  EXPECT_EQ(image.Frames()[0]->GraphicControl()->Delay(), 65535) << "summed delays saturate";
  EXPECT_EQ(image.Frames()[0]->Extensions().Count(), 1) << "comments removed";
  try {
    image.OptimizeFrames(ooReduceColors, 9);
    FAIL();
  } catch (const EGifError& e) {
    EXPECT_EQ(e.Message, "Invalid reduction method");
  }
}

TEST(GifImage, ComposeDisposal) {
  // Frame 0 paints colour 1 over 2x1; frame 1 (disposal 3) paints the left
  // pixel; frame 2 paints nothing (transparent): the screen is restored.
  TGifImage image;
  image.GlobalColorMap().AppendColor(GifColor(255, 0, 0));
  image.GlobalColorMap().AppendColor(GifColor(0, 255, 0));
  image.Header().SetWidth(2);
  image.Header().SetHeight(1);
  auto* a = new TGifFrame(&image);
  image.Add(a);
  a->SetBounds(0, 0, 2, 1);
  std::memset(a->Data(), 1, 2);
  auto* b = new TGifFrame(&image);
  image.Add(b);
  b->SetBounds(0, 0, 1, 1);
  b->Data()[0] = 0;
  b->EnsureGraphicControl().SetDisposal(dmPrevious);
  auto* c = new TGifFrame(&image);
  image.Add(c);
  c->SetBounds(1, 0, 1, 1);
  c->Data()[0] = 5;  // past the map: black
  std::vector<std::vector<uint8_t>> shown;
  ComposeFrames(image, [&](int, const std::vector<uint8_t>& p) { shown.push_back(p); });
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1], (std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255}));
  EXPECT_EQ(shown[2], (std::vector<uint8_t>{0, 255, 0, 255, 0, 0, 0, 255}));
}

TEST(GifImage, AssignCopiesEverything) {
  TStringStream file;
  {
    TMemoryStream m;
    m.LoadFromFile(PRBW_TEST_DATA "/gif/anim.gif");
    file.CopyFrom(m, 0);
  }
  TGifImage source;
  LoadImage(source, file.DataString());
  TGifImage copy;
  copy.Assign(source);
  std::vector<uint32_t> a, b;
  ComposeFrames(source, [&](int, const std::vector<uint8_t>& p) { a.push_back(Crc32(p.data(), p.size())); });
  ComposeFrames(copy, [&](int, const std::vector<uint8_t>& p) { b.push_back(Crc32(p.data(), p.size())); });
  EXPECT_EQ(a.size(), 3u);
  EXPECT_EQ(a, b);
  EXPECT_EQ(SaveImage(copy), SaveImage(source));
  source.Clear();
  EXPECT_EQ(copy.Frames().Count(), 3) << "the copy owns its frames";
}
