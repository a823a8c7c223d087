// THexEditor: the grid control that edits any file byte by byte over the
// document of HexEditorModel.h. It draws every cell itself (offsets,
// markers, hex nibbles in groups, characters through the translation),
// keeps the system caret on the current cell and feeds keys, characters
// and mouse moves to the document.
#pragma once

#include <memory>

#include "filetools/HexEditorModel.h"
#include "ui/Control.h"

enum class TCaretStyle { csFull, csLeftLine, csBottomLine };

struct THexColors {
  TColor Background = clWindow;
  TColor PositionBackground = 0x000080;
  TColor PositionText = 0xFFFFFF;
  TColor ChangedBackground = 0xA8FFFF;  // RGB 255, 255, 168
  TColor ChangedText = 0x000080;
  TColor CursorFrame = 0x800000;
  TColor Offset = 0x000000;
  TColor OddColumn = 0xFF0000;  // blue
  TColor EvenColumn = 0x800000;  // navy
};

class THexEditor : public TCustomControl {
 public:
  explicit THexEditor(TComponent* AOwner);
  ~THexEditor() override;
  PRBW_CLASS(THexEditor)

  THexEditorModel& Model() { return *FModel; }
  // With the hourglass up: a large file takes a while to copy.
  bool LoadFromFile(const std::string& FileName);
  bool SaveToFile(const std::string& FileName);
  void CreateEmptyFile(const std::string& Name) { FModel->CreateEmptyFile(Name); }
  bool Modified() const { return FModel->Modified(); }
  const std::string& FileName() const { return FModel->FileName(); }
  int64_t DataSize() { return FModel->DataSize(); }
  int64_t GetCursorPos() { return FModel->GetCursorPos(); }

  int BytesPerLine() const { return FModel->BytesPerLine(); }
  void SetBytesPerLine(int Value);
  int BytesPerColumn() const { return FBytesPerColumn; }
  void SetBytesPerColumn(int Value);
  TOffsetDisplayStyle OffsetDisplay() const { return FOffsetDisplay; }
  void SetOffsetDisplay(TOffsetDisplayStyle Value);
  TTranslationType Translation() const { return FModel->Translation; }
  void SetTranslation(TTranslationType Value);
  void SetShowMarkerColumn(bool Value);
  void SetCaretStyle(TCaretStyle Value);
  void SetAllowInsertMode(bool Value) { FModel->SetAllowInsertMode(Value); }
  void SetNoSizeChange(bool Value);
  void SetColors(const THexColors& Value);
  const THexColors& Colors() const { return FColors; }
  char OffsetSeparator = ':';
  bool FocusFrame = true;
  bool WantTabs = true;
  bool AutoCaretMode = true;

  // The first row in view and the rows that fit.
  int64_t TopRow() const { return FModel->TopRow; }
  int VisibleRows();
  // How far the columns right of the offsets and markers are scrolled, in
  // pixels; those two columns stay in place.
  int ScrollX() const { return FScrollX; }
  void SetScrollX(int Value);
  // The width of all columns, and where column Col starts on screen.
  int GridWidth() const { return ColumnLeft(static_cast<int>(FWidths.size())); }
  int ColumnScreenLeft(int Col) const;
  // The cell under a client point: false outside the cells.
  bool CellAt(int X, int Y, int& Col, int64_t& Row);

  TNotifyEvent OnStateChanged;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void InitWnd() override;
  void Paint(TCanvas& Canvas) override;
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
  void FontChanged() override;
  void Resize() override;

 private:
  void Measure();
  void Changed();
  void ScrollToCaret();
  void UpdateScrollBar();
  int FixedWidth() const { return ColumnLeft(2); }
  int MaxScrollX();
  void PlaceCaret();
  void MakeCaret();
  int ColumnLeft(int Col) const;

  std::unique_ptr<THexEditorModel> FModel;
  THexColors FColors;
  int FBytesPerColumn = 2;
  TOffsetDisplayStyle FOffsetDisplay = TOffsetDisplayStyle::odHex;
  bool FShowMarkerColumn = true;
  TCaretStyle FCaretStyle = TCaretStyle::csFull;
  int FCharW = 8, FCharH = 16, FOffsetChars = 4, FScrollX = 0;
  std::vector<int> FWidths;
  bool FNoticePending = false, FHasCaret = false, FAltReleased = false;
};

// Removes from Folder (the temporary folder) the editors' working copies
// no running editor holds: a copy left by a killed or crashed run would
// otherwise stay for good, also when a new process got its id. Only names
// HexWorkingCopyName makes are touched, and never a copy its editor still
// holds (in this process or another).
// Called once at program start; returns how many it removed.
int RemoveStaleHexWorkingCopies(const std::string& Folder);
