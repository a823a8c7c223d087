#include "filetools/DiskEvalView.h"

#include <algorithm>
#include <cctype>

#include "filetools/DiskEvalView_frm.h"
#include "filetools/DupDlg.h"
#include "filetools/ScanThread.h"
#include "rtl/Format.h"
#include "rtl/Strings.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"
#include "framework/PanelLoader.h"
#include "framework/Progress.h"
#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/FileCtrls.h"
#include "ui/HeaderControl.h"
#include "ui/ImgList.h"

namespace {
constexpr const char* BusyMessage = "Probewise XP already has a search/discovery running..";

// An open folder: the back of the folder with its front flap tipped
// forward, the selected node's image.
void DrawOpenFolder(TCanvas& C, int32_t X, int32_t Y) {
  C.Pen().SetColor(clGray);
  C.Brush().SetColor(TColor(0x4CD4F5));
  C.Rectangle(X + 1, Y + 2, X + 7, Y + 5);
  C.Rectangle(X + 1, Y + 4, X + 14, Y + 14);
  C.Brush().SetColor(TColor(0x9CE8FA));
  C.Polygon({{X + 4, Y + 7}, {X + 15, Y + 7}, {X + 12, Y + 13}, {X + 1, Y + 13}});
}

// ImageList1 of the view: 0 a folder, 1 an open folder, 2 a file.
TImageList* NewDiskEvalImages(TViewHost& Host, TViewPart<TImageList>& Part) {
  auto* images = Part.Make(Host);
  for (int i = 0; i < 3; ++i) {
    TBitmap b;
    b.SetSize(16, 16);
    TCanvas& c = b.Canvas();
    c.Brush().SetColor(clFuchsia);
    c.FillRect(TRectI{0, 0, 16, 16});
    if (i == 1) DrawOpenFolder(c, 0, 0);
    else DrawEntryGlyph(c, 0, 0, i == 0);
    images->AddMasked(b, clFuchsia);
  }
  return images;
}
}  // namespace

TDiskEvalView::TDiskEvalView() = default;

TDiskEvalView::~TDiskEvalView() {
  if (FScan) {
    FScan->OnTerminate = nullptr;
    delete FScan;
  }
}

void TDiskEvalView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("ScanButClick", this, &TDiskEvalView::ScanButClick);
  Host.AddHandler("BackButClick", this, &TDiskEvalView::BackButClick);
  Host.AddHandler("DriveComboBox2Change", this, &TDiskEvalView::DriveComboBox2Change);
  Host.AddHandler("DirTreeChange", this, &TDiskEvalView::DirTreeChange);
  Host.AddHandler("DirTreeClick", this, &TDiskEvalView::DirTreeClick);
  Host.AddHandler("FileListDblClick", this, &TDiskEvalView::FileListDblClick);
  Host.AddHandler("FileListDrawItem", this, &TDiskEvalView::FileListDrawItem);
  Host.AddHandler("BitBtn11Click", this, &TDiskEvalView::BitBtn11Click);
  LoadViewPanel(Host, DiskEvalViewFrm, "DiskEvalView.frm");
  TViewBinder(Host, TViewId::DiskEvaluator)(FDrives, "DriveComboBox2")(FFolders, "DirectoryListBox1")(
      FHeader, "FileHeader")(FPathLabel, "PathLabel")(FScanButton, "ScanBut")(FBackButton, "BackBut")(
      FDupButton, "BitBtn11");
  FDrives->DirList = FFolders;
  // The file list's sort: "File" by name, "Disk Space" by size; the same
  // section again turns the order round.
  FHeader->OnSectionClick = [this](THeaderControl*, int Section) {
    if (Section > 1) return;
    const bool byName = Section == 0;
    FDirection = byName == FSortByName ? -FDirection : 1;
    FSortByName = byName;
    if (Tree() && Tree()->Selected()) DirTreeClick(Tree());
  };
  FHeader->OnSectionResize = [this](THeaderControl*, int Section) {
    // The graph takes the room the columns before it leave.
    if (Section < FHeader->SectionCount() - 1) FitGraphColumn();
    if (FileList()) FileList()->Invalidate();
  };
  FHeader->OnResize = [this](TObject*) { FitGraphColumn(); };
  FitGraphColumn();
}

