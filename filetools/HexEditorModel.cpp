#include "filetools/HexEditorModel.h"

#include <algorithm>
#include <cstring>

#include "rtl/AtomicFile.h"
#include "rtl/Files.h"
#include <cinttypes>
#include <cstdio>
#include "rtl/Strings.h"

namespace {
template <class... A>
std::string Printf(const char* Fmt, A... Args) {
  char b[128];
  std::snprintf(b, sizeof b, Fmt, Args...);
  return b;
}
}  // namespace

// ---- translations ---------------------------------------------------------

namespace {

// Mac Roman byte 0x80..0xFF to the Windows byte shown for it.
constexpr uint8_t MacToAnsi[128] = {
    0xC4, 0xC5, 0xC7, 0xC9, 0xD1, 0xD6, 0xDC, 0xE1, 0xE0, 0xE2, 0xE4, 0xE3, 0xE5, 0xE7, 0xE9, 0xE8,
    0xEA, 0xEB, 0xED, 0xEC, 0xEE, 0xEF, 0xF1, 0xF3, 0xF2, 0xF4, 0xF6, 0xF5, 0xFA, 0xF9, 0xFB, 0xFC,
    0xDD, 0xB0, 0xA2, 0xA3, 0xA7, 0x80, 0xB6, 0xDF, 0xAE, 0xA9, 0x81, 0xB4, 0xA8, 0x82, 0xC6, 0xD8,
    0x83, 0xB1, 0xBE, 0x84, 0xA5, 0xB5, 0x8F, 0x85, 0xBD, 0xBC, 0x86, 0xAA, 0xBA, 0x87, 0xE6, 0xF8,
    0xBF, 0xA1, 0xAC, 0x88, 0x9F, 0x89, 0x90, 0xAB, 0xBB, 0x8A, 0xA0, 0xC0, 0xC3, 0xD5, 0x91, 0xA6,
    0xAD, 0x8B, 0xB3, 0xB2, 0x8C, 0xB9, 0xF7, 0xD7, 0xFF, 0x8D, 0x8E, 0xA4, 0xD0, 0xF0, 0xDE, 0xFE,
    0xFD, 0xB7, 0x92, 0x93, 0x94, 0xC2, 0xCA, 0xC1, 0xCB, 0xC8, 0xCD, 0xCE, 0xCF, 0xCC, 0xD3, 0xD4,
    0x95, 0xD2, 0xDA, 0xDB, 0xD9, 0x9E, 0x96, 0x97, 0xAF, 0x98, 0x99, 0x9A, 0xB8, 0x9B, 0x9C, 0x9D};

struct TTables {
  uint8_t AnsiToMac[128]{};
  uint8_t EbcdicToAnsi[256]{};  // 0 = no entry
  uint8_t AnsiToEbcdic[256]{};  // 0 = rejected
  TTables() {
    for (int i = 0; i < 128; ++i) AnsiToMac[MacToAnsi[i] - 0x80] = static_cast<uint8_t>(0x80 + i);
    auto set = [&](int e, char c) { EbcdicToAnsi[e] = static_cast<uint8_t>(c); };
    auto run = [&](int e, char first, int n) {
      for (int i = 0; i < n; ++i) set(e + i, static_cast<char>(first + i));
    };
    const char* punct = " .<(+&!$*);-/,%_>?`:#@'=\"";
    const int at[] = {0x40, 0x4B, 0x4C, 0x4D, 0x4E, 0x50, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x60, 0x61,
                      0x6B, 0x6C, 0x6D, 0x6E, 0x6F, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F};
    for (size_t i = 0; i < sizeof at / sizeof at[0]; ++i) set(at[i], punct[i]);
    run(0x81, 'a', 9), run(0x91, 'j', 9), run(0xA2, 's', 8);
    run(0xC1, 'A', 9), run(0xD1, 'J', 9), run(0xE2, 'S', 8), run(0xF0, '0', 10);
    set(0xA1, '~'), set(0xE0, '\\'), set(0x6A, '|'), set(0x51, '&');
    EbcdicToAnsi[0x4F] = 0xFE;
    for (int e = 255; e >= 0; --e)
      if (EbcdicToAnsi[e] && e != 0x51) AnsiToEbcdic[EbcdicToAnsi[e]] = static_cast<uint8_t>(e);
  }
};

const TTables& Tables() {
  static const TTables t;
  return t;
}

TOemTable& OemTableRef() {
  static TOemTable t;
  return t;
}

}  // namespace

TOemTable::TOemTable() {
  for (int i = 0; i < 256; ++i) ToAnsi[i] = ToOem[i] = static_cast<uint8_t>(i);
}

void SetOemTable(const TOemTable& Table) { OemTableRef() = Table; }
const TOemTable& OemTable() { return OemTableRef(); }

