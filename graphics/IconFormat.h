// Icon and cursor images as bytes (portable, no windows.h): the DIB held
// by one image, the .ICO/.CUR directory, the streamed form, the clipboard's
// CF_DIB form, blanking of transparent pixels, and the 24-bit turns and
// inversion of the graphics viewer.
//
// One image in memory: for a cursor a 4-byte hot spot (x low 16 bits, y
// high 16 bits), then the DIB: a 40-byte BITMAPINFOHEADER whose height is
// twice the image's, the colour table, the colour rows and the 1-bit mask
// rows, every row padded to 32 bits, the header's image size 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rtl/Errors.h"

// The class library's pixel format numbering, as stored with an image.
using TIconPixelFormat = uint8_t;
enum : TIconPixelFormat {
  ipfNone = 0, ipf1bit = 1, ipf4bit = 2, ipf8bit = 3, ipf15bit = 4, ipf16bit = 5, ipf24bit = 6, ipf32bit = 7
};

extern const char* const SInvalidIconOrCursor;   // "Invalid Icon or Cursor"
extern const char* const SInvalidCursor;         // "Invalid cursor"
extern const char* const SInvalidIconPixelFormat;  // "Pixel Format Not Valid for Icons or Cursors"

// The fields of a BITMAPINFOHEADER, little-endian on disk.
struct TDibHeader {
  static constexpr size_t Bytes = 40;
  uint32_t Size = 40;
  int32_t Width = 0;
  int32_t Height = 0;
  uint16_t Planes = 1;
  uint16_t BitCount = 0;
  uint32_t Compression = 0;
  uint32_t SizeImage = 0;
  int32_t XPelsPerMeter = 0;
  int32_t YPelsPerMeter = 0;
  uint32_t ClrUsed = 0;
  uint32_t ClrImportant = 0;

  // P holds at least Bytes bytes.
  static TDibHeader Read(const uint8_t* P);
  void Write(uint8_t* P) const;
};

// 0 above 8 bits; else ClrUsed, or 2^bits when it is 0.
uint32_t DibColorCount(const TDibHeader& H);
// 40 + 4 x colours; 12 more (the three bit-field masks) for a header
// without table whose compression and 3 is not 0.
uint64_t DibHeaderAndTableSize(const TDibHeader& H);
// One row of Width pixels at Bits each, padded to 32 bits.
uint64_t DibRowBytes(int64_t Width, uint32_t Bits);
// Colour rows of Rows rows (callers halve a doubled height first).
uint64_t DibColorRowsSize(const TDibHeader& H, int64_t Rows);
uint64_t DibMaskRowsSize(int64_t Width, int64_t Rows);

// 1, 4, 8, 24, 32 bits give 1, 2, 3, 6, 7; 16 bits 4 (compression 0) or
// 5 (compression 3); anything else raises EInvalidGraphic
// SInvalidIconPixelFormat.
TIconPixelFormat PixelFormatFromHeader(const TDibHeader& H);
// 1, 4, 8, 16, 16, 24, 32 for formats 1 to 7; 0 for others.
uint32_t BitsFromPixelFormat(TIconPixelFormat Format);
// 2, 16, 256 for formats 1, 2, 3; 0 for others.
uint32_t ColorCountFromPixelFormat(TIconPixelFormat Format);

// One image record's bytes and what its directory entry says.
struct TIconImageData {
  bool IsIcon = true;
  int32_t Width = 0;   // the entry's byte: 0 stays 0
  int32_t Height = 0;
  TIconPixelFormat PixelFormat = ipfNone;
  std::vector<uint8_t> Data;  // hot spot (cursors), then the DIB
};

// Where the DIB starts in an image's data: 4 for a cursor, 0 for an icon.
inline size_t DibOffset(bool IsIcon) { return IsIcon ? 0 : 4; }
// The image's DIB header (Data holds one, as every image made here does).
TDibHeader ImageHeader(const TIconImageData& Image);
// x in the low 16 bits, y in the high 16 bits; 0 for icons.
uint32_t ImageHotSpot(const TIconImageData& Image);

