#include "services/PEFileInfo.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>

#include "rtl/Errors.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"

// The sanitizer builds learn which bytes of a window the file filled.
#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(Addr, Size) ((void)(Addr), (void)(Size))
#define ASAN_UNPOISON_MEMORY_REGION(Addr, Size) ((void)(Addr), (void)(Size))
#endif

namespace {

constexpr uint16_t MagicPE32Plus = 0x20B;
constexpr size_t MaxModuleName = 1024;
constexpr size_t MaxFunctionName = 256;

void AppendDecimal(std::string& S, uint64_t Value) {
  char Digits[20];
  const auto End = std::to_chars(Digits, Digits + sizeof Digits, Value).ptr;
  S.append(Digits, End);
}

}  // namespace

// Reads at absolute offsets through a few cached windows, so the many
// small reads of thunks and names cost few system calls. A read past the
// end gives only the bytes that exist.
class TPEFileInfo::TReader {
 public:
  explicit TReader(TStream& S) : FStream(S) {
    const int64_t Size = S.Size();
    FSize = Size > 0 ? static_cast<uint64_t>(Size) : 0;
    FWindows.reserve(WindowCount);
  }
  ~TReader() {
    for (TWindow& W : FWindows) {
      ASAN_UNPOISON_MEMORY_REGION(W.Bytes.get(), WindowSize);
      if (SpareBuffers.size() < WindowCount) SpareBuffers.push_back(std::move(W.Bytes));
    }
  }
  TReader(const TReader&) = delete;
  TReader& operator=(const TReader&) = delete;
  uint64_t Size() const { return FSize; }

  size_t ReadAt(uint64_t Offset, void* Buffer, size_t Count) {
    auto* Out = static_cast<uint8_t*>(Buffer);
    size_t Done = 0;
    while (Done < Count) {
      size_t N = 0;
      const uint8_t* Run = RunAt(Offset + Done, N);
      if (!Run) break;
      N = std::min(N, Count - Done);
      // Most reads are a field of a few bytes: no call to the C library.
      if (N <= 8) {
        for (size_t i = 0; i < N; ++i) Out[Done + i] = Run[i];
      } else {
        std::memcpy(Out + Done, Run, N);
      }
      Done += N;
    }
    return Done;
  }
  // Values that do not lie wholly inside the file read as zero.
  uint64_t U(uint64_t Offset, size_t Width) {
    size_t N = 0;
    const uint8_t* P = RunAt(Offset, N);
    uint8_t B[8];
    if (!P || N < Width) {
      // Across the edge of a window, or not all there.
      for (size_t i = 0; i < Width; ++i) {
        const uint8_t* At = RunAt(Offset + i, N);
        if (!At) return 0;
        B[i] = *At;
      }
      P = B;
    }
    uint64_t V = 0;
    for (size_t i = Width; i-- > 0;) V = V << 8 | P[i];
    return V;
  }
  uint8_t U8(uint64_t Offset) { return static_cast<uint8_t>(U(Offset, 1)); }
  uint16_t U16(uint64_t Offset) { return static_cast<uint16_t>(U(Offset, 2)); }
  uint32_t U32(uint64_t Offset) { return static_cast<uint32_t>(U(Offset, 4)); }
  uint64_t U64(uint64_t Offset) { return U(Offset, 8); }
  bool Inside(uint64_t Offset, uint64_t Count) const { return Offset <= FSize && Count <= FSize - Offset; }

  // A zero-terminated text of at most Max bytes; ends at the end of file.
  std::string Text(uint64_t Offset, size_t Max) {
    std::string S;
    AppendText(S, Offset, Max);
    return S;
  }
  // The same added to S. Taken a window's run at a time: names are most of
  // what a file's lists read.
  void AppendText(std::string& S, uint64_t Offset, size_t Max) {
    size_t Done = 0;
    while (Done < Max) {
      size_t N = 0;
      const char* Run = reinterpret_cast<const char*>(RunAt(Offset + Done, N));
      if (!Run) break;
      N = std::min(N, Max - Done);
      if (const void* End = std::memchr(Run, 0, N)) {
        S.append(Run, static_cast<const char*>(End));
        break;
      }
      S.append(Run, N);
      Done += N;
    }
  }

