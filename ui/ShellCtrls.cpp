#include "ui/ShellCtrls.h"

#include <shlobj.h>

#include <algorithm>
#include <vector>

#include "rtl/DateTime.h"
#include "rtl/Timer.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "rtl/WinDateTime.h"
#include "rtl/WinScope.h"

namespace {

// Subfolders of Folder (with its trailing "\"), sorted without regard to case.
std::vector<std::string> Subfolders(const std::string& Folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  TOwnedFind search(FindFirstFileA((Folder + "*").c_str(), &found));
  if (!search) return names;
  do {
    const std::string name = found.cFileName;
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name == "." || name == "..") continue;
    names.push_back(name);
  } while (FindNextFileA(search.Get(), &found));
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
  return names;
}

bool HasSubfolders(const std::string& Folder) {
  WIN32_FIND_DATAA found;
  TOwnedFind search(FindFirstFileA((Folder + "*").c_str(), &found));
  if (!search) return false;
  bool any = false;
  do {
    const std::string name = found.cFileName;
    any = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..";
  } while (!any && FindNextFileA(search.Get(), &found));
  return any;
}

}  // namespace

TShellTreeView::TShellTreeView(TComponent* AOwner) : TTreeView(AOwner) {
  SetReadOnly(true);
  SetHideSelection(false);
  OnExpanding = [this](TObject*, TTreeNode* Node, bool& Allow) {
    Allow = true;
    Expanding(Node);
  };
  OnCollapsing = [](TObject*, TTreeNode* Node, bool& Allow) {
    Allow = true;
    Node->DeleteChildren();
    Node->SetHasChildren(true);
  };
  Refresh();
}

TShellTreeView::~TShellTreeView() { CloseWatches(); }

namespace {

// Node marks (TTreeNode::Data): the computer, which has no folder of its
// own, and the drives under it, whose folder is their caption.
char kComputerMark, kDriveMark;

}  // namespace

void TShellTreeView::Refresh() {
  Items().Clear();
  FDesktop.clear();
  char desktop[MAX_PATH] = {};
  if (SHGetSpecialFolderPathA(nullptr, desktop, CSIDL_DESKTOPDIRECTORY, FALSE))
    FDesktop = IncludeTrailingBackslash(desktop);
  // One root, the desktop, as the system's folder trees have it; the
  // drives are under the computer in it.
  TTreeNode* root = Items().Add(nullptr, "Desktop");
  root->SetHasChildren(true);
  root->Expand(false);
}

void TShellTreeView::AddComputer(TTreeNode* Desktop) {
  TTreeNode* computer = Items().AddChild(Desktop, "My Computer");
  computer->Data = &kComputerMark;
  AddDrives(computer);
}

void TShellTreeView::AddDrives(TTreeNode* Computer) {
  const DWORD drives = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    if (!(drives & (1u << i))) continue;
    TTreeNode* drive = Items().AddChild(Computer, std::string(1, static_cast<char>('A' + i)) + ":\\");
    drive->Data = &kDriveMark;
    // Drives are not touched before the user opens them (a floppy would spin).
    drive->SetHasChildren(true);
  }
  Computer->SetHasChildren(Computer->Count() > 0);
}

std::string TShellTreeView::NodePath(const TTreeNode* Node) const {
  std::vector<const TTreeNode*> chain;
  for (; Node; Node = Node->Parent()) chain.push_back(Node);
  if (chain.empty()) return {};
  // The root is the desktop.
  std::string path = FDesktop;
  for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
    if ((*it)->Data == &kComputerMark) path.clear();
    else if ((*it)->Data == &kDriveMark) path = (*it)->Text();
    else path += (*it)->Text() + "\\";
  }
  return path;
}

std::string TShellTreeView::Path() const { return NodePath(Selected()); }

void TShellTreeView::Expanding(TTreeNode* Node) {
  if (!Node || Node->Count()) return;
  if (Node->Data == &kComputerMark) {
    BeginUpdate();
    AddDrives(Node);
    EndUpdate();
    return;
  }
  const std::string folder = NodePath(Node);
  BeginUpdate();
  // The desktop holds the computer first, then its own folders.
  if (!Node->Parent()) AddComputer(Node);
  if (!folder.empty()) {
    for (const std::string& name : Subfolders(folder)) {
      TTreeNode* child = Items().AddChild(Node, name);
      child->SetHasChildren(HasSubfolders(folder + name + "\\"));
    }
  }
  EndUpdate();
  Node->SetHasChildren(Node->Count() > 0);
}

