// The enhanced metafile format (portable, no windows.h): the checks a
// metafile's bytes pass before the system plays them. The system walks
// the records by their sizes: a record of size 0 keeps playback where it
// is forever, and one past the end reads what lies beyond the metafile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "rtl/Errors.h"

// Record types the check knows by number.
constexpr uint32_t EmfHeaderRecord = 1;
constexpr uint32_t EmfEndOfFileRecord = 14;
// The header record of the first format, without the later fields.
constexpr uint32_t EmfMinHeaderSize = 88;
// No metafile of ours comes near it; a file claiming more is refused
// before it is read.
constexpr uint64_t MaxMetafileBytes = uint64_t{64} << 20;
// "Metafile of 70000000 bytes is too large (more than 67108864)".
std::string MetafileTooLargeText(uint64_t Bytes);

struct TEmfInfo {
  uint32_t Bytes = 0;    // the metafile's own size, as its header says
  uint32_t Records = 0;  // records from the header to the end-of-file record
  // The picture frame, in hundredths of a millimetre.
  int32_t FrameLeft = 0, FrameTop = 0, FrameRight = 0, FrameBottom = 0;
};

// Checks Data as an enhanced metafile: the header record (type, signature,
// its size and the metafile's inside Size), then every record from it on:
// each at least 8 bytes, a multiple of 4, inside the metafile's stated
// size, the chain ending in the end-of-file record. Anything else raises
// EInvalidGraphic naming the fault ("Metafile is not valid: record 3 at
// offset 120 has size 0 ..."). Never reads past Size.
TEmfInfo CheckEnhMetafile(const uint8_t* Data, size_t Size);

// The frame's size in pixels at PixelsPerInch (above 0), computed in 64
// bits and rounded to nearest. A frame whose right or bottom lies before
// its left or top, or whose size passes the picture limit
// (rtl/PictureLimit.h), raises EInvalidGraphic naming the frame.
void EmfFrameSize(const TEmfInfo& Info, int32_t PixelsPerInch, int32_t& Width, int32_t& Height);
