// Error-diffusion dithering over a colour lookup, rows walked serpentine:
// the first left to right, the next right to left (portable).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/color/ColorLookup.h"

// Nearest colour only. The caller starts each row at Column(), calls Dither
// (or SkipColumn) while the column lies in 0..Width-1, moving its own
// positions by Direction(), and NextLine after the row.
class TDitherEngine {
 public:
  TDitherEngine(int32_t Width, TColorLookup& Lookup) : FLookup(Lookup), FWidth(Width) {}
  virtual ~TDitherEngine() = default;
  virtual int Dither(int Red, int Green, int Blue, int& OutRed, int& OutGreen, int& OutBlue);
  virtual void NextLine();
  // A pixel left as it is (transparent): it takes no error and spreads none.
  virtual void SkipColumn() { FColumn += FDirection; }
  int32_t Column() const { return FColumn; }
  int Direction() const { return FDirection; }
  int32_t Width() const { return FWidth; }

 protected:
  TColorLookup& FLookup;
  int32_t FWidth;
  int FDirection = 1;
  int32_t FColumn = 0;
};

// Floyd-Steinberg 7-3-5-1 in running-sum form: one error row per component.
class TFloydSteinbergDitherer : public TDitherEngine {
 public:
  TFloydSteinbergDitherer(int32_t Width, TColorLookup& Lookup);
  int Dither(int Red, int Green, int Blue, int& OutRed, int& OutGreen, int& OutBlue) override;
  void NextLine() override;
  void SkipColumn() override;

 private:
  void Spread(int Component, int32_t Error);
  std::array<std::vector<int32_t>, 3> FRows;
  int32_t FPos = 1;
  std::array<int32_t, 3> FCurrent{}, FBelow{}, FBelowPrev{};
};

// Engines spreading over several following rows with fixed weights: Rows
// error rows per component, Margin entries on each side of the image row.
class TRowDitherer : public TDitherEngine {
 public:
  TRowDitherer(int32_t Width, TColorLookup& Lookup, int Rows, int Margin, int32_t Divisor);
  int Dither(int Red, int Green, int Blue, int& OutRed, int& OutGreen, int& OutBlue) override;
  void NextLine() override;
  void SkipColumn() override;

 protected:
  // Weights by row (0 the current one) and offset -Margin..+Margin in the scan direction.
  struct TWeight {
    int Row, Offset, Weight;
  };
  virtual const std::vector<TWeight>& Weights() const = 0;

 private:
  void Add(int Component, int Row, int Offset, int32_t Value);
  std::array<std::vector<std::vector<int32_t>>, 3> FRows;
  int FMargin;
  int32_t FDivisor;
  int32_t FPos;
};

class T5by3Ditherer : public TRowDitherer {
 public:
  T5by3Ditherer(int32_t Width, TColorLookup& Lookup, int32_t Divisor) : TRowDitherer(Width, Lookup, 3, 2, Divisor) {}
};

class TStuckiDitherer : public T5by3Ditherer {
 public:
  TStuckiDitherer(int32_t Width, TColorLookup& Lookup) : T5by3Ditherer(Width, Lookup, 42) {}

 protected:
  const std::vector<TWeight>& Weights() const override;
};

class TSierraDitherer : public T5by3Ditherer {
 public:
  TSierraDitherer(int32_t Width, TColorLookup& Lookup) : T5by3Ditherer(Width, Lookup, 32) {}

 protected:
  const std::vector<TWeight>& Weights() const override;
};

class TJaJuNiDitherer : public T5by3Ditherer {
 public:
  TJaJuNiDitherer(int32_t Width, TColorLookup& Lookup) : T5by3Ditherer(Width, Lookup, 48) {}

 protected:
  const std::vector<TWeight>& Weights() const override;
};

class TSteveArcheDitherer : public TRowDitherer {
 public:
  TSteveArcheDitherer(int32_t Width, TColorLookup& Lookup) : TRowDitherer(Width, Lookup, 4, 3, 200) {}

 protected:
  const std::vector<TWeight>& Weights() const override;
};

class TBurkesDitherer : public TRowDitherer {
 public:
  TBurkesDitherer(int32_t Width, TColorLookup& Lookup) : TRowDitherer(Width, Lookup, 2, 2, 32) {}

 protected:
  const std::vector<TWeight>& Weights() const override;
};

// The engine of a dither kind; none for a kind past dkBurkes.
std::unique_ptr<TDitherEngine> MakeDitherEngine(TDitherKind Kind, int32_t Width, TColorLookup& Lookup);
