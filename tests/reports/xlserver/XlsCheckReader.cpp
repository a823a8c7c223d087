#include "XlsCheckReader.h"

#include <cstring>
#include <set>
#include <stdexcept>

namespace {

struct TBad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void Require(bool Ok, const std::string& What) {
  if (!Ok) throw TBad(What);
}

uint16_t Get16(const std::vector<uint8_t>& B, size_t At) {
  Require(At + 2 <= B.size(), "read past the end");
  return static_cast<uint16_t>(B[At] | (B[At + 1] << 8));
}

uint32_t Get32(const std::vector<uint8_t>& B, size_t At) {
  return static_cast<uint32_t>(Get16(B, At)) | (static_cast<uint32_t>(Get16(B, At + 2)) << 16);
}

constexpr uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSect = 0xFFFFFFFD, kDifSect = 0xFFFFFFFC;

struct TCfb {
  const std::vector<uint8_t>& File;
  uint32_t SectorCount = 0;
  std::vector<uint32_t> Fat;
  std::vector<int> Owner;  // which chain uses each sector: 0 none

  explicit TCfb(const std::vector<uint8_t>& F) : File(F) {}

  size_t SectorAt(uint32_t S) const {
    Require(S < SectorCount, "sector number past the end of the file");
    return (static_cast<size_t>(S) + 1) * 512;
  }

  void Claim(uint32_t S, int Chain) {
    Require(S < SectorCount, "sector number past the end of the file");
    Require(Owner[S] == 0, "a sector belongs to two chains");
    Owner[S] = Chain;
  }

  // Follows a FAT chain of exactly Count sectors.
  std::vector<uint32_t> Chain(uint32_t Start, uint64_t Count, int Id) {
    std::vector<uint32_t> Sectors;
    uint32_t S = Start;
    for (uint64_t i = 0; i < Count; ++i) {
      Require(S < Fat.size() && S < SectorCount, "chain leaves the file");
      Claim(S, Id);
      Sectors.push_back(S);
      S = Fat[S];
    }
    Require(Count == 0 ? Start == kEnd : S == kEnd, "chain is not ended where its size ends");
    return Sectors;
  }
};

}  // namespace