 private:
  // The reads of one file hop between a few places (the headers, the
  // import names, the thunks, the resource directory and its data): a few
  // small windows kept by last use serve them without reading the same
  // bytes again and again.
  static constexpr size_t WindowSize = 16 * 1024;
  static constexpr size_t WindowCount = 8;
  struct TWindow {
    uint64_t Start = 0;
    uint64_t LastUse = 0;
    size_t Length = 0;  // bytes read into Bytes
    std::unique_ptr<uint8_t[]> Bytes;
  };
  // The window buffers of the thread's finished readers, taken again by
  // its next one: handed back to the heap after every file, they made
  // Wine's heap give their pages back to the system and fault them in
  // again for the next file.
  static thread_local std::vector<std::unique_ptr<uint8_t[]>> SpareBuffers;

  // The bytes of the file from At to the end of its window (N of them);
  // nullptr when none can be read there.
  const uint8_t* RunAt(uint64_t At, size_t& N) {
    if (At >= FSize) return nullptr;
    TWindow* W = FLast;
    if (W && At - W->Start < W->Length) W->LastUse = ++FUses;
    else W = WindowOf(At);
    if (!W || At - W->Start >= W->Length) return nullptr;
    N = static_cast<size_t>(std::min<uint64_t>(W->Length - (At - W->Start), FSize - At));
    return W->Bytes.get() + (At - W->Start);
  }

  TWindow* WindowOf(uint64_t At) {
    const uint64_t Start = At & ~static_cast<uint64_t>(WindowSize - 1);
    TWindow* Oldest = nullptr;
    for (TWindow& W : FWindows) {
      if (W.Start == Start && W.Length) {
        W.LastUse = ++FUses;
        return FLast = &W;
      }
      if (!Oldest || W.LastUse < Oldest->LastUse) Oldest = &W;
    }
    if (FWindows.size() < WindowCount) {
      Oldest = &FWindows.emplace_back();
      if (SpareBuffers.empty()) {
        Oldest->Bytes.reset(new uint8_t[WindowSize]);
      } else {
        Oldest->Bytes = std::move(SpareBuffers.back());
        SpareBuffers.pop_back();
      }
    }
    FLast = nullptr;
    if (!Fill(*Oldest, Start)) return nullptr;
    return FLast = Oldest;
  }

  bool Fill(TWindow& W, uint64_t Start) {
    const size_t Want = static_cast<size_t>(std::min<uint64_t>(WindowSize, FSize - Start));
    W.Start = Start;
    W.LastUse = ++FUses;
    W.Length = 0;
    ASAN_UNPOISON_MEMORY_REGION(W.Bytes.get(), WindowSize);
    if (FStream.Seek(static_cast<int64_t>(Start), soBeginning) == static_cast<int64_t>(Start)) {
      while (W.Length < Want) {
        const int64_t N = FStream.Read(W.Bytes.get() + W.Length, static_cast<int64_t>(Want - W.Length));
        if (N <= 0) break;
        W.Length += static_cast<size_t>(N);
      }
    }
    ASAN_POISON_MEMORY_REGION(W.Bytes.get() + W.Length, WindowSize - W.Length);
    return W.Length > 0;
  }

  TStream& FStream;
  uint64_t FSize = 0;
  uint64_t FUses = 0;
  std::vector<TWindow> FWindows;
  TWindow* FLast = nullptr;  // the window of the last read
};

thread_local std::vector<std::unique_ptr<uint8_t[]>> TPEFileInfo::TReader::SpareBuffers;

