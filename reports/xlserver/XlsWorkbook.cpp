#include "reports/xlserver/XlsWorkbook.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "reports/xlserver/CompoundFile.h"

namespace {

// Record types.
constexpr uint16_t rtBOF = 0x0809;
constexpr uint16_t rtEOF = 0x000A;
constexpr uint16_t rtInterfaceHdr = 0x00E1;
constexpr uint16_t rtMms = 0x00C1;
constexpr uint16_t rtInterfaceEnd = 0x00E2;
constexpr uint16_t rtWriteAccess = 0x005C;
constexpr uint16_t rtCodePage = 0x0042;
constexpr uint16_t rtDSF = 0x0161;
constexpr uint16_t rtRRTabId = 0x013D;
constexpr uint16_t rtWinProtect = 0x0019;
constexpr uint16_t rtProtect = 0x0012;
constexpr uint16_t rtPassword = 0x0013;
constexpr uint16_t rtProt4Rev = 0x01AF;
constexpr uint16_t rtProt4RevPass = 0x01BC;
constexpr uint16_t rtWindow1 = 0x003D;
constexpr uint16_t rtBackup = 0x0040;
constexpr uint16_t rtHideObj = 0x008D;
constexpr uint16_t rtDate1904 = 0x0022;
constexpr uint16_t rtPrecision = 0x000E;
constexpr uint16_t rtRefreshAll = 0x01B7;
constexpr uint16_t rtBookBool = 0x00DA;
constexpr uint16_t rtFont = 0x0031;
constexpr uint16_t rtXF = 0x00E0;
constexpr uint16_t rtStyle = 0x0293;
constexpr uint16_t rtUsesELFs = 0x0160;
constexpr uint16_t rtBoundSheet = 0x0085;
constexpr uint16_t rtCountry = 0x008C;
constexpr uint16_t rtSST = 0x00FC;
constexpr uint16_t rtContinue = 0x003C;
constexpr uint16_t rtExtSST = 0x00FF;
constexpr uint16_t rtCalcMode = 0x000D;
constexpr uint16_t rtCalcCount = 0x000C;
constexpr uint16_t rtRefMode = 0x000F;
constexpr uint16_t rtIteration = 0x0011;
constexpr uint16_t rtDelta = 0x0010;
constexpr uint16_t rtSaveRecalc = 0x005F;
constexpr uint16_t rtPrintHeaders = 0x002A;
constexpr uint16_t rtPrintGridLines = 0x002B;
constexpr uint16_t rtGridSet = 0x0082;
constexpr uint16_t rtGuts = 0x0080;
constexpr uint16_t rtDefaultRowHeight = 0x0225;
constexpr uint16_t rtWsBool = 0x0081;
constexpr uint16_t rtDefColWidth = 0x0055;
constexpr uint16_t rtDimensions = 0x0200;
constexpr uint16_t rtLabelSst = 0x00FD;
constexpr uint16_t rtWindow2 = 0x023E;

// Record data is at most 8224 bytes; longer data goes on in CONTINUE records.
constexpr size_t kMaxRecordData = 8224;
constexpr uint16_t kCellXF = 15;  // the first cell XF, after the 15 style XFs

class TBytes {
 public:
  std::vector<uint8_t> Data;
  TBytes& U8(uint8_t V) { Data.push_back(V); return *this; }
  TBytes& U16(uint16_t V) { return U8(static_cast<uint8_t>(V)).U8(static_cast<uint8_t>(V >> 8)); }
  TBytes& U32(uint32_t V) { return U16(static_cast<uint16_t>(V)).U16(static_cast<uint16_t>(V >> 16)); }
  TBytes& Zeros(size_t Count) { Data.insert(Data.end(), Count, 0); return *this; }
  size_t Size() const { return Data.size(); }
};

bool NeedsWideChars(const std::u16string& Text) {
  return std::any_of(Text.begin(), Text.end(), [](char16_t c) { return c > 0xFF; });
}

// Characters stored one byte each (code points below 256) or two.
void PutChars(TBytes& Out, const char16_t* Chars, size_t Count, bool Wide) {
  size_t At = Out.Data.size();
  Out.Data.resize(At + Count * (Wide ? 2 : 1));
  uint8_t* P = Out.Data.data() + At;
  for (size_t i = 0; i < Count; ++i) {
    *P++ = static_cast<uint8_t>(Chars[i]);
    if (Wide) *P++ = static_cast<uint8_t>(Chars[i] >> 8);
  }
}

// ShortXLUnicodeString: 8-bit count, flags, characters.
void PutShortString(TBytes& Out, const std::u16string& Text) {
  const bool Wide = NeedsWideChars(Text);
  Out.U8(static_cast<uint8_t>(Text.size())).U8(Wide ? 1 : 0);
  PutChars(Out, Text.data(), Text.size(), Wide);
}

class TRecordStream {
 public:
  std::vector<uint8_t> Data;

