// The memory view: physical, page-file and virtual totals and frees, the
// load gauge, and the address-space figures.
#pragma once

#include "shell/ViewRegistry.h"

class TMemoryView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;
};
