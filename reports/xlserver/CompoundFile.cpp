#include "reports/xlserver/CompoundFile.h"

#include <cstring>

namespace {

constexpr uint32_t kSectorSize = 512;
constexpr uint32_t kMiniSectorSize = 64;
constexpr uint32_t kMiniStreamCutoff = 4096;
constexpr uint32_t kEntriesPerFatSector = kSectorSize / 4;
constexpr uint32_t kHeaderDifatEntries = 109;
// The last entry of a DIFAT sector links to the next one.
constexpr uint32_t kEntriesPerDifatSector = kEntriesPerFatSector - 1;
constexpr uint32_t kDirEntrySize = 128;

constexpr uint32_t DIFSECT = 0xFFFFFFFC;
constexpr uint32_t FATSECT = 0xFFFFFFFD;
constexpr uint32_t ENDOFCHAIN = 0xFFFFFFFE;
constexpr uint32_t FREESECT = 0xFFFFFFFF;
constexpr uint32_t NOSTREAM = 0xFFFFFFFF;
// Sector numbers from 0xFFFFFFFA on are reserved values.
constexpr uint64_t kMaxSectors = 0xFFFFFFFA;

uint64_t CeilDiv(uint64_t a, uint64_t b) { return (a + b - 1) / b; }

void Put16(std::vector<uint8_t>& Out, size_t At, uint16_t V) {
  Out[At] = static_cast<uint8_t>(V);
  Out[At + 1] = static_cast<uint8_t>(V >> 8);
}

void Put32(std::vector<uint8_t>& Out, size_t At, uint32_t V) {
  for (int i = 0; i < 4; ++i) Out[At + i] = static_cast<uint8_t>(V >> (8 * i));
}

// One 128-byte directory entry.
void PutDirEntry(std::vector<uint8_t>& Out, size_t At, const std::u16string& Name, uint8_t Type,
                 uint32_t Child, uint32_t Start, uint64_t Size) {
  for (size_t i = 0; i < Name.size(); ++i) Put16(Out, At + 2 * i, static_cast<uint16_t>(Name[i]));
  Put16(Out, At + 64, static_cast<uint16_t>(2 * (Name.size() + 1)));  // with its terminator
  Out[At + 66] = Type;
  Out[At + 67] = 1;  // black: a tree of one node per level is a valid red-black tree
  Put32(Out, At + 68, NOSTREAM);
  Put32(Out, At + 72, NOSTREAM);
  Put32(Out, At + 76, Child);
  Put32(Out, At + 116, Start);
  Put32(Out, At + 120, static_cast<uint32_t>(Size));  // version 3: the high half stays zero
}

}  // namespace