  // Returns the stream position of the record.
  size_t Record(uint16_t Type, const TBytes& Body = TBytes()) {
    if (Body.Size() > kMaxRecordData) throw EXlsError("Internal error: a record is too long");
    const size_t At = Data.size();
    TBytes Header;
    Header.U16(Type).U16(static_cast<uint16_t>(Body.Size()));
    Data.insert(Data.end(), Header.Data.begin(), Header.Data.end());
    Data.insert(Data.end(), Body.Data.begin(), Body.Data.end());
    return At;
  }
  size_t Record16(uint16_t Type, uint16_t Value) { return Record(Type, TBytes().U16(Value)); }
  size_t Pos() const { return Data.size(); }
};

void PutBOF(TRecordStream& Out, uint16_t SubstreamType) {
  TBytes B;
  B.U16(0x0600)          // BIFF8
      .U16(SubstreamType)  // 0x0005 globals, 0x0010 worksheet
      .U16(0x0DBB)         // build
      .U16(0x07CC)         // year of the build
      .U32(0x00000000)     // file history flags
      .U32(0x00000006);    // lowest BIFF version that can read all records
  Out.Record(rtBOF, B);
}

// The shared string table, split into CONTINUE records at the record size.
// A string's count and flags never straddle records; characters that do
// go on after a new flags byte (characters are not split either).
struct TSst {
  std::vector<const std::u16string*> Strings;
  std::unordered_map<std::u16string, uint32_t> Index;
  uint32_t Total = 0;  // cells referring to the table

  uint32_t Add(const std::u16string& Text) {
    ++Total;
    auto [It, Inserted] = Index.try_emplace(Text, static_cast<uint32_t>(Strings.size()));
    if (Inserted) Strings.push_back(&It->first);
    return It->second;
  }

