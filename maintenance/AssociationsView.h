// The file associations: a modal dialog over the start panel, made when
// the view opens and freed when it closes.
#pragma once

#include "framework/ViewRegistry.h"

class TAssociationsView : public TView {
 public:
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;
};
