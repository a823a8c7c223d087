#include "graphics/gif/GifLzw.h"

#include <cstring>

#include "graphics/gif/GifFrame.h"
#include "graphics/gif/GifImage.h"
#include "rtl/Scope.h"

namespace {

constexpr int MaxCode = 4096;

// One frame's decoder: fixed tables for 12-bit codes and an explicit stack.
class TLZWDecoder {
 public:
  // One decoder a thread, reused frame after frame (its tables are large);
  // a decode started from inside another's warning gets one of its own.
  class THold {
   public:
    THold() {
      thread_local std::unique_ptr<TLZWDecoder> cached;
      thread_local bool busy = false;
      if (busy) {
        FOwn.reset(new TLZWDecoder());
        FDecoder = FOwn.get();
        return;
      }
      if (!cached) cached.reset(new TLZWDecoder());
      FDecoder = cached.get();
      FBusy = &busy;
      busy = true;
    }
    ~THold() {
      if (FBusy) *FBusy = false;
    }
    TLZWDecoder* operator->() const { return FDecoder; }

   private:
    TLZWDecoder* FDecoder;
    std::unique_ptr<TLZWDecoder> FOwn;
    bool* FBusy = nullptr;
  };

  void Start(TStream& Stream, int CodeSize, const TGifCoderWarning* Warning) {
    FStream = &Stream;
    FWarning = Warning;
    FInitialSize = CodeSize;
    FClear = 1 << CodeSize;
    FEnd = FClear + 1;
    FSp = FLen = FPos = FBits = 0;
    FAcc = 0;
    FPendingClear = true;
    FDataEnded = FTerminatorConsumed = FEnded = false;
  }

  // The next pixel value, or a negative value at the end of the data.
  int NextValue() {
    if (FSp > 0) return FStack[--FSp];
    if (FEnded) return -2;
    int code = ReadCode(FWidth);
    if (code < 0) return code;
    if (code == FClear) {
      Reset();
      do code = ReadCode(FWidth);
      while (code == FClear);
      if (code < 0) return code;
      // Right after a clear only a colour makes sense: an end code (or a
      // code the table cannot hold yet) ends the data.
      if (code >= FClear) {
        if (code == FEnd) SkipToTerminator();
        FEnded = true;
        return -2;
      }
      FFirst = FOld = code;
      return code & 0xFF;
    }
    if (code == FEnd) {
      SkipToTerminator();
      FEnded = true;
      return -2;
    }
    int incoming = code;
    if (code >= FNextFree) {
      FStack[FSp++] = uint16_t(FFirst);
      code = FOld;
    }
    int chain = 0;
    while (code >= FClear) {
      if (FPrefix[code] == code || ++chain > MaxCode) RaiseGIFError("Circular decoder table entry");
      FStack[FSp++] = FSuffix[code];
      code = FPrefix[code];
    }
    FFirst = FSuffix[code];
    FStack[FSp++] = uint16_t(FFirst);
    if (FNextFree < MaxCode) {
      FPrefix[FNextFree] = uint16_t(FOld);
      FSuffix[FNextFree] = uint16_t(FFirst);
      ++FNextFree;
      if (FNextFree > FHighWater) FHighWater = FNextFree;
      if (FNextFree >= FLimit && FLimit < MaxCode) {
        FLimit *= 2;
        ++FWidth;
      }
    }
    FOld = incoming;
    return FStack[--FSp] & 0xFF;
  }

  // Whatever is left up to the block terminator, so the next block is read
  // from its start.
  void SkipToTerminator() {
    TStream& FStream = *this->FStream;
    while (!FTerminatorConsumed) {
      uint8_t n;
      if (FStream.Read(&n, 1) != 1) return;
      if (n == 0) {
        FTerminatorConsumed = FDataEnded = true;
        return;
      }
      int64_t pos = FStream.Position();
      int64_t size = FStream.Size();
      if (pos + n > size) {
        FStream.Seek(0, soEnd);
        return;
      }
      FStream.Seek(n, soCurrent);
    }
  }

  bool Ended() const { return FEnded; }

 private:
  TLZWDecoder() {
    std::memset(FPrefix, 0, sizeof FPrefix);
    std::memset(FSuffix, 0, sizeof FSuffix);
  }