uint8_t TranslateForDisplay(TTranslationType T, uint8_t B, bool MaskWhiteSpaces, char MaskChar) {
  const auto mask = static_cast<uint8_t>(MaskChar);
  uint8_t r = B;
  switch (T) {
    case TTranslationType::ttAnsi: break;
    case TTranslationType::ttDos8: r = OemTable().ToAnsi[B]; break;
    case TTranslationType::ttASCII: r = B < 128 ? OemTable().ToAnsi[B] : mask; break;
    case TTranslationType::ttMac: r = B < 128 ? B : MacToAnsi[B - 128]; break;
    case TTranslationType::ttEBCDIC: r = Tables().EbcdicToAnsi[B] ? Tables().EbcdicToAnsi[B] : mask; break;
  }
  if (MaskWhiteSpaces && r < 32) r = mask;
  return r;
}

uint8_t TranslateInput(TTranslationType T, uint8_t C) {
  switch (T) {
    case TTranslationType::ttAnsi: return C >= 32 ? C : 0;
    case TTranslationType::ttDos8: return C >= 32 ? OemTable().ToOem[C] : 0;
    case TTranslationType::ttASCII: return C >= 32 && C < 128 ? OemTable().ToOem[C] : 0;
    case TTranslationType::ttMac: return C < 32 ? 0 : C >= 128 ? Tables().AnsiToMac[C - 128] : C;
    case TTranslationType::ttEBCDIC: return Tables().AnsiToEbcdic[C];
  }
  return 0;
}

// ---- grid geometry ---------------------------------------------------------

namespace {

std::string OctalText(int64_t V) {
  std::string s;
  do {
    s.insert(s.begin(), static_cast<char>('0' + (V & 7)));
    V >>= 3;
  } while (V);
  return V == 0 && s == "0" ? s : "0" + s;
}

}  // namespace

int OffsetCharacters(TOffsetDisplayStyle Style, int64_t DataSize, int BytesPerLine) {
  const int64_t rows = std::max<int64_t>(1, (DataSize + BytesPerLine - 1) / BytesPerLine);
  const int64_t last = (rows - 1) * BytesPerLine;
  switch (Style) {
    case TOffsetDisplayStyle::odHex: return static_cast<int>(Printf("%" PRIX64, static_cast<uint64_t>(last)).size()) + 3;
    case TOffsetDisplayStyle::odDec: return static_cast<int>(std::to_string(last).size()) + 1;
    case TOffsetDisplayStyle::odOctal: return static_cast<int>(OctalText(last).size()) + 3;
    case TOffsetDisplayStyle::odNone: return 0;
  }
  return 0;
}

std::string OffsetText(TOffsetDisplayStyle Style, int64_t Offset, int Characters, char Separator) {
  auto pad = [](std::string s, int width, char fill) {
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), fill);
    return s;
  };
  switch (Style) {
    case TOffsetDisplayStyle::odHex:
      return "0x" + pad(Printf("%" PRIX64, static_cast<uint64_t>(Offset)), Characters - 3, '0') + Separator;
    case TOffsetDisplayStyle::odDec: return pad(std::to_string(Offset), Characters - 1, ' ') + Separator;
    case TOffsetDisplayStyle::odOctal: return "o " + pad(OctalText(Offset), Characters - 3, '0') + Separator;
    case TOffsetDisplayStyle::odNone: return " ";
  }
  return {};
}

std::vector<int> GridColumnWidths(int N, int G, int OffsetChars, bool MarkerColumn, int W) {
  std::vector<int> w(static_cast<size_t>(3 * N + 3), W);
  w[0] = OffsetChars * W;
  w[1] = MarkerColumn ? W : 0;
  for (int c = 2; c <= 2 * N + 1; ++c)
    if (c % (2 * G) == 1) w[static_cast<size_t>(c)] = 2 * W;
  return w;
}

// ---- the model -------------------------------------------------------------

namespace {

constexpr int64_t MoveChunk = 1 << 20;

// Little-endian record fields.
void Put32(std::vector<uint8_t>& J, int64_t V) {
  const auto u = static_cast<uint32_t>(V);
  for (int i = 0; i < 4; ++i) J.push_back(static_cast<uint8_t>(u >> (8 * i)));
}
int32_t Get32(const uint8_t* P) {
  return static_cast<int32_t>(P[0] | P[1] << 8 | P[2] << 16 | static_cast<uint32_t>(P[3]) << 24);
}

const char* const KindText[8] = {"Byte changed", "Byte(s) removed", "Insert buffer", "Replace selection",
                                 "Append buffer", "Insert nibble",   "Delete nibble", "Convert"};

}  // namespace

std::string HexWorkingCopyName(uint32_t ProcessId, uint32_t Tick) {
  return Printf("prbw%u-%.8X.PWHT", static_cast<unsigned>(ProcessId), static_cast<unsigned>(Tick));
}

bool HexWorkingCopyOwner(const std::string& Name, uint32_t& ProcessId) {
  if (Name.size() > 32 || Name.rfind("prbw", 0) != 0) return false;
  uint64_t pid = 0;
  size_t at = 4;
  while (at < Name.size() && Name[at] >= '0' && Name[at] <= '9' && pid <= 0xFFFFFFFFu)
    pid = pid * 10 + static_cast<uint64_t>(Name[at++] - '0');
  if (at == 4 || pid > 0xFFFFFFFFu || Name.size() != at + 1 + 8 + 5 || Name[at] != '-') return false;
  uint32_t tick = 0;
  for (size_t i = at + 1; i < at + 9; ++i) {
    const char c = Name[i];
    if (c >= '0' && c <= '9') tick = tick << 4 | static_cast<uint32_t>(c - '0');
    else if (c >= 'A' && c <= 'F') tick = tick << 4 | static_cast<uint32_t>(c - 'A' + 10);
    else return false;
  }
  // Only the exact spelling this program writes: no leading zeros, no
  // other case, nothing after the extension.
  if (HexWorkingCopyName(static_cast<uint32_t>(pid), tick) != Name) return false;
  ProcessId = static_cast<uint32_t>(pid);
  return true;
}

