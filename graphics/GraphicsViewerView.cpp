#include "graphics/GraphicsViewerView.h"

#include "framework/GraphicPanel.h"
#include "framework/ViewControls.h"
#include "graphics/BitmapRotate.h"
#include "graphics/ExIcon.h"
#include "graphics/GraphicsViews.h"
#include "graphics/IconExtractorView.h"
#include "rtl/AtomicFile.h"
#include "rtl/Files.h"
#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "ui/Clipbrd.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/FileCtrls.h"
#include "ui/Forms.h"
#include "ui/Printers.h"
#include "ui/ShellCtrls.h"
#include "ui/StdCtrls.h"

namespace {

constexpr const char* NoImage = "No image selected..";

// The tool bar: hint, caption and handler of SpeedButton1 to 11. The
// button hinted "Rotate Left" turns anticlockwise, "Rotate Right" clockwise.
struct TToolButton {
  const char* Hint;
  const char* Caption;
  const char* Handler;
};
constexpr TToolButton ToolButtons[11] = {
    {"Rotate Left", "Left", "actImageRotateAntiClockwiseExecute"},
    {"Rotate Right", "Right", "actImageRotateClockwise90Execute"},
    {"Flip Horizontally", "Flip H", "SpeedButton3Click"},
    {"Flip Vertically", "Flip V", "SpeedButton4Click"},
    {"Invert Colors", "Invert", "SpeedButton5Click"},
    {"Convert to 16 color", "16", "SpeedButton6Click"},
    {"Convert to 256 color", "256", "SpeedButton7Click"},
    {"Convert to Monochrome", "Mono", "SpeedButton8Click"},
    {"Copy image to clipboard", "Copy", "SpeedButton9Click"},
    {"Print image", "Print", "SpeedButton10Click"},
    {"Save image to File", "Save", "SpeedButton11Click"},
};

// A save dialog asks before it replaces a file.
constexpr TOpenOptions SaveOptions = ofOverwritePrompt | ofHideReadOnly | ofEnableSizing;

// The 1-based index of the filter of Filter ("Bitmaps (*.bmp)|*.bmp|...")
// that is "*.Extension" alone; 0 when there is none.
int32_t FilterIndexOf(const std::string& Filter, const std::string& Extension) {
  const std::vector<TFilterEntry> entries = SplitFilter(Filter);
  for (size_t i = 0; i < entries.size(); ++i)
    if (SameText(entries[i].Patterns, "*." + Extension)) return static_cast<int32_t>(i + 1);
  return 0;
}

// The list is owner-data: its items are one scratch item that carries
// its row in Data.
int RowOf(const TListItem* Item) { return static_cast<int>(reinterpret_cast<intptr_t>(Item->Data)); }

void SelectRow(TListView& List, int Row, bool Selected) {
  if (!List.HandleAllocated()) return;
  LVITEMA item{};
  item.stateMask = LVIS_SELECTED | (Selected ? LVIS_FOCUSED : 0);
  item.state = Selected ? LVIS_SELECTED | LVIS_FOCUSED : 0;
  SendMessageA(List.Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(Row), reinterpret_cast<LPARAM>(&item));
}

bool RowSelected(TListView& List, int Row) {
  return List.HandleAllocated() &&
         SendMessageA(List.Handle(), LVM_GETITEMSTATE, static_cast<WPARAM>(Row), LVIS_SELECTED) != 0;
}

}  // namespace

TGraphicsViewerView::TGraphicsViewerView() = default;

TGraphicsViewerView::~TGraphicsViewerView() {
  // Ends the thread before what its hand-overs write into goes.
  FThread.reset();
}

