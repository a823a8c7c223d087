// The borderless form that carries a floating tool window above its owner
// form. Escape in it hands the focus back to the owner form.
#pragma once

#include "ui/Forms.h"

class TFloatingWindowParent : public TForm {
 public:
  explicit TFloatingWindowParent(TComponent* AOwner);
  PRBW_CLASS(TFloatingWindowParent)

  // The form that owns the floating tool window.
  TForm* ParentForm() const { return FParentForm; }
  void SetParentForm(TForm* Value) { FParentForm = Value; }
  // Set by the tool window: whether the window is to be seen now.
  bool ShouldShow() const { return FShouldShow; }
  void SetShouldShow(bool Value);
  // Shows the window without activation when it should show, else hides
  // it; never moves, sizes or reorders it.
  void UpdateShowing();

  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void VisibleChanged() override;

 private:
  // Escape without Shift, Ctrl or Alt: the focus back to the owner form.
  bool EscapeToParent();
  TForm* FParentForm = nullptr;
  bool FShouldShow = false;
};
