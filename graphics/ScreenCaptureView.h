// The screen capture (view 49) and the folder its pictures go to: the
// text of CaptureFolderEdit, read when the program starts (and again once
// the options were saved) and written when it closes.
#pragma once

#include "shell/ViewRegistry.h"

class TScreenCaptureView : public TCallbackView {
 public:
  explicit TScreenCaptureView(TStep Build) : TCallbackView(std::move(Build)) {}
  void LoadSettings(TViewHost& Host, TBrelRegIniFile& Store) override;
  void SaveSettings(TViewHost& Host, TBrelRegIniFile& Store) override;
};