void TGraphicsViewerView::Install(TViewHost& Host) {
  FHost = &Host;
  if (!FThread) {
    FThread = std::make_unique<TBrowserThread>(false);
    FThread->OnChange = [this](TObject* Sender) { ThumbnailListChanged(Sender); };
  }
  Host.AddHandler("lvThumbnailsData", this, &TGraphicsViewerView::lvThumbnailsData);
  Host.AddHandler("lvThumbnailsChange", this, &TGraphicsViewerView::lvThumbnailsChange);
  // The icon extractor owns the shared name; this view's "List Graphics"
  // button is bound under its own.
  Host.AddHandler("GraphicsFolderClick", this, &TGraphicsViewerView::OpenIconFileClick);
  Host.AddHandler("DriveComboBox4Change", this, &TGraphicsViewerView::DriveComboBox4Change);
  Host.AddHandler("actImageRotateClockwise90Execute", this, &TGraphicsViewerView::actImageRotateClockwise90Execute);
  Host.AddHandler("actImageRotateAntiClockwiseExecute", this,
                  &TGraphicsViewerView::actImageRotateAntiClockwiseExecute);
  Host.AddHandler("SpeedButton3Click", this, &TGraphicsViewerView::SpeedButton3Click);
  Host.AddHandler("SpeedButton4Click", this, &TGraphicsViewerView::SpeedButton4Click);
  Host.AddHandler("SpeedButton5Click", this, &TGraphicsViewerView::SpeedButton5Click);
  Host.AddHandler("SpeedButton6Click", this, &TGraphicsViewerView::SpeedButton6Click);
  Host.AddHandler("SpeedButton7Click", this, &TGraphicsViewerView::SpeedButton7Click);
  Host.AddHandler("SpeedButton8Click", this, &TGraphicsViewerView::SpeedButton8Click);
  Host.AddHandler("SpeedButton9Click", this, &TGraphicsViewerView::SpeedButton9Click);
  Host.AddHandler("SpeedButton10Click", this, &TGraphicsViewerView::SpeedButton10Click);
  Host.AddHandler("SpeedButton11Click", this, &TGraphicsViewerView::SpeedButton11Click);
}

void TGraphicsViewerView::Build(TViewHost& Host) {
  FHost = &Host;
  TGraphicPanel& panel = Host.GraphicPanel();
  panel.SetUp({.ToolBar = true, .Buttons = true});
  TButton* fileButton = panel.FileButton();
  fileButton->SetCaption("List Graphics");
  fileButton->OnClick = Host.HandlerNamed<TNotifyEvent>("GraphicsFolderClick");
  NewThumbnailList(Host, FThumbnails, panel.ListSide(), FThread->GetImageList());
  FThumbnails->SetItemCount(static_cast<int>(FThread->FileNames().size()));
  // The folder: a drive box over the shell tree.
  TWinControl* treeSide = panel.FolderSide();
  auto* tree = FTree.Make(Host, treeSide);
  tree->SetAlign(TAlign::alClient);
  tree->OnChange = [this](TObject* Sender, TTreeNode*) { OpenIconFileClick(Sender); };
  auto* drives = FDrives.Make(Host, treeSide);
  drives->SetAlign(TAlign::alTop);
  drives->OnChange = Host.HandlerNamed<TNotifyEvent>("DriveComboBox4Change");
  int32_t left = 4;
  for (size_t i = 0; i < FButtons.size(); ++i) {
    auto* b = FButtons[i].Make(Host, panel.ToolBar());
    b->SetBounds(left, 3, 48, 24);
    b->SetCaption(ToolButtons[i].Caption);
    b->SetHint(ToolButtons[i].Hint);
    b->SetShowHint(true);
    b->SetFlat(true);
    b->OnClick = Host.HandlerNamed<TNotifyEvent>(ToolButtons[i].Handler);
    left += 50;
  }
  AttachPictureSide();
}

TImage* TGraphicsViewerView::Image() const { return FHost ? FHost->SlotAs<TImage>(TViewSlot::Image) : nullptr; }

void TGraphicsViewerView::lvThumbnailsData(TObject*, TListItem* Item) {
  const size_t i = static_cast<size_t>(RowOf(Item));
  if (i >= FThread->FileNames().size()) return;
  Item->SetCaption(FThread->FileNames()[i]);
  Item->SubItems().Add(FThread->Folders()[i]);
  Item->SetImageIndex(static_cast<int>(i));
}

TListView* TGraphicsViewerView::ShownList() const {
  if (FThumbnails) return FThumbnails.get();
  return FOtherList ? FOtherList() : nullptr;
}

void TGraphicsViewerView::ShareThumbnails(std::function<TListView*()> List) { FOtherList = std::move(List); }

void TGraphicsViewerView::AttachPictureSide() {
  if (TImage* image = Image()) FViewer = std::make_unique<TPictureViewer>(image->Picture());
}

void TGraphicsViewerView::ThumbnailListChanged(TObject*) {
  TListView* list = ShownList();
  if (!list) return;
  list->SetItemCount(static_cast<int>(FThread->FileNames().size()));
  list->Invalidate();
  Application->ProcessMessages();
}

void TGraphicsViewerView::lvThumbnailsChange(TObject*, TListItem* Item, TItemChange Change) {
  TListView* list = ShownList();
  if (!list || !FViewer || !Item || Change != TItemChange::ctState || !RowSelected(*list, RowOf(Item))) return;
  const size_t i = static_cast<size_t>(RowOf(Item));
  if (i >= FThread->FileNames().size()) return;
  const std::string path = IncludeTrailingBackslash(FThread->Folders()[i]) + FThread->FileNames()[i];
  LoadPictureFile(path);
  FViewer->ThumbnailIndex = static_cast<int>(i);
}