  void Write(TRecordStream& Out) const {
    // Each bucket of the index record: every StringsPerBucket-th string's
    // stream position and its offset in its record (header included).
    const uint32_t Unique = static_cast<uint32_t>(Strings.size());
    // Readers use it only to find strings faster: past 8 million strings
    // the buckets that do not fit in one record are left out.
    const uint16_t StringsPerBucket = static_cast<uint16_t>(std::clamp<uint32_t>(Unique / 128 + 1, 8, 0xFFFF));
    const size_t MaxBuckets = (kMaxRecordData - 2) / 8;
    std::vector<std::pair<uint32_t, uint16_t>> Buckets;

    uint16_t Type = rtSST;
    TBytes Body;
    Body.U32(Total).U32(Unique);
    auto Flush = [&]() {
      Out.Record(Type, Body);
      Type = rtContinue;
      Body.Data.clear();
    };
    for (uint32_t i = 0; i < Unique; ++i) {
      const std::u16string& S = *Strings[i];
      const bool Wide = NeedsWideChars(S);
      const size_t CharSize = Wide ? 2 : 1;
      if (Body.Size() + 3 + (S.empty() ? 0 : CharSize) > kMaxRecordData) Flush();
      if (i % StringsPerBucket == 0 && Buckets.size() < MaxBuckets)
        Buckets.emplace_back(static_cast<uint32_t>(Out.Pos() + 4 + Body.Size()),
                             static_cast<uint16_t>(4 + Body.Size()));
      Body.U16(static_cast<uint16_t>(S.size())).U8(Wide ? 1 : 0);
      size_t Done = 0;
      while (Done < S.size()) {
        const size_t Room = (kMaxRecordData - Body.Size()) / CharSize;
        if (Room == 0) {
          Flush();
          Body.U8(Wide ? 1 : 0);
          continue;
        }
        const size_t Count = std::min(Room, S.size() - Done);
        PutChars(Body, S.data() + Done, Count, Wide);
        Done += Count;
      }
    }
    Flush();

    TBytes Ext;
    Ext.U16(StringsPerBucket);
    for (const auto& [StreamPos, RecordOffset] : Buckets) Ext.U32(StreamPos).U16(RecordOffset).U16(0);
    Out.Record(rtExtSST, Ext);
  }
};

void PutFont(TRecordStream& Out) {
  TBytes B;
  B.U16(200)        // height in twips: 10 points
      .U16(0)       // not italic, not struck out
      .U16(0x7FFF)  // automatic colour
      .U16(400)     // normal weight
      .U16(0)       // no super- or subscript
      .U8(0)        // not underlined
      .U8(0)        // family
      .U8(0)        // character set
      .U8(0);
  PutShortString(B, u"Arial");
  Out.Record(rtFont, B);
}

void PutXF(TRecordStream& Out, bool Style, uint8_t UsedAttributes) {
  TBytes B;
  B.U16(0)                         // font
      .U16(0)                      // number format: General
      .U16(Style ? 0xFFF5 : 0x0001)  // locked; a style XF has no parent, a cell XF has Normal
      .U8(0x20)                    // aligned at the bottom
      .U8(0)                       // no rotation
      .U8(0)                       // no indent
      .U8(UsedAttributes)
      .U32(0)                      // no borders
      .U32(0)
      .U16(0x20C0);                // pattern colours: automatic
  Out.Record(rtXF, B);
}

void CheckCells(const TXlsSheet& Sheet) {
  for (const auto& [Cell, Text] : Sheet.Cells) {
    if (Cell.first >= XlsMaxRows || Cell.second >= XlsMaxColumns)
      throw EXlsError("A cell lies outside the sheet's 65536 rows and 256 columns");
    if (Text.size() > XlsMaxTextLength) throw EXlsError("A cell holds more than 32767 characters");
  }
}

std::vector<uint8_t> BuildSheetSubstream(const TXlsSheet& Sheet, bool Active, TSst& Sst) {
  TRecordStream Out;
  PutBOF(Out, 0x0010);
  Out.Record16(rtCalcMode, 1);  // automatic
  Out.Record16(rtCalcCount, 100);
  Out.Record16(rtRefMode, 1);  // A1 references
  Out.Record16(rtIteration, 0);
  {
    TBytes Delta;
    const double Value = 0.001;
    uint64_t Bits;
    std::memcpy(&Bits, &Value, sizeof Bits);
    Delta.U32(static_cast<uint32_t>(Bits)).U32(static_cast<uint32_t>(Bits >> 32));
    Out.Record(rtDelta, Delta);
  }
  Out.Record16(rtSaveRecalc, 1);
  Out.Record16(rtPrintHeaders, 0);
  Out.Record16(rtPrintGridLines, 0);
  Out.Record16(rtGridSet, 1);
  Out.Record(rtGuts, TBytes().Zeros(8));
  Out.Record(rtDefaultRowHeight, TBytes().U16(0).U16(255));
  Out.Record16(rtWsBool, 0x04C1);
  Out.Record16(rtDefColWidth, 8);

  // Used range: first row and column, last row and column plus one.
  uint32_t FirstRow = 0, LastRow = 0, FirstCol = 0, LastCol = 0;
  bool Any = false;
  for (const auto& [Cell, Text] : Sheet.Cells) {
    if (Text.empty()) continue;
    if (!Any) {
      FirstRow = LastRow = Cell.first;
      FirstCol = LastCol = Cell.second;
      Any = true;
    }
    FirstRow = std::min(FirstRow, Cell.first);
    LastRow = std::max(LastRow, Cell.first);
    FirstCol = std::min(FirstCol, Cell.second);
    LastCol = std::max(LastCol, Cell.second);
  }
  TBytes Dim;
  if (Any)
    Dim.U32(FirstRow).U32(LastRow + 1).U16(static_cast<uint16_t>(FirstCol)).U16(static_cast<uint16_t>(LastCol + 1)).U16(0);
  else
    Dim.Zeros(14);
  Out.Record(rtDimensions, Dim);

  // The map keeps row order, then column order, as readers expect.
  for (const auto& [Cell, Text] : Sheet.Cells) {
    if (Text.empty()) continue;
    TBytes B;
    B.U16(static_cast<uint16_t>(Cell.first)).U16(static_cast<uint16_t>(Cell.second)).U16(kCellXF).U32(Sst.Add(Text));
    Out.Record(rtLabelSst, B);
  }

  TBytes W2;
  W2.U16(Active ? 0x06B6 : 0x00B6)  // grid, headers, zeros, outline; selected and shown if active
      .U16(0)                        // top row
      .U16(0)                        // left column
      .U16(64).U16(0)                // automatic gridline colour
      .U16(0)                        // page break preview zoom: default
      .U16(0)                        // normal zoom: default
      .U32(0);
  Out.Record(rtWindow2, W2);
  Out.Record(rtEOF);
  return std::move(Out.Data);
}

}  // namespace

void CheckXlsSheetName(const std::u16string& Name) {
  if (Name.empty() || Name.size() > XlsMaxSheetNameLength)
    throw EXlsError("A sheet name has 1 to 31 characters");
  for (char16_t c : Name)
    if (c == u':' || c == u'\\' || c == u'/' || c == u'?' || c == u'*' || c == u'[' || c == u']')
      throw EXlsError("A sheet name may not hold : \\ / ? * [ or ]");
}

