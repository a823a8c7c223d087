#include "nettools/WebPanelView.h"

#include "shell/BrelConfig.h"
#include "shell/BrelRegIniFile.h"
#include "shell/ViewHost.h"
#include "ui/StdCtrls.h"

void TWebPanelView::Install(TViewHost& Host) { TViewBinder(Host, TViewId::Web)(FAddresses, "URLCb"); }

void TWebPanelView::LoadSettings(TViewHost&, TBrelRegIniFile& Store) { LoadURLHistory(Store, FAddresses->Items()); }

void TWebPanelView::SaveSettings(TViewHost&, TBrelRegIniFile& Store) { SaveURLHistory(Store, FAddresses->Items()); }
