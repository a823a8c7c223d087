// LZW decoding and encoding of a frame's pixel data, and the run-length
// encoder that writes a valid LZW code stream without a string table.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "graphics/gif/GifTypes.h"

// Warnings of the coders: severity and message.
using TGifCoderWarning = std::function<void(int Severity, const std::string& Message)>;

// Reads the minimum code size byte and the sub-blocks up to and including
// the terminator into Pixels (Width x Height, filled with Fill first).
// Damaged data keeps what was decoded; only a code size above 11 and a
// prefix chain that does not end raise EGifError.
// Zeroed: the buffer holds zeros already, so a fill of 0 costs nothing (a
// damaged file naming a huge frame does not make the buffer's pages real).
void DecodeLZW(TStream& Stream, uint8_t* Pixels, int Width, int Height, bool Interlaced, uint8_t Fill,
               const TGifCoderWarning& Warning, bool Zeroed = false);

// The frame's own decode and encode (its buffer, bounds, interlace bit,
// transparent index, colour limit, the image's encoding).
void DecodeFrameData(TGifFrame& Frame, TStream& Stream, bool Zeroed = false);
void EncodeFrameData(TGifFrame& Frame, TStream& Stream, bool Interlaced);

// Open addressing over 8009 slots (a prime); every slot is probed.
class THashTable {
 public:
  THashTable() { Clear(); }
  void Clear();
  void Insert(uint32_t Key, int Code);
  int Lookup(uint32_t Key) const;

  static constexpr int Size = 8009;

 private:
  uint32_t FSlots[Size];
};

// Packs bytes into data sub-blocks of 255 bytes (the last may be shorter).
class TGifWriter {
 public:
  explicit TGifWriter(TStream& Stream) : FStream(Stream) {}
  ~TGifWriter();
  int64_t Write(const void* Buffer, int64_t Count);
  void Put(uint8_t Byte) {
    FDirty = true;
    FBlock[++FCount] = Byte;
    if (FCount == 255) Flush();
  }
  void Flush();

 private:
  TStream& FStream;
  uint8_t FBlock[256];
  int FCount = 0;
  bool FDirty = false;
};

class TGifEncoder : public TObject {
 public:
  PRBW_CLASS(TGifEncoder)
  // Writes the code size byte, the sub-blocks and the terminator. A pixel
  // at or above MaxColor raises "Color not in color table".
  void Encode(TStream& Stream, int BitsPerPixel, int MaxColor, const uint8_t* Pixels, bool Interlaced,
              int Height, int Width);
  TGifCoderWarning OnWarning;

 protected:
  virtual void Output(int Code);
  virtual void Clear();
  virtual void Compress() = 0;
  // Walks the pixels in stream order (interlace passes when asked): false
  // when none are left.
  bool NextPixel();
  uint8_t Pixel() const { return *FPixel; }
  void CheckColor(uint8_t Value) const;

  int FMaxColor = 0;
  int FBitsPerPixel = 0;
  int FInitialWidth = 0;
  int FWidthBits = 0;  // current code width
  int FMaxCode = 0;
  int FClearCode = 0;
  int FEOFCode = 0;
  int FBaseCode = 0;
  uint32_t FBucket = 0;
  int FBitCount = 0;
  std::unique_ptr<TGifWriter> FWriter;
  int FWidth = 0, FHeight = 0;
  bool FInterlaced = false;
  const uint8_t* FPixels = nullptr;
  const uint8_t* FPixel = nullptr;
  int64_t FRemaining = 0;
  int FRow = 0;
  int FPass = 0;
  int FPrefix = 0;
  bool FJustCleared = false;
};

class TLZWEncoder : public TGifEncoder {
 public:
  PRBW_CLASS(TLZWEncoder)

 protected:
  void Output(int Code) override;
  void Clear() override;
  void Compress() override;

 private:
  std::unique_ptr<THashTable> FTable;
  int FNextFree = 0;
};

class TRLEEncoder : public TGifEncoder {
 public:
  PRBW_CLASS(TRLEEncoder)

 protected:
  void Clear() override;
  void Compress() override;

 private:
  void EmitCode(int Code);
  void FlushRun(int Count);
  void FlushFromClear(int Count);
  void FlushClearOrRepeat(int Count);
  void FlushWithTable(int Count);
  void RestoreForcedClear();

  int FRunTableLength = 0;
  int FRunTableColor = 0;
  int FCodesSinceClear = 0;
  int FGrowthCount = 0, FInitialGrowthCount = 0;
  int FForcedClear = 0, FInitialForcedClear = 0;
  int FRunCodesAvailable = 0;
};

// Codes to write r(r+1)/2-pixel runs with r run codes: the cost of Count
// pixels of one colour from a fresh table.
int RunTriangleCost(int Count, int RunCodes);
