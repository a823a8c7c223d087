// The hex editor's document: a private working copy of the file, the read
// cache, changed-byte marks, the caret and selection over the grid's
// cells, the undo journal, the character translations and the typing and
// key state machine. The Windows control (HexEditor.h) only draws it and
// feeds it keys. Portable.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "rtl/Errors.h"
#include "rtl/Streams.h"

PRBW_EXCEPTION(EHexEditorError, Exception);

enum class TTranslationType { ttAnsi, ttDos8, ttASCII, ttMac, ttEBCDIC };
enum class TOffsetDisplayStyle { odHex, odDec, odOctal, odNone };

// The system's OEM code page both ways (OemToChar, CharToOem); identity
// until the Windows side fills it.
struct TOemTable {
  std::array<uint8_t, 256> ToAnsi{}, ToOem{};
  TOemTable();
};
void SetOemTable(const TOemTable& Table);
const TOemTable& OemTable();

// Byte to shown character, before masking; MaskChar when untranslatable.
uint8_t TranslateForDisplay(TTranslationType T, uint8_t Byte, bool MaskWhiteSpaces, char MaskChar);
// Typed character to stored byte; 0 = rejected.
uint8_t TranslateInput(TTranslationType T, uint8_t Char);

// Offset column: characters of the column for a document of DataSize bytes
// at BytesPerLine, and the text of a row's first offset.
int OffsetCharacters(TOffsetDisplayStyle Style, int64_t DataSize, int BytesPerLine);
std::string OffsetText(TOffsetDisplayStyle Style, int64_t Offset, int Characters, char Separator);

// Grid columns: 0 offsets, 1 markers, 2..2N+1 nibbles, 2N+2 spacer,
// 2N+3..3N+2 characters. Widths in pixels for a character width W.
std::vector<int> GridColumnWidths(int BytesPerLine, int BytesPerColumn, int OffsetChars, bool MarkerColumn, int W);

// Undo record kinds.
enum THexUndoKind : uint8_t {
  ukByteChanged, ukRemoved, ukInsert, ukReplace, ukAppend, ukInsertNibble, ukDeleteNibble, ukConvert
};
constexpr int HexUndoLimit = 100;
constexpr int64_t HexMaxSize = 0x7FFFFFFF;
constexpr int HexCacheSize = 65536;

// Keys the model handles (the control maps virtual keys onto these).
enum class THexKey { Insert, Back, Delete, Left, Right, Up, Down, PgUp, PgDn, Home, End, Tab, T, Shift, Digit, Other };

// The working copy's file name: "prbw", the owning process's id in
// decimal, "-", the tick count as 8 upper-case hex digits and ".PWHT".
// The process id keeps two running programs' names apart; whether the
// owner still runs is told by the copy being held open (a process id is
// reused).
std::string HexWorkingCopyName(uint32_t ProcessId, uint32_t Tick);
// The owning process of a name exactly as HexWorkingCopyName makes it;
// false for any other name (outputs untouched).
bool HexWorkingCopyOwner(const std::string& Name, uint32_t& ProcessId);

class THexEditorModel {
 public:
  // TempFolder holds the working copy (named by HexWorkingCopyName for
  // this process); Tick gives the name's tick count (retried upwards on
  // collision). The working copy is created at once so that no other
  // editor takes its name.
  THexEditorModel(std::string TempFolder, std::function<uint32_t()> Tick);
  ~THexEditorModel();
  THexEditorModel(const THexEditorModel&) = delete;
  THexEditorModel& operator=(const THexEditorModel&) = delete;

  // A document held in memory only (tests, fuzzing): no working copy.
  static std::unique_ptr<THexEditorModel> InMemory();

  // ---- document and files
  // False with LastError saying why when the file cannot be opened (held
  // by another program, missing: the document stays as it was) or is
  // refused (too large, likewise; the working copy failed: the document is
  // then an empty "Untitled" one).
  bool LoadFromFile(const std::string& FileName);
  // Replaces FileName in one step (with the backup when due, as
  // WriteFileAtomicWithBackup keeps it); false with LastError naming the
  // file and the reason (for a read-only file or backup, also what to do);
  // the document and the file are then unchanged and nothing is left
  // beside them.
  bool SaveToFile(const std::string& FileName);
  void CreateEmptyFile(const std::string& Name);
  const std::string& LastError() const { return FLastError; }
  const std::string& WorkingCopyName() const { return FWorkName; }
  const std::string& FileName() const { return FFileName; }
  bool Modified() const { return FModified; }
  // The clean state a save leaves, without writing (in-memory documents).
  void MarkSaved() { FModified = false; FChanged.clear(); }
  int64_t DataSize();
  uint8_t ByteAt(int64_t Offset);  // through the read cache
  bool Changed(int64_t Offset) const { return FChanged.count(Offset) != 0; }
  int64_t CacheStart() const { return FCacheStart; }
  // The whole document (tests).
  std::vector<uint8_t> Bytes();

  // ---- settings
  bool CreateBackup = true;
  std::string BackupExtension = ".bak";
  bool ReadOnlyView = false;
  bool SwapNibbles = false;
  bool MaskWhiteSpaces = true;
  char MaskChar = '.';
  TTranslationType Translation = TTranslationType::ttAnsi;
  bool NoSizeChange() const { return FNoSizeChange; }
  void SetNoSizeChange(bool V);
  bool AllowInsertMode() const { return FAllowInsertMode; }
  void SetAllowInsertMode(bool V);
  bool InsertMode() const { return FInsertToggle && FAllowInsertMode && !FNoSizeChange; }
  int BytesPerLine() const { return FBytesPerLine; }
  void SetBytesPerLine(int N);
  int VisibleRows = 20;  // set by the control
  int TopRow = 0;