std::vector<uint8_t> BuildXlsWorkbookStream(const std::vector<const TXlsSheet*>& Sheets, size_t ActiveSheet) {
  if (Sheets.empty()) throw EXlsError("A workbook needs at least one sheet");
  if (Sheets.size() > 0x7FFF) throw EXlsError("Too many sheets");
  if (ActiveSheet >= Sheets.size()) ActiveSheet = 0;
  for (const TXlsSheet* Sheet : Sheets) {
    CheckXlsSheetName(Sheet->Name);
    CheckCells(*Sheet);
  }

  // The sheets first: their cells fill the string table.
  TSst Sst;
  std::vector<std::vector<uint8_t>> Substreams;
  for (size_t i = 0; i < Sheets.size(); ++i)
    Substreams.push_back(BuildSheetSubstream(*Sheets[i], i == ActiveSheet, Sst));

  TRecordStream G;
  PutBOF(G, 0x0005);
  G.Record16(rtInterfaceHdr, 1200);
  G.Record16(rtMms, 0);
  G.Record(rtInterfaceEnd);
  {
    // The writing user's name, padded with spaces to 112 bytes.
    TBytes B;
    const std::string User = "Probewise XP";
    B.U16(static_cast<uint16_t>(User.size())).U8(0);
    B.Data.insert(B.Data.end(), User.begin(), User.end());
    B.Data.resize(112, ' ');
    G.Record(rtWriteAccess, B);
  }
  G.Record16(rtCodePage, 1200);  // BIFF8 text is UTF-16
  G.Record16(rtDSF, 0);
  {
    TBytes B;
    for (size_t i = 0; i < Sheets.size(); ++i) B.U16(static_cast<uint16_t>(i + 1));
    G.Record(rtRRTabId, B);
  }
  G.Record16(rtWinProtect, 0);
  G.Record16(rtProtect, 0);
  G.Record16(rtPassword, 0);
  G.Record16(rtProt4Rev, 0);
  G.Record16(rtProt4RevPass, 0);
  {
    TBytes B;
    B.U16(0x0168).U16(0x010E).U16(0x3C00).U16(0x2000)  // window position and size
        .U16(0x0038)                                    // scroll bars and sheet tabs shown
        .U16(static_cast<uint16_t>(ActiveSheet))        // shown sheet
        .U16(0)                                         // first tab shown
        .U16(1)                                         // selected tabs
        .U16(600);                                      // tab bar width, per mille
    G.Record(rtWindow1, B);
  }
  G.Record16(rtBackup, 0);
  G.Record16(rtHideObj, 0);
  G.Record16(rtDate1904, 0);
  G.Record16(rtPrecision, 1);
  G.Record16(rtRefreshAll, 0);
  G.Record16(rtBookBool, 0);
  // Font index 4 does not exist in the format; four records cover 0 to 3.
  for (int i = 0; i < 4; ++i) PutFont(G);
  PutXF(G, true, 0x00);  // Normal
  for (int i = 1; i < 15; ++i) PutXF(G, true, 0xF4);
  PutXF(G, false, 0x00);  // kCellXF
  G.Record(rtStyle, TBytes().U16(0x8000).U8(0).U8(0xFF));  // built-in Normal style on XF 0
  G.Record16(rtUsesELFs, 0);

  std::vector<size_t> SheetOffsetFields;
  for (const TXlsSheet* Sheet : Sheets) {
    TBytes B;
    B.U32(0).U8(0).U8(0);  // stream offset (set below), visible, worksheet
    PutShortString(B, Sheet->Name);
    SheetOffsetFields.push_back(G.Record(rtBoundSheet, B) + 4);
  }
  G.Record(rtCountry, TBytes().U16(1).U16(1));
  Sst.Write(G);
  G.Record(rtEOF);

  std::vector<uint8_t> Stream = std::move(G.Data);
  for (size_t i = 0; i < Substreams.size(); ++i) {
    const uint64_t Offset = Stream.size();
    if (Offset + Substreams[i].size() > 0xFFFFFFFFull) throw EXlsError("The workbook is too large");
    for (int b = 0; b < 4; ++b) Stream[SheetOffsetFields[i] + b] = static_cast<uint8_t>(Offset >> (8 * b));
    Stream.insert(Stream.end(), Substreams[i].begin(), Substreams[i].end());
  }
  return Stream;
}

std::vector<uint8_t> BuildXlsFile(const std::vector<const TXlsSheet*>& Sheets, size_t ActiveSheet) {
  return BuildCompoundFile(u"Workbook", BuildXlsWorkbookStream(Sheets, ActiveSheet));
}
