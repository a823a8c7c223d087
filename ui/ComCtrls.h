// Common controls: TListView (SysListView32), TTreeView (SysTreeView32),
// TPageControl with TTabSheet and TTabControl (SysTabControl32),
// TStatusBar, TProgressBar and TRichEdit.
//
// List and tree items live in objects here; the windows ask for their text
// and images through LVN_GETDISPINFO / TVN_GETDISPINFO, so an item changed
// in code needs no copy into the window, and the items survive the window
// being made again.
#pragma once

#include "rtl/win32.h"

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtl/StringList.h"
#include "ui/Control.h"
#include "ui/ImgList.h"
#include "ui/StdCtrls.h"

class TListView;
class TListItems;

enum class TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
extern const TIdentMap ViewStyleIdents;

class TListColumn : public TCollectionItem {
 public:
  explicit TListColumn(TCollection* ACollection) : TCollectionItem(ACollection) {}
  PRBW_CLASS(TListColumn)
  const TPropertyTable* PropertyTable() const override;
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  // The width the window has now (the user may have dragged it).
  int32_t Width() const;
  void SetWidth(int32_t Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);

 private:
  friend class TListView;
  TListView* View() const;
  TListView* FView = nullptr;
  std::string FCaption;
  int32_t FWidth = 50;
  TAlignment FAlignment = TAlignment::taLeftJustify;
};

class TListItem : public TObject {
 public:
  TListItem(TListItems* Owner);
  ~TListItem() override;
  PRBW_CLASS(TListItem)
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  TStrings& SubItems() { return *FSubItems; }
  const TStrings& SubItems() const { return *FSubItems; }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  // Index into the state images; -1 for none.
  int StateIndex() const { return FStateIndex; }
  void SetStateIndex(int Value);
  void* Data = nullptr;
  int Index() const;
  bool Selected() const;
  void SetSelected(bool Value);
  bool Focused() const;
  void SetFocused(bool Value);
  void MakeVisible(bool PartialOK);
  void Update();
  // Removes the item from its list view and frees it.
  void Delete();
  TListView* ListView() const;

 private:
  friend class TListView;
  friend class TListItems;
  TListItems* FOwner;
  std::string FCaption;
  std::unique_ptr<TStringList> FSubItems;
  int FImageIndex = -1;
  int FStateIndex = -1;
  bool FSelected = false;  // kept while there is no window
};

class TListItems : public TPersistent {
 public:
  explicit TListItems(TListView& Owner) : FOwner(Owner) {}
  ~TListItems() override;
  PRBW_CLASS(TListItems)
  TListItem* Add();
  TListItem* Insert(int Index);
  void Delete(int Index);
  void Clear();
  int Count() const;
  // Raises EListError for an index out of range.
  TListItem* Item(int Index) const;
  TListItem* operator[](int Index) const { return Item(Index); }
  int IndexOf(const TListItem* Item) const;
  void BeginUpdate();
  void EndUpdate();
  TListView& Owner() const { return FOwner; }

 private:
  friend class TListView;
  friend class TListItem;
  TListView& FOwner;
  std::vector<std::unique_ptr<TListItem>> FItems;
};

enum class TItemChange { ctText, ctImage, ctState };
using TLVChangeEvent = std::function<void(TObject* Sender, TListItem* Item, TItemChange Change)>;
using TLVColumnClickEvent = std::function<void(TObject* Sender, TListColumn* Column)>;
using TLVCompareEvent = std::function<void(TObject* Sender, TListItem* Item1, TListItem* Item2, intptr_t Data, int& Compare)>;
using TLVOwnerDataEvent = std::function<void(TObject* Sender, TListItem* Item)>;
using TLVDeletedEvent = std::function<void(TObject* Sender, TListItem* Item)>;
using TLVCompareFunc = std::function<int(TListItem* Item1, TListItem* Item2, intptr_t Data)>;

class TListView : public TWinControl {
 public:
  explicit TListView(TComponent* AOwner);
  ~TListView() override;
  PRBW_CLASS(TListView)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  TCollection& Columns() { return *FColumns; }
  TListColumn* Column(int Index) const { return FColumns->ItemAs<TListColumn>(Index); }
  TListItems& Items() { return *FItems; }
  TViewStyle ViewStyle() const { return FViewStyle; }
  void SetViewStyle(TViewStyle Value);
  TImageList* LargeImages() const { return FLargeImages; }
  void SetLargeImages(TImageList* Value);
  TImageList* SmallImages() const { return FSmallImages; }
  void SetSmallImages(TImageList* Value);
  TImageList* StateImages() const { return FStateImages; }
  void SetStateImages(TImageList* Value);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  bool RowSelect() const { return FRowSelect; }
  void SetRowSelect(bool Value);
  bool GridLines() const { return FGridLines; }
  void SetGridLines(bool Value);
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  bool ShowColumnHeaders() const { return FShowColumnHeaders; }
  void SetShowColumnHeaders(bool Value);
  bool ColumnClick() const { return FColumnClick; }
  void SetColumnClick(bool Value);
  // Items come from OnData; Items.Count is set with SetItemCount.
  bool OwnerData() const { return FOwnerData; }
  void SetOwnerData(bool Value);
  void SetItemCount(int Count);
  int ItemCount() const;