  // ---- grid and caret
  int ColumnCount() const { return 3 * FBytesPerLine + 3; }
  int64_t RowCount();
  int Col() const { return FCol; }
  int64_t Row() const { return FRow; }
  bool InCharPart() const { return FCol >= 2 * FBytesPerLine + 3; }
  int64_t CellByte(int Col, int64_t Row) const;
  bool IsHexCol(int C) const { return C >= 2 && C <= 2 * FBytesPerLine + 1; }
  bool IsCharCol(int C) const { return C >= 2 * FBytesPerLine + 3 && C <= 3 * FBytesPerLine + 2; }
  int TwinCol(int C) const;
  // Moves the caret as a click or key would (Algorithms of cell moves):
  // false when refused.
  bool MoveTo(int Col, int64_t Row);
  int64_t GetCursorPos();
  bool Seek(int64_t Offset, int Origin, bool FailIfOutside);
  void SetSelStart(int64_t Offset);
  void SetSelEnd(int64_t Offset);
  int64_t SelStart() const { return FSelStart; }
  int64_t SelEnd() const { return FSelEnd; }
  int64_t SelAnchor() const { return FSelAnchor; }
  int64_t SelCount() const { return FSelStart < 0 ? 0 : FSelEnd - FSelStart + 1; }
  bool IsSelected(int64_t Offset) const { return FSelStart >= 0 && Offset >= FSelStart && Offset <= FSelEnd; }
  void ClearSelection();
  bool Selecting = false;

  // ---- recorded edits
  void ChangeByte(int64_t Offset, uint8_t Value);
  void InsertBuffer(const void* Buffer, int64_t Count, int64_t Offset);
  void AppendBuffer(const void* Buffer, int64_t Count);
  void ReplaceSelection(const void* Buffer, int64_t Count);
  void DeleteSelection();

  // ---- undo
  bool CanUndo() const { return FCanUndo; }
  const std::string& UndoDescription() const { return FUndoDescription; }
  int UndoCount() const { return FUndoCount; }
  // Steps recorded since the editor was made: a change since a moment
  // (the view's Save button), the journal (tests).
  uint64_t RecordedSteps() const { return FSteps; }
  const std::vector<uint8_t>& Journal() const { return FJournal; }
  void ResetUndo();
  // Plays the newest record back; false when there is none.
  bool Undo();

  // ---- keyboard
  void KeyDown(THexKey Key, bool Shift, bool Ctrl, int Digit = 0);
  void KeyUp(THexKey Key);
  // A typed character; AltComposed when composed on the numeric keypad.
  void KeyPress(uint8_t Char, bool AltComposed = false);

  // ---- markers
  void SetMarker(int Index, int64_t Row);
  int64_t GotoMarker(int Index) const;
  int64_t Marker(int Index) const { return FMarkers[Index]; }

  // Fired after any change of caret, selection, size, modified or undo
  // state (the control coalesces it through its message queue).
  std::function<void()> OnStateChanged;
  // Fired when the document's bytes or layout change (repaint all).
  std::function<void()> OnChanged;

 private:
  THexEditorModel() = default;
  void Notify();
  void Invalidate() {
    if (OnChanged) OnChanged();
  }
  void InvalidateCache() { FCacheStart = -1; }
  void EnsureCache(int64_t Offset);
  void WriteByte(int64_t Offset, uint8_t Value);
  void EnsureStream();
  void CloseStream();
  void CutChanged(int64_t Size);
  bool Record(THexUndoKind Kind, int64_t Offset, int64_t Count, int64_t SecondCount);
  void RawInsert(const void* Buffer, int64_t Count, int64_t Offset);
  void RawDelete(int64_t Start, int64_t Length);
  void DeleteRange(int64_t Start, int64_t Length);
  void SetCaretByte(int64_t Offset, bool CharPart, int Nibble = 0);
  void CaretRight();
  void ExtendSelection(int64_t OldByte, int64_t NewByte);
  int NibbleOfCaret() const { return InCharPart() ? 0 : (FCol - 2) % 2; }
  void TypeHex(int Digit);
  void TypeChar(uint8_t Char, bool AltComposed);

  std::string FFileName = "---";
  std::unique_ptr<TStream> FStream;
  bool FInMemory = false;
  std::string FWorkName;
  // The working copy held open (without leave to delete it) for the
  // model's whole life: what tells a later start that its owner still runs,
  // since process ids are reused.
  std::unique_ptr<TFileStream> FHold;
  std::vector<uint8_t> FCache;
  int64_t FCacheStart = -1, FCachedSize = -1;
  // The offsets of bytes changed in place since the last save: a set, so a
  // byte changed deep in a large file costs no flag for every byte before it.
  std::set<int64_t> FChanged;
  bool FModified = false;
  bool FInsertToggle = false, FAllowInsertMode = false, FNoSizeChange = false;
  int64_t FSelStart = -1, FSelEnd = -1, FSelAnchor = -1;
  std::vector<uint8_t> FJournal;
  int FUndoCount = 0;
  uint64_t FSteps = 0;
  bool FCanUndo = false;
  std::string FUndoDescription = "No Undo";
  int FBytesPerLine = 16;
  int FCol = 2;
  int64_t FRow = 0;
  std::array<int64_t, 10> FMarkers{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::string FLastError;
};