THexEditorModel::THexEditorModel(std::string TempFolder, std::function<uint32_t()> Tick) {
  FCache.resize(HexCacheSize);
  std::string folder = Trim(TempFolder);
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  // Created at once: two editors started in the same tick get two names.
  uint32_t t = Tick();
  const uint32_t pid = CurrentProcessId();
  for (int attempt = 0; attempt < 4096; ++attempt, ++t) {
    FWorkName = folder + HexWorkingCopyName(pid, t);
    if (FileExists(FWorkName)) continue;
    int error = 0;
    if (TFileStream::Open(FWorkName, fmCreateNew, error)) {
      FHold = TFileStream::Open(FWorkName, fmOpenRead | fmShareDenyNone, error);
      return;
    }
    if (!FileExists(FWorkName)) break;  // not a collision: the folder refuses
  }
}

std::unique_ptr<THexEditorModel> THexEditorModel::InMemory() {
  std::unique_ptr<THexEditorModel> m(new THexEditorModel());
  m->FCache.resize(HexCacheSize);
  m->FInMemory = true;
  return m;
}

THexEditorModel::~THexEditorModel() {
  FStream.reset();
  FHold.reset();
  if (!FWorkName.empty()) DeleteFile(FWorkName);
}

void THexEditorModel::Notify() {
  if (OnStateChanged) OnStateChanged();
}

int64_t THexEditorModel::DataSize() {
  if (!FStream) return 0;
  if (FCachedSize < 0 || FCacheStart < 0) FCachedSize = FStream->Size();
  return FCachedSize;
}

void THexEditorModel::EnsureCache(int64_t A) {
  if (FCacheStart >= 0 && A >= FCacheStart && A < FCacheStart + HexCacheSize) return;
  FCachedSize = -1;
  FCacheStart = std::max<int64_t>(0, A - HexCacheSize / 2);
  std::fill(FCache.begin(), FCache.end(), 0);
  if (FStream) {
    FStream->SetPosition(FCacheStart);
    FStream->Read(FCache.data(), HexCacheSize);
  }
}

uint8_t THexEditorModel::ByteAt(int64_t Offset) {
  if (Offset < 0 || Offset >= DataSize()) return 0;
  EnsureCache(Offset);
  return FCache[static_cast<size_t>(Offset - FCacheStart)];
}

std::vector<uint8_t> THexEditorModel::Bytes() {
  std::vector<uint8_t> v(static_cast<size_t>(DataSize()));
  if (!v.empty()) {
    FStream->SetPosition(0);
    FStream->ReadBuffer(v.data(), static_cast<int64_t>(v.size()));
  }
  return v;
}

void THexEditorModel::WriteByte(int64_t Offset, uint8_t Value) {
  FStream->SetPosition(Offset);
  FStream->WriteBuffer(&Value, 1);
  if (FCacheStart >= 0 && Offset >= FCacheStart && Offset < FCacheStart + HexCacheSize)
    FCache[static_cast<size_t>(Offset - FCacheStart)] = Value;
}

void THexEditorModel::EnsureStream() {
  if (FStream) return;
  if (FInMemory) {
    FStream = std::make_unique<TMemoryStream>();
  } else {
    int error = 0;
    // Others may read it, none may write it; the hold reads it too.
    FStream = TFileStream::Open(FWorkName, fmOpenReadWrite | fmShareDenyWrite, error);
    if (!FStream) FStream = TFileStream::Open(FWorkName, fmCreateNew, error);
    if (!FStream)
      throw EHexEditorError("Cannot create the working copy \"" + FWorkName + "\". " + SysErrorMessage(error));
    FStream->SetSize(0);
  }
  FChanged.clear();
  InvalidateCache();
}

void THexEditorModel::CloseStream() {
  if (FStream) {
    try {
      FStream->SetSize(0);
    } catch (const Exception&) {
    }
  }
  FStream.reset();
  InvalidateCache();
  FCachedSize = -1;
}

void THexEditorModel::CutChanged(int64_t Size) {
  FChanged.erase(FChanged.lower_bound(std::max<int64_t>(0, Size)), FChanged.end());
}

// ---- files

