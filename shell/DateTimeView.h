// The date and time view: the time zone with its standard and daylight
// parts, and the current UTC time.
#pragma once

#include "framework/ViewRegistry.h"

class TEdit;
class TGroupBox;
class TLabel;

class TDateTimeView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;

 private:
  TEdit *FZone = nullptr, *FStandardStart = nullptr, *FDaylightStart = nullptr, *FStandardBias = nullptr,
        *FDaylightBias = nullptr;
  TGroupBox *FStandard = nullptr, *FDaylight = nullptr;
  TLabel* FUTCTime = nullptr;
};
