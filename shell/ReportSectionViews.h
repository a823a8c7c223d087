// The views of the report-only sections: each shows its section's rows in
// the view's list (the Internet Explorer view, with its cache lists, is in
// IEInfoView).
// The installed-software view also removes an entry and runs its
// uninstaller.
#pragma once

#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TObject;

class TListSectionView : public TView {
 public:
  bool Ready() const override { return true; }
};

class TCMOSView : public TListSectionView {
 public:
  void Build(TViewHost& Host) override;
  void Fill(TViewHost& Host) override;
};

class THardwarePortsView : public TListSectionView {
 public:
  void Build(TViewHost& Host) override;
  void Fill(TViewHost& Host) override;
};

class TNTServicesView : public TListSectionView {
 public:
  void Build(TViewHost& Host) override;
  void Fill(TViewHost& Host) override;
};

class TDComServersView : public TListSectionView {
 public:
  void Build(TViewHost& Host) override;
  void Fill(TViewHost& Host) override;
};

class TGlobalAtomsView : public TListSectionView {
 public:
  void Build(TViewHost& Host) override;
  void Fill(TViewHost& Host) override;
};

class TInstalledSoftwareView : public TListSectionView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  void Fill(TViewHost& Host) override;
  // "&Remove": the selected entry's key, after a question.
  void RemoveUninstallEntry(TObject* Sender);
  // "&Uninstall": the selected entry's uninstaller, after a question.
  void RunUninstall(TObject* Sender);

 private:
  bool Confirm(const std::string& Question);
  TViewHost* FHost = nullptr;
};