std::string PEMachineName(uint16_t Machine) {
  switch (Machine) {
    case 0x14c: return "Intel 80386";
    case 0x14d: return "Intel 80486";
    case 0x14e: return "Intel Pentium";
    case 0x160: return "MIPS R3000 (Big Endian)?";
    case 0x162: return "MIPS Mark I (R2000, R3000)";
    case 0x163: return "MIPS Mark II (R6000)";
    case 0x166: return "MIPS Mark III (R4000)";
    case 0x168: return "MIPS R10000";
    case 0x184: return "DEC Alpha XP";
    case 0x1f0: return "Power PC";
    case 0x268: return "Motorola 68000";
    case 0x290: return "PA RISC";
    case 0x8664: return "x64";
    default: return "Unknown CPU";
  }
}

TPEFileInfo::TPEFileInfo(const std::string& FileName, uint8_t NumberFormat)
    : FFileName(FileName), FNumberFormat(NumberFormat) {
  TFileStream Stream(FileName, fmOpenRead | fmShareDenyNone);
  ReadAll(Stream);
}

TPEFileInfo::TPEFileInfo(TStream& Stream, uint8_t NumberFormat) : FNumberFormat(NumberFormat) { ReadAll(Stream); }

TPEFileInfo::~TPEFileInfo() = default;

namespace {

// What Ask says of File's reading; empty when the file cannot be opened.
std::string AskOfFile(const std::string& FileName, std::string (*Ask)(const TPEFileInfo&)) {
  try {
    const TPEFileInfo pe(FileName, 0);
    return Ask(pe);
  } catch (const EStreamError&) {
    return {};
  }
}

}  // namespace

std::string ProgramFileDamage(const std::string& FileName) {
  return AskOfFile(FileName, [](const TPEFileInfo& pe) { return pe.ImageDamage(); });
}

std::string NotProgramFileReason(const std::string& FileName, bool MSDOSIsProgram) {
  if (MSDOSIsProgram)
    return AskOfFile(FileName, [](const TPEFileInfo& pe) { return pe.IsPE() || pe.IsMZ() ? std::string() : pe.Damage(); });
  return AskOfFile(FileName, [](const TPEFileInfo& pe) { return pe.IsPE() ? std::string() : pe.Damage(); });
}

void TDamagedFiles::Add(const std::string& FileName, std::string Reason) {
  FFiles.push_back(FileName);
  FLastReason = std::move(Reason);
}

void TDamagedFiles::Clear() {
  FFiles.clear();
  FLastReason.clear();
}

std::string TDamagedFiles::Text() const {
  if (FFiles.empty()) return {};
  if (FFiles.size() == 1) return "Skipped " + FFiles.front() + ": " + FLastReason;
  std::string text = "Skipped " + std::to_string(FFiles.size()) + " damaged files: ";
  for (size_t i = 0; i < FFiles.size(); ++i) text += (i ? ", " : "") + FFiles[i];
  return text;
}

std::string TPEFileInfo::FormatNumber(uint64_t Value) const {
  if (FNumberFormat == 1) {
    char Buf[24];
    std::snprintf(Buf, sizeof Buf, "$%llx", static_cast<unsigned long long>(Value));
    return Buf;
  }
  return IntToStr(Value);
}

void TPEFileInfo::AddLine(TStringList& List, const char* Label, uint64_t Value) {
  // Made in one piece: each file has some sixty of these lines.
  const size_t LabelSize = std::strlen(Label);
  std::string Line;
  Line.reserve(LabelSize + 21);
  Line.append(Label, LabelSize);
  Line += '\t';
  Line += FormatNumber(Value);
  List.Add(Line);
}

