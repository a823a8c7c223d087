// TRegKeyViewer: a read-only registry browser made of parts: a tree of the
// hives and their keys (read a level at a time, as nodes are expanded), a
// list of the selected key's values with its last-write time, and a bar of
// buttons that reload the tree and export or import .REG files.
//
// Made alone, the parts sit inside the viewer; AttachToPanel moves them
// onto a panel of the caller's (the main window's data panel) and hides
// the viewer itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "rtl/Registry.h"
#include "rtl/win32.h"
#include "ui/ComCtrls.h"
#include "ui/Control.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"

class TPopupMenu;

// Path: "\" followed by each key name and a "\" ("\" alone for a hive).
using TOnChangeKey = std::function<void(TObject* Sender, HKEY Rootkey, const std::string& Path)>;

class TRegKeyViewer : public TCustomControl {
 public:
  explicit TRegKeyViewer(TComponent* AOwner);
  ~TRegKeyViewer() override;
  PRBW_CLASS(TRegKeyViewer)

  // The button bar goes to the bottom of HostPanel, the tree to its left,
  // then the splitter, and the value list fills the rest; then the hives
  // are loaded. StatusBar's panel 3 (when it has one) shows export and
  // import progress; it may be nullptr.
  void AttachToPanel(TWinControl* HostPanel, TStatusBar* StatusBar);
  // Adds the seven hive nodes, HKEY_DYN_DATA at the top.
  void Loaded();
  // Empties tree and list and loads the hives again (the Refresh button).
  void Reset();

  int32_t TreeViewWidth() const { return FTree->Width(); }
  void SetTreeViewWidth(int32_t Value) { FTree->SetWidth(Value); }
  TCursor TreeViewCursor() const { return FTree->Cursor(); }
  void SetTreeViewCursor(TCursor Value) { FTree->SetCursor(Value); }
  const std::string& TreeViewHint() const { return FTree->Hint(); }
  void SetTreeViewHint(const std::string& Value) { FTree->SetHint(Value); }
  int32_t ListViewWidth() const { return FList->Width(); }
  void SetListViewWidth(int32_t Value) { FList->SetWidth(Value); }
  const std::string& ListViewHint() const { return FList->Hint(); }
  void SetListViewHint(const std::string& Value) { FList->SetHint(Value); }
  TPopupMenu* PopupTreeView() const { return FTree->PopupMenu(); }
  void SetPopupTreeView(TPopupMenu* Value) { FTree->SetPopupMenu(Value); }
  TPopupMenu* PopupListView() const { return FList->PopupMenu(); }
  void SetPopupListView(TPopupMenu* Value) { FList->SetPopupMenu(Value); }

  // Fired after a selected key's values have been listed.
  TOnChangeKey OnChangeKey;

  // The selected node's hive, its path below the hive (names joined by
  // "\", empty for a hive) and the path shown to the user (the hive's name,
  // "\" and the path).
  HKEY CurrentRoot() const { return FCurrentRoot; }
  const std::string& CurrentKeyPath() const { return FCurrentKeyPath; }
  const std::string& DisplayPath() const { return FDisplayPath; }

  TTreeView* Tree() const { return FTree; }
  TListView* List() const { return FList; }
  TPanel* ButtonPanel() const { return FBottomPanel; }
  TButton* RefreshButton() const { return FRefreshBtn; }
  TButton* ExportButton() const { return FExportBtn; }
  TButton* ImportButton() const { return FImportBtn; }

  void TreeExpanding(TObject* Sender, TTreeNode* Node, bool& AllowExpansion);
  void TreeCollapsing(TObject* Sender, TTreeNode* Node, bool& AllowCollapse);
  void TreeChange(TObject* Sender, TTreeNode* Node);
  void RefreshClick(TObject* Sender);
  // Asks, then writes the selected key to a .REG file the user names.
  void ExportClick(TObject* Sender);
  // Asks for a .REG file, then imports it, the progress window counting
  // the keys and the windows answering meanwhile.
  void ImportClick(TObject* Sender);

 private:
  // The hive of a node's top node, and "\" plus each name below it and "\".
  static HKEY HiveOf(TTreeNode* Node);
  static std::string NodePath(TTreeNode* Node);
  void ListValues(TTreeNode* Node);
  void SetStatus(const std::string& Text);

  TPanel* FBottomPanel;
  TButton* FRefreshBtn;
  TButton* FExportBtn;
  TButton* FImportBtn;
  TTreeView* FTree;
  TSplitter* FSplitter;
  TListView* FList;
  std::unique_ptr<TRegistry> FRegistry;
  TStatusBar* FStatusBar = nullptr;
  HKEY FCurrentRoot = nullptr;
  std::string FCurrentKeyPath;
  std::string FDisplayPath;
};
