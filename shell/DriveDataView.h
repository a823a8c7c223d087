// The drive data view: the drives, and of the chosen one its type, file
// system, sizes, clusters and flags (read-only check boxes).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/ViewRegistry.h"

class TDisk;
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

 private:
  TViewHost* FHost = nullptr;
  // The states the flags were given, which a click restores.
  std::vector<bool> FDriveFlags;
};
