#include "graphics/ScreenCaptureView.h"

#include "rtl/Files.h"
#include "shell/BrelConfig.h"
#include "shell/BrelRegIniFile.h"
#include "shell/ViewHost.h"
#include "ui/StdCtrls.h"

void TScreenCaptureView::LoadSettings(TViewHost& Host, TBrelRegIniFile& Store) {
  Host.Named<TEdit>("CaptureFolderEdit")->SetText(ReadCaptureFolder(Store, ExtractFilePath(Application->ExeName())));
}

void TScreenCaptureView::SaveSettings(TViewHost& Host, TBrelRegIniFile& Store) {
  Store.WriteString(Config::Section, Config::sCaptureFolder, Host.Named<TEdit>("CaptureFolderEdit")->Text());
}
