// The registry browser's view: the registry viewer laid out on the data
// panel, without the lower button bar.
#pragma once

#include "shell/ViewRegistry.h"

class TRegistryBrowserView : public TView {
 public:
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
};