bool THexEditorModel::LoadFromFile(const std::string& FileName) {
  FLastError.clear();
  int error = 0;
  std::unique_ptr<TFileStream> source = TFileStream::Open(FileName, fmOpenRead | fmShareDenyNone, error);
  if (!source) {
    FLastError = "Cannot open file \"" + FileName + "\". " + SysErrorMessage(error);
    return false;
  }
  const int64_t size = source->Size();
  if (size > HexMaxSize) {
    FLastError = "Cannot open \"" + FileName + "\": files of 2 GB or more cannot be edited.";
    return false;
  }
  CloseStream();
  try {
    EnsureStream();
    try {
      if (size > 0) FStream->CopyFrom(*source, size);
    } catch (const EReadError&) {
      throw EReadError("Cannot read file \"" + FileName + "\". " + SysErrorMessage(GetLastOSError()));
    }
    // The copy must be the whole file, else a save would write a short one.
    if (FStream->Size() != size) throw EWriteError("The working copy is incomplete");
    FStream->SetPosition(0);
    FFileName = FileName;
  } catch (const Exception& e) {
    FLastError = "Cannot open \"" + FileName + "\": " + e.Message;
    CloseStream();
    FFileName = "Untitled";
  }
  ResetUndo();
  FChanged.clear();
  FModified = false;
  Selecting = false;
  FSelStart = FSelEnd = FSelAnchor = -1;
  FCol = 2;
  FRow = 0;
  TopRow = 0;
  InvalidateCache();
  Invalidate();
  Notify();
  return FLastError.empty();
}

bool THexEditorModel::SaveToFile(const std::string& Name) {
  FLastError.clear();
  try {
    const int64_t size = DataSize();
    const TFileWriter write = [&](TStream& Out) {
      if (!FStream || size == 0) return;
      FStream->SetPosition(0);
      Out.CopyFrom(*FStream, size);
    };
    const std::string backup = ChangeFileExt(Name, BackupExtension);
    // A file already named like its backup would back up onto itself.
    const bool backedUp = CreateBackup && FModified && Name == FFileName && !SameText(backup, Name);
    // The writer's own words for a read-only file, and what the editor keeps.
    for (const std::string& file : backedUp ? std::vector<std::string>{Name, backup} : std::vector<std::string>{Name})
      if (FileIsReadOnly(file)) {
        FLastError = ReadOnlySaveMessage(Name, file) + " Your changes are kept in the editor.";
        Invalidate();
        return false;
      }
    // The save replaces the file whole, so the backup may share the
    // original's data instead of copying it.
    if (backedUp) WriteFileAtomicWithBackup(Name, backup, write);
    else WriteFileAtomic(Name, write);
  } catch (const Exception& e) {
    FLastError = e.Message;
    Invalidate();
    return false;
  }
  FChanged.clear();
  FModified = false;
  FFileName = Name;
  ResetUndo();
  Invalidate();
  return true;
}

void THexEditorModel::CreateEmptyFile(const std::string& Name) {
  CloseStream();
  FFileName = Name;
  ResetUndo();
  FSelStart = FSelEnd = FSelAnchor = -1;
  FChanged.clear();
  FModified = false;
  FCol = 2;
  FRow = 0;
  TopRow = 0;
  Invalidate();
  Notify();
}

// ---- settings

void THexEditorModel::SetNoSizeChange(bool V) { FNoSizeChange = V; }
void THexEditorModel::SetAllowInsertMode(bool V) { FAllowInsertMode = V && !FNoSizeChange; }

void THexEditorModel::SetBytesPerLine(int N) {
  if (N < 1 || N > 256) throw EHexEditorError("Invalid BytesPerLine argument");
  const bool chars = InCharPart();
  const int nibble = NibbleOfCaret();
  const int64_t p = CellByte(FCol, FRow);
  FBytesPerLine = N;
  SetCaretByte(p, chars, nibble);
  Invalidate();
}

// ---- grid and caret

int64_t THexEditorModel::RowCount() {
  return std::max<int64_t>(1, (DataSize() + FBytesPerLine - 1) / FBytesPerLine);
}

int64_t THexEditorModel::CellByte(int C, int64_t R) const {
  if (IsHexCol(C)) return R * FBytesPerLine + (C - 2) / 2;
  if (IsCharCol(C)) return R * FBytesPerLine + (C - 2 * FBytesPerLine - 3);
  return -1;
}

int THexEditorModel::TwinCol(int C) const {
  if (IsHexCol(C)) return (C - 2) / 2 + 2 * FBytesPerLine + 3;
  if (IsCharCol(C)) return 2 * (C - 2 * FBytesPerLine - 3) + 2;
  return C;
}

void THexEditorModel::SetCaretByte(int64_t P, bool CharPart, int Nibble) {
  P = std::max<int64_t>(0, P);
  FRow = P / FBytesPerLine;
  const int i = static_cast<int>(P % FBytesPerLine);
  FCol = CharPart ? 2 * FBytesPerLine + 3 + i : 2 + 2 * i + Nibble;
}

bool THexEditorModel::MoveTo(int C, int64_t R) {
  const int64_t size = DataSize();
  const int64_t old = CellByte(FCol, FRow);
  if (size == 0) {
    if (C != 2 || R != 0) return false;
  } else {
    if (R < 0 || !(IsHexCol(C) || IsCharCol(C))) return false;
    if (CellByte(C, R) >= size) {
      // Beyond the last byte: the caret goes to the last byte instead.
      SetCaretByte(size - 1, IsCharCol(C), 0);
      if (Selecting) ExtendSelection(old, size - 1);
      Notify();
      return false;
    }
  }
  FCol = C;
  FRow = R;
  if (Selecting)
    ExtendSelection(old, CellByte(C, R));
  else
    FSelStart = FSelEnd = FSelAnchor = -1;
  Notify();
  return true;
}