void TGraphicsViewerView::LoadPictureFile(const std::string& File) {
  if (!FViewer) return;
  // Named before it is read: a box about this picture never stands beside
  // the name of the one before.
  FHost->SetStatusText(3, File);
  {
    // The name on the status line and the thumbnail chosen are a refused
    // file's: the picture before it is not shown (nor saved) as if it were.
    TFailGuard forget([this] {
      FViewer->Clear();
      ShowPicture();
    });
    FViewer->LoadPictureFile(File);
  }
  ShowPicture();
  // A picture the codec read only in part (a GIF cut short) says so.
  const std::string& warned = FViewer->LoadWarnings;
  FHost->SetStatusText(3, warned.empty() ? File : File + " - " + warned);
}

void TGraphicsViewerView::ShowPicture() {
  if (TImage* image = Image()) {
    image->SetTransparent(FViewer->Transparent);
    image->Invalidate();
  }
}

void TGraphicsViewerView::OpenIconFileClick(TObject*) {
  if (!FThumbnails || !FTree) return;
  const std::string folder = FTree->Path();
  if (folder.empty()) return;
  // Nothing of the list before stays chosen in the new one.
  ClearThumbnailSelection();
  FThumbnails->Items().BeginUpdate();
  FThumbnails->SetItemCount(0);
  FThumbnails->Items().EndUpdate();
  FThread->BrowseFolder(ExcludeTrailingBackslash(folder));
}

void TGraphicsViewerView::DriveComboBox4Change(TObject*) {
  if (!FTree || !FDrives || !FDrives->Drive()) return;
  FTree->SetPath(std::string(1, FDrives->Drive()) + ":\\");
}

bool TGraphicsViewerView::PictureShownOrSay() {
  if (FViewer && FViewer->HasPicture()) return true;
  FHost->ShowMessageText(NoImage);
  return false;
}

void TGraphicsViewerView::actImageRotateClockwise90Execute(TObject*) {
  if (!FViewer || FHost->ShownView() != static_cast<int>(TViewId::GraphicsViewer)) return;
  if (PictureShownOrSay()) FViewer->Rotate(true);
}

void TGraphicsViewerView::actImageRotateAntiClockwiseExecute(TObject*) {
  if (!FViewer || FHost->ShownView() != static_cast<int>(TViewId::GraphicsViewer)) return;
  if (PictureShownOrSay()) FViewer->Rotate(false);
}

void TGraphicsViewerView::SpeedButton3Click(TObject*) {
  if (PictureShownOrSay()) FViewer->FlipHorizontally();
}

void TGraphicsViewerView::SpeedButton4Click(TObject*) {
  if (PictureShownOrSay()) FViewer->FlipVertically();
}

void TGraphicsViewerView::SpeedButton5Click(TObject*) {
  if (!PictureShownOrSay()) return;
  std::unique_ptr<TBitmap> inverted = InvertBitmap(FViewer->Bitmap());
  // None for a picture it cannot invert: the picture goes.
  if (inverted) FViewer->Modified = true;
  Image()->Picture().SetGraphic(std::move(inverted));
}

void TGraphicsViewerView::Reduce(int Code) {
  if (!PictureShownOrSay()) return;
  // The picture's change repaints the control.
  FViewer->ReduceColors(Code);
}

void TGraphicsViewerView::SpeedButton6Click(TObject*) { Reduce(TPictureViewer::Code4Bit); }
void TGraphicsViewerView::SpeedButton7Click(TObject*) { Reduce(TPictureViewer::Code8Bit); }
void TGraphicsViewerView::SpeedButton8Click(TObject*) { Reduce(TPictureViewer::Code1Bit); }

TGraphic* TGraphicsViewerView::ExtractorPicture() const {
  TImage* image = Image();
  TGraphic* g = image ? image->Picture().Graphic() : nullptr;
  return g && !g->Empty() ? g : nullptr;
}

bool TGraphicsViewerView::ExtractorShown() const {
  return FHost && FHost->ShownView() == static_cast<int>(TViewId::IconExtractor);
}

void TGraphicsViewerView::SpeedButton9Click(TObject*) {
  // The icon extractor's copy button: the icon on show.
  if (ExtractorShown()) {
    TGraphic* icon = ExtractorPicture();
    if (!icon) {
      FHost->ShowMessageText(NoImage);
      return;
    }
    Clipboard().Assign(*icon);
    FHost->ShowMessageText("Image copied to clipboard");
    return;
  }
  if (!PictureShownOrSay()) return;
  Clipboard().Assign(FViewer->Bitmap());
  FHost->ShowMessageText("Image copied to clipboard");
}

