#include "filetools/ResourceExplorerView.h"

#include "filetools/HexDump.h"
#include "filetools/ResourceModule.h"
#include "rtl/Files.h"
#include "rtl/Scope.h"
#include "rtl/StringList.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"
#include "framework/GraphicPanel.h"
#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Graphics.h"
#include "ui/ShellCtrls.h"
#include "ui/StdCtrls.h"
#include "widgets/sortlist/SortListView.h"

namespace {

enum { PartPicture, PartText, PartDump };

}  // namespace

void TResourceExplorerView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("ResourceListClick", this, &TResourceExplorerView::ShowSelectedResource);
  Host.AddHandler("GetResourcesClick", this, &TResourceExplorerView::GetResourcesClick);
}

void TResourceExplorerView::Build(TViewHost& Host) {
  FHost = &Host;
  FNumber = 0;
  FDumpBytes.clear();
  TGraphicPanel& panel = Host.GraphicPanel();
  panel.SetUp({.Buttons = true});
  TButton* button = panel.FileButton();
  button->SetCaption("Get Resources");
  button->OnClick = Host.HandlerNamed<TNotifyEvent>("GetResourcesClick");
  auto* box = Host.SlotAs<TScrollBox>(TViewSlot::ScrollBox);
  Host.NewSlot<TRichEdit>(TViewSlot::RichEdit, box);
  Host.SetupRichEdit();
  auto* dump = FDump.Make(Host, box);
  dump->SetAlign(TAlign::alClient);
  auto* module = FModule.Make(Host);
  module->OnAddResource = [this](TObject* Sender, TResource* R) { AddResource(Sender, R); };
  Host.NewList(TViewSlot::MainList, panel.ListSide(), {{"Index", 70}, {"Resource Type", 150}, {"Resource Name", 150}})
      ->OnClick = Host.HandlerNamed<TNotifyEvent>("ResourceListClick");
  // The file to explore: a folder in the tree, a file in the list below it.
  auto* tree = FTree.Make(Host, panel.FolderSide());
  tree->SetAlign(TAlign::alClient);
  tree->OnChange = [this](TObject* Sender, TTreeNode* Node) { FolderChange(Sender, Node); };
  TWinControl* lower = panel.FileSide();
  lower->SetHeight(180);
  auto* files = FFiles.Make(Host, lower);
  files->SetAlign(TAlign::alClient);
  files->SetSorted(true);
  files->OnDblClick = Host.HandlerNamed<TNotifyEvent>("GetResourcesClick");
  FFolder.clear();
  ShowPart(PartDump);
}

void TResourceExplorerView::FolderChange(TObject*, TTreeNode* Node) {
  if (FTree && Node) ShowFolder(FTree->NodePath(Node));
}

void TResourceExplorerView::ShowFolder(const std::string& Folder) {
  TListBox* files = FFiles.get();
  if (!files) return;
  FFolder = IncludeTrailingBackslash(Folder);
  files->Items().BeginUpdate();
  files->Items().Clear();
  WIN32_FIND_DATAA found;
  TOwnedFind search(FindFirstFileA((FFolder + "*.*").c_str(), &found));
  if (search) {
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files->Items().Add(found.cFileName);
    } while (FindNextFileA(search.Get(), &found));
  }
  files->Items().EndUpdate();
}

void TResourceExplorerView::GetResourcesClick(TObject*) {
  auto* list = FHost->SlotAs<TSortListView>(TViewSlot::MainList);
  TListBox* files = FFiles.get();
  TResourceModule* module = Module();
  if (!list || !files || !module) return;
  list->Items().Clear();
  FNumber = 0;
  FDumpBytes.clear();
  if (auto* dump = FDump.get()) {
    dump->SetAddress(nullptr);
    dump->SetDataSize(0);
  }
  // Nothing of the previous file stays on show: its picture or strings
  // would pass for the new file's.
  if (auto* image = FHost->SlotAs<TImage>(TViewSlot::Image)) image->Picture().SetGraphic(nullptr);
  if (auto* text = FHost->SlotAs<TRichEdit>(TViewSlot::RichEdit)) text->Lines().Clear();
  ShowPart(PartDump);
  const int chosen = files->ItemIndex();
  if (chosen < 0) return;
  const std::string path = FFolder + files->Items()[chosen];
  THourGlass wait;
  list->Items().BeginUpdate();
  TScopeGuard endUpdate([&] { list->Items().EndUpdate(); });
  // The same file again is read afresh: it may have changed.
  if (path == module->FileName()) module->Reload();
  else module->SetFileName(path);
}