void THexEditorModel::ExtendSelection(int64_t Old, int64_t G) {
  const bool ins = InsertMode();
  int64_t start, end;
  if (FSelAnchor < 0) {
    FSelAnchor = Old;
    int64_t a = Old;
    if (ins) {
      if (G < a) --a;
      else if (G > a) --G;
    }
    start = std::min(a, G), end = std::max(a, G);
  } else if (G < FSelAnchor) {
    start = G, end = FSelAnchor;
  } else {
    start = FSelAnchor, end = ins ? G - 1 : G;
  }
  start = std::max<int64_t>(0, start);
  if (end < start) end = start;
  FSelStart = start, FSelEnd = end;
  Invalidate();
}

void THexEditorModel::ClearSelection() {
  if (FSelStart >= 0 || FSelAnchor >= 0) Invalidate();
  FSelStart = FSelEnd = FSelAnchor = -1;
}

int64_t THexEditorModel::GetCursorPos() {
  const int64_t size = DataSize();
  if (size == 0) return 0;
  return std::clamp<int64_t>(CellByte(FCol, FRow), 0, size - 1);
}

bool THexEditorModel::Seek(int64_t Offset, int Origin, bool FailIfOutside) {
  const int64_t size = DataSize();
  if (size == 0) return false;
  int64_t p = Origin == 0 ? Offset : Origin == 1 ? GetCursorPos() + Offset : Origin == 2 ? size - 1 + Offset : GetCursorPos();
  if (p < 0 || p >= size) {
    if (FailIfOutside) return false;
    p = std::clamp<int64_t>(p, 0, size - 1);
  }
  SetSelStart(p);
  return true;
}

void THexEditorModel::SetSelStart(int64_t Offset) {
  if (Offset < 0 || Offset >= DataSize()) throw EHexEditorError("Invalid SelStart");
  FSelStart = FSelEnd = FSelAnchor = -1;
  SetCaretByte(Offset, InCharPart());
  Invalidate();
  Notify();
}

void THexEditorModel::SetSelEnd(int64_t Offset) {
  if (Offset < 0 || Offset >= DataSize()) throw EHexEditorError("Invalid SelEnd");
  const int64_t p = GetCursorPos();
  FSelAnchor = p;
  FSelStart = std::min(p, Offset), FSelEnd = std::max(p, Offset);
  Invalidate();
  Notify();
}

// ---- recorded edits

bool THexEditorModel::Record(THexUndoKind Kind, int64_t Offset, int64_t Count, int64_t Second) {
  const int64_t size = DataSize();
  bool allowed = size > 0 || ((Kind == ukInsert || Kind == ukAppend) && size == 0);
  if (FNoSizeChange) {
    if (Kind == ukRemoved || Kind == ukInsert || Kind == ukAppend || Kind == ukInsertNibble || Kind == ukDeleteNibble)
      allowed = false;
    if (Kind == ukReplace && Count != Second) allowed = false;
  }
  if (allowed) {
    const int64_t grows = Kind == ukInsert || Kind == ukAppend ? Count : Kind == ukReplace ? Count - Second : 0;
    if (size + grows > HexMaxSize) throw EHexEditorError("The document cannot grow to 2 GB or more.");
    FCanUndo = true;
    ++FSteps;
    if (++FUndoCount > HexUndoLimit) {
      // Drop the oldest: walk back by the trailers to the end of the first.
      size_t end = FJournal.size();
      for (int i = 1; i < FUndoCount - 1; ++i) end -= static_cast<size_t>(Get32(&FJournal[end - 4]));
      FJournal.erase(FJournal.begin(), FJournal.begin() + static_cast<ptrdiff_t>(end));
      --FUndoCount;
    }
    std::vector<uint8_t> saved;
    auto save = [&](int64_t From, int64_t N) {
      saved.resize(static_cast<size_t>(N));
      if (N) {
        FStream->SetPosition(From);
        FStream->ReadBuffer(saved.data(), N);
      }
    };
    switch (Kind) {
      case ukByteChanged: case ukInsertNibble: case ukDeleteNibble: save(Offset, 1); break;
      case ukRemoved: case ukConvert: save(Offset, Count); break;
      case ukReplace: save(Offset, Second); break;
      default: saved.assign(1, 0);
    }
    std::vector<uint8_t>& j = FJournal;
    const size_t at = j.size();
    j.push_back(Kind);
    j.push_back(Kind == ukByteChanged || Kind == ukInsertNibble || Kind == ukDeleteNibble ? Changed(Offset) : 0);
    j.push_back(FModified);
    Put32(j, GetCursorPos());
    j.push_back(static_cast<uint8_t>(NibbleOfCaret()));
    j.push_back(InCharPart());
    Put32(j, FSelStart), Put32(j, FSelEnd), Put32(j, FSelAnchor);
    Put32(j, Offset), Put32(j, Count), Put32(j, Kind == ukReplace ? Second : 0);
    j.insert(j.end(), saved.begin(), saved.end());
    Put32(j, static_cast<int64_t>(j.size() - at + 4));
    FUndoDescription = KindText[Kind];
    FModified = true;
  }
  Notify();
  return allowed;
}

