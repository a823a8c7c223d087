#include "ui/Gauges.h"

#include <algorithm>
#include <cmath>

const TIdentMap GaugeKindIdents = {"TGaugeKind",
                                   {{"gkText", 0}, {"gkHorizontalBar", 1}, {"gkVerticalBar", 2}, {"gkPie", 3}, {"gkNeedle", 4}}};

namespace {
const TIdentMap GaugeBorderIdents = {"TBorderStyle", {{"bsNone", 0}, {"bsSingle", 1}}};
}

const TPropertyTable& TGauge::ClassProperties() {
  static const TPropertyTableOf<TGauge> t("TGauge", &TControl::ClassProperties(), [](auto& p) {
    p.Enum("Kind", GaugeKindIdents, [](TGauge& c) { return c.Kind(); }, [](TGauge& c, TGaugeKind v) { c.SetKind(v); });
    p.Ident("ForeColor", ColorIdents, [](TGauge& c) { return c.ForeColor(); }, [](TGauge& c, TColor v) { c.SetForeColor(v); });
    p.Ident("BackColor", ColorIdents, [](TGauge& c) { return c.BackColor(); }, [](TGauge& c, TColor v) { c.SetBackColor(v); });
    p.Boolean("ShowText", [](TGauge& c) { return c.ShowText(); }, [](TGauge& c, bool v) { c.SetShowText(v); });
    p.Enum("BorderStyle", GaugeBorderIdents, [](TGauge& c) { return c.BorderStyle(); }, [](TGauge& c, TGaugeBorderStyle v) { c.SetBorderStyle(v); });
    p.Integer("MinValue", [](TGauge& c) { return c.MinValue(); }, [](TGauge& c, int32_t v) { c.SetMinValue(v); });
    p.Integer("MaxValue", [](TGauge& c) { return c.MaxValue(); }, [](TGauge& c, int32_t v) { c.SetMaxValue(v); });
    p.Integer("Progress", [](TGauge& c) { return c.Progress(); }, [](TGauge& c, int32_t v) { c.SetProgress(v); });
  });
  return t;
}

TGauge::TGauge(TComponent* AOwner) : TGraphicControl(AOwner) {
  FWidth = 100;
  FHeight = 100;
}

void TGauge::SetKind(TGaugeKind Value) {
  FKind = Value;
  Invalidate();
}
void TGauge::SetForeColor(TColor Value) {
  FForeColor = Value;
  Invalidate();
}
void TGauge::SetBackColor(TColor Value) {
  FBackColor = Value;
  Invalidate();
}
void TGauge::SetShowText(bool Value) {
  FShowText = Value;
  Invalidate();
}
void TGauge::SetBorderStyle(TGaugeBorderStyle Value) {
  FBorderStyle = Value;
  Invalidate();
}
void TGauge::SetMinValue(int32_t Value) {
  FMinValue = Value;
  if (FMaxValue < FMinValue) FMaxValue = FMinValue;
  SetProgress(FProgress);
  Invalidate();
}
void TGauge::SetMaxValue(int32_t Value) {
  FMaxValue = Value;
  if (FMinValue > FMaxValue) FMinValue = FMaxValue;
  SetProgress(FProgress);
  Invalidate();
}
void TGauge::SetProgress(int32_t Value) {
  Value = std::clamp(Value, FMinValue, FMaxValue);
  if (Value == FProgress) return;
  FProgress = Value;
  Invalidate();
}

int32_t TGauge::PercentDone() const {
  int64_t range = static_cast<int64_t>(FMaxValue) - FMinValue;
  if (range <= 0) return 0;
  return static_cast<int32_t>((static_cast<int64_t>(FProgress) - FMinValue) * 100 / range);
}

