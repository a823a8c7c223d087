// The media view: the multimedia devices, and the drivers of each kind.
#pragma once

#include "shell/ViewRegistry.h"

class TMediaView : public TView {
 public:
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;
};
