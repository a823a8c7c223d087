#include "nettools/WebPanelView.h"

#include "shell/BrelConfig.h"
#include "shell/BrelRegIniFile.h"
#include "shell/ViewHost.h"
#include "ui/StdCtrls.h"

void TWebPanelView::LoadSettings(TViewHost& Host, TBrelRegIniFile& Store) {
  LoadURLHistory(Store, Host.Named<TComboBox>("URLCb")->Items());
}

void TWebPanelView::SaveSettings(TViewHost& Host, TBrelRegIniFile& Store) {
  SaveURLHistory(Store, Host.Named<TComboBox>("URLCb")->Items());
}