void TPEFileInfo::ReadAll(TStream& Stream) {
  TReader R(Stream);
  FIsMZ = R.U16(0) == 0x5A4D;
  FPEHeaderAddress = R.U32(60);
  uint8_t Sig[4] = {};
  FIsPE = R.ReadAt(FPEHeaderAddress, Sig, 4) == 4 && Sig[0] == 'P' && Sig[1] == 'E' && Sig[2] == 0 && Sig[3] == 0;
  FillMSDOSHeaderList(R);
  if (!FIsPE) {
    FPEHeaderList.Add("Not a PE File");
    FDamage = FIsMZ ? "It is not a program file (no PE header)" : "It is not a program file (no MS-DOS header)";
    return;
  }
  const uint64_t FileHeader = uint64_t{FPEHeaderAddress} + 4;
  FSizeOfOptionalHeader = R.U16(FileHeader + 16);
  FOptionalHeaderPos = FileHeader + 20;
  FIsPE32Plus = R.U16(FOptionalHeaderPos) == MagicPE32Plus;
  // The section table follows the optional header whatever its size says,
  // which is 240 bytes for PE32+ images.
  FSectionTablePos = FOptionalHeaderPos + FSizeOfOptionalHeader;
  FSizeOfHeaders = R.U32(FOptionalHeaderPos + 60);
  FNumberOfRvaAndSizes = R.U32(FOptionalHeaderPos + (FIsPE32Plus ? 108 : 92));
  ReadSections(R);
  // The loader wants both headers.
  if (!FIsMZ) FDamage = "It is not a program file (no MS-DOS header)";
  else CheckImage(R, R.U16(FileHeader + 2));
  FillImportList(R);
  FillExportList(R);
  FillOptionalHeaderList(R);
  FillPEHeaderList(R);
}

void TPEFileInfo::ReadSections(TReader& R) {
  const uint64_t FileHeader = uint64_t{FPEHeaderAddress} + 4;
  const uint16_t Count = R.U16(FileHeader + 2);
  for (uint32_t i = 0; i < Count; ++i) {
    const uint64_t At = FSectionTablePos + uint64_t{i} * 40;
    if (!R.Inside(At, 40)) break;
    FSections.push_back({R.U32(At + 12), R.U32(At + 8), R.U32(At + 16), R.U32(At + 20), R.Text(At, 8)});
  }
}

bool TPEFileInfo::RvaToOffset(uint64_t Rva, uint64_t& Offset) const {
  for (const TSection& S : FSections) {
    // Old linkers leave the virtual size 0; the raw size stands for it then.
    const uint64_t Size = S.VirtualSize ? S.VirtualSize : S.RawSize;
    if (S.VirtualAddress <= Rva && Rva < uint64_t{S.VirtualAddress} + Size) {
      Offset = Rva - S.VirtualAddress + S.RawOffset;
      return true;
    }
  }
  if (Rva < FSizeOfHeaders && !FSections.empty() && Rva < FSections.front().VirtualAddress) {
    Offset = Rva;
    return true;
  }
  return false;
}

void TPEFileInfo::FillMSDOSHeaderList(TReader& R) {
  static const struct {
    const char* Label;
    uint8_t Offset;
  } Fields[] = {{"Magic number", 0},
                {"Bytes on last page of file", 2},
                {"Pages in file", 4},
                {"Relocations", 6},
                {"Size of header in paragraphs", 8},
                {"Minimum extra paragraphs", 10},
                {"Maximum extra paragraphs", 12},
                {"Initial (relative) SS value", 14},
                {"Initial SP value", 16},
                {"Checksum", 18},
                {"Initial IP value", 20},
                {"Initial (relative) CS value", 22},
                {"File address of relocation table", 24},
                {"Overlay number", 26},
                {"OEM identifier", 36},
                {"OEM information", 38}};
  for (const auto& F : Fields) AddLine(FMSDOSHeaderList, F.Label, R.U16(F.Offset));
  AddLine(FMSDOSHeaderList, "PE header address", FPEHeaderAddress);
}

