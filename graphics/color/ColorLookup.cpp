#include "graphics/color/ColorLookup.h"

#include <cstdlib>

TPaletteEntries MakeNetscapePalette() {
  TPaletteEntries Result(216);
  for (int R = 0; R < 6; ++R)
    for (int G = 0; G < 6; ++G)
      for (int B = 0; B < 6; ++B)
        Result[R * 36 + G * 6 + B] = {uint8_t(51 * R), uint8_t(51 * G), uint8_t(51 * B), 0};
  return Result;
}

static TPaletteEntries GrayEntries(std::initializer_list<int> Levels) {
  TPaletteEntries Result;
  for (int L : Levels) Result.push_back({uint8_t(L), uint8_t(L), uint8_t(L), PaletteNoCollapse});
  return Result;
}

TPaletteEntries MakeGrayPalette() {
  TPaletteEntries Result(256);
  for (int I = 0; I < 256; ++I) Result[I] = {uint8_t(I), uint8_t(I), uint8_t(I), PaletteNoCollapse};
  return Result;
}

TPaletteEntries MakeFourGrayPalette() { return GrayEntries({0, 128, 192, 255}); }
TPaletteEntries MakeBlackWhitePalette() { return GrayEntries({0, 255}); }

TCachedColorLookup::TCachedColorLookup(const TPaletteEntries& Palette)
    : TColorLookup(0), FEntries(Palette), FCache(32768, -1) {
  if (FEntries.size() > 256) FEntries.resize(256);
  FColors = static_cast<int>(FEntries.size());
  for (int I = 0; I < FColors; ++I) {
    const TPaletteEntry& E = FEntries[I];
    int16_t& Slot = FCache[Cell(E.Red, E.Green, E.Blue)];
    if (Slot == -1) Slot = static_cast<int16_t>(I);
    const TPaletteEntry& First = FEntries[Slot];
    if (First.Red != E.Red || First.Green != E.Green || First.Blue != E.Blue) {
      if (FShared.empty()) FShared.assign(32768, false);
      FShared[Cell(E.Red, E.Green, E.Blue)] = true;
    }
  }
  if (FShared.empty()) return;
  for (int I = 0; I < FColors; ++I) {
    const TPaletteEntry& E = FEntries[I];
    if (FShared[Cell(E.Red, E.Green, E.Blue)]) FSharedEntries.push_back(static_cast<int16_t>(I));
  }
}

int TCachedColorLookup::Lookup(int Red, int Green, int Blue, int& OutRed, int& OutGreen, int& OutBlue) {
  if (!FShared.empty() && FShared[Cell(Red, Green, Blue)])
    for (int16_t I : FSharedEntries) {
      const TPaletteEntry& E = FEntries[I];
      if (E.Red == Red && E.Green == Green && E.Blue == Blue) {
        OutRed = Red;
        OutGreen = Green;
        OutBlue = Blue;
        return I;
      }
    }
  int16_t& Slot = FCache[Cell(Red, Green, Blue)];
  if (Slot == -1) {
    int Best = 0, BestDistance = 1 << 30;
    for (int I = 0; I < FColors; ++I) {
      const TPaletteEntry& E = FEntries[I];
      int D = std::abs(Red - E.Red) + std::abs(Green - E.Green) + std::abs(Blue - E.Blue);
      if (D < BestDistance) {
        BestDistance = D;
        Best = I;
      }
    }
    Slot = static_cast<int16_t>(Best);
  }
  const TPaletteEntry& E = FEntries[Slot];
  OutRed = E.Red;
  OutGreen = E.Green;
  OutBlue = E.Blue;
  return Slot;
}

TExactColorMap::TExactColorMap(const TPaletteEntries& Palette) : FEntries(Palette) {
  for (size_t I = FEntries.size(); I-- > 0;) {
    const TPaletteEntry& E = FEntries[I];
    FKnown[(uint32_t{E.Red} << 16) | (uint32_t{E.Green} << 8) | E.Blue] = static_cast<int>(I);
  }
}

int TExactColorMap::IndexOf(uint8_t Red, uint8_t Green, uint8_t Blue) {
  const uint32_t Key = (uint32_t{Red} << 16) | (uint32_t{Green} << 8) | Blue;
  auto It = FKnown.find(Key);
  if (It != FKnown.end()) return It->second;
  int Best = 0, BestDistance = 1 << 30;
  for (size_t I = 0; I < FEntries.size(); ++I) {
    const TPaletteEntry& E = FEntries[I];
    int D = std::abs(Red - E.Red) + std::abs(Green - E.Green) + std::abs(Blue - E.Blue);
    if (D < BestDistance) {
      BestDistance = D;
      Best = static_cast<int>(I);
    }
  }
  FKnown.emplace(Key, Best);
  return Best;
}

int TNetscapeColorLookup::Lookup(int Red, int Green, int Blue, int& OutRed, int& OutGreen, int& OutBlue) {
  int R = (Red + 3) / 51, G = (Green + 3) / 51, B = (Blue + 3) / 51;
  OutRed = R * 51;
  OutGreen = G * 51;
  OutBlue = B * 51;
  return R * 36 + G * 6 + B;
}