bool TShellTreeView::CNNotify(NMHDR* Header, LRESULT& Result) {
  if (Header->code != NM_CUSTOMDRAW) return TTreeView::CNNotify(Header, Result);
  auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(Header);
  if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
    Result = CDRF_NOTIFYITEMDRAW;
    return true;
  }
  // The chosen folder keeps its mark while the user works elsewhere (the
  // system's own mark for that is the button face, which some colour
  // schemes make all but invisible on the window colour).
  if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && (draw->nmcd.uItemState & CDIS_SELECTED) && !Focused()) {
    draw->clrText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    draw->clrTextBk = GetSysColor(COLOR_HIGHLIGHT);
  }
  Result = CDRF_DODEFAULT;
  return true;
}

void TShellTreeView::SetAutoRefresh(bool Value) {
  if (Value == FAutoRefresh) return;
  FAutoRefresh = Value;
  if (!Value) {
    delete FWatchTimer;
    FWatchTimer = nullptr;
    CloseWatches();
    return;
  }
  FWatchTimer = new TTimer(this);
  FWatchTimer->SetInterval(500);
  FWatchTimer->SetOnTimer([this](TObject*) { CheckChanges(); });
}

void TShellTreeView::CloseWatches() {
  for (const auto& [folder, watch] : FWatches) FindCloseChangeNotification(watch);
  FWatches.clear();
}

void TShellTreeView::CheckChanges() {
  if (!FAutoRefresh) return;
  // The folders shown open now; collapsing drops a folder's children, so
  // nothing below a closed node needs watching.
  std::map<std::string, TTreeNode*> open;
  std::vector<TTreeNode*> pending;
  for (int i = 0; i < Items().RootCount(); ++i) pending.push_back(Items().Root(i));
  while (!pending.empty()) {
    TTreeNode* node = pending.back();
    pending.pop_back();
    if (!node->Expanded()) continue;
    // The computer has no folder to watch; its drives have.
    if (const std::string path = NodePath(node); !path.empty()) open[path] = node;
    for (int i = 0; i < node->Count(); ++i) pending.push_back(node->Item(i));
  }
  for (auto it = FWatches.begin(); it != FWatches.end();) {
    if (open.count(it->first)) {
      ++it;
    } else {
      FindCloseChangeNotification(it->second);
      it = FWatches.erase(it);
    }
  }
  std::vector<std::string> changed;
  for (const auto& [folder, node] : open) {
    auto watch = FWatches.find(folder);
    if (watch == FWatches.end()) {
      HANDLE h = FindFirstChangeNotificationA(folder.c_str(), FALSE, FILE_NOTIFY_CHANGE_DIR_NAME);
      if (h == INVALID_HANDLE_VALUE) continue;
      FWatches[folder] = h;
      // What changed between the expansion and the watch.
      changed.push_back(folder);
    } else if (WaitForSingleObject(watch->second, 0) == WAIT_OBJECT_0) {
      FindNextChangeNotification(watch->second);
      changed.push_back(folder);
    }
  }
  // Deepest first: a parent's refresh may free the nodes of folders below it.
  for (auto it = changed.rbegin(); it != changed.rend(); ++it) RefreshChildren(open[*it]);
}

void TShellTreeView::RefreshChildren(TTreeNode* Node) {
  const std::string folder = NodePath(Node);
  const std::vector<std::string> names = Subfolders(folder);
  BeginUpdate();
  for (int i = Node->Count() - 1; i >= 0; --i) {
    TTreeNode* child = Node->Item(i);
    // The computer in the desktop is no folder of it.
    if (child->Data == &kComputerMark) continue;
    if (std::find(names.begin(), names.end(), child->Text()) == names.end()) child->Delete();
  }
  bool added = false;
  for (const std::string& name : names) {
    bool present = false;
    for (int i = 0; i < Node->Count() && !present; ++i) present = Node->Item(i)->Text() == name;
    if (present) continue;
    TTreeNode* child = Items().AddChild(Node, name);
    child->SetHasChildren(HasSubfolders(folder + name + "\\"));
    added = true;
  }
  if (added) Node->AlphaSort(false);
  EndUpdate();
  Node->SetHasChildren(Node->Count() > 0);
}

