// The DirectX view: the installed version and the Direct3D, DirectMusic
// and DirectPlay drivers.
#pragma once

#include "framework/ViewRegistry.h"

class TDirectXView : public TView {
 public:
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;
};
