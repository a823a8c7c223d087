// The screen capture (view 49) and the folder its pictures go to: the
// text of CaptureFolderEdit, read when the program starts (and again once
// the options were saved) and written when it closes. Each capture is
// shown on the picture side and saved as the next free "yymmddNN.bmp" of
// the folder, and the folder's thumbnails are made anew by the graphics
// panel's thumbnail thread; a cancelled one saves nothing, and nothing is
// overwritten.
#pragma once

#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TEdit;
class TListView;
class TObject;
class TRadioGroup;
class TScreenGrabber;
class TGraphicsViewerView;

class TScreenCaptureView : public TView {
 public:
  // Viewer: the graphics viewer, whose thumbnail thread and picture
  // handling this view shares.
  explicit TScreenCaptureView(TGraphicsViewerView& Viewer) : FViewer(Viewer) {}
  // Binds the folder's edit (the settings are read before the view is
  // built), loads the panel's choices and makes the grabber, which lives
  // with the main form.
  void Install(TViewHost& Host) override;
  // The capture folder on the left, the capture's picture on the right.
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void LoadSettings(TViewHost& Host, TBrelRegIniFile& Store) override;
  void SaveSettings(TViewHost& Host, TBrelRegIniFile& Store) override;

  // Captures what ScreenCaptureRG says and saves it in the folder.
  void CaptureScreenBtnClick(TObject* Sender);

  // The captures' thumbnails while the view is built.
  TListView* Thumbnails() const { return FThumbnails.get(); }
  TScreenGrabber* Grabber() const { return FGrabber; }

 private:
  TGraphicsViewerView& FViewer;
  TViewHost* FHost = nullptr;
  TEdit* FFolder = nullptr;
  TRadioGroup* FWhat = nullptr;
  TScreenGrabber* FGrabber = nullptr;
  TViewPart<TListView> FThumbnails;
};
