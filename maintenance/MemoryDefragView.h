// The memory defragmentation view: the free memory before and after a
// run, its phases and its progress.
#pragma once

#include <string>

#include "framework/ViewHost.h"
#include "framework/ViewRegistry.h"

class TMemDefragger;
class TObject;

class TMemoryDefragView : public TView {
 public:
  void Install(TViewHost& Host) override;
  void Build(TViewHost& Host) override;
  bool Ready() const override { return true; }

  void DefragMemory(TObject* Sender);
  // The defragmenter while the view is built.
  TMemDefragger* Defragger() const { return FDefragger.get(); }

 private:
  void AddLine(const std::string& Text);
  TViewHost* FHost = nullptr;
  TViewPart<TMemDefragger> FDefragger;
};