void THexEditorModel::ChangeByte(int64_t Offset, uint8_t Value) {
  if (Offset < 0 || Offset >= DataSize() || ByteAt(Offset) == Value) return;
  if (!Record(ukByteChanged, Offset, 1, 0)) return;
  WriteByte(Offset, Value);
  if (InsertMode()) return Invalidate();
  FChanged.insert(Offset);
  Invalidate();
}

void THexEditorModel::RawInsert(const void* Buffer, int64_t Count, int64_t Offset) {
  const int64_t size = FStream->Size();
  FStream->SetSize(size + Count);
  // The tail moves up from its far end, a chunk at a time.
  std::vector<uint8_t> chunk;
  for (int64_t end = size; end > Offset;) {
    const int64_t n = std::min<int64_t>(end - Offset, MoveChunk);
    chunk.resize(static_cast<size_t>(n));
    FStream->SetPosition(end - n);
    FStream->ReadBuffer(chunk.data(), n);
    FStream->SetPosition(end - n + Count);
    FStream->WriteBuffer(chunk.data(), n);
    end -= n;
  }
  FStream->SetPosition(Offset);
  FStream->WriteBuffer(Buffer, Count);
  InvalidateCache();
}

void THexEditorModel::RawDelete(int64_t Start, int64_t Length) {
  const int64_t size = FStream->Size();
  std::vector<uint8_t> chunk;
  for (int64_t from = Start + Length; from < size;) {
    const int64_t n = std::min<int64_t>(size - from, MoveChunk);
    chunk.resize(static_cast<size_t>(n));
    FStream->SetPosition(from);
    FStream->ReadBuffer(chunk.data(), n);
    FStream->SetPosition(from - Length);
    FStream->WriteBuffer(chunk.data(), n);
    from += n;
  }
  FStream->SetSize(size - Length);
  InvalidateCache();
}

void THexEditorModel::InsertBuffer(const void* Buffer, int64_t Count, int64_t Offset) {
  if (Count <= 0 || Offset < 0 || Offset > DataSize()) return;
  const bool atCaret = Offset == CellByte(FCol, FRow);
  if (!Record(ukInsert, Offset, Count, 0)) return;
  EnsureStream();
  RawInsert(Buffer, Count, Offset);
  CutChanged(Offset);
  if (atCaret) FSelStart = FSelAnchor = Offset, FSelEnd = Offset + Count - 1;
  Invalidate();
  Notify();
}

void THexEditorModel::AppendBuffer(const void* Buffer, int64_t Count) {
  if (Count <= 0) return;
  const int64_t old = DataSize();
  if (!Record(ukAppend, old, Count, 0)) return;
  CutChanged(old);
  EnsureStream();
  RawInsert(Buffer, Count, old);
  SetCaretByte(old, InCharPart());
  FSelStart = FSelAnchor = old, FSelEnd = old + Count - 1;
  Invalidate();
  Notify();
}

void THexEditorModel::ReplaceSelection(const void* Buffer, int64_t Count) {
  if (FSelStart < 0) return InsertBuffer(Buffer, Count, FSelAnchor >= 0 ? FSelAnchor : GetCursorPos());
  if (FNoSizeChange) {
    Count = std::min(Count, SelCount());
    if (Count < SelCount()) FSelEnd = FSelStart + Count - 1;
  }
  if (Count <= 0) return;
  const int64_t start = FSelStart, old = SelCount();
  if (!Record(ukReplace, start, Count, old)) return;
  const int col = FCol;
  const int64_t row = FRow;
  RawDelete(start, old);
  RawInsert(Buffer, Count, start);
  CutChanged(start);
  FCol = col, FRow = row;
  if (CellByte(FCol, FRow) >= DataSize()) SetCaretByte(DataSize() - 1, InCharPart());
  if (CellByte(FCol, FRow) == start)
    FSelStart = FSelAnchor = start, FSelEnd = start + Count - 1;
  else
    FSelStart = FSelEnd = FSelAnchor = -1;
  Invalidate();
  Notify();
}

void THexEditorModel::DeleteRange(int64_t Start, int64_t Length) {
  if (Length <= 0 || Start < 0 || Start + Length > DataSize()) return;
  if (!Record(ukRemoved, Start, Length, 0)) return;
  CutChanged(Start);
  // The bytes after the range close the gap.
  RawDelete(Start, Length);
  const int64_t size = DataSize();
  SetCaretByte(std::min(Start, std::max<int64_t>(0, size - 1)), InCharPart());
  FSelStart = FSelEnd = FSelAnchor = -1;
  Invalidate();
  Notify();
}

void THexEditorModel::DeleteSelection() {
  if (FSelStart >= 0)
    DeleteRange(FSelStart, SelCount());
  else if (DataSize() > 0)
    DeleteRange(GetCursorPos(), 1);
}

