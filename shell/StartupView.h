// The startup view: the programs started with Windows, one list per tab
// (startup folders, Run keys, WIN.INI).
#pragma once

#include "framework/ViewRegistry.h"

class TObject;
class TTabControl;

class TStartupView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;
  void tcStartupChange(TObject* Sender);

 private:
  TViewHost* FHost = nullptr;
  TTabControl* FTabs = nullptr;
};
