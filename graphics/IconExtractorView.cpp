#include "graphics/IconExtractorView.h"

#include <shellapi.h>

#include "framework/GraphicPanel.h"
#include "framework/ViewControls.h"
#include "rtl/Files.h"
#include "rtl/Scope.h"
#include "rtl/win32.h"
#include "services/walk/FileWalker.h"
#include "services/PEFileInfo.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/FileListBox.h"
#include "ui/ImgList.h"
#include "ui/ShellCtrls.h"
#include "ui/StdCtrls.h"
#include "widgets/sortlist/SortListView.h"

namespace {

const char* const BusyMessage = "Probewise XP already has a search/discovery running..";

// ExtractIconA answers 1 for a file that holds no icons at all; neither
// that nor 0 is an icon.
bool IsIcon(HICON Icon) { return reinterpret_cast<uintptr_t>(Icon) > 1; }

}  // namespace

void TIconExtractorView::Install(TViewHost& Host) {
  FHost = &Host;
  using V = TIconExtractorView;
  Host.AddHandler("OpenIconFileClick", this, &V::OpenIconFileClick);
  Host.AddHandler("OpenIconFolderClick", this, &V::OpenIconFolderClick);
  Host.AddHandler("IconListClick", this, &V::ShowSelectedIcon);
  Host.GraphicPanel().Load();
}

void TIconExtractorView::Build(TViewHost& Host) {
  FHost = &Host;
  FFound = 0;
  FShown = -1;
  FCounting = false;
  TGraphicPanel& panel = Host.GraphicPanel();
  panel.SetUp({.ToolBar = true, .Buttons = true, .FolderButton = true});
  TButton* fileButton = panel.FileButton();
  fileButton->SetCaption("Show Icons in File");
  fileButton->OnClick = Host.HandlerNamed<TNotifyEvent>("OpenIconFileClick");
  panel.FolderButton()->OnClick = Host.HandlerNamed<TNotifyEvent>("OpenIconFolderClick");
  // ExtractIconA gives the system's large icons.
  auto* images = FImages.Make(Host);
  images->SetWidth(GetSystemMetrics(SM_CXICON));
  images->SetHeight(GetSystemMetrics(SM_CYICON));
  auto* icons = Host.NewSlot<TSortListView>(TViewSlot::MainList, panel.ListSide());
  icons->SetAlign(TAlign::alClient);
  icons->SetViewStyle(TViewStyle::vsIcon);
  icons->SetLargeImages(images);
  icons->OnClick = Host.HandlerNamed<TNotifyEvent>("IconListClick");
  // The file to open: a folder in the tree, a file in the list below it.
  auto* tree = FTree.Make(Host, panel.FolderSide());
  tree->SetAlign(TAlign::alClient);
  auto* files = FFiles.Make(Host, panel.FileSide());
  files->SetAlign(TAlign::alClient);
  files->OnDblClick = Host.HandlerNamed<TNotifyEvent>("OpenIconFileClick");
  tree->OnChange = [this](TObject*, TTreeNode* Node) {
    if (FTree && FFiles && Node) FFiles->SetDirectory(FTree->NodePath(Node));
  };
  panel.FileSide()->SetHeight(180);
  // The graphics viewer's copy and save buttons serve the icon on show.
  struct {
    TViewPart<TSpeedButton>& Part;
    const char *Caption, *Hint, *Handler;
  } tools[] = {{FCopy, "Copy", "Copy image to clipboard", "SpeedButton9Click"},
               {FSave, "Save", "Save image to File", "SpeedButton11Click"}};
  int32_t left = 4;
  for (auto& t : tools) {
    auto* b = t.Part.Make(Host, panel.ToolBar());
    b->SetBounds(left, 3, 48, 24);
    b->SetCaption(t.Caption);
    b->SetHint(t.Hint);
    b->SetShowHint(true);
    b->SetFlat(true);
    b->OnClick = Host.HandlerNamed<TNotifyEvent>(t.Handler);
    left += 50;
  }
}

TSortListView* TIconExtractorView::List() const {
  return FHost ? FHost->SlotAs<TSortListView>(TViewSlot::MainList) : nullptr;
}

void TIconExtractorView::Clear() {
  if (auto* list = List()) list->Items().Clear();
  // The icon on show belonged to the earlier list.
  if (auto* image = FHost->SlotAs<TImage>(TViewSlot::Image)) image->Picture().SetGraphic(nullptr);
  if (FImages) FImages->Clear();
  FShown = -1;
  FFound = 0;
  FDamaged.Clear();
}

void TIconExtractorView::ReportDamaged() { FHost->SetStatusText(3, FDamaged.Text()); }