bool ReadCompoundStream(const std::vector<uint8_t>& File, const std::u16string& Name, std::vector<uint8_t>& Stream,
                        TXlsReadBook& Info, std::string& Error) {
  try {
    static const uint8_t kSig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    Require(File.size() >= 512 && std::memcmp(File.data(), kSig, 8) == 0, "no compound file signature");
    Require(File.size() % 512 == 0, "file size is not whole sectors");
    Require(Get16(File, 0x1A) == 3 && Get16(File, 0x1C) == 0xFFFE, "not version 3, little-endian");
    Require(Get16(File, 0x1E) == 9 && Get16(File, 0x20) == 6, "sector sizes are not 512 and 64");
    Require(Get32(File, 0x28) == 0, "version 3 has no directory sector count");
    Require(Get32(File, 0x38) == 4096, "mini stream cutoff is not 4096");
    for (size_t i = 8; i < 0x18; ++i) Require(File[i] == 0, "header CLSID is not zero");
    TCfb C(File);
    C.SectorCount = static_cast<uint32_t>(File.size() / 512 - 1);
    C.Owner.assign(C.SectorCount, 0);
    const uint32_t FatCount = Get32(File, 0x2C);
    const uint32_t DifatCount = Get32(File, 0x48);
    Info.DifatSectors = DifatCount;

    // DIFAT: FAT sector numbers from the header, then the DIFAT chain.
    std::vector<uint32_t> FatSectors;
    for (uint32_t i = 0; i < 109; ++i) {
      const uint32_t S = Get32(File, 0x4C + 4 * i);
      if (i < FatCount)
        FatSectors.push_back(S);
      else
        Require(S == kFree, "unused header DIFAT entry is not free");
    }
    uint32_t D = Get32(File, 0x44);
    std::vector<uint32_t> DifatList;
    for (uint32_t d = 0; d < DifatCount; ++d) {
      const size_t At = C.SectorAt(D);
      DifatList.push_back(D);
      for (uint32_t i = 0; i < 127; ++i) {
        const uint32_t S = Get32(File, At + 4 * i);
        if (FatSectors.size() < FatCount)
          FatSectors.push_back(S);
        else
          Require(S == kFree, "unused DIFAT entry is not free");
      }
      D = Get32(File, At + 508);
    }
    Require(D == kEnd, "DIFAT chain is not ended");
    Require(FatSectors.size() == FatCount, "DIFAT lists fewer FAT sectors than the header counts");
    Require(static_cast<uint64_t>(FatCount) * 128 >= C.SectorCount, "FAT does not cover the file");
    for (uint32_t S : FatSectors) {
      const size_t At = C.SectorAt(S);
      for (uint32_t i = 0; i < 128; ++i) C.Fat.push_back(Get32(File, At + 4 * i));
    }
    for (uint32_t S : FatSectors) {
      Require(C.Fat[S] == kFatSect, "a FAT sector is not marked as one");
      C.Claim(S, 1);
    }
    for (uint32_t S : DifatList) {
      Require(C.Fat[S] == kDifSect, "a DIFAT sector is not marked as one");
      C.Claim(S, 2);
    }
    for (size_t S = C.SectorCount; S < C.Fat.size(); ++S) Require(C.Fat[S] == kFree, "FAT entry past the file is used");

    // Directory: one sector here (four entries).
    const uint32_t DirStart = Get32(File, 0x30);
    Require(C.Fat[DirStart] == kEnd, "directory is longer than the one sector expected");
    const std::vector<uint32_t> Dir = C.Chain(DirStart, 1, 3);
    const size_t Root = C.SectorAt(Dir[0]);
    auto EntryName = [&](size_t At) {
      const uint16_t Len = Get16(File, At + 64);
      Require(Len >= 2 && Len <= 64 && Len % 2 == 0, "bad directory name length");
      std::u16string N;
      for (size_t i = 0; i + 1 < Len / 2u; ++i) N += static_cast<char16_t>(Get16(File, At + 2 * i));
      Require(Get16(File, At + Len - 2) == 0, "directory name is not terminated");
      return N;
    };
    Require(File[Root + 66] == 5 && EntryName(Root) == u"Root Entry", "first entry is not the root");
    const uint32_t Child = Get32(File, Root + 76);
    Require(Child >= 1 && Child < 4, "root has no child in the directory sector");
    const size_t Entry = Root + 128 * Child;
    Require(File[Entry + 66] == 2 && EntryName(Entry) == Name, "root's child is not the stream");
    Require(Get32(File, Entry + 68) == 0xFFFFFFFF && Get32(File, Entry + 72) == 0xFFFFFFFF, "stream has siblings");
    Require(Get32(File, Entry + 124) == 0, "version 3 stream size has a high half");
    for (uint32_t e = 0; e < 4; ++e) {
      if (e == 0 || e == Child) continue;
      const size_t At = Root + 128 * e;
      Require(File[At + 66] == 0 && Get32(File, At + 68) == 0xFFFFFFFF && Get32(File, At + 76) == 0xFFFFFFFF,
              "free directory entry is not empty");
    }
    const uint32_t Size = Get32(File, Entry + 120);
    const uint32_t Start = Get32(File, Entry + 116);
    Stream.clear();
    if (Size < 4096) {
      Info.MiniStream = true;
      const uint32_t MiniCount = (Size + 63) / 64;
      const uint32_t RootSize = Get32(File, Root + 120);
      Require(RootSize == MiniCount * 64u, "mini stream size is not its sectors");
      const uint32_t MiniFatCount = Get32(File, 0x40);
      Require(MiniFatCount == (MiniCount * 4 + 511) / 512, "mini FAT sector count");
      const std::vector<uint32_t> MiniFatSectors = C.Chain(MiniFatCount ? Get32(File, 0x3C) : kEnd, MiniFatCount, 4);
      std::vector<uint32_t> MiniFat;
      for (uint32_t S : MiniFatSectors)
        for (uint32_t i = 0; i < 128; ++i) MiniFat.push_back(Get32(File, C.SectorAt(S) + 4 * i));
      const std::vector<uint32_t> Container =
          C.Chain(Get32(File, Root + 116), (static_cast<uint64_t>(RootSize) + 511) / 512, 5);
      uint32_t M = Start;
      for (uint32_t i = 0; i < MiniCount; ++i) {
        Require(M < MiniCount, "mini chain leaves the mini stream");
        const size_t At = C.SectorAt(Container[M / 8]) + (M % 8) * 64;
        const size_t Take = std::min<size_t>(64, Size - Stream.size());
        Stream.insert(Stream.end(), File.begin() + At, File.begin() + At + Take);
        M = MiniFat[M];
      }
      Require(MiniCount == 0 ? Start == kEnd : M == kEnd, "mini chain is not ended where the stream ends");
    } else {
      Require(Get32(File, 0x40) == 0 && Get32(File, Root + 120) == 0, "mini stream without small streams");
      for (uint32_t S : C.Chain(Start, (static_cast<uint64_t>(Size) + 511) / 512, 6)) {
        const size_t At = C.SectorAt(S);
        const size_t Take = std::min<size_t>(512, Size - Stream.size());
        Stream.insert(Stream.end(), File.begin() + At, File.begin() + At + Take);
      }
    }
    for (uint32_t S = 0; S < C.SectorCount; ++S) Require(C.Owner[S] != 0, "a sector belongs to no chain");
    return true;
  } catch (const TBad& E) {
    Error = E.what();
    return false;
  }
}

