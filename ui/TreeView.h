// TTreeView (SysTreeView32) with its nodes.
//
// The nodes live in objects here; the window asks for their text and
// images through TVN_GETDISPINFO, so a node changed in code needs no copy
// into the window, and the nodes survive the window being made again.
#pragma once

#include "rtl/win32.h"

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/ImgList.h"

class TTreeView;
class TTreeNodes;

class TTreeNode : public TObject {
 public:
  TTreeNode(TTreeNodes* Owner, TTreeNode* Parent);
  ~TTreeNode() override;
  PRBW_CLASS(TTreeNode)
  const std::string& Text() const { return FText; }
  void SetText(const std::string& Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  int SelectedIndex() const { return FSelectedIndex; }
  void SetSelectedIndex(int Value);
  void* Data = nullptr;
  TTreeNode* Parent() const { return FParent; }
  // 0 for a top-level node.
  int Level() const;
  int Count() const { return static_cast<int>(FChildren.size()); }
  TTreeNode* Item(int Index) const;
  int Index() const;
  // True when the node has children or is marked as having some not read
  // yet (the tree shows its button; expanding it fires OnExpanding, which
  // adds them).
  bool HasChildren() const { return FHasChildren || !FChildren.empty(); }
  void SetHasChildren(bool Value);
  TTreeNode* GetFirstChild() const { return FChildren.empty() ? nullptr : FChildren.front(); }
  TTreeNode* GetLastChild() const { return FChildren.empty() ? nullptr : FChildren.back(); }
  TTreeNode* GetNextSibling() const;
  TTreeNode* GetPrevSibling() const;
  bool Expanded() const;
  void Expand(bool Recurse);
  void Collapse(bool Recurse);
  void MakeVisible();
  bool Selected() const;
  void SetSelected(bool Value);
  // Sorts the children by text (OnCompare of the tree when assigned).
  bool AlphaSort(bool Recurse = false);
  // Collapses the node and frees its children; the next expansion asks
  // OnExpanding again. Safe inside OnCollapsing.
  void DeleteChildren();
  // Removes the node (and its children) from the tree and frees it.
  void Delete();
  HTREEITEM ItemId() const { return FItem; }
  TTreeView* TreeView() const;

 private:
  friend class TTreeView;
  friend class TTreeNodes;
  void InsertWnd(HTREEITEM After);
  TTreeNodes* FOwner;
  TTreeNode* FParent;
  std::vector<TTreeNode*> FChildren;  // owned
  std::string FText;
  int FImageIndex = -1, FSelectedIndex = -1;
  HTREEITEM FItem = nullptr;
  bool FExpanded = false;  // kept while there is no window
  bool FHasChildren = false;
};

class TTreeNodes : public TPersistent {
 public:
  explicit TTreeNodes(TTreeView& Owner) : FOwner(Owner) {}
  ~TTreeNodes() override;
  PRBW_CLASS(TTreeNodes)
  // A node after Sibling's last sibling (top level when Sibling is nullptr).
  TTreeNode* Add(TTreeNode* Sibling, const std::string& S);
  TTreeNode* AddObject(TTreeNode* Sibling, const std::string& S, void* Ptr);
  TTreeNode* AddFirst(TTreeNode* Sibling, const std::string& S);
  // The last child of Parent (a top-level node when Parent is nullptr).
  TTreeNode* AddChild(TTreeNode* Parent, const std::string& S);
  TTreeNode* AddChildObject(TTreeNode* Parent, const std::string& S, void* Ptr);
  TTreeNode* AddChildFirst(TTreeNode* Parent, const std::string& S);
  void Delete(TTreeNode* Node);
  void Clear();
  // All nodes, in display order (depth first).
  int Count() const;
  TTreeNode* Item(int Index) const;
  TTreeNode* GetFirstNode() const { return FRoots.empty() ? nullptr : FRoots.front(); }
  int RootCount() const { return static_cast<int>(FRoots.size()); }
  TTreeNode* Root(int Index) const { return FRoots.at(static_cast<size_t>(Index)); }
  void BeginUpdate();
  void EndUpdate();
  TTreeView& Owner() const { return FOwner; }

 private:
  friend class TTreeNode;
  friend class TTreeView;
  TTreeNode* InsertNode(TTreeNode* Parent, size_t Position, const std::string& S, void* Ptr);
  std::vector<TTreeNode*>& SiblingsOf(TTreeNode* Parent) { return Parent ? Parent->FChildren : FRoots; }
  TTreeView& FOwner;
  std::vector<TTreeNode*> FRoots;  // owned
};

using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
using TTVExpandingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowExpansion)>;
using TTVCompareEvent = std::function<void(TObject* Sender, TTreeNode* Node1, TTreeNode* Node2, intptr_t Data, int& Compare)>;

class TTreeView : public TWinControl {
 public:
  explicit TTreeView(TComponent* AOwner);
  ~TTreeView() override;
  PRBW_CLASS(TTreeView)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  TTreeNodes& Items() { return *FItems; }
  TImageList* Images() const { return FImages; }
  void SetImages(TImageList* Value);
  TImageList* StateImages() const { return FStateImages; }
  void SetStateImages(TImageList* Value);
  TTreeNode* Selected() const;
  void SetSelected(TTreeNode* Node);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  bool ShowLines() const { return FShowLines; }
  void SetShowLines(bool Value);
  bool ShowRoot() const { return FShowRoot; }
  void SetShowRoot(bool Value);
  bool ShowButtons() const { return FShowButtons; }
  void SetShowButtons(bool Value);
  bool RowSelect() const { return FRowSelect; }
  void SetRowSelect(bool Value);
  TTreeNode* GetNodeAt(int32_t X, int32_t Y) const;
  void FullExpand();
  void FullCollapse();
  bool AlphaSort(bool Recurse = true);
  bool CustomSort(const std::function<int(TTreeNode*, TTreeNode*, intptr_t)>& Compare, intptr_t Data, bool Recurse = true);
  void BeginUpdate() { FItems->BeginUpdate(); }
  void EndUpdate() { FItems->EndUpdate(); }

  TTVChangedEvent OnChange;
  TTVExpandingEvent OnExpanding;
  TTVChangedEvent OnExpanded;
  TTVExpandingEvent OnCollapsing;
  TTVCompareEvent OnCompare;
  TTVChangedEvent OnDeletion;

  bool CNNotify(NMHDR* Header, LRESULT& Result) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void InitWnd() override;
  void SaveWndState() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void ColorChanged() override;

 private:
  friend class TTreeNode;
  friend class TTreeNodes;
  void UpdateStyleBits();
  void SortSiblings(std::vector<TTreeNode*>& Nodes, TTreeNode* Parent,
                    const std::function<int(TTreeNode*, TTreeNode*)>& Compare, bool Recurse);
  std::unique_ptr<TTreeNodes> FItems;
  TImageList *FImages = nullptr, *FStateImages = nullptr;
  bool FReadOnly = false, FHideSelection = true, FShowLines = true, FShowRoot = true, FShowButtons = true, FRowSelect = false;
  TTreeNode* FSavedSelection = nullptr;
  int FUpdateCount = 0;
  bool FDestroyingTree = false;
  std::string FTextBuffer;
};
