// Palettes and nearest-colour lookups for reducing pictures to 256 colours
// or fewer (portable, no windows.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

// One logical palette entry in PALETTEENTRY order.
struct TPaletteEntry {
  uint8_t Red = 0, Green = 0, Blue = 0, Flags = 0;
  bool operator==(const TPaletteEntry&) const = default;
};
using TPaletteEntries = std::vector<TPaletteEntry>;

// PC_NOCOLLAPSE: gray palettes keep their own entries when realised.
constexpr uint8_t PaletteNoCollapse = 4;

enum TReductionMethod : uint8_t {
  rdNone,
  rdSystem20,
  rdHalftone,
  rdGray4,
  rdBlackWhite,
  rdGray256,
  rdNetscape216,
  rdOptimized,
  rdOptimizedSystem,
  rdCallerPalette,
};

enum TDitherKind : uint8_t {
  dkNearest,
  dkFloydSteinberg,
  dkStucki,
  dkSierra,
  dkJaJuNi,
  dkSteveArche,
  dkBurkes,
};

TPaletteEntries MakeNetscapePalette();
TPaletteEntries MakeGrayPalette();
TPaletteEntries MakeFourGrayPalette();
TPaletteEntries MakeBlackWhitePalette();

// Maps a colour to a palette index and gives back the colour it chose.
class TColorLookup {
 public:
  explicit TColorLookup(int Colors) : FColors(Colors) {}
  virtual ~TColorLookup() = default;
  int Colors() const { return FColors; }
  virtual int Lookup(int Red, int Green, int Blue, int& OutRed, int& OutGreen, int& OutBlue) = 0;

 protected:
  int FColors;
};

// Nearest entry by the sum of component distances, remembered per 5-5-5
// cell: every colour of a cell gets the index found for the first of them.
// A colour the palette holds always gets its own entry, also where another
// entry shares its cell: a picture of the palette's colours keeps them.
class TCachedColorLookup : public TColorLookup {
 public:
  explicit TCachedColorLookup(const TPaletteEntries& Palette);
  int Lookup(int Red, int Green, int Blue, int& OutRed, int& OutGreen, int& OutBlue) override;

 private:
  static int Cell(int Red, int Green, int Blue) { return ((Blue >> 3) << 10) | ((Green >> 3) << 5) | (Red >> 3); }
  TPaletteEntries FEntries;
  std::vector<int16_t> FCache;
  // Cells holding entries of more than one colour, and those entries.
  std::vector<bool> FShared;
  std::vector<int16_t> FSharedEntries;
};

// The palette index of each colour: the colour's own entry (the lowest of
// equal ones) when the palette holds it, else the nearest by the sum of
// component distances (the lowest index on a tie). No dithering, no cells:
// for writing a picture whose colours are the palette's.
class TExactColorMap {
 public:
  explicit TExactColorMap(const TPaletteEntries& Palette);
  // 0 for an empty palette.
  int IndexOf(uint8_t Red, uint8_t Green, uint8_t Blue);

 private:
  TPaletteEntries FEntries;
  std::unordered_map<uint32_t, int> FKnown;
};

class TNetscapeColorLookup : public TColorLookup {
 public:
  TNetscapeColorLookup() : TColorLookup(216) {}
  int Lookup(int Red, int Green, int Blue, int& OutRed, int& OutGreen, int& OutBlue) override;
};

class TGrayScaleLookup : public TColorLookup {
 public:
  TGrayScaleLookup() : TColorLookup(256) {}
  int Lookup(int Red, int Green, int Blue, int& OutRed, int& OutGreen, int& OutBlue) override;
};

class TMonochromeLookup : public TColorLookup {
 public:
  TMonochromeLookup() : TColorLookup(2) {}
  int Lookup(int Red, int Green, int Blue, int& OutRed, int& OutGreen, int& OutBlue) override;
};

// The rows of a 24-bit picture, top row first, blue-green-red per pixel.
struct TRgbRows {
  int32_t Width = 0;
  int32_t Height = 0;
  std::function<const uint8_t*(int32_t Row)> Row;
};

class TOctreeNode {
 public:
  bool Leaf = false;
  // 64 bits: sums of a large picture's pixels pass 32.
  uint64_t PixelCount = 0;
  uint64_t RedSum = 0, GreenSum = 0, BlueSum = 0;
  TOctreeNode* Next = nullptr;  // in its level's reducible list
  std::array<std::unique_ptr<TOctreeNode>, 8> Children;
};

// Octree quantizer: keeps at most MaxColors leaves while the pixels go in.
class TColorQuantizer {
 public:
  TColorQuantizer(int MaxColors, int ColorBits);
  ~TColorQuantizer();
  bool ProcessImage(const TRgbRows& Rows);
  // One entry per leaf, depth first in child order; flags 0.
  TPaletteEntries GetColorTable() const;
  int LeafCount() const { return FLeafCount; }

 private:
  void AddColor(std::unique_ptr<TOctreeNode>& Node, int Red, int Green, int Blue, int Level);
  void ReduceTree();
  std::unique_ptr<TOctreeNode> FRoot;
  int FLeafCount = 0;
  std::array<TOctreeNode*, 9> FReducible{};
  int FMaxColors;
  int FColorBits;
};

// Colours quantized from Rows. Without Reserve, Colors entries (those past
// the leaves black); with it 256: System20's first ten at 0-9, its last ten at
// 246-255 and 236 quantized colours from 10 on.
TPaletteEntries MakeOptimizedPalette(const TRgbRows& Rows, int Colors, int ColorBits, bool Reserve,
                                     const TPaletteEntries& System20);
