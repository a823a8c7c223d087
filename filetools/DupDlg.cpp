#include "filetools/DupDlg.h"

#include <algorithm>
#include <memory>

#include "filetools/DupDlg_frm.h"
#include "services/print/PrintSetup.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "framework/ViewHost.h"
#include "ui/Clipbrd.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/HeaderControl.h"
#include "ui/StdCtrls.h"

void DrawEntryGlyph(TCanvas& Canvas, int32_t X, int32_t Y, bool Folder) {
  const TColor pen = Canvas.Pen().Color();
  const TColor brush = Canvas.Brush().Color();
  const TBrushStyle style = Canvas.Brush().Style();
  Canvas.Pen().SetColor(clGray);
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  if (Folder) {
    Canvas.Brush().SetColor(TColor(0x4CD4F5));  // folder yellow
    Canvas.Rectangle(X + 1, Y + 4, X + 15, Y + 14);
    Canvas.Rectangle(X + 1, Y + 2, X + 7, Y + 5);
  } else {
    Canvas.Brush().SetColor(clWhite);
    Canvas.Rectangle(X + 3, Y + 1, X + 13, Y + 15);
  }
  Canvas.Pen().SetColor(pen);
  Canvas.Brush().SetColor(brush);
  Canvas.Brush().SetStyle(style);
}

TDupForm::TDupForm(TComponent* AOwner, TViewHost& Host) : TForm(AOwner), FHost(Host) {
  BindField("DelBut", DelBut);
  BindField("CopyBut", CopyBut);
  BindField("BitBtn1", BitBtn1);
  BindField("FileHeader", FileHeader);
  BindField("ListBox1", ListBox1);
  BindField("StatusBar1", StatusBar1);
  BindField("TitlePanel", TitlePanel);
  Handlers().Add("FormResize", this, &TDupForm::FormResize);
  Handlers().Add("DelButClick", this, &TDupForm::DelButClick);
  Handlers().Add("CopyButClick", this, &TDupForm::CopyButClick);
  Handlers().Add("BitBtn1Click", this, &TDupForm::BitBtn1Click);
  LoadDescriptionText(DupDlgDescription, "DupDlg.frm");
  ListBox1->OnDrawItem = [this](TWinControl* C, int I, const TRectI& R, TOwnerDrawState S) { ListBox1DrawItem(C, I, R, S); };
  FileHeader->OnSectionClick = [this](THeaderControl* H, int S) { FileHeaderSectionClick(H, S); };
  FileHeader->OnSectionResize = [this](THeaderControl* H, int S) { FileHeaderSectionResize(H, S); };
}

void TDupForm::SetDuplicates(std::vector<TFileInfo*> List) {
  FList = std::move(List);
  ListBox1->Items().BeginUpdate();
  ListBox1->Clear();
  for (size_t i = 0; i < FList.size(); ++i) ListBox1->Items().Add("");
  ListBox1->Items().EndUpdate();
}

void TDupForm::ListBox1DrawItem(TWinControl*, int Index, const TRectI& Rect, TOwnerDrawState) {
  if (Index < 0 || Index >= static_cast<int>(FList.size())) return;
  const TFileInfo& f = *FList[static_cast<size_t>(Index)];
  TCanvas& c = ListBox1->Canvas();
  c.FillRect(Rect);
  DrawEntryGlyph(c, Rect.Left + 2, Rect.Top, false);
  c.Brush().SetStyle(TBrushStyle::bsClear);
  const std::string texts[4] = {f.Name, SizeText(f.Size), DupTimeText(f.Modified), GetFolderPath(f)};
  int32_t left = Rect.Left + 20;
  for (int s = 0; s < 4 && s < FileHeader->SectionCount(); ++s) {
    TRectI r{left, Rect.Top, FileHeader->SectionRight(s) - 4, Rect.Bottom};
    const UINT ellipsis = s == 3 ? DT_PATH_ELLIPSIS : DT_END_ELLIPSIS;
    c.DrawText(texts[s], r, DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX | ellipsis);
    left = FileHeader->SectionRight(s) + 2;
  }
  if (GroupEndsAfter(FList, static_cast<size_t>(Index))) {
    c.Pen().SetStyle(TPenStyle::psDot);
    c.MoveTo(Rect.Left, Rect.Bottom - 1);
    c.LineTo(Rect.Right, Rect.Bottom - 1);
    c.Pen().SetStyle(TPenStyle::psSolid);
  }
}

void TDupForm::FormResize(TObject*) {
  if (ListBox1) ListBox1->Invalidate();
}

void TDupForm::FileHeaderSectionResize(THeaderControl*, int) { ListBox1->Invalidate(); }

void TDupForm::FileHeaderSectionClick(THeaderControl*, int Section) {
  if (Section != 0 && Section != 1) {
    MessageDlg("You may only sort by Name or Size", TMsgDlgType::mtInformation, mbOK, 0);
    return;
  }
  const int index = ListBox1->ItemIndex();
  TFileInfo* selected = index >= 0 && index < static_cast<int>(FList.size()) ? FList[static_cast<size_t>(index)] : nullptr;
  if (Section == 0) SortByName(FList);
  else SortBySize(FList);
  if (selected) {
    const auto it = std::find(FList.begin(), FList.end(), selected);
    for (int i = 0; i < ListBox1->Items().Count(); ++i) ListBox1->SetSelected(i, false);
    ListBox1->SetItemIndex(static_cast<int>(it - FList.begin()));
    ListBox1->SetSelected(static_cast<int>(it - FList.begin()), true);
  }
  ListBox1->Invalidate();
}

void TDupForm::DelButClick(TObject*) {
  for (int i = 0; i < static_cast<int>(FList.size()); ++i) {
    if (!ListBox1->Selected(i)) continue;
    const std::string path = GetFullPath(*FList[static_cast<size_t>(i)]);
    if (MessageDlg("Delete: " + path + "?", TMsgDlgType::mtWarning, mbYesNo, 0) != mrYes) continue;
    if (DeleteFile(path)) ShowMessage(path + " deleted!");
    else ShowMessage("could not delete: " + path);
  }
}

void TDupForm::CopyButClick(TObject*) {
  std::string text;
  for (int i = static_cast<int>(FList.size()) - 1; i >= 0; --i)
    if (ListBox1->Selected(i)) text += DupCopyLine(*FList[static_cast<size_t>(i)]) + "\r\n";
  if (text.empty()) {
    MessageDlg("Nothing Selected to copy to the Clipboard!\r\n(You must select items in the list below)",
               TMsgDlgType::mtWarning, mbOK, 0);
    return;
  }
  Clipboard().SetAsText(text);
}

void TDupForm::BitBtn1Click(TObject*) {
  auto lines = std::make_unique<TStringList>();
  for (const TFileInfo* f : FList) lines->Add(DupPrintLine(*f));
  auto form = std::make_unique<TPrintSetup>(Application);
  form->ListView = nullptr;
  form->Lines = lines.get();
  form->Subtitle = "Duplicate Files";
  FHost.ShowModalDialog(*form);
}