void TGraphicsViewerView::SpeedButton10Click(TObject*) {
  if (!PictureShownOrSay()) return;
  TPrintDialog dialog;
  if (!dialog.Execute()) return;
  FViewer->Print();
}

void TGraphicsViewerView::SpeedButton11Click(TObject*) {
  // The icon extractor's save button: the icon on show, as a bitmap or an
  // icon, as the name says.
  if (ExtractorShown()) {
    TGraphic* icon = ExtractorPicture();
    if (!icon) {
      FHost->ShowMessageText(NoImage);
      return;
    }
    TSaveDialog dialog(nullptr);
    dialog.Filter = "Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico";
    dialog.DefaultExt = "bmp";
    dialog.FileName = "*.bmp";
    dialog.Options = SaveOptions;
    if (!dialog.Execute()) return;
    SaveExtractorIcon(*icon, dialog.FileName);
    FHost->ShowMessageText("Icon saved to file..");
    return;
  }
  if (!PictureShownOrSay()) return;
  TSaveDialog dialog(nullptr);
  dialog.Filter = TPicture::GraphicFilter();
  dialog.DefaultExt = FViewer->DefaultExtension();
  // The picture's own type is the one chosen: a name typed without an
  // extension gets its extension (the dialog takes the chosen type's).
  if (const int32_t own = FilterIndexOf(dialog.Filter, dialog.DefaultExt)) dialog.FilterIndex = own;
  dialog.Options = SaveOptions;
  if (FTree) dialog.InitialDir = FTree->Path();
  // The shown picture's own name while its thumbnail is the one selected;
  // none when nothing is (another folder listed since): a row number of the
  // list before would name another folder's file.
  if (FThumbnails && FThumbnails->HandleAllocated() &&
      SendMessageA(FThumbnails->Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED) >= 0)
    dialog.FileName = ExtractFileName(FViewer->CurrentFile);
  if (!dialog.Execute()) return;
  // Over the picture's own file a save that keeps less says so first.
  if (const std::string question = FViewer->LossQuestion(dialog.FileName);
      !question.empty() && MessageDlg(question, TMsgDlgType::mtWarning, mbYesNo, 0) != mrYes)
    return;
  SaveImageAs(dialog.FileName);
  FHost->ShowMessageText("Image saved to file..");
}

void TGraphicsViewerView::SaveExtractorIcon(TGraphic& Shown, const std::string& File) {
  std::unique_ptr<TGraphic> format = TPictureViewer::GraphicForExtension(ExtractFileExt(File));
  if (!format || dynamic_cast<TBitmap*>(format.get())) {
    // A bitmap, or a name of no picture format: the bitmap shown.
    WriteFileAtomic(File, [&](TStream& s) { Shown.SaveToStream(s); });
    return;
  }
  // Another format: the icon itself, its see-through parts and all, saved
  // as the viewer saves an icon it shows.
  TPicture scratch;
  TPictureViewer viewer(scratch);
  TIcon icon;
  TExIcon source;
  if (FExtractor && FExtractor->ShownIcon(icon)) {
    source.SetPixelFormat(ipf24bit);  // the image list's colours, not a new icon's 16
    source.SetHandle(icon.ReleaseHandle());
    viewer.ShowGraphic(source);
  } else {
    viewer.ShowGraphic(Shown);
  }
  viewer.SaveImageAs(File);
}

void TGraphicsViewerView::SaveImageAs(const std::string& File) {
  const std::string kept = FViewer->KeptText();
  FViewer->SaveImageAs(File);
  if (FThumbnails) {
    // The thumbnail of the file just written shows the new picture, selected.
    const std::string name = ExtractFileName(File);
    const auto& names = FThread->FileNames();
    for (size_t i = 0; i < names.size(); ++i) {
      if (!SameText(names[i], name)) continue;
      if (std::unique_ptr<TBitmap> thumb = TBrowserThread::MakeThumbnail(File))
        FThread->GetImageList()->Replace(static_cast<int>(i), *thumb, nullptr);
      ClearThumbnailSelection();
      SelectRow(*FThumbnails.get(), static_cast<int>(i), true);
      FThumbnails->Invalidate();
      break;
    }
  }
  // The status line names the picture's file now, and what of it was kept:
  // written last, as selecting the thumbnail loads the file and names it.
  FHost->SetStatusText(3, kept.empty() ? File : File + " - " + kept);
}

void TGraphicsViewerView::ClearThumbnailSelection() {
  if (FThumbnails) SelectRow(*FThumbnails.get(), -1, false);
}