  // Every entry from the clear code up is empty again; only those defined
  // since they were last emptied need it (a damaged stream may still name
  // any of them through a prefix).
  void Reset() {
    for (int i = 0; i < FClear; ++i) {
      FPrefix[i] = 0;
      FSuffix[i] = uint16_t(i);
    }
    if (FHighWater > FClear) {
      std::memset(FPrefix + FClear, 0, sizeof(uint16_t) * (FHighWater - FClear));
      std::memset(FSuffix + FClear, 0, sizeof(uint16_t) * (FHighWater - FClear));
    }
    FHighWater = FClear;
    FWidth = FInitialSize + 1;
    FLimit = 2 * FClear;
    FNextFree = FClear + 2;
    FSp = 0;
  }

  int ReadCode(int n) {
    if (FPendingClear) {
      FPendingClear = false;
      return FClear;
    }
    while (FBits < n) {
      if (FPos < FLen) {
        FAcc |= uint32_t(FBlock[FPos++]) << FBits;
        FBits += 8;
        continue;
      }
      if (FDataEnded) {
        if (FBits == 0) Warn("Decoder bit buffer under-run");
        return -1;
      }
      uint8_t len;
      if (FStream->Read(&len, 1) != 1) return -1;
      if (len == 0) {
        FDataEnded = FTerminatorConsumed = true;
        continue;
      }
      int64_t got = FStream->Read(FBlock, len);
      if (got < len) {
        Warn("Premature end of data");
        if (got < 0) got = 0;
      }
      FLen = int(got);
      FPos = 0;
    }
    int code = int(FAcc & ((1u << n) - 1));
    FAcc >>= n;
    FBits -= n;
    return code;
  }

  void Warn(const char* Message) {
    if (FWarning && *FWarning) (*FWarning)(1, Message);
  }

  TStream* FStream = nullptr;
  const TGifCoderWarning* FWarning = nullptr;
  int FInitialSize = 0;
  int FHighWater = 0;  // entries below it may hold data
  int FClear = 0, FEnd = 0;
  int FWidth = 0, FLimit = 0, FNextFree = 0;
  int FFirst = 0, FOld = 0;
  uint16_t FPrefix[MaxCode];
  uint16_t FSuffix[MaxCode];
  uint16_t FStack[2 * MaxCode + 2];
  int FSp = 0;
  uint8_t FBlock[256];
  int FLen = 0, FPos = 0;
  uint32_t FAcc = 0;
  int FBits = 0;
  bool FPendingClear = true;
  bool FDataEnded = false;
  bool FTerminatorConsumed = false;
  bool FEnded = false;
};

}  // namespace

void DecodeLZW(TStream& Stream, uint8_t* Pixels, int Width, int Height, bool Interlaced, uint8_t Fill,
               const TGifCoderWarning& Warning, bool Zeroed) {
  int64_t count = int64_t(Width) * Height;
  if (count <= 0) Pixels = nullptr;
  const bool filled = Zeroed && Fill == 0;
  // Interlaced rows arrive out of order: filled first. Otherwise only what
  // the data leaves out is filled, at the end (one pass less over the
  // buffer).
  if (Pixels && Interlaced && !filled) std::memset(Pixels, Fill, size_t(count));
  int64_t decoded = 0;
  auto fillRest = [&] {
    if (Pixels && !Interlaced && !filled && decoded < count)
      std::memset(Pixels + decoded, Fill, size_t(count - decoded));
  };
  uint8_t codeSize;
  if (Stream.Read(&codeSize, 1) != 1) {
    fillRest();
    return;
  }
  if (codeSize > 11) {
    fillRest();
    RaiseGIFError("Invalid LZW code size");
  }
  TLZWDecoder::THold decoder;
  decoder->Start(Stream, codeSize, &Warning);
  bool stopped = false;
  if (Pixels) {
    if (!Interlaced) {
      // What was not decoded is filled, also when the decoder raises.
      TScopeGuard rest(fillRest);
      for (; decoded < count; ++decoded) {
        int v = decoder->NextValue();
        if (v < 0) {
          stopped = true;
          break;
        }
        Pixels[decoded] = uint8_t(v);
      }
    } else {
      static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4 && !stopped; ++pass)
        for (int y = start[pass]; y < Height && !stopped; y += step[pass]) {
          uint8_t* row = Pixels + int64_t(y) * Width;
          for (int x = 0; x < Width; ++x) {
            int v = decoder->NextValue();
            if (v < 0) {
              stopped = true;
              break;
            }
            row[x] = uint8_t(v);
          }
        }
    }
  }
  // The end code, then anything a damaged stream holds past the pixels.
  if (!stopped) decoder->NextValue();
  decoder->SkipToTerminator();
}

