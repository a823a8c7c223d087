// TListView (SysListView32) with its columns and items.
//
// The items live in objects here; the window asks for their text and
// images through LVN_GETDISPINFO, so an item changed in code needs no copy
// into the window, and the items survive the window being made again.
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
  // Where the item was last found: appending and looking up the newest
  // rows stays cheap in long lists; checked before it is believed.
  mutable int FIndexHint = -1;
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
  // The item under the pointer is highlighted (and selected after a pause).
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool Value);
  bool FlatScrollBars() const { return FFlatScrollBars; }
  void SetFlatScrollBars(bool Value);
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
  // The owner-data count to the control, the icon views laid out anew.
  void SendOwnerDataCount(LPARAM Flags);
  void RecreateWnd();
  DWORD ViewStyleBits() const;
  void ReorderFromWindow();

  std::unique_ptr<TCollection> FColumns;
  std::unique_ptr<TListItems> FItems;
  TViewStyle FViewStyle = TViewStyle::vsIcon;
  TImageList *FLargeImages = nullptr, *FSmallImages = nullptr, *FStateImages = nullptr;
  bool FMultiSelect = false, FReadOnly = false, FRowSelect = false, FGridLines = false, FHideSelection = true;
  bool FShowColumnHeaders = true, FColumnClick = true, FOwnerData = false, FHotTrack = false, FFlatScrollBars = false;
  int FOwnerDataCount = 0;
  int FUpdateCount = 0;
  std::unique_ptr<TListItem> FTempItem;  // handed to OnData
  std::string FTextBuffer;               // answers of LVN_GETDISPINFO
};
