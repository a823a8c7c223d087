// TRichEdit.
#pragma once

#include "rtl/win32.h"

#include "ui/StdCtrls.h"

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