void DecodeFrameData(TGifFrame& Frame, TStream& Stream, bool Zeroed) {
  Frame.EnsureData();
  int t = Frame.TransparentIndex();
  TGifCoderWarning warn = [&Frame](int Severity, const std::string& Message) { Frame.Warning(Severity, Message); };
  DecodeLZW(Stream, Frame.Data(), Frame.Width(), Frame.Height(), Frame.Interlaced(), uint8_t(t < 0 ? 0 : t), warn,
            Zeroed);
}

void EncodeFrameData(TGifFrame& Frame, TStream& Stream, bool Interlaced) {
  int bpp, limit;
  TGifImage* image = Frame.Image();
  if (Frame.ColorMap().Count() > 0) {
    limit = Frame.ColorMap().Count();
    bpp = Frame.ColorMap().BitsPerPixel();
  } else {
    bpp = image ? image->BitsPerPixel() : 8;
    limit = 1 << bpp;
  }
  std::unique_ptr<TGifEncoder> encoder;
  if (image && image->Encoding == geRLE)
    encoder = std::make_unique<TRLEEncoder>();
  else
    encoder = std::make_unique<TLZWEncoder>();
  if (image) encoder->OnWarning = [image](int Severity, const std::string& Message) {
    image->Warning(image, Severity, Message);
  };
  encoder->Encode(Stream, bpp, limit, Frame.Data(), Interlaced, Frame.Height(), Frame.Width());
}

// --- THashTable

void THashTable::Clear() { std::memset(FSlots, 0xFF, sizeof FSlots); }

static inline int HashHome(uint32_t Key) { return int((Key ^ (Key >> 4)) % THashTable::Size); }
// A step in 1 .. Size - 1: with a prime size every slot is visited.
static inline int HashStep(uint32_t Key) { return int(1 + Key % (THashTable::Size - 1)); }

void THashTable::Insert(uint32_t Key, int Code) {
  int i = HashHome(Key), step = HashStep(Key);
  for (int n = 0; n < Size; ++n) {
    if (FSlots[i] == 0xFFFFFFFFu) {
      FSlots[i] = (Key << 12) | uint32_t(Code & 0xFFF);
      return;
    }
    i -= step;
    if (i < 0) i += Size;
  }
  RaiseGIFError("LZW hash table full");
}

int THashTable::Lookup(uint32_t Key) const {
  int i = HashHome(Key), step = HashStep(Key);
  uint32_t want = Key << 12;
  for (int n = 0; n < Size; ++n) {
    uint32_t s = FSlots[i];
    if (s == 0xFFFFFFFFu) return -1;
    if ((s & 0xFFFFF000u) == want) return int(s & 0xFFF);
    i -= step;
    if (i < 0) i += Size;
  }
  return -1;
}

// --- TGifWriter

TGifWriter::~TGifWriter() {
  if (FDirty) {
    try {
      Flush();
    } catch (...) {
      // A destructor never throws; the encoder flushes explicitly first.
    }
  }
}

int64_t TGifWriter::Write(const void* Buffer, int64_t Count) {
  const uint8_t* p = static_cast<const uint8_t*>(Buffer);
  for (int64_t i = 0; i < Count; ++i) Put(p[i]);
  return Count;
}

void TGifWriter::Flush() {
  if (FCount > 0) {
    FBlock[0] = uint8_t(FCount);
    FStream.WriteBuffer(FBlock, FCount + 1);
  }
  FCount = 0;
  FDirty = false;
}

// --- TGifEncoder