bool TShellTreeView::SetPath(const std::string& Folder) {
  const std::string want = IncludeTrailingBackslash(Folder);
  auto startsWith = [&want](const std::string& Path) {
    return !Path.empty() && want.size() >= Path.size() && SameText(want.substr(0, Path.size()), Path);
  };
  TTreeNode* root = Items().RootCount() ? Items().Root(0) : nullptr;
  if (!root) return false;
  Expanding(root);
  root->Expand(false);
  // The desktop's folder when the wanted one lies in it, else its drive.
  TTreeNode* node = nullptr;
  size_t best = 0;
  if (startsWith(FDesktop)) {
    node = root;
    best = FDesktop.size();
  } else {
    for (int i = 0; i < root->Count() && !node; ++i) {
      TTreeNode* computer = root->Item(i);
      if (computer->Data != &kComputerMark) continue;
      Expanding(computer);
      computer->Expand(false);
      for (int d = 0; d < computer->Count() && !node; ++d)
        if (startsWith(computer->Item(d)->Text())) node = computer->Item(d);
    }
    best = 3;
  }
  if (!node) return false;
  size_t pos = best;
  while (pos < want.size()) {
    const size_t end = want.find('\\', pos);
    const std::string name = want.substr(pos, end - pos);
    pos = end + 1;
    Expanding(node);
    node->Expand(false);
    TTreeNode* next = nullptr;
    for (int i = 0; i < node->Count() && !next; ++i)
      if (SameText(node->Item(i)->Text(), name)) next = node->Item(i);
    if (!next) return false;
    node = next;
  }
  SetSelected(node);
  node->MakeVisible();
  return true;
}

// ---- TShellListView ----

namespace {

struct TShellEntry {
  std::string Name;
  bool IsFolder = false;
  uint64_t Size = 0;
  FILETIME Modified{};
};

}  // namespace

TShellListView::TShellListView(TComponent* AOwner) : TListView(AOwner) {
  SetViewStyle(TViewStyle::vsReport);
  SetReadOnly(true);
  SetRowSelect(true);
  SetHideSelection(false);
  const std::pair<const char*, int32_t> columns[] = {{"Name", 160}, {"Size", 70}, {"Type", 90}, {"Modified", 120}};
  for (const auto& [caption, width] : columns) {
    auto* column = static_cast<TListColumn*>(Columns().Add());
    column->SetCaption(caption);
    column->SetWidth(width);
  }
  Column(1)->SetAlignment(TAlignment::taRightJustify);
}

TShellListView::~TShellListView() { SetShellTreeView(nullptr); }

std::string TShellListView::SizeText(uint64_t Bytes) { return std::to_string((Bytes + 1023) / 1024) + " KB"; }

std::string TShellListView::TypeText(const std::string& Name, bool IsFolder) {
  if (IsFolder) return "File Folder";
  const size_t dot = Name.rfind('.');
  if (dot == std::string::npos || dot + 1 == Name.size()) return "File";
  return UpperCase(Name.substr(dot + 1)) + " File";
}

void TShellListView::SetFolder(const std::string& Folder) {
  FFolder = Folder.empty() ? std::string() : IncludeTrailingBackslash(Folder);
  Refresh();
}

void TShellListView::Refresh() {
  std::vector<TShellEntry> entries;
  if (!FFolder.empty()) {
    WIN32_FIND_DATAA found;
    if (TOwnedFind search(FindFirstFileA((FFolder + "*").c_str(), &found)); search) {
      do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        entries.push_back({name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                           (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow,
                           found.ftLastWriteTime});
      } while (FindNextFileA(search.Get(), &found));
    }
  }
  std::sort(entries.begin(), entries.end(), [](const TShellEntry& a, const TShellEntry& b) {
    if (a.IsFolder != b.IsFolder) return a.IsFolder;
    return CompareText(a.Name, b.Name) < 0;
  });
  BeginUpdate();
  Clear();
  for (const TShellEntry& e : entries) {
    TListItem* item = Items().Add();
    item->SetCaption(e.Name);
    item->SubItems().Add(e.IsFolder ? std::string() : SizeText(e.Size));
    item->SubItems().Add(TypeText(e.Name, e.IsFolder));
    TDateTime modified;
    item->SubItems().Add(FileTimeToLocalDateTime(e.Modified, modified) ? DateTimeToStr(modified) : std::string());
  }
  EndUpdate();
}

void TShellListView::SetShellTreeView(TShellTreeView* Tree) {
  if (FTree == Tree) return;
  if (FTree) {
    FTree->OnChange = nullptr;
    FTree->RemoveFreeNotification(this);
  }
  FTree = Tree;
  if (!FTree) return;
  FTree->FreeNotification(this);
  FTree->OnChange = [this](TObject*, TTreeNode*) { SetFolder(FTree->Path()); };
  SetFolder(FTree->Path());
}

void TShellListView::Notification(TComponent* AComponent, TOperation Operation) {
  TListView::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == FTree) FTree = nullptr;
}
