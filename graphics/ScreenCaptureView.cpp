#include "graphics/ScreenCaptureView.h"

#include <memory>

#include "graphics/GraphicsViewerView.h"
#include "graphics/GraphicsViews.h"
#include "graphics/ScreenGrab.h"
#include "graphics/ScreenCaptureView_frm.h"
#include "rtl/AtomicFile.h"
#include "rtl/Files.h"
#include "framework/BrelConfig.h"
#include "framework/BrelRegIniFile.h"
#include "framework/GraphicPanel.h"
#include "framework/Helpers.h"
#include "framework/PanelLoader.h"
#include "framework/ViewControls.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"

void TScreenCaptureView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("CaptureScreenBtnClick", this, &TScreenCaptureView::CaptureScreenBtnClick);
  // Its controls go on the graphics panel's second left side.
  Host.GraphicPanel().Load();
  LoadViewPanel(Host, ScreenCaptureViewFrm, "ScreenCaptureView.frm");
  TViewBinder(Host, TViewId::ScreenCapture)(FFolder, "CaptureFolderEdit")(FWhat, "ScreenCaptureRG");
  FGrabber = new TScreenGrabber(&Host.HostForm());
  FViewer.ShareThumbnails([this] { return FThumbnails.get(); });
}

void TScreenCaptureView::Build(TViewHost& Host) {
  FHost = &Host;
  TGraphicPanel& panel = Host.GraphicPanel();
  panel.SetUp({.FolderSide = false});
  NewThumbnailList(Host, FThumbnails, panel.ListSide(), FViewer.Thread().GetImageList());
  FViewer.AttachPictureSide();
  // The thumbnails are the capture folder's, not those of the folder the
  // viewer showed last; the list fills as the thread makes them.
  const std::string folder = FFolder->Text();
  if (!folder.empty()) FViewer.Thread().BrowseFolder(ExcludeTrailingBackslash(ExpandFileName(folder)));
}

void TScreenCaptureView::LoadSettings(TViewHost&, TBrelRegIniFile& Store) {
  FFolder->SetText(ReadCaptureFolder(Store, ExtractFilePath(Application->ExeName())));
}

void TScreenCaptureView::SaveSettings(TViewHost&, TBrelRegIniFile& Store) {
  Store.WriteString(Config::Section, Config::sCaptureFolder, FFolder->Text());
}

void TScreenCaptureView::CaptureScreenBtnClick(TObject*) {
  const std::string folder = FFolder->Text();
  if (!folder.empty() && !DirectoryExists(folder) && !ForceDirectories(folder))
    throw EFCreateError("Cannot create folder \"" + folder + "\". " + SysErrorMessage(GetLastOSError()));
  // A day's hundred names all taken: said before anything is captured.
  NextCaptureFileName(folder);
  std::unique_ptr<TBitmap> picture;
  switch (FWhat->ItemIndex()) {
    case 1: picture = FGrabber->CaptureActiveWindow(); break;
    case 2: picture = FGrabber->CaptureObject(); break;
    case 3: picture = FGrabber->CaptureRect(); break;
    default: picture = FGrabber->CaptureDesktop(); break;
  }
  // Cancelled: nothing to show or save.
  if (!picture) return;
  if (auto* image = FHost->SlotAs<TImage>(TViewSlot::Image)) image->Picture().Assign(*picture);
  // Nothing learned of the picture shown before (its depth, its file's
  // other images) applies to the capture.
  if (TPictureViewer* viewer = FViewer.Viewer()) viewer->PictureFromElsewhere();
  // Asked again: a file of that name may have come meanwhile.
  const std::string name = NextCaptureFileName(folder);
  WriteFileAtomic(name, [&picture](TStream& S) { picture->SaveToStream(S); });
  // The thumbnails show the folder with the new capture.
  FViewer.Thread().BrowseFolder(ExcludeTrailingBackslash(ExtractFilePath(ExpandFileName(name))));
}