namespace {

struct TRecord {
  uint16_t Type;
  size_t Pos;  // stream position of the header
  std::vector<uint8_t> Data;
};

// Records from Pos up to and including EOF.
std::vector<TRecord> Substream(const std::vector<uint8_t>& S, size_t Pos) {
  std::vector<TRecord> Out;
  for (;;) {
    Require(Pos + 4 <= S.size(), "substream runs past the stream without EOF");
    TRecord R{Get16(S, Pos), Pos, {}};
    const uint16_t Len = Get16(S, Pos + 2);
    Require(Len <= 8224, "record longer than 8224 bytes");
    Require(Pos + 4 + Len <= S.size(), "record runs past the stream");
    R.Data.assign(S.begin() + Pos + 4, S.begin() + Pos + 4 + Len);
    Pos += 4 + Len;
    Out.push_back(std::move(R));
    if (Out.back().Type == 0x000A) return Out;
  }
}

// The shared string table: strings and where each begins.
struct TSstReader {
  const std::vector<TRecord>& Recs;
  size_t Rec, At = 0;
  explicit TSstReader(const std::vector<TRecord>& R, size_t First) : Recs(R), Rec(First) {}
  size_t Left() const { return Recs[Rec].Data.size() - At; }
  bool NextContinue() {
    if (Rec + 1 < Recs.size() && Recs[Rec + 1].Type == 0x003C) {
      ++Rec;
      At = 0;
      return true;
    }
    return false;
  }
};

std::u16string ShortString(const std::vector<uint8_t>& D, size_t At) {
  Require(At + 2 <= D.size(), "short string header");
  const uint8_t Count = D[At];
  const bool Wide = D[At + 1] & 1;
  Require((D[At + 1] & ~1) == 0, "short string flags");
  Require(At + 2 + Count * (Wide ? 2u : 1u) == D.size(), "short string does not end the record");
  std::u16string S;
  for (size_t i = 0; i < Count; ++i) S += Wide ? static_cast<char16_t>(Get16(D, At + 2 + 2 * i)) : D[At + 2 + i];
  return S;
}

}  // namespace