int TIconExtractorView::AddIconsFromFile(const std::string& File) {
  if (!FImages) return 0;
  // The system's icon reader runs off the end of a cut-off image and takes
  // the program with it.
  if (std::string damage = ProgramFileDamage(File); !damage.empty()) {
    FDamaged.Add(File, std::move(damage));
    return 0;
  }
  const HINSTANCE self = GetModuleHandleA(nullptr);
  const auto count = reinterpret_cast<uintptr_t>(ExtractIconA(self, File.c_str(), static_cast<UINT>(-1)));
  // An empty file or one of text under a program's name: the system finds
  // nothing in it and says nothing, so the list names it. A 16-bit program
  // is asked of the system all the same: it reads their icons.
  if (count == 0) {
    if (std::string reason = NotProgramFileReason(File); !reason.empty()) FDamaged.Add(File, std::move(reason));
  }
  int added = 0;
  for (uintptr_t i = 0; i < count; ++i) {
    HICON handle = ExtractIconA(self, File.c_str(), static_cast<UINT>(i));
    if (!IsIcon(handle)) continue;
    // The image list keeps a copy: the icon itself goes at once, or a
    // folder of programs runs the window system out of handles.
    TIcon icon;
    icon.SetHandle(handle);
    if (FImages->AddIcon(icon) < 0) continue;
    ++added;
    ++FFound;
    if (FCounting) FHost->SetProgressTitle("Icon Extractor (" + std::to_string(FFound) + " found)");
  }
  return added;
}

void TIconExtractorView::CheckIconFile(const TWalkEntry& Entry) {
  if (Entry.IsFolder() || !WalkIsIconFile(Entry.ShortName(), Entry.LongName())) return;
  AddIconsFromFile(IncludeTrailingBackslash(Entry.Folder) + Entry.LongName());
}

void TIconExtractorView::AddItems() {
  auto* list = List();
  if (!list || !FImages) return;
  TListItems& items = list->Items();
  items.BeginUpdate();
  TScopeGuard endUpdate([&items] { items.EndUpdate(); });
  const int count = FImages->Count();
  for (int k = 0; k < count; ++k) {
    if (FCounting) FHost->SetProgressText("adding image: " + std::to_string(k));
    TListItem* item = items.Add();
    item->SetCaption(std::to_string(k));
    item->SetImageIndex(k);
  }
}

void TIconExtractorView::ShowIconsInFile(const std::string& File) {
  if (!FileExists(File)) return;
  Clear();
  AddIconsFromFile(File);
  AddItems();
  ReportDamaged();
}

void TIconExtractorView::ShowIconsInFolder(const std::string& Folder) {
  TViewHost& h = *FHost;
  if (h.IsBusy()) {
    h.ShowMessageText(h.TranslateMessage(BusyMessage));
    return;
  }
  // The list stays while the walk pumps: a click elsewhere waits for it.
  h.RunFill([&] {
    TBusyFrame busy(h, "Icon Extractor");
    FCounting = true;
    TScopeGuard stopCounting([this] { FCounting = false; });
    Clear();
    h.SetProgressText("scanning for images");
    auto handler = [this](const TWalkEntry& E) { CheckIconFile(E); };
    ScanFolderFiles(Folder, TWalkMode::Icons, 0, handler);
    ScanSubfolders(Folder, TWalkMode::Icons, 0, handler, [&h](const std::string& Text) { h.SetProgressText(Text); });
    AddItems();
    ReportDamaged();
  });
}

void TIconExtractorView::OpenIconFileClick(TObject*) {
  if (!FFiles) return;
  const std::string file = FFiles->FileName();
  if (!file.empty()) ShowIconsInFile(file);
}

void TIconExtractorView::OpenIconFolderClick(TObject*) {
  if (!FTree) return;
  const std::string folder = FTree->Path();
  if (!folder.empty()) ShowIconsInFolder(folder);
}

bool TIconExtractorView::ShownIcon(TIcon& Icon) const {
  auto* image = FHost ? FHost->SlotAs<TImage>(TViewSlot::Image) : nullptr;
  if (!FImages || FShown < 0 || FShown >= FImages->Count() || !image || !image->Picture().Graphic()) return false;
  FImages->GetIcon(FShown, Icon);
  return !Icon.Empty();
}

void TIconExtractorView::ShowSelectedIcon(TObject*) {
  auto* list = List();
  auto* image = FHost->SlotAs<TImage>(TViewSlot::Image);
  TListItem* item = list ? list->Selected() : nullptr;
  if (!item || !image || !FImages || item->ImageIndex() < 0 || item->ImageIndex() >= FImages->Count()) return;
  auto picture = std::make_unique<TBitmap>();
  picture->SetSize(FImages->Width(), FImages->Height());
  picture->Canvas().Brush().SetColor(clBtnFace);
  picture->Canvas().FillRect(TRectI{0, 0, FImages->Width(), FImages->Height()});
  FImages->Draw(picture->Canvas(), 0, 0, item->ImageIndex());
  image->Picture().SetGraphic(std::move(picture));
  FShown = item->ImageIndex();
  image->Show();
  image->Invalidate();
}