// ---- undo

void THexEditorModel::ResetUndo() {
  FCanUndo = false;
  FUndoDescription = "No Undo";
  FUndoCount = 0;
  FJournal.clear();
  FJournal.shrink_to_fit();
  Notify();
}

bool THexEditorModel::Undo() {
  if (FUndoCount == 0 || FJournal.size() < 37) return false;
  const size_t len = static_cast<size_t>(Get32(&FJournal[FJournal.size() - 4]));
  const uint8_t* r = &FJournal[FJournal.size() - len];
  const auto kind = static_cast<THexUndoKind>(r[0]);
  const int64_t offset = Get32(r + 21), count = Get32(r + 25), second = Get32(r + 29);
  const uint8_t* saved = r + 33;
  switch (kind) {
    case ukByteChanged: case ukInsertNibble: case ukDeleteNibble:
      WriteByte(offset, saved[0]);
      if (r[1]) FChanged.insert(offset);
      else FChanged.erase(offset);
      break;
    case ukRemoved: EnsureStream(), RawInsert(saved, count, offset); break;
    case ukInsert: case ukAppend: RawDelete(offset, count); break;
    case ukReplace:
      RawDelete(offset, count);
      if (second) RawInsert(saved, second, offset);
      break;
    case ukConvert:
      FStream->SetPosition(offset);
      FStream->WriteBuffer(saved, count);
      InvalidateCache();
      break;
  }
  FModified = r[2] != 0;
  const int64_t caret = Get32(r + 3);
  SetCaretByte(caret, r[8] != 0, r[8] ? 0 : r[7]);
  FSelStart = Get32(r + 9), FSelEnd = Get32(r + 13), FSelAnchor = Get32(r + 17);
  const int64_t size = DataSize();
  if (FSelEnd >= size) FSelStart = FSelEnd = FSelAnchor = -1;
  if (size > 0 && CellByte(FCol, FRow) >= size) SetCaretByte(size - 1, InCharPart());
  if (size == 0) FCol = 2, FRow = 0;
  FJournal.resize(FJournal.size() - len);
  --FUndoCount;
  FCanUndo = FUndoCount > 0;
  FUndoDescription = FCanUndo ? KindText[FJournal[FJournal.size() - static_cast<size_t>(Get32(&FJournal[FJournal.size() - 4]))]]
                              : "No Undo";
  Invalidate();
  Notify();
  return true;
}

// ---- markers

void THexEditorModel::SetMarker(int Index, int64_t Row) {
  if (Index < 0 || Index > 9) throw EHexEditorError("SetMarker : Invalid marker index");
  if (FMarkers[static_cast<size_t>(Index)] != Row) {
    FMarkers[static_cast<size_t>(Index)] = Row;
    Invalidate();
  }
}

int64_t THexEditorModel::GotoMarker(int Index) const {
  const int64_t r = Index >= 0 && Index <= 9 ? FMarkers[static_cast<size_t>(Index)] : -1;
  return r < 0 ? FRow : r;
}

// ---- keyboard

void THexEditorModel::CaretRight() {
  const int64_t size = DataSize();
  if (InCharPart()) {
    const int64_t p = CellByte(FCol, FRow);
    if (p + 1 < size) MoveTo(FCol == 3 * FBytesPerLine + 2 ? 2 * FBytesPerLine + 3 : FCol + 1, (p + 1) / FBytesPerLine);
  } else {
    const int64_t n = 2 * CellByte(FCol, FRow) + NibbleOfCaret() + 1;
    if (n < 2 * size) MoveTo(2 + static_cast<int>(n % (2 * FBytesPerLine)), n / (2 * FBytesPerLine));
  }
}

