#include "shell/DevicesView.h"

#include <cstdint>

#include "rtl/Scope.h"
#include "rtl/Strings.h"
#include "shell/TopicShared.h"
#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "sysinfo/BrelSystemInfo.h"
#include "sysinfo/Zorvek_Routines.h"
#include "ui/ComCtrls.h"
#include "ui/StdCtrls.h"

void TDevicesView::Install(TViewHost& Host) {
  FHost = &Host;
  Host.AddHandler("TreeChange", this, &TDevicesView::TreeChange);
  Host.AddHandler("cmProps", this, &TDevicesView::cmProps);
}

void TDevicesView::Build(TViewHost& Host) {
  TViewBinder(Host, TViewId::Devices)(FProperties, "GeneralActionBtn");
  TTreeView* tree = NewTree(Host, "GeneralPanel");
  tree->OnChange = Host.HandlerNamed<TTVChangedEvent>("TreeChange");
  tree->OnDblClick = Host.HandlerNamed<TNotifyEvent>("cmProps");
  Host.ShowGeneralButton(Host.ActionButton(), "&Properties", "cmProps");
}

void TDevicesView::Fill(TViewHost& Host) {
  const TDevices& devices = Host.Engine().Devices;
  auto* tree = Host.SlotAs<TTreeView>(TViewSlot::Tree);
  if (!tree) return;
  TUpdateScope update(*tree);
  tree->Items().Clear();
  TTreeNode* root = tree->Items().AddChild(nullptr, ReadComputerName());
  root->SetImageIndex(imgComputer);
  root->SetSelectedIndex(imgComputer);
  // A new class node whenever the device kind changes.
  TTreeNode* classNode = nullptr;
  uint8_t classKind = 0;
  for (int i = 0; i < devices.DeviceCount; ++i) {
    TDevice d;
    devices.GetDevice(i, d);
    if (!classNode || d.DeviceKind != classKind) {
      classNode = tree->Items().AddChild(root, Trim(d.ClassDesc).empty() ? d.ClassName : d.ClassDesc);
      classKind = d.DeviceKind;
    }
    tree->Items().AddChildObject(classNode, Trim(d.FriendlyName).empty() ? d.Description : d.FriendlyName,
                                 reinterpret_cast<void*>(static_cast<intptr_t>(i)));
    classNode->AlphaSort(false);
  }
  root->AlphaSort(false);
  root->Expand(false);
}

void TDevicesView::TreeChange(TObject*, TTreeNode* Node) {
  if (FProperties) FProperties->SetEnabled(Node && Node->Level() == 2);
}

void TDevicesView::cmProps(TObject*) {
  auto* tree = FHost->SlotAs<TTreeView>(TViewSlot::Tree);
  TTreeNode* node = tree ? tree->Selected() : nullptr;
  if (!node || node->Level() != 2) return;
  TDevice d;
  FHost->Engine().Devices.GetDevice(static_cast<int>(reinterpret_cast<intptr_t>(node->Data)), d);
  ShowRowsDialog(*FHost, "Device Properties",
                 {
                     {"Device Name", node->Text()},
                     {"Class Name", d.ClassName},
                     {"Class Description", node->Parent()->Text()},
                     {"Class GUID", d.GUID},
                     {"Manufacturer", d.Manufacturer},
                     {"Location", d.Location},
                     {"HardwareID", d.HardwareID},
                     {"Driver Version", d.DriverVersion},
                     {"Driver Date", d.DriverDate},
                     {"Driver Provider", d.DriverProvider},
                     {"Service Name", d.ServiceName.empty() ? d.Service : d.ServiceName},
                     {"Service Group", d.ServiceGroup},
                 });
}
