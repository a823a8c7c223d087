#include "graphics/color/Dither.h"

#include <algorithm>

static int Clamp(int V) { return std::clamp(V, 0, 255); }

int TDitherEngine::Dither(int Red, int Green, int Blue, int& OutRed, int& OutGreen, int& OutBlue) {
  int Index = FLookup.Lookup(Red, Green, Blue, OutRed, OutGreen, OutBlue);
  FColumn += FDirection;
  return Index;
}

void TDitherEngine::NextLine() {
  FDirection = -FDirection;
  FColumn = FDirection > 0 ? 0 : FWidth - 1;
}

// Entry of column x: x + 1 moving right, x + 2 moving left. What a row
// writes at the current entry is meant for the pixel one behind in the next
// row, which reads it there walking the other way.
TFloydSteinbergDitherer::TFloydSteinbergDitherer(int32_t Width, TColorLookup& Lookup) : TDitherEngine(Width, Lookup) {
  for (auto& Row : FRows) Row.assign(size_t(std::max(Width, 0)) + 2, 0);
}

void TFloydSteinbergDitherer::Spread(int C, int32_t Error) {
  FRows[C][FPos] = FBelowPrev[C] + 3 * Error;
  FBelowPrev[C] = FBelow[C] + 5 * Error;
  FBelow[C] = Error;
  FCurrent[C] = 7 * Error;
}

int TFloydSteinbergDitherer::Dither(int Red, int Green, int Blue, int& OutRed, int& OutGreen, int& OutBlue) {
  int In[3] = {Red, Green, Blue};
  for (int C = 0; C < 3; ++C) In[C] = Clamp(In[C] + (FRows[C][FPos] + FCurrent[C] + 8) / 16);
  int Out[3];
  int Index = TDitherEngine::Dither(In[0], In[1], In[2], Out[0], Out[1], Out[2]);
  for (int C = 0; C < 3; ++C) Spread(C, In[C] - Out[C]);
  FPos += FDirection;
  OutRed = Out[0];
  OutGreen = Out[1];
  OutBlue = Out[2];
  return Index;
}

void TFloydSteinbergDitherer::SkipColumn() {
  for (int C = 0; C < 3; ++C) Spread(C, 0);
  FPos += FDirection;
  TDitherEngine::SkipColumn();
}

void TFloydSteinbergDitherer::NextLine() {
  for (int C = 0; C < 3; ++C) {
    FRows[C][FPos] = FBelowPrev[C];
    FCurrent[C] = FBelow[C] = FBelowPrev[C] = 0;
  }
  TDitherEngine::NextLine();
  FPos = FDirection > 0 ? 1 : FWidth + 1;
}

TRowDitherer::TRowDitherer(int32_t Width, TColorLookup& Lookup, int Rows, int Margin, int32_t Divisor)
    : TDitherEngine(Width, Lookup), FMargin(Margin), FDivisor(Divisor), FPos(Margin) {
  for (auto& Component : FRows)
    Component.assign(size_t(Rows), std::vector<int32_t>(size_t(std::max(Width, 0)) + 2 * size_t(Margin), 0));
}

void TRowDitherer::Add(int C, int Row, int Offset, int32_t Value) {
  FRows[C][size_t(Row)][size_t(FPos + Offset * FDirection)] += Value;
}

int TRowDitherer::Dither(int Red, int Green, int Blue, int& OutRed, int& OutGreen, int& OutBlue) {
  int In[3] = {Red, Green, Blue};
  for (int C = 0; C < 3; ++C) In[C] = Clamp(In[C] + (FRows[C][0][FPos] + FDivisor / 2) / FDivisor);
  int Out[3];
  int Index = TDitherEngine::Dither(In[0], In[1], In[2], Out[0], Out[1], Out[2]);
  for (int C = 0; C < 3; ++C) {
    int32_t Error = In[C] - Out[C];
    if (Error)
      for (const TWeight& W : Weights()) Add(C, W.Row, W.Offset, W.Weight * Error);
  }
  FPos += FDirection;
  OutRed = Out[0];
  OutGreen = Out[1];
  OutBlue = Out[2];
  return Index;
}

void TRowDitherer::SkipColumn() {
  FPos += FDirection;
  TDitherEngine::SkipColumn();
}

void TRowDitherer::NextLine() {
  for (auto& Component : FRows) {
    std::fill(Component[0].begin(), Component[0].end(), 0);
    std::rotate(Component.begin(), Component.begin() + 1, Component.end());
  }
  TDitherEngine::NextLine();
  FPos = FDirection > 0 ? FMargin : FWidth - 1 + FMargin;
}

const std::vector<TRowDitherer::TWeight>& TStuckiDitherer::Weights() const {
  static const std::vector<TWeight> W = {{0, 1, 8},  {0, 2, 4},  {1, -2, 2}, {1, -1, 4}, {1, 0, 8}, {1, 1, 4},
                                         {1, 2, 2},  {2, -2, 1}, {2, -1, 2}, {2, 0, 4},  {2, 1, 2}, {2, 2, 1}};
  return W;
}

const std::vector<TRowDitherer::TWeight>& TSierraDitherer::Weights() const {
  static const std::vector<TWeight> W = {{0, 1, 5},  {0, 2, 3}, {1, -2, 2}, {1, -1, 4}, {1, 0, 5},
                                         {1, 1, 4},  {1, 2, 2}, {2, -1, 2}, {2, 0, 3},  {2, 1, 2}};
  return W;
}

const std::vector<TRowDitherer::TWeight>& TJaJuNiDitherer::Weights() const {
  static const std::vector<TWeight> W = {{0, 1, 7},  {0, 2, 5},  {1, -2, 3}, {1, -1, 5}, {1, 0, 7}, {1, 1, 5},
                                         {1, 2, 3},  {2, -2, 1}, {2, -1, 3}, {2, 0, 5},  {2, 1, 3}, {2, 2, 1}};
  return W;
}

const std::vector<TRowDitherer::TWeight>& TSteveArcheDitherer::Weights() const {
  static const std::vector<TWeight> W = {{0, 2, 32},  {1, -3, 12}, {1, -1, 26}, {1, 1, 30}, {1, 3, 16},
                                         {2, -2, 12}, {2, 0, 26},  {2, 2, 12},  {3, -3, 5}, {3, -1, 12},
                                         {3, 1, 12},  {3, 3, 5}};
  return W;
}

const std::vector<TRowDitherer::TWeight>& TBurkesDitherer::Weights() const {
  static const std::vector<TWeight> W = {{0, 1, 8}, {0, 2, 4}, {1, -2, 2}, {1, -1, 4},
                                         {1, 0, 8}, {1, 1, 4}, {1, 2, 2}};
  return W;
}

std::unique_ptr<TDitherEngine> MakeDitherEngine(TDitherKind Kind, int32_t Width, TColorLookup& Lookup) {
  switch (Kind) {
    case dkNearest: return std::make_unique<TDitherEngine>(Width, Lookup);
    case dkFloydSteinberg: return std::make_unique<TFloydSteinbergDitherer>(Width, Lookup);
    case dkStucki: return std::make_unique<TStuckiDitherer>(Width, Lookup);
    case dkSierra: return std::make_unique<TSierraDitherer>(Width, Lookup);
    case dkJaJuNi: return std::make_unique<TJaJuNiDitherer>(Width, Lookup);
    case dkSteveArche: return std::make_unique<TSteveArcheDitherer>(Width, Lookup);
    case dkBurkes: return std::make_unique<TBurkesDitherer>(Width, Lookup);
  }
  return nullptr;
}
