// The display view: the adapter and its metrics, and the capability and
// video-mode dialogs. It is filled once a run: later visits and data
// refreshes show what the first fill found.
#pragma once

#include "shell/ViewRegistry.h"

class TObject;

class TDisplayView : public TView {
 public:
  void Install(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;
  void cmCaps(TObject* Sender);
  void cmModes(TObject* Sender);

 private:
  TViewHost* FHost = nullptr;
  bool FFilled = false;
};
