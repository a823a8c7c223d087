// The port scanner view (view 43): PortScanPanel's controls over the
// network tools' log, the rich edit on NetToolPanel that the ping and
// trace view also writes into.
#pragma once

#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TButton;
class TCheckBox;
class TEdit;
class TIPv4Edit;
class TObject;
class TRichEdit;
class TSpinEdit;
class TViewHost;
class TWinControl;

class TPortScanView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override {}

  // Runs a whole scan (the Scan button).
  void ScanBtnClick(TObject* Sender);

  TRichEdit* Log() const;

 private:
  TViewHost* FHost = nullptr;
  TEdit* FHostEdit = nullptr;
  TIPv4Edit* FAddressEdit = nullptr;
  TSpinEdit *FFromPort = nullptr, *FToPort = nullptr;
  TCheckBox* FShowBadPorts = nullptr;
  // PortScanPanel, shown while the view is built.
  TControl* FScanPanel = nullptr;
  TViewPart<TShownWhileBuilt> FShown;
};