// A DIB of Size bytes (header, table, colour rows, mask rows when
// WithMask) checked and brought to the form above: a longer header is cut
// to 40 bytes (its bit-field masks kept), a table the pixel format does
// not use is dropped, the image size set to 0. Rows is the image's height
// (HeightDoubled: the header says twice that). Raises EInvalidGraphic
// SInvalidIconOrCursor unless the header is 40 bytes or more with a known
// bit count and compression, a width and height of at least 1, colours
// within 2^bits, and every row inside Size; a picture past the program's
// size limit (rtl/PictureLimit.h) raises EInvalidGraphic naming its size.
struct TCheckedDib {
  TDibHeader Header;  // height doubled
  TIconPixelFormat PixelFormat = ipfNone;
  std::vector<uint8_t> Bytes;  // canonical DIB; without mask rows when !WithMask
};
TCheckedDib CheckDib(const uint8_t* Data, size_t Size, bool HeightDoubled, bool WithMask);

// The streamed form (.ICO files and icons or cursors in streams): every
// entry is checked before anything is returned; entries holding a PNG are
// skipped. Type 1 is required when IsIcon, refused otherwise. Raises
// EInvalidGraphic SInvalidIconOrCursor for a wrong type, a bad entry, or
// when no entry is left (one naming PNG when only PNG entries were there); a 32-bit entry without mask rows is opaque. In
// this form a cursor entry's data starts with its hot spot.
std::vector<TIconImageData> ReadIconStream(const uint8_t* Data, size_t Size, bool IsIcon);
// Header (reserved 0, type 1 or 2, count), entries, data. A width or height
// above 255 raises ERangeError; pixel format 4 or an unlisted one raises
// EInvalidGraphic SInvalidIconOrCursor.
std::vector<uint8_t> WriteIconStream(const std::vector<const TIconImageData*>& Images, uint16_t Type);

// A real .CUR file: hot spots in the entries, DIBs without them. Type 2
// only (else SInvalidCursor); entries are checked as above.
std::vector<TIconImageData> ReadCursorFile(const uint8_t* Data, size_t Size);
std::vector<uint8_t> WriteCursorFile(const std::vector<const TIconImageData*>& Images);

// The clipboard's CF_DIB block as an image of the given kind: width,
// height and pixel format from its header; the mask follows the colour
// rows when the block is long enough for it (rows padded), else the image
// is opaque (mask of zeros). A top-down DIB is turned bottom-up. Cursors
// get a hot spot of 0.
TIconImageData ImageFromClipboardDib(const uint8_t* Data, size_t Size, bool IsIcon);
// Header with the image's height, table, colour rows, mask rows.
std::vector<uint8_t> ClipboardDibFromImage(const TIconImageData& Image);

// Palette colours as red, green, blue.
struct TRgb {
  uint8_t R = 0, G = 0, B = 0;
  bool operator==(const TRgb&) const = default;
};
// The index nearest black (first of equals); 0 for an empty palette.
uint32_t NearestBlackIndex(const std::vector<TRgb>& Palette);
// Entries 0 to 239 of the shared 256-colour palette: the 6x6x6 cube
// (r x 36 + g x 6 + b is (51r, 51g, 51b)), then the greys 10, 20 ... 240;
// the system's 16 colours follow them.
std::vector<TRgb> IconCubeAndGreys();
// Every pixel whose mask bit is set (rows padded to 32 bits, most
// significant bit first) becomes Index for 1, 4, 8 bits, 0 for 15, 16, 24
// and 32 bits; at 32 bits the others become opaque (alpha 255), as the
// mask says to readers that go by the alpha channel. Raises SInvalidIconPixelFormat for a
// format without bits; ERangeError when the rows are shorter than the
// picture.
void BlankTransparentPixels(std::vector<uint8_t>& ColorRows, TIconPixelFormat Format, const std::vector<uint8_t>& MaskRows,
                            uint32_t Index, int32_t Height, int32_t Width);

// 24-bit bottom-up rows: ((width x 24 + 31) / 32) x 4 bytes per row.
// EIntOverflow when the size does not fit 32 bits.
uint32_t BytesPerScanline24(int32_t Width);
// Source W x H into Dest H x W (both padded bottom-up 24-bit rows): pixel
// (x, y) from the top left goes to (y, W - 1 - x) anticlockwise, to
// (H - 1 - y, x) clockwise.
void RotateRows24(const uint8_t* Source, int32_t W, int32_t H, uint8_t* Dest, bool Clockwise);
// Every colour byte of W x H 24-bit rows complemented; pads untouched.
void InvertRows24(const uint8_t* Source, int32_t W, int32_t H, uint8_t* Dest);