void TDiskEvalView::FitGraphColumn() {
  THeaderControl* header = FHeader;
  const int last = header->SectionCount() - 1;
  if (last < 1) return;
  // What is left, however little: past the window's edge it would be cut.
  const int32_t width = std::max<int32_t>(header->ClientWidth() - header->SectionLeft(last), 1);
  if (width != header->Section(last).Width) header->SetSectionWidth(last, width);
}

void TDiskEvalView::Build(TViewHost& Host) {
  FHost = &Host;
  const char drive = FDrives->Drive();
  const std::string root = std::string(1, static_cast<char>(toupper(drive))) + ":\\";
  if (!FChoosersSet) {
    // On the first opening, not at start-up: the drives are read only now.
    FChoosersSet = true;
    if (drive) FFolders->SetDirectory(root);
  } else if (!FFolders->SetDirectory(FFolders->Directory()) && drive) {
    // Read again: folders made or removed while the view was away show.
    // The folder itself gone, its drive's root.
    FFolders->SetDirectory(root);
  }
  TImageList* images = NewDiskEvalImages(Host, FImages);
  TTreeView* tree = NewTree(Host, "LeftPanel");
  tree->SetHideSelection(false);
  tree->SetImages(images);
  tree->OnChange = Host.HandlerNamed<TTVChangedEvent>("DirTreeChange");
  tree->OnClick = Host.HandlerNamed<TNotifyEvent>("DirTreeClick");
  TListBox* files = NewListBox(Host, FFiles, "RightPanel");
  files->SetStyle(TListBoxStyle::lbOwnerDrawFixed);
  files->SetItemHeight(18);
  files->OnDblClick = Host.HandlerNamed<TNotifyEvent>("FileListDblClick");
  files->OnDrawItem = Host.HandlerNamed<TDrawItemEvent>("FileListDrawItem");
  FShown.clear();
  FTreeReady = false;
}

void TDiskEvalView::Fill(TViewHost& Host) {
  FHost = &Host;
  if (FRoot && Tree() && Tree()->Items().Count() == 0) ShowTree();
}

bool TDiskEvalView::CanLeave(TViewHost&) {
  StopScan();
  return true;
}

TTreeView* TDiskEvalView::Tree() const { return FHost ? FHost->SlotAs<TTreeView>(TViewSlot::Tree) : nullptr; }

void TDiskEvalView::StopScan() {
  if (!FScan) return;
  FScan->Terminate();
  // Runs ScanDone on the way, which takes the partial result.
  FScan->WaitFor();
}

void TDiskEvalView::ScanButClick(TObject*) {
  if (FHost->IsBusy()) {
    FHost->ShowMessageText(BusyMessage);
    return;
  }
  FEnded.reset();
  FDupButton->SetEnabled(false);
  FHost->SetBusy(true);
  if (ProgressForm) {
    ProgressForm->Cancelled = false;
    FHost->SetProgressTitle("Scanning Disk/Folders");
    ProgressForm->Show();
  }
  Screen->SetCursor(crHourGlass);
  FTreeReady = false;
  if (Tree()) Tree()->Items().Clear();
  if (FileList()) FileList()->Clear();
  FShown.clear();
  FFlat.clear();
  FRoot.reset();
  FHost->SetStatusText(3, "Scanning Directories");

  FScan = new TScanThread();
  std::string start = FFolders->Directory();
  // The cluster size is the folder's own drive's, also when the folder list
  // was pointed elsewhere than the drive combo shows.
  FScan->DriveLetter = UpperCase(start.substr(0, 1));
  while (!start.empty() && start.back() == '\\') start.pop_back();
  FScan->StartPath = start;
  FScan->OnProgress = [this](const std::string& Status) { FHost->SetProgressText(Status); };
  FScan->CancelRequested = [] { return ProgressForm && ProgressForm->Cancelled; };
  FScan->OnTerminate = [this](TObject* Sender) { ScanDone(Sender); };
  FScan->Resume();
  FScanButton->SetEnabled(false);
}

