// The main monitor (view 58): the start panel's gauges of CPU load,
// memory load, a drive and the optional fourth gauge, set on every sample
// of the CPU-usage sampler whether the view shows or not. The builder
// brings its panel to the front; it has no controls of its own. The view
// owns the monitor's settings and lays out, shows and captions the start
// panel's gauges by them.
#pragma once

#include <cstdint>
#include <memory>

#include "shell/MainMonitor.h"
#include "framework/ViewRegistry.h"

class TPanel;

class TMainMonitorView : public TView {
 public:
  void Install(TViewHost& Host) override;
  bool Ready() const override { return true; }
  // The monitor's values of section "Config" (the options form writes
  // them): the gauges' kind, which of them show, their drives' captions.
  void LoadSettings(TViewHost& Host, TBrelRegIniFile& Store) override;
  // A third of the start panel's height for the space above the gauges,
  // and a third of its width for each gauge.
  void Resize(TViewHost& Host) override;

  // One sample (Value: the CPU load in percent); nothing before Install.
  void Sample(uint32_t Value);
  const TMonitorSettings& Settings() const { return FSettings; }
  // The gauges' logic; tests put their fixtures in it. Only after Install.
  TMainMonitor& Monitor() { return *FMonitor; }

 private:
  std::unique_ptr<TMainMonitor> FMonitor;
  TMonitorSettings FSettings;
  TMonitorGauges FGauges;
  // The start panel and its parts, bound at Install.
  TPanel *FStartPanel = nullptr, *FTopSpace = nullptr, *FGaugeRow = nullptr;
  TPanel *FMemoryPanel = nullptr, *FCpuPanel = nullptr, *FThirdPanel = nullptr, *FFourthPanel = nullptr;
  TPanel *FThirdCaption = nullptr, *FFourthCaption = nullptr;
};