void TPEFileInfo::FillPEHeaderList(TReader& R) {
  const uint64_t H = uint64_t{FPEHeaderAddress} + 4;
  FPEHeaderList.Add("Machine\t" + PEMachineName(R.U16(H)));
  AddLine(FPEHeaderList, "Number of sections", R.U16(H + 2));
  AddLine(FPEHeaderList, "Time/Date stamp", R.U32(H + 4));
  AddLine(FPEHeaderList, "Address of symbol table", R.U32(H + 8));
  AddLine(FPEHeaderList, "Number of symbols", R.U32(H + 12));
  AddLine(FPEHeaderList, "Size of optional header", R.U16(H + 16));
  AddLine(FPEHeaderList, "Characteristics", R.U16(H + 18));
}

void TPEFileInfo::FillOptionalHeaderList(TReader& R) {
  const uint64_t O = FOptionalHeaderPos;
  TStringList& L = FOptionalHeaderList;
  const bool Plus = FIsPE32Plus;
  AddLine(L, "Magic", R.U16(O));
  AddLine(L, "Major linker version", R.U8(O + 2));
  AddLine(L, "Minor linker version", R.U8(O + 3));
  AddLine(L, "Size of Code", R.U32(O + 4));
  AddLine(L, "Size of initialized data", R.U32(O + 8));
  AddLine(L, "Size of uninitialized data", R.U32(O + 12));
  AddLine(L, "Address of entry point", R.U32(O + 16));
  AddLine(L, "Base of code", R.U32(O + 20));
  // PE32+ has no base of data: its image base takes those bytes.
  if (!Plus) AddLine(L, "Base of data", R.U32(O + 24));
  AddLine(L, "Image base", Plus ? R.U64(O + 24) : R.U32(O + 28));
  AddLine(L, "Section alignment", R.U32(O + 32));
  AddLine(L, "File alignment", R.U32(O + 36));
  AddLine(L, "Major OS version", R.U16(O + 40));
  AddLine(L, "Minor OS version", R.U16(O + 42));
  AddLine(L, "Major image version", R.U16(O + 44));
  AddLine(L, "Minor image version", R.U16(O + 46));
  AddLine(L, "Major subsystem version", R.U16(O + 48));
  AddLine(L, "Minor subsystem version", R.U16(O + 50));
  AddLine(L, "Win32 Version", R.U32(O + 52));
  AddLine(L, "Size of image", R.U32(O + 56));
  AddLine(L, "Size of headers", R.U32(O + 60));
  AddLine(L, "CRC Checksum", R.U32(O + 64));
  switch (R.U16(O + 68)) {
    case 1: L.Add("Subsystem\tNative, no subsystem required"); break;
    case 2: L.Add("Subsystem\tWindows GUI subsystem required"); break;
    case 3: L.Add("Subsystem\tWindows console subsystem required"); break;
    case 5: L.Add("Subsystem\tOS/2 console subsystem required"); break;
    case 7: L.Add("Subsystem\tPOSIX console subsystem required"); break;
    default: break;
  }
  const uint16_t Dll = R.U16(O + 70);
  if (Dll & 1) L.Add("DLL Characteristics\tPer-process library initialization");
  if (Dll & 2) L.Add("DLL Characteristics\tPer-process library termination");
  if (Dll & 4) L.Add("DLL Characteristics\tPer-thread library initialization");
  if (Dll & 8) L.Add("DLL Characteristics\tPer-thread library termination");
  const size_t W = Plus ? 8 : 4;
  AddLine(L, "Size of stack reserve", R.U(O + 72, W));
  AddLine(L, "Size of stack commit", R.U(O + 72 + W, W));
  AddLine(L, "Size of heap reserve", R.U(O + 72 + 2 * W, W));
  AddLine(L, "Size of heap commit", R.U(O + 72 + 3 * W, W));
  switch (R.U32(O + 72 + 4 * W)) {
    case 1: L.Add("Loader Flags\tInvoke a breakpoint before starting process"); break;
    case 2: L.Add("Loader Flags\tInvoke a debugger after process has been loaded"); break;
    default: L.Add("Loader Flags\tNo flags set"); break;
  }
  AddLine(L, "Number of entries in data directory", FNumberOfRvaAndSizes);
}

