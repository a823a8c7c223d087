// The CPU view: the processor's name, vendor, model and caches, and its
// features as a read-only check list.
#pragma once

#include "shell/ViewRegistry.h"

class TCPUView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;
};
