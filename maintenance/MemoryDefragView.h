// The memory defragmentation view: the free memory before and after a
// run, its phases and its progress.
#pragma once

#include "shell/ViewRegistry.h"

class TObject;

class TMemoryDefragView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }

  void DefragMemory(TObject* Sender);

 private:
  void AddLine(const std::string& Text);
  TViewHost* FHost = nullptr;
};
