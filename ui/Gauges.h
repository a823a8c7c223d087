// TGauge: a windowless progress display as a horizontal or vertical bar,
// a pie or a needle, with fore and back colours and optional percent text.
#pragma once

#include "ui/Control.h"

enum class TGaugeKind { gkText, gkHorizontalBar, gkVerticalBar, gkPie, gkNeedle };
extern const TIdentMap GaugeKindIdents;
enum class TGaugeBorderStyle { bsNone, bsSingle };

class TGauge : public TGraphicControl {
 public:
  explicit TGauge(TComponent* AOwner);
  PRBW_CLASS(TGauge)
  const TPropertyTable* PropertyTable() const override { return &ClassProperties(); }
  static const TPropertyTable& ClassProperties();

  TGaugeKind Kind() const { return FKind; }
  void SetKind(TGaugeKind Value);
  TColor ForeColor() const { return FForeColor; }
  void SetForeColor(TColor Value);
  TColor BackColor() const { return FBackColor; }
  void SetBackColor(TColor Value);
  bool ShowText() const { return FShowText; }
  void SetShowText(bool Value);
  TGaugeBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TGaugeBorderStyle Value);
  int32_t MinValue() const { return FMinValue; }
  void SetMinValue(int32_t Value);
  int32_t MaxValue() const { return FMaxValue; }
  void SetMaxValue(int32_t Value);
  // Kept within MinValue..MaxValue.
  int32_t Progress() const { return FProgress; }
  void SetProgress(int32_t Value);
  void AddProgress(int32_t Value) { SetProgress(FProgress + Value); }
  // 0..100; 0 when the range is empty.
  int32_t PercentDone() const;

 protected:
  void Paint(TCanvas& Canvas) override;

 private:
  TGaugeKind FKind = TGaugeKind::gkHorizontalBar;
  TColor FForeColor = clBlack;
  TColor FBackColor = clWhite;
  bool FShowText = true;
  TGaugeBorderStyle FBorderStyle = TGaugeBorderStyle::bsSingle;
  int32_t FMinValue = 0, FMaxValue = 100, FProgress = 0;
};