void TGauge::Paint(TCanvas& Canvas) {
  TRectI r{0, 0, FWidth, FHeight};
  int64_t range = static_cast<int64_t>(FMaxValue) - FMinValue;
  double fraction = range > 0 ? static_cast<double>(static_cast<int64_t>(FProgress) - FMinValue) / static_cast<double>(range) : 0.0;
  Canvas.Brush().SetColor(FBackColor);
  Canvas.FillRect(r);
  if (FBorderStyle == TGaugeBorderStyle::bsSingle) {
    Canvas.Brush().SetColor(clBlack);
    Canvas.FrameRect(r);
    r = {1, 1, FWidth - 1, FHeight - 1};
  }
  Canvas.Pen().SetColor(clBlack);
  Canvas.Pen().SetWidth(1);
  // The filled part of a bar; its text is drawn in the back colour so that
  // it stays readable over a dark fill.
  TRectI filled{0, 0, 0, 0};
  switch (FKind) {
    case TGaugeKind::gkHorizontalBar: {
      filled = {r.Left, r.Top, r.Left + static_cast<int32_t>(std::lround(r.Width() * fraction)), r.Bottom};
      Canvas.Brush().SetColor(FForeColor);
      if (filled.Width() > 0) Canvas.FillRect(filled);
      break;
    }
    case TGaugeKind::gkVerticalBar: {
      filled = {r.Left, r.Bottom - static_cast<int32_t>(std::lround(r.Height() * fraction)), r.Right, r.Bottom};
      Canvas.Brush().SetColor(FForeColor);
      if (filled.Height() > 0) Canvas.FillRect(filled);
      break;
    }
    case TGaugeKind::gkPie: {
      Canvas.Brush().SetColor(FBackColor);
      Canvas.Ellipse(r.Left, r.Top, r.Right, r.Bottom);
      if (fraction > 0) {
        // Clockwise from twelve o'clock, as a dial reads.
        double cx = (r.Left + r.Right) / 2.0, cy = (r.Top + r.Bottom) / 2.0;
        double angle = 3.14159265358979 / 2 - fraction * 2 * 3.14159265358979;
        Canvas.Brush().SetColor(FForeColor);
        if (fraction >= 1.0) {
          Canvas.Ellipse(r.Left, r.Top, r.Right, r.Bottom);
        } else {
          Canvas.Pie(r.Left, r.Top, r.Right, r.Bottom, static_cast<int32_t>(std::lround(cx + 100 * std::cos(angle))),
                     static_cast<int32_t>(std::lround(cy - 100 * std::sin(angle))), static_cast<int32_t>(std::lround(cx)), r.Top);
        }
      }
      break;
    }
    case TGaugeKind::gkNeedle: {
      // A half dial: the needle turns from left (minimum) to right (maximum).
      TRectI dial{r.Left, r.Top, r.Right, r.Top + 2 * r.Height()};
      Canvas.Brush().SetColor(FBackColor);
      Canvas.Pie(dial.Left, dial.Top, dial.Right, dial.Bottom, dial.Right, r.Bottom, dial.Left, r.Bottom);
      double cx = (r.Left + r.Right) / 2.0, cy = r.Bottom;
      double angle = 3.14159265358979 * (1.0 - fraction);
      Canvas.Pen().SetColor(FForeColor);
      Canvas.Pen().SetWidth(2);
      Canvas.MoveTo(static_cast<int32_t>(cx), static_cast<int32_t>(cy) - 1);
      Canvas.LineTo(static_cast<int32_t>(std::lround(cx + (r.Width() / 2.0 - 2) * std::cos(angle))),
                    static_cast<int32_t>(std::lround(cy - (r.Height() - 2) * std::sin(angle))));
      Canvas.Pen().SetWidth(1);
      break;
    }
    default:
      break;
  }
  if (FShowText) {
    std::string text = std::to_string(PercentDone()) + "%";
    Canvas.Font().Assign(*FFont);
    Canvas.Brush().SetStyle(TBrushStyle::bsClear);
    // Clip rectangles in logical units: a graphic control paints on its
    // parent's DC with a shifted origin.
    HDC dc = Canvas.Handle();
    const bool split = filled.Width() > 0 && filled.Height() > 0;
    int saved = SaveDC(dc);
    if (split) ExcludeClipRect(dc, filled.Left, filled.Top, filled.Right, filled.Bottom);
    TRectI tr = r;
    Canvas.DrawText(text, tr, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    RestoreDC(dc, saved);
    if (split) {
      saved = SaveDC(dc);
      IntersectClipRect(dc, filled.Left, filled.Top, filled.Right, filled.Bottom);
      Canvas.Font().SetColor(FBackColor);
      tr = r;
      Canvas.DrawText(text, tr, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
      RestoreDC(dc, saved);
    }
  }
}
