// Building blocks the views of every subsystem use to create their
// controls: each makes one control, in a slot of the host or a part of the
// view, client-aligned, on the named panel of the main form (a missing panel raises
// EComponentError).
#pragma once

#include <string>

#include "framework/ViewHost.h"

class TCheckListBox;
class TGauge;
class TListBox;
class TListItem;
class TListView;
class TMemo;
class TRichEdit;
class TTreeView;

TListBox* NewListBox(TViewHost& Host, TViewPart<TListBox>& Part, const std::string& ParentName);
// The rich edit slot's control, set up by SetupRichEdit.
TRichEdit* NewRichEdit(TViewHost& Host, const std::string& ParentName);
TTreeView* NewTree(TViewHost& Host, const std::string& ParentName);
// The same on a panel the view was handed (a shared panel's part).
TRichEdit* NewRichEdit(TViewHost& Host, TWinControl* Parent);
TTreeView* NewTree(TViewHost& Host, TWinControl* Parent);
// A horizontal bar.
TGauge* NewGauge(TViewHost& Host, TViewPart<TGauge>& Part, const std::string& ParentName);
// A multi-select check list.
TCheckListBox* NewCheckList(TViewHost& Host, TViewPart<TCheckListBox>& Part, const std::string& ParentName);
// The memo slot's control, with both scroll bars.
TMemo* NewMemo(TViewHost& Host, const std::string& ParentName);

// Widens each column of a report list to its widest text, never narrowing
// one: a text cut short tells the reader nothing. Call it once a fill is
// done (it reads every row).
void FitColumnsToTexts(TListView& List);
// The same for the texts of one row, for a list that grows row by row.
void FitColumnsToItem(TListView& List, TListItem& Item);
// FitColumnsToTexts when it goes out of scope (declared before the list's
// update scope, once the rows are in the window).
class TFitColumnsScope {
 public:
  explicit TFitColumnsScope(TListView* List) : FList(List) {}
  ~TFitColumnsScope();
  TFitColumnsScope(const TFitColumnsScope&) = delete;
  TFitColumnsScope& operator=(const TFitColumnsScope&) = delete;

 private:
  TListView* FList;
};

// The hourglass cursor while alive; the default one after, also when an
// exception leaves the scope.
class THourGlass {
 public:
  THourGlass();
  ~THourGlass();
  THourGlass(const THourGlass&) = delete;
  THourGlass& operator=(const THourGlass&) = delete;
};

// The 24 drives "c" to "z" of the software search and snapshot views:
// "c:\  [system]", the letter, ":\", two blanks and the lower-cased
// volume label in brackets ("[]" when it cannot be read).
void FillDriveCheckList(TCheckListBox& List);

// A control of the view's own that shows only while the view is built
// (the ping tool's and the port scanner's bars share their panel): shown
// by ShowWhileBuilt, hidden again when the view is torn down. A view
// never hides another view's controls.
class TShownWhileBuilt : public TComponent {
 public:
  explicit TShownWhileBuilt(TComponent* AOwner) : TComponent(AOwner) {}
  ~TShownWhileBuilt() override;
  PRBW_CLASS(TShownWhileBuilt)
  void Show(TControl* Control);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  TControl* FControl = nullptr;
};
void ShowWhileBuilt(TViewHost& Host, TViewPart<TShownWhileBuilt>& Part, TControl* Control);
