// The display view: the adapter and its metrics, and the capability and
// video-mode dialogs. It is filled once a run: later visits and data
// refreshes show what the first fill found.
#pragma once

#include "framework/ViewRegistry.h"

class TComboBox;
class TEdit;
class TLabel;
class TObject;

class TDisplayView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;
  void cmCaps(TObject* Sender);
  void cmModes(TObject* Sender);

 private:
  TViewHost* FHost = nullptr;
  bool FFilled = false;
  TComboBox* FAdapter = nullptr;
  TEdit *FChipset = nullptr, *FDAC = nullptr, *FMemory = nullptr, *FBIOS = nullptr;
  TLabel *FTechnology = nullptr, *FMetrics = nullptr, *FPixelWidth = nullptr, *FPixelHeight = nullptr,
         *FPixelDiagonal = nullptr, *FFontResolution = nullptr;
};
