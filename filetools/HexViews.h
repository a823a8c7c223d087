// The views on HexEditPanel: the hex file editor (its bar Panel45), the
// disk sector viewer (its bar Panel46) and the ROM/BIOS dump.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "filetools/HexDumpLayout.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TComboBox;
class TControl;
class THexDumpEx;
class THexEditor;
class TObject;
class TOpenDialog;
class TSpinEdit;

// The bars' controls (a set-up step, after the views' handlers are in).
void LoadHexViewPanels(TViewHost& Host);

class THexEditorView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  // Unsaved edits: Yes saves them first, No lets them go, Cancel stays;
  // false keeps the view (Cancel, or the save failed).
  bool CanLeave(TViewHost& Host) override;

  void OpenClick(TObject* Sender);
  void SaveClick(TObject* Sender);
  void FontSizeChange(TObject* Sender);
  void StateChanged(TObject* Sender);
  // The editor while the view is built.
  THexEditor* Editor() const { return FEditor.get(); }

 private:
  // Asks Yes/No/Cancel about unsaved edits and saves on Yes; false on
  // Cancel and when the save was wanted and did not happen.
  bool SaveChangesFirst();
  // Saves under the document's name, asking for one for "Untitled";
  // false (after saying why) when nothing was saved.
  bool SaveDocument();
  TViewHost* FHost = nullptr;
  TControl* FSaveButton = nullptr;
  TOpenDialog* FOpenDialog = nullptr;
  TSpinEdit* FFontSize = nullptr;
  TViewPart<THexEditor> FEditor;
  // The editor's recorded steps when a file was last opened (or the Open
  // dialog cancelled): Save waits for a change after it.
  uint64_t FStepsAtOpen = 0;
};

class TSectorView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;  // the disk list

  void DriveChange(TObject* Sender);
  void SectorChange(TObject* Sender);
  const std::vector<int>& Drives() const { return FDrives; }
  const uint8_t* Sector() const { return FSector.data(); }
  // The dump while the view is built.
  THexDumpEx* Dump() const { return FDump.get(); }

 private:
  TViewHost* FHost = nullptr;
  TComboBox* FDriveList = nullptr;
  TSpinEdit* FSectorNumber = nullptr;
  TViewPart<THexDumpEx> FDump;
  std::vector<int> FDrives;
  int FSelected = -1;
  TDriveParameters FParams{};
  std::array<uint8_t, 512> FSector{};
};

class TRomView : public TView {
 public:
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  const uint8_t* Buffer() const { return FBuffer.data(); }
  // The dump while the view is built.
  THexDumpEx* Dump() const { return FDump.get(); }

 private:
  TViewPart<THexDumpEx> FDump;
  std::vector<uint8_t> FBuffer = std::vector<uint8_t>(0x10000);
};
