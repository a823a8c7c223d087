#include "shell/OperatingSystemView.h"

#include "rtl/Format.h"
#include "rtl/Scope.h"
#include "shell/OperatingSystemView_frm.h"
#include "framework/PanelLoader.h"
#include "shell/TopicShared.h"
#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "sysinfo/BrelSystemInfo.h"
#include "sysinfo/Zorvek_Routines.h"
#include "ui/ComCtrls.h"
#include "ui/StdCtrls.h"

void TOperatingSystemView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("cmEnvironment", this, &TOperatingSystemView::cmEnvironment);
  Host.AddHandler("cmNTSpec", this, &TOperatingSystemView::cmNTSpec);
  LoadViewPanel(Host, OperatingSystemViewFrm, "OperatingSystemView.frm");
}

void TOperatingSystemView::Build(TViewHost& Host) {
  TViewBinder(Host, TViewId::OperatingSystem)(FVersion, "lVersion")(FServicePack, "lCSD")(FVersionNumber, "lVerNo")(
      FSuites, "bNTSpec")(FUser, "eRegUser")(FOrganisation, "eRegOrg")(FDVDRegion, "lDVD");
  Host.NewList(TViewSlot::MainList, "Panel15", {{"Folder Name", 200}, {"Location", 400}});
}

void TOperatingSystemView::Fill(TViewHost& Host) {
  const TOperatingSystem& os = Host.Engine().OS;
  std::string version = OSName();
  if (IsNT()) {
    switch (os.NTSpecific.ProductType) {
      case TNtProductType::ptWorkStation: version += " - Workstation"; break;
      case TNtProductType::ptServer: version += " - Server"; break;
      case TNtProductType::ptAdvancedServer: version += " - Advanced Server"; break;
      default: break;
    }
  }
  FVersion->SetCaption(version);
  FServicePack->SetCaption(os.CSD);
  FVersionNumber->SetCaption(Format("Version: %d.%d.%d", os.MajorVersion, os.MinorVersion, os.BuildNumber));
  FSuites->SetEnabled(Is2000() || IsXP());
  if (Is95OSR2()) FServicePack->SetCaption("OSR 2");
  if (Is98SE()) FServicePack->SetCaption("Second Edition");
  FUser->SetText(os.RegisteredUser);
  FOrganisation->SetText(os.RegisteredOrg);
  FDVDRegion->SetCaption("DVD Region: " + os.DVDRegion);
  if (auto* list = Host.SlotAs<TListView>(TViewSlot::MainList)) {
    TFitColumnsScope fit(list);
    TUpdateScope update(*list);
    list->Clear();
    for (int i = 0; i < os.Folders.Count(); ++i) {
      std::string value = os.Folders.ValueFromIndex(i);
      if (value.empty()) continue;
      AddItem(list, os.Folders.Names(i), -1)->SubItems().Add(value);
    }
  }
}

void TOperatingSystemView::cmEnvironment(TObject*) {
  const TStringList& env = FHost->Engine().OS.Environment;
  TRowItems rows;
  for (int i = 0; i < env.Count(); ++i) rows.emplace_back(env.Names(i), env.ValueFromIndex(i));
  ShowRowsDialog(*FHost, "Environment", rows);
}

void TOperatingSystemView::cmNTSpec(TObject*) {
  TStringList suites;
  FHost->Engine().OS.NTSpecific.WriteSuites(suites);
  ShowCheckDialog(*FHost, "Installed Suites", CheckItems(suites, 0));
}