void TResourceExplorerView::AddResource(TObject*, TResource* Resource) {
  auto* list = FHost->SlotAs<TSortListView>(TViewSlot::MainList);
  if (!list) return;
  TListItem* item = list->Items().Add();
  item->SetCaption(std::to_string(FNumber));
  item->SubItems().Add(Resource->TypeName());
  item->SubItems().Add(Resource->NameText());
  // The resource's place in the module: rows move when the list is sorted.
  item->Data = reinterpret_cast<void*>(static_cast<intptr_t>(FNumber));
  ++FNumber;
}

void TResourceExplorerView::ShowPart(int Part) {
  auto show = [](TControl* C, bool Visible) {
    if (C) C->SetVisible(Visible);
  };
  show(FHost->SlotAs<TImage>(TViewSlot::Image), Part == PartPicture);
  show(FHost->SlotAs<TRichEdit>(TViewSlot::RichEdit), Part == PartText);
  show(FDump.get(), Part == PartDump);
}

void TResourceExplorerView::ShowDump(const TResource& Resource) {
  auto* dump = FDump.get();
  if (!dump) return;
  FDumpBytes.assign(Resource.Bytes(), Resource.Bytes() + Resource.Size());
  dump->SetAddress(FDumpBytes.empty() ? nullptr : FDumpBytes.data());
  dump->SetDataSize(static_cast<int32_t>(FDumpBytes.size()));
  dump->SetCurrentLine(1);
  dump->SetCurrentLine(0);
  ShowPart(PartDump);
}

void TResourceExplorerView::ShowSelectedResource(TObject*) {
  auto* list = FHost->SlotAs<TSortListView>(TViewSlot::MainList);
  TResourceModule* module = Module();
  TListItem* item = list ? list->Selected() : nullptr;
  if (!item || !module) return;
  const int index = static_cast<int>(reinterpret_cast<intptr_t>(item->Data));
  if (index < 0 || index >= module->Count()) return;
  TResource* r = module->Resources(index);
  auto* image = FHost->SlotAs<TImage>(TViewSlot::Image);
  try {
    if (auto* cursor = dynamic_cast<TCursorResource*>(r)) {
      TIcon icon;
      cursor->AssignToIcon(icon);
      image->Picture().Icon().SetHandle(icon.ReleaseHandle());
      ShowPart(PartPicture);
      return;
    }
    if (auto* icon = dynamic_cast<TIconResource*>(r)) {
      TIcon picture;
      icon->AssignToIcon(picture);
      image->Picture().Icon().SetHandle(picture.ReleaseHandle());
      ShowPart(PartPicture);
      return;
    }
    if (auto* bitmap = dynamic_cast<TBitmapResource*>(r)) {
      TBitmap picture;
      bitmap->AssignToBitmap(picture);
      image->Picture().Bitmap().Assign(picture);
      ShowPart(PartPicture);
      return;
    }
  } catch (const EInvalidGraphic&) {
    // A picture whose bytes do not add up is shown as bytes.
    ShowDump(*r);
    return;
  }
  if (auto* strings = dynamic_cast<TStringsResource*>(r)) {
    auto* text = FHost->SlotAs<TRichEdit>(TViewSlot::RichEdit);
    text->Lines().Clear();
    TStringList lines;
    strings->GetStrings(lines);
    text->Lines().AddStrings(lines);
    ShowPart(PartText);
    return;
  }
  ShowDump(*r);
}