void TDiskEvalView::ScanDone(TObject*) {
  TScanThread* scan = FScan;
  FScan = nullptr;
  FEnded.reset(scan);
  FScanButton->SetEnabled(true);
  FRoot = std::move(scan->Root);
  FFlat = std::move(scan->FlatList);
  Screen->SetCursor(crDefault);
  if (ProgressForm) ProgressForm->Hide();
  FHost->SetBusy(false);
  // Duplicates need a finished scan: off while there is no result.
  FDupButton->SetEnabled(FRoot != nullptr);
  if (!scan->ErrorText.empty()) {
    FHost->SetStatusText(3, "");
    MessageDlg(scan->ErrorText, TMsgDlgType::mtError, mbOK, 0);
    return;
  }
  ShowTree();
}

void TDiskEvalView::ShowTree() {
  TTreeView* tree = Tree();
  if (!tree || !FRoot) return;
  FTreeReady = false;
  tree->Items().BeginUpdate();
  tree->Items().Clear();
  AddDirNodes(*FRoot, nullptr);
  tree->Items().EndUpdate();
  FTreeReady = true;
  TTreeNode* first = tree->Items().Count() ? tree->Items().Item(0) : nullptr;
  if (first) {
    first->Expand(false);
    tree->SetSelected(first);
    DirTreeChange(tree, first);
    if (tree->HandleAllocated() && tree->CanFocus()) tree->SetFocus();
  }
}

void TDiskEvalView::AddDirNodes(TDirInfo& Folder, TTreeNode* Parent) {
  TTreeNode* node = Tree()->Items().AddChildObject(Parent, Folder.Name, &Folder);
  node->SetImageIndex(0);
  node->SetSelectedIndex(1);
  Folder.Node = node;
  std::stable_sort(Folder.Subfolders.begin(), Folder.Subfolders.end(),
                   [](const auto& a, const auto& b) { return CompareText(a->Name, b->Name) < 0; });
  for (auto& sub : Folder.Subfolders) AddDirNodes(*sub, node);
}

void TDiskEvalView::DirTreeClick(TObject*) {
  TTreeView* tree = Tree();
  if (!FTreeReady || !tree || !tree->Selected()) return;
  auto* folder = static_cast<TDirInfo*>(tree->Selected()->Data);
  if (!folder) return;
  FHost->SetStatusText(3, Format("%1.0n dirs, ", static_cast<double>(folder->FolderCount)) +
                              Format("%1.0n files, ", static_cast<double>(folder->FileCount)) +
                              SizeText(folder->Size) + " bytes");
  ShowFolderContents(*folder);
}

void TDiskEvalView::DirTreeChange(TObject* Sender, TTreeNode* Node) {
  if (!FTreeReady || !Node) return;
  DirTreeClick(Sender);
  if (auto* folder = static_cast<TDirInfo*>(Node->Data)) FPathLabel->SetCaption(GetFullPath(*folder));
  FBackButton->SetEnabled(Node->Parent() != nullptr);
}

void TDiskEvalView::BackButClick(TObject*) {
  TTreeView* tree = Tree();
  if (tree && tree->Selected() && tree->Selected()->Parent()) tree->SetSelected(tree->Selected()->Parent());
}