std::vector<uint8_t> BuildCompoundFile(const std::u16string& Name, const std::vector<uint8_t>& Stream) {
  if (Name.empty() || Name.size() > 31)
    throw ECompoundFileError("A stream name has 1 to 31 characters");
  for (char16_t c : Name)
    if (c == u'/' || c == u'\\' || c == u':' || c == u'!' || c == 0)
      throw ECompoundFileError("A stream name may not hold '/', '\\', ':', '!' or NUL");

  const uint64_t StreamSize = Stream.size();
  if (StreamSize > 0xFFFFFFFFull) throw ECompoundFileError("The stream is too large for a compound file");

  const bool InMiniStream = StreamSize < kMiniStreamCutoff;
  const uint64_t MiniSectors = InMiniStream ? CeilDiv(StreamSize, kMiniSectorSize) : 0;
  const uint64_t MiniFatSectors = CeilDiv(MiniSectors * 4, kSectorSize);
  const uint64_t MiniStreamSectors = CeilDiv(MiniSectors * kMiniSectorSize, kSectorSize);
  const uint64_t DataSectors = InMiniStream ? 0 : CeilDiv(StreamSize, kSectorSize);
  const uint64_t DirSectors = 1;
  const uint64_t OtherSectors = DirSectors + MiniFatSectors + MiniStreamSectors + DataSectors;

  // The FAT covers every sector, its own and the DIFAT's included.
  uint64_t FatSectors = 1, DifatSectors = 0;
  for (;;) {
    DifatSectors = FatSectors > kHeaderDifatEntries
                       ? CeilDiv(FatSectors - kHeaderDifatEntries, kEntriesPerDifatSector)
                       : 0;
    const uint64_t Needed = CeilDiv(OtherSectors + FatSectors + DifatSectors, kEntriesPerFatSector);
    if (Needed <= FatSectors) break;
    FatSectors = Needed;
  }

  // Sector order: FAT, DIFAT, directory, mini FAT, mini stream, stream.
  const uint64_t DifatStart = FatSectors;
  const uint64_t DirStart = DifatStart + DifatSectors;
  const uint64_t MiniFatStart = DirStart + DirSectors;
  const uint64_t MiniStreamStart = MiniFatStart + MiniFatSectors;
  const uint64_t DataStart = MiniStreamStart + MiniStreamSectors;
  const uint64_t TotalSectors = DataStart + DataSectors;
  if (TotalSectors >= kMaxSectors) throw ECompoundFileError("The stream is too large for a compound file");

  std::vector<uint8_t> Out((TotalSectors + 1) * kSectorSize, 0);
  auto SectorAt = [](uint64_t Sector) { return static_cast<size_t>((Sector + 1) * kSectorSize); };

  // Header.
  static const uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::memcpy(Out.data(), kSignature, sizeof kSignature);
  Put16(Out, 0x18, 0x003E);  // minor version
  Put16(Out, 0x1A, 0x0003);  // major version 3: 512-byte sectors
  Put16(Out, 0x1C, 0xFFFE);  // little-endian
  Put16(Out, 0x1E, 9);       // sector size 2^9
  Put16(Out, 0x20, 6);       // mini sector size 2^6
  Put32(Out, 0x2C, static_cast<uint32_t>(FatSectors));
  Put32(Out, 0x30, static_cast<uint32_t>(DirStart));
  Put32(Out, 0x38, kMiniStreamCutoff);
  Put32(Out, 0x3C, MiniFatSectors ? static_cast<uint32_t>(MiniFatStart) : ENDOFCHAIN);
  Put32(Out, 0x40, static_cast<uint32_t>(MiniFatSectors));
  Put32(Out, 0x44, DifatSectors ? static_cast<uint32_t>(DifatStart) : ENDOFCHAIN);
  Put32(Out, 0x48, static_cast<uint32_t>(DifatSectors));

  // DIFAT: the FAT sectors' numbers, the first 109 in the header.
  for (uint64_t i = 0; i < kHeaderDifatEntries; ++i)
    Put32(Out, 0x4C + 4 * i, i < FatSectors ? static_cast<uint32_t>(i) : FREESECT);
  for (uint64_t d = 0; d < DifatSectors; ++d) {
    const size_t At = SectorAt(DifatStart + d);
    for (uint64_t i = 0; i < kEntriesPerDifatSector; ++i) {
      const uint64_t Fat = kHeaderDifatEntries + d * kEntriesPerDifatSector + i;
      Put32(Out, At + 4 * i, Fat < FatSectors ? static_cast<uint32_t>(Fat) : FREESECT);
    }
    Put32(Out, At + 4 * kEntriesPerDifatSector,
          d + 1 < DifatSectors ? static_cast<uint32_t>(DifatStart + d + 1) : ENDOFCHAIN);
  }

  // FAT.
  auto SetFat = [&](uint64_t Sector, uint32_t Value) {
    const size_t At = SectorAt(Sector / kEntriesPerFatSector) + 4 * (Sector % kEntriesPerFatSector);
    Put32(Out, At, Value);
  };
  auto Chain = [&](uint64_t Start, uint64_t Count) {
    for (uint64_t i = 0; i < Count; ++i)
      SetFat(Start + i, i + 1 < Count ? static_cast<uint32_t>(Start + i + 1) : ENDOFCHAIN);
  };
  for (uint64_t s = 0; s < FatSectors * kEntriesPerFatSector; ++s) SetFat(s, FREESECT);
  for (uint64_t s = 0; s < FatSectors; ++s) SetFat(s, FATSECT);
  for (uint64_t s = 0; s < DifatSectors; ++s) SetFat(DifatStart + s, DIFSECT);
  Chain(DirStart, DirSectors);
  Chain(MiniFatStart, MiniFatSectors);
  Chain(MiniStreamStart, MiniStreamSectors);
  Chain(DataStart, DataSectors);

  // Mini FAT: one chain over the mini sectors, the rest free.
  if (MiniFatSectors) {
    const size_t At = SectorAt(MiniFatStart);
    for (uint64_t i = 0; i < MiniFatSectors * kEntriesPerFatSector; ++i)
      Put32(Out, At + 4 * i,
            i + 1 < MiniSectors ? static_cast<uint32_t>(i + 1) : (i + 1 == MiniSectors ? ENDOFCHAIN : FREESECT));
  }

  // Directory: the root storage (owner of the mini stream), the stream,
  // and free entries.
  const size_t Dir = SectorAt(DirStart);
  for (uint32_t e = 2; e < kSectorSize / kDirEntrySize; ++e)
    for (uint32_t f : {68u, 72u, 76u}) Put32(Out, Dir + e * kDirEntrySize + f, NOSTREAM);
  PutDirEntry(Out, Dir, u"Root Entry", 5, 1, MiniStreamSectors ? static_cast<uint32_t>(MiniStreamStart) : ENDOFCHAIN,
              MiniSectors * kMiniSectorSize);
  uint32_t StreamStart = ENDOFCHAIN;
  if (StreamSize) StreamStart = InMiniStream ? 0 : static_cast<uint32_t>(DataStart);
  PutDirEntry(Out, Dir + kDirEntrySize, Name, 2, NOSTREAM, StreamStart, StreamSize);

  if (StreamSize)
    std::memcpy(Out.data() + SectorAt(InMiniStream ? MiniStreamStart : DataStart), Stream.data(), Stream.size());
  return Out;
}
