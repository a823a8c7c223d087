// The one size limit of every picture the program decodes (BMP, GIF screen
// and frames, icons and cursors, JPEG). A decoder asks before it allocates
// anything sized from the file: a header of a few bytes can claim 65535 x
// 65535 pixels, and the viewer holds a picture several times over (the
// decoded pixels, its bitmap, the 24-bit copy it shows). 2^25 pixels
// (8192 x 4096) at the few bytes a pixel those copies take keeps the
// program well below half a gigabyte.
#pragma once

#include <cstdint>
#include <string>

constexpr int64_t MaxPicturePixels = int64_t{1} << 25;

// Width and height of at least 0 whose product stays within the limit.
bool PictureSizeAllowed(int64_t Width, int64_t Height);
// "Picture of 65535 x 65535 pixels is too large (more than 33554432)".
std::string PictureTooLargeText(int64_t Width, int64_t Height);
