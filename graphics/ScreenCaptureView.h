// The screen capture (view 49) and the folder its pictures go to: the
// text of CaptureFolderEdit, read when the program starts (and again once
// the options were saved) and written when it closes.
#pragma once

#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TEdit;
class TListView;

class TScreenCaptureView : public TView {
 public:
  // Binds the folder's edit: the settings are read before the view is built.
  void Install(TViewHost& Host) override;
  // The capture folder on the left, the capture's picture on the right.
  void Build(TViewHost& Host) override;
  void LoadSettings(TViewHost& Host, TBrelRegIniFile& Store) override;
  void SaveSettings(TViewHost& Host, TBrelRegIniFile& Store) override;
  // The captures' thumbnails while the view is built.
  TListView* Thumbnails() const { return FThumbnails.get(); }

 private:
  TEdit* FFolder = nullptr;
  TViewPart<TListView> FThumbnails;
};