void TGifEncoder::Encode(TStream& Stream, int BitsPerPixel, int MaxColor, const uint8_t* Pixels, bool Interlaced,
                         int Height, int Width) {
  FBitsPerPixel = BitsPerPixel < 2 ? 2 : BitsPerPixel;
  FMaxColor = MaxColor;
  FPixels = FPixel = Pixels;
  FInterlaced = Interlaced;
  FHeight = Height;
  FWidth = Width;
  FInitialWidth = FBitsPerPixel + 1;
  WriteByte(Stream, uint8_t(FBitsPerPixel));
  FWidthBits = FInitialWidth;
  FMaxCode = (1 << FWidthBits) - 1;
  FClearCode = 1 << FBitsPerPixel;
  FEOFCode = FClearCode + 1;
  FBaseCode = FClearCode + 2;
  FBucket = 0;
  FBitCount = 0;
  FRemaining = Interlaced ? Width : int64_t(Width) * Height;
  FRow = 0;
  FPass = 0;
  FWriter = std::make_unique<TGifWriter>(Stream);
  if (Pixels && Height > 0 && Width > 0) Compress();
  Output(FEOFCode);
  FWriter->Flush();
  FWriter.reset();
  WriteByte(Stream, 0);
}

void TGifEncoder::Output(int Code) {
  if (FBitCount > 0)
    FBucket |= uint32_t(Code) << FBitCount;
  else
    FBucket = uint32_t(Code);
  FBitCount += FWidthBits;
  while (FBitCount >= 8) {
    FWriter->Put(uint8_t(FBucket));
    FBucket >>= 8;
    FBitCount -= 8;
  }
  if (Code == FEOFCode && FBitCount > 0) {
    FWriter->Put(uint8_t(FBucket));
    FBucket = 0;
    FBitCount = 0;
  }
}

void TGifEncoder::Clear() {
  FJustCleared = true;
  Output(FClearCode);
}

void TGifEncoder::CheckColor(uint8_t Value) const {
  if (Value >= FMaxColor) RaiseGIFError("Color not in color table");
}

bool TGifEncoder::NextPixel() {
  if (--FRemaining > 0) {
    ++FPixel;
    return true;
  }
  if (!FInterlaced) return false;
  static const int step[4] = {8, 8, 4, 2}, start[4] = {0, 4, 2, 1};
  FRemaining = FWidth;
  FRow += step[FPass];
  while (FRow >= FHeight) {
    if (++FPass > 3) return false;
    FRow = start[FPass];
  }
  FPixel = FPixels + int64_t(FRow) * FWidth;
  return true;
}

// --- TLZWEncoder

void TLZWEncoder::Output(int Code) {
  TGifEncoder::Output(Code);
  if (FNextFree > FMaxCode || FJustCleared) {
    if (FJustCleared) {
      FWidthBits = FInitialWidth;
      FMaxCode = (1 << FWidthBits) - 1;
      FJustCleared = false;
    } else {
      ++FWidthBits;
      FMaxCode = FWidthBits >= 12 ? MaxCode : (1 << FWidthBits) - 1;
      if (FWidthBits > 12) FWidthBits = 12;
    }
  }
}

void TLZWEncoder::Clear() {
  TGifEncoder::Clear();
  FTable->Clear();
  FNextFree = FClearCode + 2;
}

void TLZWEncoder::Compress() {
  FTable = std::make_unique<THashTable>();
  Clear();
  CheckColor(Pixel());
  FPrefix = Pixel();
  while (NextPixel()) {
    uint8_t c = Pixel();
    CheckColor(c);
    uint32_t key = (uint32_t(FPrefix) << 8) | c;
    int code = FTable->Lookup(key);
    if (code >= 0) {
      FPrefix = code;
      continue;
    }
    Output(FPrefix);
    FPrefix = c;
    if (FNextFree > MaxCode - 2) {
      Clear();
    } else {
      FTable->Insert(key, FNextFree);
      ++FNextFree;
    }
  }
  Output(FPrefix);
  FTable.reset();
}

// --- Run-length encoder

int RunTriangleCost(int Count, int RunCodes) {
  int cost = 0;
  int64_t full = int64_t(RunCodes) * (RunCodes + 1) / 2;
  while (full > 0 && Count >= full) {
    cost += RunCodes;
    Count -= int(full);
  }
  if (Count > 0) {
    // The n with n(n+1) >= 2m > (n-1)n.
    int64_t m2 = 2 * int64_t(Count);
    int64_t n = 1;
    while (n * (n + 1) < m2) n *= 2;
    // Narrow down: the smallest n with n(n+1) >= 2m.
    int64_t lo = n / 2, hi = n;
    while (lo + 1 < hi) {
      int64_t mid = (lo + hi) / 2;
      if (mid * (mid + 1) >= m2)
        hi = mid;
      else
        lo = mid;
    }
    cost += int(hi);
  }
  return cost;
}

