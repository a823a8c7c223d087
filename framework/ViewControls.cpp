#include "framework/ViewControls.h"

#include <algorithm>
#include <vector>

#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "rtl/WinScope.h"
#include "rtl/win32.h"
#include "framework/Helpers.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Gauges.h"
#include "ui/StdCtrls.h"
#include "widgets/sortlist/SortListView.h"

namespace {

TWinControl* Parent(TViewHost& Host, const std::string& Name) {
  TWinControl* p = Host.FindPanel(Name);
  if (!p) throw EComponentError("The main form has no control " + Name);
  return p;
}

// "c:\  [system]"; "[]" when the volume cannot be read.
std::string DriveItemText(char Letter) {
  std::string root = std::string(1, Letter) + ":\\";
  char label[MAX_PATH + 1] = {};
  std::string text;
  if (GetVolumeInformationA(root.c_str(), label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0)) text = label;
  return root + "  [" + LowerCase(text) + "]";
}

}  // namespace

THourGlass::THourGlass() { Screen->SetCursor(crHourGlass); }
THourGlass::~THourGlass() { Screen->SetCursor(crDefault); }

namespace {

TListBox* SetUpListBox(TViewHost& Host, TListBox* Box, const std::string& ParentName) {
  Box->SetAlign(TAlign::alClient);
  Box->SetParent(Parent(Host, ParentName));
  return Box;
}

TGauge* SetUpGauge(TViewHost& Host, TGauge* gauge, const std::string& ParentName) {
  gauge->SetKind(TGaugeKind::gkHorizontalBar);
  gauge->SetAlign(TAlign::alClient);
  gauge->SetParent(Parent(Host, ParentName));
  return gauge;
}

TCheckListBox* SetUpCheckList(TViewHost& Host, TCheckListBox* List, const std::string& ParentName) {
  List->SetAlign(TAlign::alClient);
  List->SetMultiSelect(true);
  List->SetParent(Parent(Host, ParentName));
  return List;
}

}  // namespace

TListBox* NewListBox(TViewHost& Host, TViewPart<TListBox>& Part, const std::string& ParentName) {
  return SetUpListBox(Host, Part.Make(Host), ParentName);
}

TRichEdit* NewRichEdit(TViewHost& Host, const std::string& ParentName) {
  return NewRichEdit(Host, Parent(Host, ParentName));
}

TRichEdit* NewRichEdit(TViewHost& Host, TWinControl* Parent) {
  auto* edit = Host.NewSlot<TRichEdit>(TViewSlot::RichEdit);
  edit->SetParent(Parent);
  Host.SetupRichEdit();
  return edit;
}

TTreeView* NewTree(TViewHost& Host, const std::string& ParentName) { return NewTree(Host, Parent(Host, ParentName)); }

TTreeView* NewTree(TViewHost& Host, TWinControl* Parent) {
  auto* tree = Host.NewSlot<TTreeView>(TViewSlot::Tree);
  tree->SetAlign(TAlign::alClient);
  tree->SetParent(Parent);
  return tree;
}

TGauge* NewGauge(TViewHost& Host, TViewPart<TGauge>& Part, const std::string& ParentName) {
  return SetUpGauge(Host, Part.Make(Host), ParentName);
}

TCheckListBox* NewCheckList(TViewHost& Host, TViewPart<TCheckListBox>& Part, const std::string& ParentName) {
  return SetUpCheckList(Host, Part.Make(Host), ParentName);
}

TMemo* NewMemo(TViewHost& Host, const std::string& ParentName) {
  auto* memo = Host.NewSlot<TMemo>(TViewSlot::Memo);
  memo->SetAlign(TAlign::alClient);
  memo->SetScrollBars(TScrollStyle::ssBoth);
  memo->SetParent(Parent(Host, ParentName));
  return memo;
}

void FillDriveCheckList(TCheckListBox& List) {
  // No "insert a disk" box while the labels are read.
  const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  TScopeGuard restoreMode([oldMode] { SetErrorMode(oldMode); });
  TUpdateScope update(List.Items());
  List.Items().Clear();
  for (char letter = 'c'; letter <= 'z'; ++letter) List.Items().Add(DriveItemText(letter));
}

namespace {

// Widens the columns of List to the texts of rows First to Last; measured
// in the list's font, so a list without its window yet gets the widths it
// will show with.
void FitColumns(TListView& List, int First, int Last) {
  if (List.ViewStyle() != TViewStyle::vsReport) return;
  const int columns = List.Columns().Count();
  std::vector<int32_t> need(static_cast<size_t>(columns), 0);
  {
    TOwnedDC dc(CreateCompatibleDC(nullptr));
    TSelectObject font(dc.Get(), List.Font().Handle());
    for (int i = First; i <= Last; ++i) {
      TListItem* item = List.Items()[i];
      for (int c = 0; c < columns && c <= item->SubItems().Count(); ++c) {
        const std::string text = c == 0 ? item->Caption() : item->SubItems()[c - 1];
        SIZE extent{};
        GetTextExtentPoint32A(dc.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
        need[static_cast<size_t>(c)] = std::max<int32_t>(need[static_cast<size_t>(c)], extent.cx);
      }
    }
  }
  // The room the control leaves around a text; the first column also
  // holds the row's pictures.
  int32_t lead = 0;
  for (TImageList* images : {List.StateImages(), List.SmallImages()})
    if (images) lead += images->Width() + 2;
  for (int c = 0; c < columns; ++c) {
    if (need[static_cast<size_t>(c)] == 0) continue;
    const int32_t width = need[static_cast<size_t>(c)] + 14 + (c == 0 ? lead : 0);
    if (width <= List.Column(c)->Width()) continue;
    if (List.HandleAllocated())
      SendMessageA(List.Handle(), LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c), width);
    else
      List.Column(c)->SetWidth(width);
  }
}

}  // namespace

void FitColumnsToTexts(TListView& List) { FitColumns(List, 0, List.Items().Count() - 1); }

void FitColumnsToItem(TListView& List, TListItem& Item) {
  const int index = Item.Index();
  if (index >= 0) FitColumns(List, index, index);
}

TFitColumnsScope::~TFitColumnsScope() {
  try {
    if (FList) FitColumnsToTexts(*FList);
  } catch (...) {
    // Narrow columns are no reason to lose what the fill did.
  }
}

TShownWhileBuilt::~TShownWhileBuilt() {
  if (!FControl) return;
  FControl->RemoveFreeNotification(this);
  FControl->Hide();
}

void TShownWhileBuilt::Show(TControl* Control) {
  FControl = Control;
  Control->FreeNotification(this);
  Control->Show();
}

void TShownWhileBuilt::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == FControl) FControl = nullptr;
}

void ShowWhileBuilt(TViewHost& Host, TViewPart<TShownWhileBuilt>& Part, TControl* Control) {
  Part.Make(Host)->Show(Control);
}
