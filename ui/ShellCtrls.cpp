#include "ui/ShellCtrls.h"

#include <shlobj.h>

#include <algorithm>
#include <vector>

#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "rtl/WinDateTime.h"

namespace {

// Subfolders of Folder (with its trailing "\"), sorted without regard to case.
std::vector<std::string> Subfolders(const std::string& Folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((Folder + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = found.cFileName;
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name == "." || name == "..") continue;
    names.push_back(name);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
  return names;
}

bool HasSubfolders(const std::string& Folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((Folder + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool any = false;
  do {
    const std::string name = found.cFileName;
    any = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..";
  } while (!any && FindNextFileA(search, &found));
  FindClose(search);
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

void TShellTreeView::Refresh() {
  Items().Clear();
  FTops.clear();
  std::vector<std::pair<std::string, std::string>> tops;
  char desktop[MAX_PATH] = {};
  if (SHGetSpecialFolderPathA(nullptr, desktop, CSIDL_DESKTOPDIRECTORY, FALSE))
    tops.emplace_back("Desktop", IncludeTrailingBackslash(desktop));
  const DWORD drives = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    if (!(drives & (1u << i))) continue;
    const std::string root = std::string(1, static_cast<char>('A' + i)) + ":\\";
    tops.emplace_back(root, root);
  }
  for (const auto& [caption, path] : tops) {
    TTreeNode* node = Items().Add(nullptr, caption);
    FTops[node] = path;
    // Drives are not touched before the user opens them (a floppy would spin).
    node->SetHasChildren(true);
  }
}

std::string TShellTreeView::NodePath(const TTreeNode* Node) const {
  std::vector<const TTreeNode*> chain;
  for (; Node; Node = Node->Parent()) chain.push_back(Node);
  if (chain.empty()) return {};
  auto top = FTops.find(chain.back());
  if (top == FTops.end()) return {};
  std::string path = top->second;
  for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) path += (*it)->Text() + "\\";
  return path;
}

std::string TShellTreeView::Path() const { return NodePath(Selected()); }

void TShellTreeView::Expanding(TTreeNode* Node) {
  if (!Node || Node->Count()) return;
  const std::string folder = NodePath(Node);
  BeginUpdate();
  for (const std::string& name : Subfolders(folder)) {
    TTreeNode* child = Items().AddChild(Node, name);
    child->SetHasChildren(HasSubfolders(folder + name + "\\"));
  }
  EndUpdate();
  Node->SetHasChildren(Node->Count() > 0);
}

bool TShellTreeView::SetPath(const std::string& Folder) {
  const std::string want = IncludeTrailingBackslash(Folder);
  // The top node whose folder is the longest start of the wanted one.
  TTreeNode* node = nullptr;
  size_t best = 0;
  for (const auto& [top, path] : FTops) {
    if (path.size() > best && want.size() >= path.size() && SameText(want.substr(0, path.size()), path)) {
      node = const_cast<TTreeNode*>(top);
      best = path.size();
    }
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
    HANDLE search = FindFirstFileA((FFolder + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        entries.push_back({name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                           (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow,
                           found.ftLastWriteTime});
      } while (FindNextFileA(search, &found));
      FindClose(search);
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