void TRLEEncoder::EmitCode(int Code) {
  FJustCleared = false;
  Output(Code);
  ++FCodesSinceClear;
  if (FCodesSinceClear == FGrowthCount) {
    FGrowthCount += 1 << FWidthBits;
    ++FWidthBits;
  }
  if (FCodesSinceClear >= FForcedClear) Clear();
}

void TRLEEncoder::Clear() {
  FGrowthCount = FInitialGrowthCount;
  FForcedClear = FInitialForcedClear;
  FCodesSinceClear = 0;
  FRunTableLength = 0;
  TGifEncoder::Clear();
  FWidthBits = FInitialWidth;
}

void TRLEEncoder::Compress() {
  FInitialGrowthCount = FClearCode - 1;
  FInitialForcedClear = FBitsPerPixel > 3 ? FClearCode - 2 : 9;
  FRunCodesAvailable = MaxCode - 1 - FBaseCode;
  Clear();
  CheckColor(Pixel());
  int color = Pixel();
  int run = 1;
  while (NextPixel()) {
    uint8_t c = Pixel();
    CheckColor(c);
    if (c == color) {
      ++run;
      continue;
    }
    FPrefix = color;
    FlushRun(run);
    color = c;
    run = 1;
  }
  FPrefix = color;
  FlushRun(run);
}

void TRLEEncoder::FlushRun(int Count) {
  if (Count == 1)
    EmitCode(FPrefix);
  else if (FJustCleared)
    FlushFromClear(Count);
  else if (FRunTableLength < 2 || FRunTableColor != FPrefix)
    FlushClearOrRepeat(Count);
  else
    FlushWithTable(Count);
}

void TRLEEncoder::RestoreForcedClear() {
  FForcedClear = FInitialForcedClear;
  if (FCodesSinceClear >= FForcedClear) Clear();
}

void TRLEEncoder::FlushFromClear(int Count) {
  FForcedClear = FRunCodesAvailable;
  FRunTableColor = FPrefix;
  int n = 1;
  while (Count > 0) {
    if (n == 1) {
      FRunTableLength = 1;
      EmitCode(FPrefix);
      --Count;
    } else if (Count >= n) {
      FRunTableLength = n;
      EmitCode(FBaseCode + n - 2);
      Count -= n;
    } else if (Count == 1) {
      ++FRunTableLength;
      EmitCode(FPrefix);
      Count = 0;
    } else {
      ++FRunTableLength;
      EmitCode(FBaseCode + Count - 2);
      Count = 0;
    }
    n = FCodesSinceClear == 0 ? 1 : n + 1;
  }
  RestoreForcedClear();
}

void TRLEEncoder::FlushClearOrRepeat(int Count) {
  if (1 + RunTriangleCost(Count, FRunCodesAvailable) < Count) {
    Clear();
    FlushFromClear(Count);
  } else {
    for (int i = 0; i < Count; ++i) EmitCode(FPrefix);
  }
}

void TRLEEncoder::FlushWithTable(int Count) {
  int repeats = Count / FRunTableLength;
  int leftover = Count % FRunTableLength;
  int extra = leftover > 0 ? 1 : 0;
  if (FCodesSinceClear + repeats + extra > FRunCodesAvailable) {
    repeats = FRunCodesAvailable - FCodesSinceClear;
    leftover = Count - repeats * FRunTableLength;
    extra = 1 + RunTriangleCost(leftover, FRunCodesAvailable);
  }
  if (1 + RunTriangleCost(Count, FRunCodesAvailable) < repeats + extra) {
    Clear();
    FlushFromClear(Count);
    return;
  }
  FForcedClear = FRunCodesAvailable;
  for (int i = 0; i < repeats; ++i) EmitCode(FBaseCode + FRunTableLength - 2);
  if (leftover > 0) {
    if (FJustCleared)
      FlushFromClear(leftover);
    else if (leftover == 1)
      EmitCode(FPrefix);
    else
      EmitCode(FBaseCode + leftover - 2);
  }
  RestoreForcedClear();
}