int TGrayScaleLookup::Lookup(int Red, int Green, int Blue, int& OutRed, int& OutGreen, int& OutBlue) {
  int Gray = (77 * Red + 150 * Green + 29 * Blue) >> 8;
  OutRed = OutGreen = OutBlue = Gray;
  return Gray;
}

int TMonochromeLookup::Lookup(int Red, int Green, int Blue, int& OutRed, int& OutGreen, int& OutBlue) {
  int S = 77 * Red + 150 * Green + 29 * Blue;
  int Index = S > 32512 ? 1 : 0;
  OutRed = OutGreen = OutBlue = Index ? 255 : 0;
  return Index;
}

TColorQuantizer::TColorQuantizer(int MaxColors, int ColorBits) : FMaxColors(MaxColors), FColorBits(ColorBits) {
  if (FColorBits < 1) FColorBits = 1;
  if (FColorBits > 8) FColorBits = 8;
  if (FMaxColors < 1) FMaxColors = 1;
}

TColorQuantizer::~TColorQuantizer() = default;

bool TColorQuantizer::ProcessImage(const TRgbRows& Rows) {
  for (int32_t Y = 0; Y < Rows.Height; ++Y) {
    const uint8_t* P = Rows.Row(Y);
    for (int32_t X = 0; X < Rows.Width; ++X, P += 3) {
      AddColor(FRoot, P[2], P[1], P[0], 0);
      while (FLeafCount > FMaxColors) ReduceTree();
    }
  }
  return true;
}

void TColorQuantizer::AddColor(std::unique_ptr<TOctreeNode>& Node, int Red, int Green, int Blue, int Level) {
  if (!Node) {
    Node = std::make_unique<TOctreeNode>();
    if (Level == FColorBits) {
      Node->Leaf = true;
      ++FLeafCount;
    } else {
      Node->Next = FReducible[Level];
      FReducible[Level] = Node.get();
    }
  }
  if (Node->Leaf) {
    ++Node->PixelCount;
    Node->RedSum += Red;
    Node->GreenSum += Green;
    Node->BlueSum += Blue;
    return;
  }
  int Shift = 7 - Level;
  int Index = (((Red >> Shift) & 1) << 2) | (((Green >> Shift) & 1) << 1) | ((Blue >> Shift) & 1);
  AddColor(Node->Children[Index], Red, Green, Blue, Level + 1);
}

void TColorQuantizer::ReduceTree() {
  int Level = FColorBits - 1;
  while (Level >= 1 && !FReducible[Level]) --Level;
  TOctreeNode* Node = FReducible[Level];
  if (!Node) return;  // nothing left to merge
  FReducible[Level] = Node->Next;
  Node->Next = nullptr;
  int Children = 0;
  for (auto& Child : Node->Children) {
    if (!Child) continue;
    Node->PixelCount += Child->PixelCount;
    Node->RedSum += Child->RedSum;
    Node->GreenSum += Child->GreenSum;
    Node->BlueSum += Child->BlueSum;
    Child.reset();
    ++Children;
  }
  Node->Leaf = true;
  FLeafCount -= Children - 1;
}

static void CollectLeaves(const TOctreeNode* Node, TPaletteEntries& Table) {
  if (!Node) return;
  if (Node->Leaf) {
    TPaletteEntry E;
    if (Node->PixelCount) {
      E.Red = uint8_t(Node->RedSum / Node->PixelCount);
      E.Green = uint8_t(Node->GreenSum / Node->PixelCount);
      E.Blue = uint8_t(Node->BlueSum / Node->PixelCount);
    }
    Table.push_back(E);
    return;
  }
  for (const auto& Child : Node->Children) CollectLeaves(Child.get(), Table);
}

TPaletteEntries TColorQuantizer::GetColorTable() const {
  TPaletteEntries Table;
  CollectLeaves(FRoot.get(), Table);
  return Table;
}

TPaletteEntries MakeOptimizedPalette(const TRgbRows& Rows, int Colors, int ColorBits, bool Reserve,
                                     const TPaletteEntries& System20) {
  TPaletteEntries Palette;
  size_t First = 0;
  if (Reserve) {
    Palette.resize(256);
    for (size_t I = 0; I < 10 && I < System20.size(); ++I) Palette[I] = System20[I];
    for (size_t I = 10; I < 20 && I < System20.size(); ++I) Palette[236 + I] = System20[I];
    for (size_t I = 0; I < 10; ++I) Palette[I].Flags = Palette[246 + I].Flags = 0;
    Colors = 236;
    First = 10;
  } else {
    Palette.resize(Colors > 0 ? size_t(Colors) : 0);
  }
  TColorQuantizer Quantizer(Colors, ColorBits);
  Quantizer.ProcessImage(Rows);
  TPaletteEntries Table = Quantizer.GetColorTable();
  for (size_t I = 0; I < Table.size() && I < size_t(Colors); ++I) Palette[First + I] = Table[I];
  return Palette;
}