void THexEditorModel::KeyDown(THexKey Key, bool Shift, bool Ctrl, int Digit) {
  const int N = FBytesPerLine;
  const bool ins = InsertMode();
  const int64_t size = DataSize();
  if (!Shift && !Ctrl && Key != THexKey::Shift && !ins) ClearSelection();
  const bool chars = InCharPart();
  const int64_t p = CellByte(FCol, FRow);
  const int firstCol = chars ? 2 * N + 3 : 2;
  switch (Key) {
    case THexKey::Insert:
      FInsertToggle = !FInsertToggle;
      FChanged.clear();
      Invalidate();
      Notify();
      break;
    case THexKey::Back:
      if (!ins || ReadOnlyView) return KeyDown(THexKey::Left, Shift, Ctrl);
      // With a selection only the selection goes.
      if (FSelStart >= 0)
        DeleteSelection();
      else if (p > 0 && p <= size)
        DeleteRange(p - 1, 1);
      break;
    case THexKey::Delete:
      if (ReadOnlyView) break;
      if (Ctrl || (FSelStart >= 0 && ins))
        DeleteSelection();
      else if (ins && p < size)
        DeleteRange(p, 1);
      break;
    case THexKey::Left:
      if (chars) {
        if (p > 0) MoveTo(FCol == 2 * N + 3 ? 3 * N + 2 : FCol - 1, (p - 1) / N);
      } else {
        const int64_t n = 2 * p + NibbleOfCaret() - 1;
        if (n >= 0) MoveTo(2 + static_cast<int>(n % (2 * N)), n / (2 * N));
      }
      break;
    case THexKey::Right:
      if (Ctrl)
        MoveTo(chars ? 3 * N + 2 : 2 * N + 1, FRow);
      else
        CaretRight();
      break;
    case THexKey::Up:
      if (FRow > 0) MoveTo(FCol, FRow - 1);
      break;
    case THexKey::Down:
      if (FRow + 1 < RowCount()) MoveTo(FCol, FRow + 1);
      break;
    case THexKey::PgUp:
    case THexKey::PgDn: {
      const int64_t rows = RowCount(), vis = std::max(1, VisibleRows);
      if (Ctrl) {
        MoveTo(FCol, Key == THexKey::PgUp ? TopRow : std::min<int64_t>(rows - 1, TopRow + vis - 1));
        break;
      }
      const int64_t step = std::max<int64_t>(1, vis - 1) * (Key == THexKey::PgUp ? -1 : 1);
      TopRow = static_cast<int>(std::clamp<int64_t>(TopRow + step, 0, std::max<int64_t>(0, rows - vis)));
      MoveTo(FCol, std::clamp<int64_t>(FRow + step, 0, rows - 1));
      Invalidate();
      break;
    }
    case THexKey::Home: MoveTo(firstCol, Ctrl ? 0 : FRow); break;
    case THexKey::End:
      if (size == 0) break;
      if (Ctrl) {
        const int64_t last = size - 1;
        MoveTo(chars ? 2 * N + 3 + static_cast<int>(last % N) : 2 + 2 * static_cast<int>(last % N), last / N);
      } else {
        const int64_t last = std::min(size - 1, FRow * N + N - 1);
        MoveTo(chars ? 2 * N + 3 + static_cast<int>(last % N) : 2 + 2 * static_cast<int>(last % N), FRow);
      }
      break;
    case THexKey::Tab:
    case THexKey::T:
      if (Key == THexKey::T && !Ctrl) break;
      if (size > 0) MoveTo(TwinCol(FCol), FRow);
      break;
    case THexKey::Shift:
      if (!Selecting) ClearSelection();
      Selecting = true;
      break;
    case THexKey::Digit:
      if (Ctrl && Shift) {
        SetMarker(Digit, FRow);
      } else if (Ctrl) {
        ClearSelection();
        const int64_t row = GotoMarker(Digit);
        if (row < RowCount())
          MoveTo(2, row);
        else
          SetMarker(Digit, 1);
      }
      break;
    case THexKey::Other: break;
  }
}

void THexEditorModel::KeyUp(THexKey Key) {
  if (Key == THexKey::Shift) Selecting = false;
}

void THexEditorModel::KeyPress(uint8_t Char, bool AltComposed) {
  if (ReadOnlyView) return;
  const int64_t p = CellByte(FCol, FRow);
  if (!(p < DataSize() || InsertMode())) return;
  if (InCharPart()) return TypeChar(Char, AltComposed);
  int d = -1;
  if (Char >= '0' && Char <= '9') d = Char - '0';
  else if (Char >= 'a' && Char <= 'f') d = Char - 'a' + 10;
  else if (Char >= 'A' && Char <= 'F') d = Char - 'A' + 10;
  if (d >= 0) TypeHex(d);
}

void THexEditorModel::TypeChar(uint8_t Char, bool AltComposed) {
  const uint8_t b = AltComposed ? OemTable().ToOem[Char] : TranslateInput(Translation, Char);
  if (!AltComposed && b < 32) return;
  const int64_t p = CellByte(FCol, FRow);
  if (!InsertMode()) {
    ClearSelection();
    ChangeByte(p, b);
  } else if (FSelStart >= 0) {
    ReplaceSelection(&b, 1);
  } else if (DataSize() == 0) {
    AppendBuffer(&b, 1);
  } else {
    InsertBuffer(&b, 1, p);
  }
  CaretRight();
}

void THexEditorModel::TypeHex(int D) {
  const bool ins = InsertMode();
  if (!ins) ClearSelection();
  const int64_t p = CellByte(FCol, FRow);
  const int64_t size = DataSize();
  const uint8_t old = p < size ? ByteAt(p) : 0;
  const int nibble = NibbleOfCaret();
  const bool sel = FSelStart >= 0;
  const bool highCol = nibble == (SwapNibbles ? 1 : 0);
  const auto nb = static_cast<uint8_t>(highCol || sel ? D << 4 | (old & 0x0F) : (old & 0xF0) | D);
  if (!ins || (nibble == 1 && !sel)) {
    ChangeByte(p, nb);
    if (ins && p == size - 1) {
      const uint8_t zero = 0;
      AppendBuffer(&zero, 1);
    } else {
      CaretRight();
    }
    return;
  }
  // The first column of a byte starts a new byte holding that nibble.
  const auto v = static_cast<uint8_t>(SwapNibbles ? D : D << 4);
  if (size == 0)
    AppendBuffer(&v, 1);
  else if (sel)
    ReplaceSelection(&v, 1);
  else
    InsertBuffer(&v, 1, p);
  CaretRight();
}
