// TPageControl with its TTabSheet pages, and TTabControl (SysTabControl32).
#pragma once

#include "rtl/win32.h"

#include <commctrl.h>

#include <memory>
#include <vector>

#include "ui/Control.h"
#include "ui/ImgList.h"
#include "ui/StdCtrls.h"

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