bool ReadXlsFile(const std::vector<uint8_t>& File, TXlsReadBook& Book, std::string& Error) {
  std::vector<uint8_t> S;
  if (!ReadCompoundStream(File, u"Workbook", S, Book, Error)) return false;
  try {
    const std::vector<TRecord> G = Substream(S, 0);
    Require(G[0].Type == 0x0809 && Get16(G[0].Data, 0) == 0x0600 && Get16(G[0].Data, 2) == 0x0005,
            "globals do not start with a BIFF8 globals BOF");
    std::vector<std::pair<uint32_t, std::u16string>> Bound;
    std::vector<std::u16string> Strings;
    std::set<uint32_t> StringStarts;  // stream positions
    std::map<uint32_t, uint16_t> StringOffsets;
    bool SawCodePage = false, SawWindow1 = false, SawSst = false, SawExt = false;
    size_t Xfs = 0;
    for (size_t r = 0; r < G.size(); ++r) {
      const TRecord& R = G[r];
      switch (R.Type) {
        case 0x0042:
          Require(Get16(R.Data, 0) == 1200, "code page is not UTF-16");
          SawCodePage = true;
          break;
        case 0x003D:
          Book.ActiveSheet = Get16(R.Data, 10);
          SawWindow1 = true;
          break;
        case 0x00E0:
          Require(R.Data.size() == 20, "XF is not 20 bytes");
          ++Xfs;
          break;
        case 0x0085:
          Require(R.Data.size() >= 8 && R.Data[5] == 0, "sheet is not a worksheet");
          Bound.emplace_back(Get32(R.Data, 0), ShortString(R.Data, 6));
          break;
        case 0x00FC: {
          Require(!SawSst, "two string tables");
          SawSst = true;
          Book.SstTotal = Get32(R.Data, 0);
          Book.SstUnique = Get32(R.Data, 4);
          TSstReader Rd(G, r);
          Rd.At = 8;
          for (uint32_t i = 0; i < Book.SstUnique; ++i) {
            if (Rd.Left() == 0) Require(Rd.NextContinue(), "string table ends early");
            Require(Rd.Left() >= 3, "a string's header straddles records");
            const std::vector<uint8_t>& D = G[Rd.Rec].Data;
            StringStarts.insert(static_cast<uint32_t>(G[Rd.Rec].Pos + 4 + Rd.At));
            StringOffsets[static_cast<uint32_t>(G[Rd.Rec].Pos + 4 + Rd.At)] = static_cast<uint16_t>(4 + Rd.At);
            const uint16_t Count = Get16(D, Rd.At);
            uint8_t Flags = D[Rd.At + 2];
            Require((Flags & ~1) == 0, "string flags other than the high byte");
            Rd.At += 3;
            std::u16string Str;
            Str.reserve(Count);
            while (Str.size() < Count) {
              if (Rd.Left() == 0) {
                Require(Rd.NextContinue(), "string runs past the string table");
                Flags = G[Rd.Rec].Data[0];
                Require((Flags & ~1) == 0, "continued string flags");
                Rd.At = 1;
              }
              const uint8_t* C = G[Rd.Rec].Data.data();
              const size_t CharSize = (Flags & 1) ? 2 : 1;
              const size_t Take = std::min<size_t>(Count - Str.size(), Rd.Left() / CharSize);
              Require(Take > 0, "a character straddles records");
              for (size_t k = 0; k < Take; ++k, Rd.At += CharSize)
                Str += CharSize == 2 ? static_cast<char16_t>(C[Rd.At] | (C[Rd.At + 1] << 8)) : C[Rd.At];
            }
            Strings.push_back(std::move(Str));
          }
          Require(Rd.Left() == 0 && !(Rd.Rec + 1 < G.size() && G[Rd.Rec + 1].Type == 0x003C),
                  "bytes left after the string table");
          for (size_t k = r + 1; k < G.size() && G[k].Type == 0x003C; ++k) ++Book.ContinueRecords;
          break;
        }
        case 0x00FF: {
          Require(SawSst && !SawExt, "string index without a string table");
          SawExt = true;
          const uint16_t PerBucket = Get16(R.Data, 0);
          Require(PerBucket >= 8, "fewer than 8 strings per bucket");
          const size_t Buckets = (R.Data.size() - 2) / 8;
          Require(R.Data.size() == 2 + 8 * Buckets, "string index size");
          Require(Buckets == std::min<size_t>((Book.SstUnique + PerBucket - 1) / PerBucket, 1027), "bucket count");
          std::vector<uint32_t> Starts(StringStarts.begin(), StringStarts.end());
          for (size_t b = 0; b < Buckets; ++b) {
            const uint32_t Pos = Get32(R.Data, 2 + 8 * b);
            Require(Pos == Starts[b * PerBucket], "bucket does not point at its first string");
            Require(Get16(R.Data, 6 + 8 * b) == StringOffsets[Pos], "bucket offset in its record");
          }
          break;
        }
        default:
          break;
      }
    }
    Require(SawCodePage && SawWindow1 && SawSst && SawExt, "globals lack a required record");
    Require(Xfs >= 16, "fewer than 16 XF records");
    Require(Strings.size() == Book.SstUnique, "string count");
    Require(!Bound.empty() && Book.ActiveSheet < Bound.size(), "no sheets, or the shown sheet is not one");

    uint32_t Refs = 0;
    size_t Expected = G.back().Pos + 4 + G.back().Data.size();
    for (const auto& [Offset, Name] : Bound) {
      Require(Offset == Expected, "sheet offset is not where the previous substream ends");
      const std::vector<TRecord> W = Substream(S, Offset);
      Require(W[0].Type == 0x0809 && Get16(W[0].Data, 2) == 0x0010, "sheet offset does not point at a worksheet BOF");
      TXlsReadSheet Sheet;
      Sheet.Name = Name;
      uint32_t Dim[4] = {0, 0, 0, 0};
      bool SawDim = false, SawWindow2 = false;
      for (const TRecord& R : W) {
        if (R.Type == 0x0200) {
          Require(!SawDim && Sheet.Cells.empty(), "dimensions after cells");
          SawDim = true;
          Dim[0] = Get32(R.Data, 0), Dim[1] = Get32(R.Data, 4), Dim[2] = Get16(R.Data, 8), Dim[3] = Get16(R.Data, 10);
        } else if (R.Type == 0x00FD) {
          Require(SawDim && !SawWindow2, "cell outside the cell block");
          const uint32_t Row = Get16(R.Data, 0), Col = Get16(R.Data, 2), Index = Get32(R.Data, 6);
          Require(Index < Strings.size(), "cell refers past the string table");
          Require(Sheet.Cells.empty() || Sheet.Cells.rbegin()->first < std::make_pair(Row, Col), "cells out of order");
          Sheet.Cells[{Row, Col}] = Strings[Index];
          ++Refs;
        } else if (R.Type == 0x023E) {
          SawWindow2 = true;
          const bool Selected = Get16(R.Data, 0) & 0x0200;
          Require(Selected == (Book.Sheets.size() == Book.ActiveSheet), "only the shown sheet is selected");
        }
      }
      Require(SawDim && SawWindow2, "sheet lacks dimensions or its window");
      if (Sheet.Cells.empty()) {
        Require(Dim[0] == 0 && Dim[1] == 0 && Dim[2] == 0 && Dim[3] == 0, "empty sheet with a used range");
      } else {
        uint32_t R0 = UINT32_MAX, R1 = 0, C0 = UINT32_MAX, C1 = 0;
        for (const auto& [Cell, Text] : Sheet.Cells) {
          R0 = std::min(R0, Cell.first), R1 = std::max(R1, Cell.first + 1);
          C0 = std::min(C0, Cell.second), C1 = std::max(C1, Cell.second + 1);
        }
        Require(Dim[0] == R0 && Dim[1] == R1 && Dim[2] == C0 && Dim[3] == C1, "used range does not fit the cells");
      }
      Expected = W.back().Pos + 4 + W.back().Data.size();
      Book.Sheets.push_back(std::move(Sheet));
    }
    Require(Expected == S.size(), "bytes after the last substream");
    Require(Refs == Book.SstTotal, "string table total is not the cell count");
    return true;
  } catch (const TBad& E) {
    Error = E.what();
    return false;
  }
}
