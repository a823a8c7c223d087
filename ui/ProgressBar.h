// TProgressBar.
#pragma once

#include "rtl/win32.h"

#include <commctrl.h>

#include "ui/Control.h"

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
