// The web panel (view 33) and the address history it browses: the items
// of the main toolbar's address box URLCb, read when the program starts
// (and again once the options were saved) and written when it closes.
#pragma once

#include "framework/ViewRegistry.h"

class TComboBox;

class TWebPanelView : public TCallbackView {
 public:
  explicit TWebPanelView(TStep Build) : TCallbackView(std::move(Build)) {}
  // Binds the address box: the history is read before the view is built.
  void Install(TViewHost& Host) override;
  void LoadSettings(TViewHost& Host, TBrelRegIniFile& Store) override;
  void SaveSettings(TViewHost& Host, TBrelRegIniFile& Store) override;

 private:
  TComboBox* FAddresses = nullptr;
};
