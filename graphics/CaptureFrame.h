// The rectangle capture's geometry and its marching frame, apart from the
// window system: the rectangle between two drag corners and the colour
// pattern walked along the frame.
#pragma once

#include <algorithm>
#include <cstdint>

// The rectangle from the smaller to the larger coordinates of two corners,
// whichever way the drag went; right and bottom exclusive.
struct TDragRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  bool Empty() const { return Width() <= 0 || Height() <= 0; }
  bool operator==(const TDragRect&) const = default;
};

inline TDragRect DragRect(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) {
  return {std::min(X0, X1), std::min(Y0, Y1), std::max(X0, X1), std::max(Y0, Y1)};
}

// The frame's pattern: a byte whose bit walks left one place each point
// and starts again at 1 after the top bit, so five points are white and
// three red in turn.
inline uint8_t NextFramePattern(uint8_t Pattern) {
  return (Pattern & 0x7F) == 0 ? uint8_t{1} : static_cast<uint8_t>(Pattern << 1);
}
inline bool FramePointWhite(uint8_t Pattern) { return Pattern < 32; }
// Each tick the frame starts two bits further on (128, 32, 8, 2, 128 ...),
// so the dashes seem to march.
inline uint8_t NextFrameStart(uint8_t Start) { return Start < 4 ? uint8_t{128} : static_cast<uint8_t>(Start >> 2); }