void TDiskEvalView::ShowFolderContents(const TDirInfo& Folder) {
  FFileColumnWidth = FHeader->Section(0).Width;
  FShown = FolderEntries(Folder, FSortByName, FDirection);
  FSums = SumEntries(FShown);
  TListBox* list = FileList();
  if (!list) return;
  // The widest size shown fits its column, or it would run into the "%"
  // column beside it.
  if (list->HandleAllocated()) {
    // Measured in the list's own font, outside its painting.
    TWindowDC dc(list->Handle());
    TSelectObject font(dc.Get(), list->Font().Handle());
    int32_t widest = 0;
    for (const TBaseInfo* e : FShown) {
      const std::string text = SizeText(e->Size);
      SIZE extent{};
      GetTextExtentPoint32A(dc.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
      widest = std::max<int32_t>(widest, extent.cx);
    }
    THeaderControl* header = FHeader;
    const int32_t width = EvalSizeColumnWidth(header->Section(1).Width, widest);
    if (width != header->Section(1).Width) header->SetSectionWidth(1, width);
  }
  list->Items().BeginUpdate();
  list->Clear();
  for (size_t i = 0; i < FShown.size(); ++i) list->Items().Add("");
  list->Items().EndUpdate();
}

void TDiskEvalView::FileListDblClick(TObject*) {
  TListBox* list = FileList();
  const int i = list ? list->ItemIndex() : -1;
  if (i < 0 || i >= static_cast<int>(FShown.size()) || !FShown[static_cast<size_t>(i)]->IsFolder()) return;
  auto* folder = static_cast<TDirInfo*>(FShown[static_cast<size_t>(i)]);
  if (folder->Node) Tree()->SetSelected(static_cast<TTreeNode*>(folder->Node));
}

void TDiskEvalView::FileListDrawItem(TWinControl*, int Index, const TRectI& Rect, TOwnerDrawState) {
  TListBox* list = FileList();
  if (!list || Index < 0 || Index >= static_cast<int>(FShown.size())) return;
  const TBaseInfo& e = *FShown[static_cast<size_t>(Index)];
  THeaderControl* h = FHeader;
  const TEvalRowLayout at = EvalRowLayout(Rect.Left, FFileColumnWidth, h->Section(1).Width, h->Section(2).Width);
  TCanvas& c = list->Canvas();
  c.FillRect(Rect);
  if (FImages) FImages->Draw(c, Rect.Left + 2, Rect.Top + 1, e.IsFolder() ? 0 : 2);
  const TBrushStyle style = c.Brush().Style();
  c.Brush().SetStyle(TBrushStyle::bsClear);
  TRectI name{at.NameLeft, Rect.Top, at.NameRight, Rect.Bottom};
  c.DrawText(e.Name, name, DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX | DT_END_ELLIPSIS);
  const TColor brush = c.Brush().Color();
  c.Brush().SetStyle(TBrushStyle::bsSolid);
  c.Brush().SetColor(FBarColor);
  const int32_t bar = BarLength(list->ClientWidth(), at.BarLeft, e.Size, FSums.Largest);
  c.FillRect(TRectI{at.BarLeft, Rect.Top + 2, at.BarLeft + bar, Rect.Bottom - 2});
  c.Brush().SetColor(brush);
  c.Brush().SetStyle(TBrushStyle::bsClear);
  // Numbers against their column's right edge, each kept inside its own
  // (shortened when it is too narrow); unclipped, as a right-aligned digit
  // may reach a pixel past its advance.
  const UINT numbers = DT_SINGLELINE | DT_TOP | DT_RIGHT | DT_NOPREFIX | DT_END_ELLIPSIS | DT_NOCLIP;
  TRectI size{at.SizeLeft, Rect.Top + 2, at.SizeRight, Rect.Bottom};
  c.DrawText(SizeText(e.Size), size, numbers);
  TRectI share{at.ShareLeft, Rect.Top + 2, at.ShareRight, Rect.Bottom};
  c.DrawText(Format("%d", SharePercent(e.Size, FSums.Total)), share, numbers);
  c.Brush().SetStyle(style);
}

void TDiskEvalView::BitBtn11Click(TObject*) {
  if (FHost->IsBusy() || !FRoot) return;
  FHost->BuildView(ViewNumber(TViewId::DiskAnalysis));
  TDuplicateList dups;
  {
    TBusyFrame busy(*FHost, "Building Duplicate File List");
    THourGlass hourglass;
    Application->ProcessMessages();
    TFillPump pump(*FHost, false);
    FHost->RunFill([&] {
      dups = FindDuplicates(FFlat, [&] { return pump.Next() && !(ProgressForm && ProgressForm->Cancelled); });
    });
    FHost->SetStatusText(0, Format("Duplicates = %1.0n", static_cast<double>(dups.Count)));
    FHost->SetStatusText(1, "Lost Space (to duplicates) = " + SizeText(dups.LostSpace) + " bytes");
  }
  {
    auto form = std::make_unique<TDupForm>(Application, *FHost);
    // The main window's panels 0 and 1 are the clock's within a second:
    // the totals stay on the list's own status line.
    form->StatusBar1->SetSimpleText(DuplicateTotalsText(dups));
    form->SetDuplicates(std::move(dups.List));
    if (OnDupForm) OnDupForm(*form);
    else FHost->ShowModalDialog(*form);
  }
  FHost->BuildView(ViewNumber(TViewId::DiskEvaluator));
  ShowTree();
}

void TDiskEvalView::DriveComboBox2Change(TObject*) {
  const char drive = FDrives->Drive();
  const std::string root = std::string(1, static_cast<char>(toupper(drive))) + ":\\";
  if (drive && FFolders->Directory() != root) FFolders->SetDirectory(root);
}
