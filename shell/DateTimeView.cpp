#include "shell/DateTimeView.h"

#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/Strings.h"
#include "rtl/win32.h"
#include "shell/DateTimeView_frm.h"
#include "framework/PanelLoader.h"
#include "framework/ViewControls.h"
#include "framework/ViewHost.h"
#include "sysinfo/BrelSystemInfo.h"
#include "ui/StdCtrls.h"

void TDateTimeView::Install(TViewHost& Host) { LoadViewPanel(Host, DateTimeViewFrm, "DateTimeView.frm"); }

namespace {

// "yyyy-mm-dd hh:nn:ss.zzz" of the current time in UTC.
std::string UTCTimeText() {
  SYSTEMTIME st;
  GetSystemTime(&st);
  return Format("%.4d-%.2d-%.2d %.2d:%.2d:%.2d.%.3d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond,
                st.wMilliseconds);
}

// A zone without daylight saving has no transition dates: an empty text
// rather than the date 0 (12/30/1899).
std::string TransitionText(TDateTime Date) { return Date == 0 ? std::string() : DateTimeToStr(Date); }

}  // namespace

void TDateTimeView::Build(TViewHost& Host) {
  TViewBinder(Host, TViewId::DateTime)(FZone, "eTZ")(FStandard, "gbStd")(FDaylight, "gbDay")(FStandardStart, "eStdStart")(
      FDaylightStart, "edayStart")(FStandardBias, "eStdBias")(FDaylightBias, "eDayBias")(FUTCTime, "Label103");
  NewMemo(Host, "TimePanel");
}

void TDateTimeView::Fill(TViewHost& Host) {
  const TTimeZone& tz = Host.Engine().OS.TimeZone;
  FZone->SetText(tz.DisplayName);
  FStandard->SetCaption(" " + tz.StandardName + " ");
  FDaylight->SetCaption(" " + tz.DaylightName + " ");
  FStandardStart->SetText(TransitionText(tz.StandardStart));
  FDaylightStart->SetText(TransitionText(tz.DaylightStart));
  FStandardBias->SetText(IntToStr(tz.StandardBias));
  FDaylightBias->SetText(IntToStr(tz.DaylightBias));
  FUTCTime->SetCaption(UTCTimeText());
}
