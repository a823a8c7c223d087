// The web panel (view 33) and the address history it browses: the items
// of the main toolbar's address box URLCb, read when the program starts
// (and again once the options were saved) and written when it closes.
#pragma once

#include "shell/ViewRegistry.h"

class TWebPanelView : public TCallbackView {
 public:
  explicit TWebPanelView(TStep Build) : TCallbackView(std::move(Build)) {}
  void LoadSettings(TViewHost& Host, TBrelRegIniFile& Store) override;
  void SaveSettings(TViewHost& Host, TBrelRegIniFile& Store) override;
};
