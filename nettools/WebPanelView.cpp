#include "nettools/WebPanelView.h"

#include "framework/BrelConfig.h"
#include "framework/BrelRegIniFile.h"
#include "framework/ViewHost.h"
#include "ui/StdCtrls.h"

void TWebPanelView::Install(TViewHost& Host) { TViewBinder(Host, TViewId::Web)(FAddresses, "URLCb"); }

void TWebPanelView::LoadSettings(TViewHost&, TBrelRegIniFile& Store) { LoadURLHistory(Store, FAddresses->Items()); }

void TWebPanelView::SaveSettings(TViewHost&, TBrelRegIniFile& Store) { SaveURLHistory(Store, FAddresses->Items()); }