  // The first selected item (nullptr when none); the setter selects only that one.
  TListItem* Selected() const;
  void SetSelected(TListItem* Item);
  int SelCount() const;
  // The next selected item after Start (nullptr: from the beginning).
  TListItem* GetNextSelected(TListItem* Start) const;
  TListItem* ItemFocused() const;
  TListItem* GetItemAt(int32_t X, int32_t Y) const;
  TListItem* FindCaption(int StartIndex, const std::string& Value, bool Partial, bool Inclusive) const;
  void Clear() { FItems->Clear(); }
  void BeginUpdate() { FItems->BeginUpdate(); }
  void EndUpdate() { FItems->EndUpdate(); }
  // Sorts by Compare, or by OnCompare when Compare is empty; false when neither is set.
  bool CustomSort(const TLVCompareFunc& Compare, intptr_t Data);
  // By caption, or OnCompare when assigned.
  bool AlphaSort();
  void Scroll(int32_t DX, int32_t DY);

  TLVChangeEvent OnChange;
  TLVColumnClickEvent OnColumnClick;
  TLVCompareEvent OnCompare;
  TLVOwnerDataEvent OnData;
  TLVDeletedEvent OnDeletion;

  bool CNNotify(NMHDR* Header, LRESULT& Result) override;
  TListItem* ItemAtIndex(int Index) const;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void InitWnd() override;
  void SaveWndState() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void ColorChanged() override;

 private:
  friend class TListItem;
  friend class TListItems;
  friend class TListColumn;
  void InsertItemWnd(int Index, TListItem* Item);
  void UpdateColumns();
  void UpdateImages();
  void RecreateWnd();
  DWORD ViewStyleBits() const;
  void ReorderFromWindow();

  std::unique_ptr<TCollection> FColumns;
  std::unique_ptr<TListItems> FItems;
  TViewStyle FViewStyle = TViewStyle::vsIcon;
  TImageList *FLargeImages = nullptr, *FSmallImages = nullptr, *FStateImages = nullptr;
  bool FMultiSelect = false, FReadOnly = false, FRowSelect = false, FGridLines = false, FHideSelection = true;
  bool FShowColumnHeaders = true, FColumnClick = true, FOwnerData = false;
  int FOwnerDataCount = 0;
  int FUpdateCount = 0;
  std::unique_ptr<TListItem> FTempItem;  // handed to OnData
  std::string FTextBuffer;               // answers of LVN_GETDISPINFO
};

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
  bool HasChildren() const { return !FChildren.empty(); }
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

class TPageControl;

class TTabSheet : public TCustomControl {
 public:
  explicit TTabSheet(TComponent* AOwner);
  ~TTabSheet() override;
  PRBW_CLASS(TTabSheet)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  TPageControl* PageControl() const { return FPageControl; }
  void SetPageControl(TPageControl* Value);
  // Position among the visible and hidden pages.
  int PageIndex() const;
  // The index of its tab, -1 when the tab is hidden.
  int TabIndex() const;
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool Value);
  int ImageIndex = -1;
  void SetParentComponent(TComponent* Value) override;

 protected:
  void TextChanged() override;

 private:
  friend class TPageControl;
  TPageControl* FPageControl = nullptr;
  bool FTabVisible = true;
};

class TPageControl : public TWinControl {
 public:
  explicit TPageControl(TComponent* AOwner);
  ~TPageControl() override;
  PRBW_CLASS(TPageControl)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  int PageCount() const { return static_cast<int>(FPages.size()); }
  TTabSheet* Pages(int Index) const;
  TTabSheet* ActivePage() const { return FActivePage; }
  void SetActivePage(TTabSheet* Page);
  int ActivePageIndex() const;
  void SetActivePageIndex(int Value);
  TImageList* Images() const { return FImages; }
  void SetImages(TImageList* Value);
  // The next or previous page with a tab; nullptr when none.
  TTabSheet* FindNextPage(TTabSheet* Current, bool GoForward) const;
  void SelectNextPage(bool GoForward);
  TRectI AlignRect() const override;

