// Frames composed on the logical screen as RGBA, the way the animator shows
// them over a transparent background: transparent pixels leave what lies
// below, disposal 2 clears the frame's area afterwards, 3 restores what lay
// there; colours from the frame's effective map, indexes past it black.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "graphics/gif/GifImage.h"

// The screen after each frame, Width x Height x 4 bytes (R, G, B, A), in
// frame order. A 0 x 0 screen composes nothing; one past the program's
// picture size limit raises EGifError before anything is allocated.
void ComposeFrames(TGifImage& Image, const std::function<void(int Index, const std::vector<uint8_t>& RGBA)>& Shown);

// One frame alone on a transparent screen of its own size (no disposal).
std::vector<uint8_t> FrameToRGBA(TGifFrame& Frame);

uint32_t Crc32(const uint8_t* Data, size_t Size);