uint32_t TPEFileInfo::DirectoryRva(TReader& R, uint32_t Index) const {
  const uint64_t Rel = (FIsPE32Plus ? 112 : 96) + uint64_t{Index} * 8;
  if (Index >= FNumberOfRvaAndSizes || Rel + 8 > FSizeOfOptionalHeader) return 0;
  return R.U32(FOptionalHeaderPos + Rel);
}

void TPEFileInfo::FillImportList(TReader& R) {
  FImportList.SetSorted(false);
  FImportList.Clear();
  const uint32_t ImportRva = DirectoryRva(R, 1);
  uint64_t Pos;
  if (ImportRva == 0 || !RvaToOffset(ImportRva, Pos)) return;

  const size_t ThunkSize = FIsPE32Plus ? 8 : 4;
  const uint64_t OrdinalFlag = FIsPE32Plus ? uint64_t{1} << 63 : uint64_t{1} << 31;
  // Each real thunk occupies bytes of its own, so no honest file holds more
  // than this; a crafted one pointing every descriptor at the same table
  // stops here instead of growing without end.
  uint64_t ItemBudget = R.Size() / ThunkSize + 1;
  std::map<std::string, TPeImport*> ByName;

  for (; R.Inside(Pos, 20); Pos += 20) {
    const uint32_t NameRva = R.U32(Pos + 12);
    if (NameRva == 0) break;
    uint64_t NameAt;
    if (!RvaToOffset(NameRva, NameAt)) continue;
    const std::string Name = R.Text(NameAt, MaxModuleName);
    if (Name.empty()) continue;
    TPeImport*& Import = ByName[UpperCase(Name)];
    if (!Import) {
      Import = new TPeImport(Name);
      FImportList.AddObject(Name, Import);
    }
    uint32_t ThunkRva = R.U32(Pos);
    if (ThunkRva == 0) ThunkRva = R.U32(Pos + 16);
    uint64_t ThunkAt;
    if (ThunkRva == 0 || !RvaToOffset(ThunkRva, ThunkAt)) continue;
    for (; ItemBudget > 0 && R.Inside(ThunkAt, ThunkSize); ThunkAt += ThunkSize) {
      const uint64_t Thunk = R.U(ThunkAt, ThunkSize);
      if (Thunk == 0) break;
      --ItemBudget;
      TPeImportEntry& E = Import->Add();
      if (Thunk & OrdinalFlag) {
        E.Number = static_cast<uint16_t>(Thunk);
        continue;
      }
      uint64_t HintAt;
      if (!RvaToOffset(Thunk & 0x7FFFFFFF, HintAt)) continue;
      E.Number = R.U16(HintAt);
      E.Name = R.Text(HintAt + 2, MaxFunctionName);
    }
  }
  FImportList.SetSorted(true);
}

