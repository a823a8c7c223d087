#include "ui/EmfFormat.h"

#include <string>

#include "rtl/PictureLimit.h"

namespace {

constexpr uint32_t kSignature = 0x464D4520;  // " EMF"

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
int32_t LeInt(const uint8_t* p) { return static_cast<int32_t>(Le32(p)); }

[[noreturn]] void Bad(const std::string& Why) { throw EInvalidGraphic("Metafile is not valid: " + Why); }

std::string Num(uint64_t Value) { return std::to_string(Value); }

}  // namespace

std::string MetafileTooLargeText(uint64_t Bytes) {
  return "Metafile of " + Num(Bytes) + " bytes is too large (more than " + Num(MaxMetafileBytes) + ")";
}

TEmfInfo CheckEnhMetafile(const uint8_t* Data, size_t Size) {
  if (Size < EmfMinHeaderSize) Bad(Num(Size) + " bytes are too few for its header");
  if (Le32(Data) != EmfHeaderRecord || Le32(Data + 40) != kSignature) Bad("it has no enhanced metafile header");
  TEmfInfo Info;
  Info.Bytes = Le32(Data + 48);
  if (Info.Bytes > MaxMetafileBytes) throw EInvalidGraphic(MetafileTooLargeText(Info.Bytes));
  if (Info.Bytes > Size) Bad("its header claims " + Num(Info.Bytes) + " bytes, the file holds " + Num(Size));
  const uint32_t HeaderSize = Le32(Data + 4);
  if (HeaderSize < EmfMinHeaderSize || HeaderSize % 4 || HeaderSize > Info.Bytes)
    Bad("its header record claims " + Num(HeaderSize) + " bytes");
  Info.FrameLeft = LeInt(Data + 24);
  Info.FrameTop = LeInt(Data + 28);
  Info.FrameRight = LeInt(Data + 32);
  Info.FrameBottom = LeInt(Data + 36);
  // The header is record 1; every record, the header too, is a type and
  // a size followed by the size's bytes.
  uint64_t At = 0;
  for (uint32_t Record = 1;; ++Record) {
    if (At + 8 > Info.Bytes) Bad("its records end at offset " + Num(At) + " without the end-of-file record");
    const uint32_t Type = Le32(Data + At), RecordSize = Le32(Data + At + 4);
    const std::string Where = "record " + Num(Record) + " at offset " + Num(At);
    if (RecordSize < 8 || RecordSize % 4)
      Bad(Where + " has size " + Num(RecordSize) + " (at least 8 and a multiple of 4)");
    if (At + RecordSize > Info.Bytes)
      Bad(Where + " of " + Num(RecordSize) + " bytes runs past the metafile's end (" + Num(Info.Bytes) + " bytes)");
    At += RecordSize;
    if (Type == EmfEndOfFileRecord) {
      Info.Records = Record;
      return Info;
    }
  }
}

void EmfFrameSize(const TEmfInfo& Info, int32_t PixelsPerInch, int32_t& Width, int32_t& Height) {
  const int64_t Across = int64_t{Info.FrameRight} - Info.FrameLeft;
  const int64_t Down = int64_t{Info.FrameBottom} - Info.FrameTop;
  if (Across < 0 || Down < 0)
    throw EInvalidGraphic("Metafile is not valid: its frame is reversed (left " + std::to_string(Info.FrameLeft) +
                          ", top " + std::to_string(Info.FrameTop) + ", right " + std::to_string(Info.FrameRight) +
                          ", bottom " + std::to_string(Info.FrameBottom) + ")");
  // The frame is in hundredths of a millimetre, 2540 to the inch; both
  // extents below 2^32 and the resolution below 2^31 keep this in 64 bits.
  const uint64_t Ppi = PixelsPerInch > 0 ? static_cast<uint64_t>(PixelsPerInch) : 0;
  const int64_t W = static_cast<int64_t>((static_cast<uint64_t>(Across) * Ppi + 1270) / 2540);
  const int64_t H = static_cast<int64_t>((static_cast<uint64_t>(Down) * Ppi + 1270) / 2540);
  // A frame of no height still may not be wider than any picture.
  if (!PictureSizeAllowed(W, H) || W > MaxPicturePixels || H > MaxPicturePixels)
    throw EInvalidGraphic("Metafile is not valid: its frame of " + std::to_string(W) + " x " + std::to_string(H) +
                          " pixels is too large (more than " + std::to_string(MaxPicturePixels) + ")");
  Width = static_cast<int32_t>(W);
  Height = static_cast<int32_t>(H);
}