  TChangingEvent OnChanging;
  TNotifyEvent OnChange;
  bool CNNotify(NMHDR* Header, LRESULT& Result) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void InitWnd() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* Page);
  void RemovePage(TTabSheet* Page);
  void UpdateTabs();
  std::vector<TTabSheet*> FPages;
  TTabSheet* FActivePage = nullptr;
  TImageList* FImages = nullptr;
  bool FUpdatingTabs = false;
};

// Tabs without pages; the children share the display area.
class TTabControl : public TWinControl {
 public:
  explicit TTabControl(TComponent* AOwner);
  ~TTabControl() override;
  PRBW_CLASS(TTabControl)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  TStrings& Tabs() { return *FTabs; }
  int TabIndex() const;
  void SetTabIndex(int Value);
  TRectI AlignRect() const override;
  TChangingEvent OnChanging;
  TNotifyEvent OnChange;
  bool CNNotify(NMHDR* Header, LRESULT& Result) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void InitWnd() override;
  void SaveWndState() override;

 private:
  std::unique_ptr<TControlStrings> FTabs;
  int FTabIndex = -1;
};

enum class TStatusPanelStyle { psText, psOwnerDraw };
enum class TStatusPanelBevel { pbNone, pbLowered, pbRaised };

class TStatusPanel : public TCollectionItem {
 public:
  explicit TStatusPanel(TCollection* ACollection) : TCollectionItem(ACollection) {}
  PRBW_CLASS(TStatusPanel)
  const TPropertyTable* PropertyTable() const override;
  const std::string& Text() const { return FText; }
  void SetText(const std::string& Value);
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TStatusPanelBevel Bevel() const { return FBevel; }
  void SetBevel(TStatusPanelBevel Value);
  TStatusPanelStyle Style() const { return FStyle; }
  void SetStyle(TStatusPanelStyle Value);

 private:
  std::string FText;
  int32_t FWidth = 50;
  TAlignment FAlignment = TAlignment::taLeftJustify;
  TStatusPanelBevel FBevel = TStatusPanelBevel::pbLowered;
  TStatusPanelStyle FStyle = TStatusPanelStyle::psText;
};

class TStatusBar;
using TDrawPanelEvent = std::function<void(TStatusBar* StatusBar, TStatusPanel* Panel, const TRectI& Rect)>;

class TStatusBar : public TWinControl {
 public:
  explicit TStatusBar(TComponent* AOwner);
  ~TStatusBar() override;
  PRBW_CLASS(TStatusBar)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  TCollection& Panels() { return *FPanels; }
  // Raises EListError for an index out of range.
  TStatusPanel* Panel(int Index) const { return FPanels->ItemAs<TStatusPanel>(Index); }
  bool SimplePanel() const { return FSimplePanel; }
  void SetSimplePanel(bool Value);
  const std::string& SimpleText() const { return FSimpleText; }
  void SetSimpleText(const std::string& Value);
  bool SizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool Value);
  TCanvas& Canvas() { return FCanvas; }
  TDrawPanelEvent OnDrawPanel;
  bool CNDrawItem(DRAWITEMSTRUCT* Item) override;
  void UpdatePanels();

 protected:
  void CreateParams(TCreateParams& Params) override;
  void InitWnd() override;
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

 private:
  std::unique_ptr<TCollection> FPanels;
  bool FSimplePanel = false;
  std::string FSimpleText;
  bool FSizeGrip = true;
  TCanvas FCanvas;
};

class TProgressBar : public TWinControl {
 public:
  explicit TProgressBar(TComponent* AOwner);
  PRBW_CLASS(TProgressBar)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  int32_t Min() const { return FMin; }
  void SetMin(int32_t Value);
  int32_t Max() const { return FMax; }
  void SetMax(int32_t Value);
  int32_t Position() const;
  void SetPosition(int32_t Value);
  int32_t Step() const { return FStep; }
  void SetStep(int32_t Value);
  void StepIt();
  void StepBy(int32_t Delta);
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool Value);
  bool Vertical() const { return FVertical; }
  void SetVertical(bool Value);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void InitWnd() override;
  void SaveWndState() override;

 private:
  int32_t FMin = 0, FMax = 100, FPosition = 0, FStep = 10;
  bool FSmooth = false, FVertical = false;
};

// A rich edit control used for plain text: both scroll bars, Lines, no
// 32 KB limit.
class TRichEdit : public TMemo {
 public:
  explicit TRichEdit(TComponent* AOwner);
  PRBW_CLASS(TRichEdit)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();
  bool PlainText() const { return FPlainText; }
  void SetPlainText(bool Value) { FPlainText = Value; }
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void InitWnd() override;

 private:
  bool FPlainText = true;
  bool FHideSelection = true;
};
