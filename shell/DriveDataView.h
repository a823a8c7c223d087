// The drive data view: the drives, and of the chosen one its type, file
// system, sizes, clusters and flags (read-only check boxes).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TCheckListBox;
class TComboBox;
class TDisk;
class TEdit;
class TGauge;
class TLabel;
class TObject;

class TDriveDataView : public TView {
 public:
  TDriveDataView();
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;
  void cbDriveChange(TObject* Sender);
  void clbClickCheck(TObject* Sender);

  // Selects and reads a drive (TDisk::SetDisk); tests put fixture drives here.
  std::function<void(TDisk& Disk, const std::string& Drive)> SelectDrive;
  // The part in use of the drive while the view is built.
  TGauge* UsedGauge() const { return FUsed.get(); }

 private:
  TViewHost* FHost = nullptr;
  // The states the flags were given, which a click restores.
  std::vector<bool> FDriveFlags;
  TViewPart<TGauge> FUsed;
  TComboBox* FDrive = nullptr;
  TCheckListBox* FFlags = nullptr;
  TEdit *FUNC = nullptr, *FSerial = nullptr;
  TLabel *FType = nullptr, *FCapacity = nullptr, *FFree = nullptr, *FBytesPerSector = nullptr,
         *FSectorsPerCluster = nullptr, *FFreeClusters = nullptr, *FTotalClusters = nullptr;
};