void TPEFileInfo::FillExportList(TReader& R) {
  FExportList.Clear();
  const uint32_t ExportRva = DirectoryRva(R, 0);
  uint64_t Dir;
  if (ExportRva == 0 || !RvaToOffset(ExportRva, Dir) || !R.Inside(Dir, 40)) return;
  if (R.U32(Dir) != 0) return;
  const uint32_t Base = R.U32(Dir + 16);
  const uint32_t Functions = R.U32(Dir + 20);
  const uint32_t Names = R.U32(Dir + 24);
  uint64_t FuncAt = 0, NamesAt = 0, OrdinalsAt = 0;
  const bool HaveFuncs = RvaToOffset(R.U32(Dir + 28), FuncAt);
  const bool HaveNames = RvaToOffset(R.U32(Dir + 32), NamesAt);
  const bool HaveOrdinals = RvaToOffset(R.U32(Dir + 36), OrdinalsAt);
  if (!HaveNames || !HaveOrdinals) return;
  // Only the entries whose name and ordinal both lie inside the file are
  // listed, so the counts from the file size no allocation.
  uint64_t N = std::min(Functions, Names);
  if (NamesAt < R.Size()) N = std::min<uint64_t>(N, (R.Size() - NamesAt) / 4);
  else N = 0;
  if (OrdinalsAt < R.Size()) N = std::min<uint64_t>(N, (R.Size() - OrdinalsAt) / 2);
  else N = 0;

  // Each line is made in one reused buffer: a DLL lists thousands.
  FExportList.SetCapacity(static_cast<int>(std::min<uint64_t>(N, INT32_MAX)));
  std::string Line;
  for (uint64_t i = 0; i < N; ++i) {
    const uint16_t Index = R.U16(OrdinalsAt + i * 2);
    Line.clear();
    uint64_t NameAt;
    if (RvaToOffset(R.U32(NamesAt + i * 4), NameAt)) R.AppendText(Line, NameAt, MaxFunctionName);
    // An address outside the table or the file reads as 0.
    const uint32_t Address = HaveFuncs && Index < Functions ? R.U32(FuncAt + uint64_t{Index} * 4) : 0;
    Line += '\t';
    AppendDecimal(Line, uint64_t{Index} + Base);
    Line += '\t';
    AppendDecimal(Line, Address);
    FExportList.Add(Line);
  }
  FExportList.SetSorted(true);
}

const TPEFileInfo::TSection* TPEFileInfo::RawSectionOf(uint64_t Rva) const {
  for (const TSection& S : FSections)
    if (S.VirtualAddress <= Rva && Rva < uint64_t{S.VirtualAddress} + S.RawSize) return &S;
  return nullptr;
}

void TPEFileInfo::CheckImage(TReader& R, uint16_t SectionCount) {
  const std::string damaged = "The file is damaged: ";
  if (FSections.size() < SectionCount) {
    FDamage = damaged + "its section table runs past the end of the file";
    return;
  }
  for (const TSection& S : FSections) {
    if (S.RawSize && !R.Inside(S.RawOffset, S.RawSize)) {
      FDamage = damaged + "section \"" + S.Name + "\" runs past the end of the file (" + IntToStr(R.Size()) +
                " bytes)";
      return;
    }
  }
  const uint32_t Rva = DirectoryRva(R, 2);
  if (Rva == 0) return;
  // A data file is mapped as it lies on the disk: the directory and the
  // data are read from the section's file bytes, which the checks above
  // keep inside the file.
  const TSection* Dir = RawSectionOf(Rva);
  if (!Dir) {
    FDamage = damaged + "the resource directory lies outside its sections";
    return;
  }
  const uint64_t Base = uint64_t{Dir->RawOffset} + (Rva - Dir->VirtualAddress);
  const uint64_t Size = uint64_t{Dir->RawSize} - (Rva - Dir->VirtualAddress);
  TResDirWalk Walk = WalkResourceDirectory(
      [&](uint64_t Offset, void* Buffer, size_t Count) { return R.ReadAt(Base + Offset, Buffer, Count); }, Size);
  FResources.reserve(Walk.Entries.size());
  for (TResDirEntry& E : Walk.Entries) {
    const TSection* S = RawSectionOf(E.DataRva);
    const uint64_t Within = S ? E.DataRva - S->VirtualAddress : 0;
    if (!S || E.DataSize > S->RawSize - Within) {
      FDamage = damaged + "resource " + ResTypeName(E.Type, AsciiText(E.Type.Name)) + " " +
                ResNameText(E.Name, AsciiText(E.Name.Name)) + " claims " + IntToStr(uint64_t{E.DataSize}) +
                " bytes at RVA " + IntToStr(uint64_t{E.DataRva}) + ", outside the file's sections";
      return;
    }
    FResources.push_back({std::move(E), uint64_t{S->RawOffset} + Within});
  }
  if (!Walk.Complete())
    FDamage = damaged + "the resource directory is malformed at offset " + IntToStr(Walk.ErrorOffset) + ": " +
              Walk.Error;
}
