// The main monitor (view 58): the start panel's gauges of CPU load,
// memory load, a drive and the optional fourth gauge, set on every sample
// of the CPU-usage sampler whether the view shows or not. The builder
// brings its panel to the front; it has no controls of its own.
#pragma once

#include <cstdint>
#include <memory>

#include "shell/MainMonitor.h"
#include "shell/ViewRegistry.h"

class TMainMonitorView : public TView {
 public:
  void Install(TViewHost& Host) override;
  bool Ready() const override { return true; }

  // One sample (Value: the CPU load in percent); nothing before Install.
  void Sample(uint32_t Value, const TMonitorSettings& Settings);
  // The gauges' logic; tests put their fixtures in it. Only after Install.
  TMainMonitor& Monitor() { return *FMonitor; }

 private:
  std::unique_ptr<TMainMonitor> FMonitor;
};
