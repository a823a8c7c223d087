#include "graphics/ScreenCaptureView.h"

#include "graphics/GraphicsViews.h"
#include "rtl/Files.h"
#include "framework/BrelConfig.h"
#include "framework/BrelRegIniFile.h"
#include "framework/ViewControls.h"
#include "ui/ComCtrls.h"
#include "ui/StdCtrls.h"

void TScreenCaptureView::Install(TViewHost& Host) {
  TViewBinder(Host, TViewId::ScreenCapture)(FFolder, "CaptureFolderEdit");
}

void TScreenCaptureView::Build(TViewHost& Host) {
  TWinControl* listSide = nullptr;
  TViewBinder(Host, TViewId::ScreenCapture)(listSide, "Panel29");
  GraphicsSetUp(Host, {.FolderSide = false});
  // The captures have no image list of their own.
  NewThumbnailList(Host, FThumbnails, listSide, nullptr);
}

void TScreenCaptureView::LoadSettings(TViewHost&, TBrelRegIniFile& Store) {
  FFolder->SetText(ReadCaptureFolder(Store, ExtractFilePath(Application->ExeName())));
}

void TScreenCaptureView::SaveSettings(TViewHost&, TBrelRegIniFile& Store) {
  Store.WriteString(Config::Section, Config::sCaptureFolder, FFolder->Text());
}
