#include "maintenance/MaintenanceViews.h"

#include "maintenance/AssociationsView.h"
#include "maintenance/DiskCleanupView.h"
#include "maintenance/FileMonitorView.h"
#include "maintenance/MemoryDefragView.h"
#include "maintenance/RegistryBrowserView.h"
#include "maintenance/RegistryCleanupView.h"
#include "maintenance/SnapshotView.h"
#include "maintenance/TweakUIView.h"
#include "framework/ViewRegistry.h"

#include <memory>

void RegisterMaintenanceViews(TViewRegistry& R) {
  using V = TViewId;
  R.Add(V::SystemChangeMonitor, std::make_unique<TSnapshotView>());
  R.Add(V::RegistryCleanup, std::make_unique<TRegistryCleanupView>());
  R.Add(V::Associations, std::make_unique<TAssociationsView>());
  R.Add(V::DiskCleanup, std::make_unique<TDiskCleanupView>());
  R.Add(V::FileMonitor, std::make_unique<TFileMonitorView>());
  R.Add(V::TweakUI, std::make_unique<TTweakUIView>());
  R.Add(V::MemoryDefrag, std::make_unique<TMemoryDefragView>());
  R.Add(V::RegistryBrowser, std::make_unique<TRegistryBrowserView>());
}
