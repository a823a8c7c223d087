// TDupForm: the modal list of duplicate files (equal size and name) of the
// disk evaluation, one group after the other with a dotted line closing
// each; sorts by name or size, deletes the selected files after asking
// for each, copies them to the clipboard and prints the list through the
// print setup form.
#pragma once

#include <vector>

#include "filetools/DiskScanModel.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

class TBitBtn;
class THeaderControl;
class TListBox;
class TPanel;
class TStatusBar;
class TViewHost;

class TDupForm : public TForm {
 public:
  // Host runs the print setup form modally.
  TDupForm(TComponent* AOwner, TViewHost& Host);
  PRBW_CLASS(TDupForm)

  // The rows (not owned); one list item per row.
  void SetDuplicates(std::vector<TFileInfo*> List);
  const std::vector<TFileInfo*>& Duplicates() const { return FList; }

  void ListBox1DrawItem(TWinControl* Control, int Index, const TRectI& Rect, TOwnerDrawState State);
  void FormResize(TObject* Sender);
  void FileHeaderSectionResize(THeaderControl* Sender, int Section);
  void FileHeaderSectionClick(THeaderControl* Sender, int Section);
  void DelButClick(TObject* Sender);
  void CopyButClick(TObject* Sender);
  void BitBtn1Click(TObject* Sender);

  TBitBtn *DelBut = nullptr, *CopyBut = nullptr, *BitBtn1 = nullptr;
  THeaderControl* FileHeader = nullptr;
  TListBox* ListBox1 = nullptr;
  TStatusBar* StatusBar1 = nullptr;
  TPanel* TitlePanel = nullptr;

 private:
  TViewHost& FHost;
  std::vector<TFileInfo*> FList;
};

// The glyphs of the disk evaluation's images: a folder (image 0) or a file
// (image 2), 16 x 16 at X, Y.
class TCanvas;
void DrawEntryGlyph(TCanvas& Canvas, int32_t X, int32_t Y, bool Folder);
