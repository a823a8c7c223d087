// TRichEdit, and TTextViewer: long texts shown with the rich edit's
// interface.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rtl/win32.h"

#include "ui/StdCtrls.h"

class TStringList;

// A rich edit control used for plain text: both scroll bars, Lines, no
// 32 KB limit. Between BeginUpdate and EndUpdate of Lines (Assign,
// AddStrings, LoadFromFile and SetText open one themselves) the changes
// gather in Lines and reach the control as one text when the update ends:
// the control lays its text out anew on every change, which made adding
// lines one by one cost time by the square of their count. Meanwhile the
// control still shows the text from before the update.
class TRichEdit : public TMemo {
 public:
  explicit TRichEdit(TComponent* AOwner);
  ~TRichEdit() override;
  PRBW_CLASS(TRichEdit)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  TStrings& Lines() override;
  bool PlainText() const { return FPlainText; }
  void SetPlainText(bool Value) { FPlainText = Value; }
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  // Off: the scroll bars stay, disabled, while the text fits.
  bool HideScrollBars() const { return FHideScrollBars; }
  void SetHideScrollBars(bool Value);
  // Shows the last line (the caret goes to the end of the text).
  void ScrollToEnd();

 protected:
  void CreateParams(TCreateParams& Params) override;
  void InitWnd() override;

 private:
  class TRichEditStrings;
  std::unique_ptr<TRichEditStrings> FRichLines;
  bool FPlainText = true;
  bool FHideSelection = true;
  bool FHideScrollBars = true;
};

// A read-only view of a text of any length, for a place that holds a rich
// edit (the views' rich edit slot, the File menu's save, copy, print and
// mail of it): the same Lines, text and WM_COPY. Under Wine the rich edit
// control takes minutes to lay out a text of tens of thousands of lines;
// this viewer keeps the lines itself and its window, a list box without
// data of its own, draws only the lines in sight, so 100,000 lines show
// at once. Lines are selected whole (click, Shift, Ctrl+A); Ctrl+C and
// WM_COPY copy the selected lines.
class TTextViewer : public TRichEdit {
 public:
  explicit TTextViewer(TComponent* AOwner);
  ~TTextViewer() override;
  PRBW_CLASS(TTextViewer)
  // The lines as they are kept: reading them costs nothing per line.
  TStrings& Lines() override;
  // The lines joined by CR LF.
  std::string GetText() const override;
  void SetText(const std::string& Value) override;
  // The number of lines the window has to show (0 without a window).
  int ShownLineCount() const;
  // Copies the selected lines, each ended by CR LF, to the clipboard.
  void CopyToClipboard();
  void SelectAll();

  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
  bool CNDrawItem(DRAWITEMSTRUCT* Item) override;
  bool CNCommand(WORD) override { return false; }

 protected:
  void CreateParams(TCreateParams& Params) override;
  void InitWnd() override;
  void SaveWndState() override;
  void FontChanged() override;

 private:
  void LinesChanged();
  void UpdateMetrics();
  std::unique_ptr<TStringList> FLines;
  int FTopIndex = 0;
  // The widest line measured, in pixels.
  int FExtent = 0;
};
