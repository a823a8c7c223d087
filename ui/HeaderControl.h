// THeaderControl: a row of column captions over an owner-drawn list
// (the header common control). Sections have a caption and a width; the
// user drags their edges and clicks them.
#pragma once

#include "rtl/win32.h"

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/Control.h"

class THeaderControl;

struct THeaderSection {
  std::string Text;
  int32_t Width = 50;
};

using TSectionNotifyEvent = std::function<void(THeaderControl* Sender, int Section)>;

class THeaderControl : public TWinControl {
 public:
  explicit THeaderControl(TComponent* AOwner);
  PRBW_CLASS(THeaderControl)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  int SectionCount() const { return static_cast<int>(FSections.size()); }
  const THeaderSection& Section(int Index) const { return FSections.at(static_cast<size_t>(Index)); }
  void AddSection(const std::string& Text, int32_t Width);
  void SetSectionWidth(int Index, int32_t Width);
  void ClearSections();
  // Left and right edge of a section, from the control's left.
  int32_t SectionLeft(int Index) const;
  int32_t SectionRight(int Index) const { return SectionLeft(Index) + Section(Index).Width; }

  TSectionNotifyEvent OnSectionClick;
  TSectionNotifyEvent OnSectionResize;

  bool CNNotify(NMHDR* Header, LRESULT& Result) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void InitWnd() override;

 private:
  void InsertItem(int Index);
  std::vector<THeaderSection> FSections;
};
