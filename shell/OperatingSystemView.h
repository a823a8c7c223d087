// The operating system view: version, registration, DVD region, the
// system folders, and the environment and installed-suites dialogs.
#pragma once

#include "framework/ViewRegistry.h"

class TButton;
class TEdit;
class TLabel;
class TObject;

class TOperatingSystemView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }
  void Fill(TViewHost& Host) override;
  void cmEnvironment(TObject* Sender);
  void cmNTSpec(TObject* Sender);

 private:
  TViewHost* FHost = nullptr;
  TLabel *FVersion = nullptr, *FServicePack = nullptr, *FVersionNumber = nullptr, *FDVDRegion = nullptr;
  TEdit *FUser = nullptr, *FOrganisation = nullptr;
  TButton* FSuites = nullptr;
};
